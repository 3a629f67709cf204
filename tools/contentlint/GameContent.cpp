/*
 * Finds objects that load but could not be used as intended in play, such as shop levels that
 * cannot be reached, pinata pieces that cannot be hit and trophies that nothing gives. It reads
 * templates from Lib's global tables, so objects and scenes must be loaded before the check runs.
 * A Checker goes over the objects by name, then over the pinata numbering, then over the trophies,
 * gathering findings in one list that it hands out at the end. The tree checks share a walk that
 * follows references, so they judge an object as the game would build it.
 */
#include "contentlint/GameContent.h"

#include <cctype>
#include <cstdlib>
#include <functional>
#include <set>

#include "engine/Lib.h"
#include "engine/MReference.h"
#include "engine/ObjectTemplate.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/system/CallPath.h"
#include "engine/system/ClassRegistry.h"
#include "gameObjects/BeamTaker.h"
#include "gameObjects/Beamer.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PinataBlock.h"
#include "gameObjects/ShopItem.h"
#include "gameObjects/Weapon.h"

namespace contentlint {

namespace {

using engine::Lib;
using engine::ObjectTemplate;
using engine::system::ClassRegistry;
using engine::system::Value;

constexpr const char* OBJECTS = "objects.xml";
constexpr const char* SCENES = "scenes.xml";
// Bounds how many references are followed for one child, so that references naming each other in a
// circle still end.
constexpr int MAX_REFERENCES = 16;
// The kinds of item the shop sells, and the items the game starts with.
constexpr const char* ITEM_PREFIXES[] = {"weapon_", "glowe_", "bag_", "def_"};
// Shared by both trophy searches, the one in source text and the one in call paths.
constexpr std::string_view GIVE = "giveIt";

template <class T>
bool isA(const ObjectTemplate& t) {
    return t.isA(ClassRegistry::get<T>());
}

// The children as the object is built: a reference stands for the object it names.
std::vector<const ObjectTemplate*> builtChildren(const ObjectTemplate& t, int references = 0) {
    // The result points into t and into Lib's templates without copying, so it must not outlive
    // them.
    std::vector<const ObjectTemplate*> out;
    for (const ObjectTemplate& child : t.children) {
        const ObjectTemplate* node = &child;
        int depth = references;
        // A loop, because the named object may itself be a reference. When the name is unknown or
        // the limit is reached, the reference reached last stands in the list as it is.
        while (isA<engine::MReference>(*node) && depth < MAX_REFERENCES) {
            const ObjectTemplate* target = Lib::getObjectTemplate(node->field("libReference").toText());
            if (!target) break;
            node = target;
            ++depth;
        }
        out.push_back(node);
    }
    return out;
}

// Every node below t, depth first; `into` decides whether the walk enters a node's children.
void walk(const ObjectTemplate& t, const std::function<bool(const ObjectTemplate&)>& into) {
    // t itself is never passed to `into`, so a caller that cares about the root has to test it
    // separately.
    for (const ObjectTemplate* child : builtChildren(t))
        if (into(*child)) walk(*child, into);
}

// Tells whether a node below t satisfies `what`. After the first match the walk enters no further
// children and `what` is not called again.
bool holds(const ObjectTemplate& t, const std::function<bool(const ObjectTemplate&)>& what) {
    bool found = false;
    walk(t, [&](const ObjectTemplate& node) {
        found = found || what(node);
        return !found;
    });
    return found;
}

// The cast is needed because isdigit is undefined for negative char values, and back() needs a
// string that is not empty.
bool endsWithDigit(const std::string& name) {
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()));
}

// As the weapon decides: named, holds a hit circle, and holds no piece that can be cut itself.
bool cuttable(const ObjectTemplate& block) {
    // The inner pieces are decided first, by recursion. A named "body" with a circle that holds a
    // named "arm" with a circle is not cuttable, because the arm is; take away the arm's name and
    // the body becomes cuttable. The circle test here also counts circles of inner pieces, unlike
    // holdsOwnCircle.
    if (block.field("name").toText().empty()) return false;
    if (!holds(block, [](const ObjectTemplate& n) { return isA<gameObjects::BeamTaker>(n); })) return false;
    return !holds(block, [](const ObjectTemplate& n) { return isA<gameObjects::PinataBlock>(n) && cuttable(n); });
}

// Holds the findings of one pass. Use a new one for each check, since run() moves its findings
// out.
class Checker {
public:
    Checker(const std::unordered_map<std::string, std::string>* texts) : texts_(texts) {}

    std::vector<Finding> run(const std::vector<SourceText>& sources) {
        const std::vector<std::string> names = Lib::getObjectsList("");
        for (const std::string& name : names) {
            const ObjectTemplate& t = *Lib::getObjectTemplate(name);
            // A trailing digit marks a level: "bag_big" is checked as an item together with its
            // levels, while "bag_big3" is only checked for being reachable.
            if (isShopItemName(name) && !endsWithDigit(name)) checkItem(name, t);
            if (isShopItemName(name) && endsWithDigit(name)) checkLevelHasRoot(name);
            if (isA<gameObjects::Pinata>(t)) checkPinata(name, t);
            if (isA<gameObjects::Weapon>(t) &&
                !holds(t, [](const ObjectTemplate& n) { return isA<gameObjects::Beamer>(n); }))
                add(name, "the weapon has no hitting point (no gameObjects.Beamer): it can never hit");
        }
        checkPinataNumbers();
        // Without source texts, trophies given only from code would all be reported, so the check
        // is left out.
        if (!sources.empty()) checkTrophies(sources);
        return std::move(findings_);
    }

private:
    void add(const std::string& path, const std::string& message, const char* file = OBJECTS) {
        findings_.push_back(Finding{file, path, message});
    }

    static bool isShopItemName(const std::string& name) {
        for (const char* prefix : ITEM_PREFIXES)
            if (name.starts_with(prefix)) return true;
        return false;
    }

    // ---- shop items

    void checkItem(const std::string& name, const ObjectTemplate& root) {
        if (!isA<gameObjects::ShopItem>(root)) {
            add(name, "a shop item name, but the class is no gameObjects.ShopItem");
            return;
        }
        // Null texts turn the title check off. Only the root name needs a title; the levels are
        // not looked up.
        if (texts_ && !texts_->count(name)) add(name, "the item has no title: text key \"" + name + "\" is not in texts.txt");
        const bool bought = !name.starts_with("def_");
        // Level 1 is the bare name, level 2 is name + "2", and the loop ends at the first gap.
        // With levels 1, 2 and 4 it checks two, and level 4 is left to checkLevelHasRoot.
        for (int level = 1;; ++level) {
            const std::string levelName = level == 1 ? name : name + std::to_string(level);
            const ObjectTemplate* t = Lib::getObjectTemplate(levelName);
            if (!t) break;
            // Compares for the very same class, so a level of a derived class is reported too.
            if (t->cls != root.cls) add(levelName, "level " + std::to_string(level) + " is not of the class of " + name);
            if (!hasPicture(*t)) add(levelName, "the item shows no picture: neither it nor a child has an animation");
            // One positive price is enough: price 0 with premiumPrice 5 passes. Items with the
            // def_ prefix are exempt.
            if (bought && t->field("price").toInt() <= 0 && t->field("premiumPrice").toInt() <= 0)
                add(levelName, "the item has no price: price and premiumPrice are both 0 or less");
        }
    }

    // name is root + level; the levels before it must all be there, or the shop never offers it.
    void checkLevelHasRoot(const std::string& name) {
        // Strips the whole number, not just its last digit: "bag_big12" gives root "bag_big" and
        // level 12.
        size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
        const std::string root = name.substr(0, digits);
        const int level = std::atoi(name.c_str() + digits);
        if (!Lib::hasObject(root)) {
            add(name, "a level of the item " + root + ", which does not exist");
            return;
        }
        if (level < 2) return;
        for (int before = 2; before < level; ++before)
            if (!Lib::hasObject(root + std::to_string(before))) {
                // Only the first gap is reported. If level 5 exists but 3 and 4 do not, the
                // finding names level 3.
                add(name, "level " + std::to_string(level) + " is never reached: " + root + std::to_string(before) +
                              " is missing");
                return;
            }
    }

    static bool hasPicture(const ObjectTemplate& t) {
        return t.field("animation").toInt() != 0 ||
               holds(t, [](const ObjectTemplate& n) { return n.field("animation").toInt() != 0; });
    }

    // ---- pinatas

    void checkPinata(const std::string& name, const ObjectTemplate& pinata) {
        // Set by checkPieces across the whole recursion. A pinata without pieces leaves it false
        // and so gets the finding as well.
        bool uncuttable = false;
        checkPieces(name, pinata, false, false, uncuttable);
        if (!uncuttable) add(name, "every piece can be cut off: nothing is left to hang on the rope");
    }

    // A piece is covered by circles of its own, or by those of the piece that holds it. uncuttable tells
    // whether a piece that no other piece holds stays when everything that can be cut is cut.
    void checkPieces(const std::string& pinata, const ObjectTemplate& t, bool covered, bool insidePiece,
                     bool& uncuttable) {
        for (const ObjectTemplate* child : builtChildren(t)) {
            // A node that is no piece is looked through: its children are checked with the same
            // flags, as if they hung directly on t.
            if (!isA<gameObjects::PinataBlock>(*child)) {
                checkPieces(pinata, *child, covered, insidePiece, uncuttable);
                continue;
            }
            const bool own = holdsOwnCircle(*child);
            const std::string piece = child->field("name").toText();
            if (!own && !covered)
                add(pinata + "/" + (piece.empty() ? std::string("(unnamed piece)") : piece),
                    "no circle (gameObjects.BeamTaker) covers the piece, nor the piece holding it: hits pass through it");
            // Only outermost pieces count here. One that cuttable() rejects is enough, and the
            // later ones are then not tested.
            if (!insidePiece) uncuttable = uncuttable || !cuttable(*child);
            // Cover is inherited downwards: an arm without a circle inside a body with one gives
            // no finding.
            checkPieces(pinata, *child, covered || own, true, uncuttable);
        }
    }

    // Circles of the piece itself, not of the pieces it holds.
    static bool holdsOwnCircle(const ObjectTemplate& piece) {
        bool circle = false;
        // The walk stops at an inner piece, so circles below it are not credited to this one.
        walk(piece, [&](const ObjectTemplate& inner) {
            circle = circle || isA<gameObjects::BeamTaker>(inner);
            return !circle && !isA<gameObjects::PinataBlock>(inner);
        });
        return circle;
    }

    // The game plays pinata_1, pinata_2, ... up to the first gap.
    void checkPinataNumbers() {
        // Becomes the end of the unbroken run from 1. With pinata_1, pinata_2 and pinata_4 it is
        // 2, so pinata_4 is reported with pinata_3 as the missing one.
        int last = 0;
        while (Lib::hasObject("pinata_" + std::to_string(last + 1))) ++last;
        for (const std::string& name : Lib::getObjectsList("pinata_")) {
            const std::string number = name.substr(std::string_view("pinata_").size());
            // Names with something other than a number after the prefix are not part of the
            // sequence.
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
            if (std::atoi(number.c_str()) > last)
                add(name, "never played: pinata_" + std::to_string(last + 1) + " is missing before it");
        }
    }

    // ---- trophies

    void checkTrophies(const std::vector<SourceText>& sources) {
        // Filled completely from sources, objects and scenes before a button is checked, since a
        // trophy shown in one entry may be given in another.
        std::set<std::string> given;
        for (const SourceText& source : sources) collectGiven(source.text, given);
        auto collectData = [&](const ObjectTemplate& root) {
            // The root needs its own call because walk starts below it.
            collectGivenInData(root, given);
            walk(root, [&](const ObjectTemplate& n) {
                collectGivenInData(n, given);
                return true;
            });
        };
        for (const std::string& name : Lib::getObjectsList("")) collectData(*Lib::getObjectTemplate(name));
        for (const std::string& name : Lib::getScenesList()) collectData(*Lib::getSceneTemplate(name));

        auto checkIn = [&](const std::string& entry, const ObjectTemplate& root, const char* file) {
            auto check = [&](const ObjectTemplate& n) {
                if (!isA<engine::achievements::AchievementButton>(n)) return;
                const std::string trophy = n.field("name").toText();
                if (!trophy.empty() && !given.count(trophy))
                    add(entry + "/" + trophy,
                        "the trophy is never given: no giveIt(\"" + trophy + "\") in the code or the data's call paths",
                        file);
            };
            check(root);
            walk(root, [&](const ObjectTemplate& n) {
                check(n);
                return true;
            });
        };
        // The walk follows references, so a button in an object used by a scene can be reported
        // under the scene and again under the object.
        for (const std::string& name : Lib::getScenesList()) checkIn(name, *Lib::getSceneTemplate(name), SCENES);
        for (const std::string& name : Lib::getObjectsList("")) checkIn(name, *Lib::getObjectTemplate(name), OBJECTS);
    }

    // The names of `giveIt("NAME"` in a source text.
    static void collectGiven(std::string_view text, std::set<std::string>& given) {
        // The match is literal: a name passed in a variable, or after a space behind the bracket,
        // is not collected.
        const std::string call = std::string(GIVE) + "(\"";
        for (size_t at = text.find(call); at != std::string_view::npos; at = text.find(call, at + 1)) {
            const size_t start = at + call.size();
            const size_t end = text.find('"', start);
            if (end != std::string_view::npos) given.insert(std::string(text.substr(start, end - start)));
        }
    }

    // A call path whose member is giveIt gives the trophy named by the part after it.
    static void collectGivenInData(const ObjectTemplate& t, std::set<std::string>& given) {
        for (const auto& [field, value] : t.fields) {
            if (value.kind() != Value::Kind::Text) continue;
            const std::string& path = value.toText();
            // The separators on both sides keep longer member names that merely contain giveIt
            // from matching.
            const std::string member = std::string(1, engine::system::PATH_SEPARATOR) + std::string(GIVE) +
                                       engine::system::PATH_SEPARATOR;
            for (size_t at = path.find(member); at != std::string::npos; at = path.find(member, at + 1)) {
                const size_t start = at + member.size();
                // If no separator follows the name, find returns npos, the length becomes larger
                // than what is left, and substr takes the rest of the path.
                given.insert(path.substr(start, path.find(engine::system::PATH_SEPARATOR, start) - start));
            }
        }
    }

    // Borrowed from the caller and possibly null; it must stay alive while run() works.
    const std::unordered_map<std::string, std::string>* texts_;
    std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> GameContent::check(const std::unordered_map<std::string, std::string>* texts,
                                        const std::vector<SourceText>& sources) {
    return Checker(texts).run(sources);
}

}  // namespace contentlint
