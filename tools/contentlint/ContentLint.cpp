#include "contentlint/ContentLint.h"

#include <pugixml.hpp>

#include <cctype>
#include <cstdio>
#include <exception>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "contentlint/GameContent.h"
#include "engine/Lib.h"
#include "engine/MReference.h"
#include "engine/MScene.h"
#include "engine/ObjectTemplate.h"
#include "engine/reest/Reests.h"
#include "engine/system/CallPath.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/MLocale.h"
#include "engine/system/ReflectionField.h"
#include "gameObjects/GameClasses.h"

namespace contentlint {

namespace {

using engine::Lib;
using engine::ObjectTemplate;
using engine::reest::Reest;
using engine::reest::Reests;
using engine::system::ClassInfo;
using engine::system::ClassRegistry;
using engine::system::ReflectionField;
using engine::system::ReflectionRecord;
using engine::system::Value;

constexpr const char* CLASSES = "classes.xml";
constexpr const char* TEXTURES = "greest.xml";
constexpr const char* SOUNDS = "sounds.xml";
constexpr const char* REFLECTIONS = "reflections.xml";
constexpr const char* SCENES = "scenes.xml";
constexpr const char* OBJECTS = "objects.xml";
constexpr const char* TEXTS = "texts.txt";

// As the engine's readers parse, so that the raw nodes are the ones the templates came from.
constexpr unsigned PARSE_OPTIONS = pugi::parse_default;

// References that lead back to themselves end here, as the library's building ends them.
constexpr int MAX_REFERENCE_DEPTH = 64;

// Attributes of a library node that are not fields of its class.
bool isNodeAttribute(std::string_view name) {
    return name == "ueuaaie" || name == "classID" || name == "tl" || name == "tm";
}

bool isAnimationField(const std::string& name, int type) {
    // The name "animation" is enough by itself, while "image" and names such as "pic_idle" count
    // only when the field is a COMBO.
    return name == "animation" || (type == ReflectionField::COMBO && (name.starts_with("pic_") || name == "image"));
}

bool isSoundField(const std::string& name) {
    return name == "sound" || name == "music_intro" || name == "music_loop" || name.ends_with("Sound") ||
           name.starts_with("snd");
}

const Value* fieldOf(const ObjectTemplate& t, std::string_view name) {
    // Gives the first field of that name, or null when there is none, which callers can tell from
    // an empty value. The pointer leads into the template and is good only as long as that is.
    for (const auto& [n, v] : t.fields)
        if (n == name) return &v;
    return nullptr;
}

std::string textOf(const ObjectTemplate& t, std::string_view name) {
    const Value* v = fieldOf(t, name);
    // An absent field reads like an empty one.
    return v ? v->toText() : std::string();
}

bool isReference(const ObjectTemplate& t) { return t.isA(ClassRegistry::get<engine::MReference>()); }

// Gives at least one part, so callers may read parts[0] without a test: an empty path yields one
// empty part. Two separators in a row yield an empty part between them.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t cut = path.find(engine::system::PATH_SEPARATOR, from);
        // At the last part cut is npos, and the length computed from it is cut down by substr() to
        // what remains.
        parts.push_back(path.substr(from, cut - from));
        if (cut == std::string::npos) return parts;
        from = cut + 1;
    }
}

std::string shownPath(const std::vector<std::string>& parts) {
    std::string shown;
    // Joined with "/" to keep the real separator out of the messages.
    for (const std::string& part : parts) shown += (shown.empty() ? "" : "/") + part;
    return shown;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The first character of the text that XML 1.0 forbids even as a character reference: a control character
// other than tab and the line breaks.
std::optional<unsigned> forbiddenCharacter(std::string_view text) {
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // letters would be taken for control characters.
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 && code != '\t' && code != '\n' && code != '\r') return code;
    }
    return std::nullopt;
}

std::string forbiddenMessage(const std::string& attribute, unsigned code) {
    // Codes reported here are below 0x20, so four digits and the end mark fit; code 1 is shown as
    // U+0001.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", code);
    std::string message = "attribute " + quoted(attribute) + " holds U+" + hex + ", which XML 1.0 forbids";
    if (code == static_cast<unsigned char>(engine::system::PATH_SEPARATOR))
        message += ": the call-path separator is written \"" + std::string(engine::system::PATH_SEPARATOR_SYMBOL) +
                   "\" (scripts/convert-separator rewrites a file)";
    return message;
}

// The calls whose literal argument names a text key or a library entry. The scan of the sources sees a
// literal only when it is the whole first argument ("name" then "," or ")"): names built at run time or held
// in variables and constants, raw strings, literals split across lines and calls through other names go
// unseen, and a call written in a comment or in a string counts like code.
constexpr std::string_view LOOKUPS[] = {"MLocale::g",     "loadObject",       "loadScene",
                                        "showItSceneNow", "showItSceneLater", "addChildFromLib"};

// The cast keeps bytes above 0x7F within the range that isalnum() accepts.
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The string literal that is the whole first argument of the call whose name ends at `at`, escapes taken
// literally; nothing when the argument is anything else.
std::optional<std::string> literalArgument(std::string_view text, size_t at) {
    // The lambdas move `at` forward as they match. The text ("score", x) gives score, while ("a" +
    // b) and ("a" "b") fail at the last test because neither a comma nor a closing bracket follows
    // the literal.
    auto skipBlanks = [&] {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    };
    auto next = [&](char c) {
        skipBlanks();
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    };
    if (!next('(') || !next('"')) return std::nullopt;
    std::string literal;
    for (; at < text.size() && text[at] != '"'; ++at) {
        // An ordinary literal cannot run over a line end, so this is not one.
        if (text[at] == '\n') return std::nullopt;
        // Steps over the backslash and takes the next character as it stands, so an escaped quote
        // does not end the literal.
        if (text[at] == '\\' && at + 1 < text.size()) ++at;
        literal += text[at];
    }
    // Fails when the text ran out before a closing quote.
    if (!next('"')) return std::nullopt;
    skipBlanks();
    if (at >= text.size() || (text[at] != ',' && text[at] != ')')) return std::nullopt;
    return literal;
}

// Where a call path's walk stands: a template node (whose children are known) of a class, a class without
// template, or, with both null, something whose class cannot be known before the game runs.
struct Place {
    const ObjectTemplate* node = nullptr;
    const ClassInfo* cls = nullptr;
};

class Checker {
public:
    // Keeps a reference, so the map has to outlive the checker; ContentLint passes its own member.
    Checker(const std::map<std::string, std::string>& files) : files_(files) {}

    std::vector<Finding> run(const std::vector<SourceText>& sources) {
        gameObjects::registerGameClasses();
        loadRegistry(Reests::greest, TEXTURES);
        loadRegistry(Reests::oreest, CLASSES);
        loadRegistry(Reests::sreest, SOUNDS);
        loadReflections();
        loadLibraries();
        loadTexts();
        if (ok(REFLECTIONS) && ok(CLASSES)) checkReflections();
        if (ok(SCENES)) checkLibrary(SCENES, scenes_, &Lib::getSceneTemplate);
        if (ok(OBJECTS)) checkLibrary(OBJECTS, objects_, &Lib::getObjectTemplate);
        for (const SourceText& source : sources) checkSource(source);
        if (ok(OBJECTS) && ok(SCENES) && ok(CLASSES) && ok(REFLECTIONS))
            for (Finding& f : GameContent::check(ok(TEXTS) ? &texts_ : nullptr, sources)) findings_.push_back(std::move(f));
        return std::move(findings_);
    }

private:
    void add(const std::string& file, const std::string& path, const std::string& message) {
        findings_.push_back(Finding{file, path, message});
    }

    // Tells whether a file could be loaded, not whether it is free of findings: only a missing
    // file, a failed reading or texts without a usable block make it broken.
    bool ok(const std::string& file) const { return !broken_.count(file); }

    // The file's text; a missing file is a finding and leaves every check that needs it out.
    const std::string* text(const std::string& file) {
        auto it = files_.find(file);
        if (it != files_.end()) return &it->second;
        add(file, "", "the data file is missing");
        broken_.insert(file);
        return nullptr;
    }

    void failed(const std::string& file, const std::exception& e) {
        add(file, "", e.what());
        broken_.insert(file);
    }

    // ---- loading, through the engine's readers

    void loadRegistry(Reest& registry, const std::string& file) {
        // Emptied even when the file turns out to be missing, so that records of an earlier run
        // cannot answer lookups.
        registry = Reest();
        const std::string* source = text(file);
        if (!source) return;
        try {
            registry.fromXML(*source);
        } catch (const std::exception& e) {
            failed(file, e);
        }
    }

    void loadReflections() {
        // An empty table goes in first for the same reason as in loadRegistry().
        Lib::reflectionsFromXML("<classes/>");
        const std::string* source = text(REFLECTIONS);
        if (!source) return;
        try {
            Lib::reflectionsFromXML(*source);
            // The raw nodes are kept because checkReflections() needs the list of IDs, while the
            // library is asked for one ID at a time. The reader above has taken the same text by
            // now, or this line is not reached.
            reflections_.load_buffer(source->data(), source->size(), PARSE_OPTIONS);
        } catch (const std::exception& e) {
            failed(REFLECTIONS, e);
        }
    }

    // Each library is read alone first, so that a parse failure names its own file; then both together.
    void loadLibraries() {
        const std::string* scenes = text(SCENES);
        const std::string* objects = text(OBJECTS);
        const std::string noScenes = "<scenes/>", noObjects = "<objects/>";
        if (scenes) readLibrary(SCENES, *scenes, noObjects, scenes_);
        if (objects) readLibrary(OBJECTS, noScenes, *objects, objects_);
        Lib::clear();
        // A broken or missing library is replaced by an empty root, so the other one is still
        // loaded and can be checked.
        Lib::fromXML(scenes && ok(SCENES) ? *scenes : noScenes, objects && ok(OBJECTS) ? *objects : noObjects);
    }

    void readLibrary(const std::string& file, const std::string& scenes, const std::string& objects,
                     pugi::xml_document& raw) {
        Lib::clear();
        try {
            Lib::fromXML(scenes, objects);
        } catch (const std::exception& e) {
            failed(file, e);
            return;
        }
        // The other argument is just an empty root; the raw document has to come from the library
        // under test.
        const std::string& source = file == SCENES ? scenes : objects;
        raw.load_buffer(source.data(), source.size(), PARSE_OPTIONS);
    }

    void loadTexts() {
        const std::string* source = text(TEXTS);
        if (!source) return;
        for (engine::system::MLocale::Block& block : engine::system::MLocale::parse(*source)) {
            // The first enabled "default" block is used and the rest are left alone.
            if (block.disabled || block.key != "default") continue;
            texts_ = std::move(block.texts);
            return;
        }
        add(TEXTS, "", "no usable \"default\" block: it is missing or disabled by a \"!!\" value");
        // Gives one finding for the whole file instead of one for each text key the data uses.
        broken_.insert(TEXTS);
    }

    // ---- the field-type table against the code

    void checkReflections() {
        std::set<int> seen;
        for (const pugi::xml_node cls : reflections_.child("classes").children("class")) {
            const int id = cls.attribute("id").as_int();
            // The library gives the same record for a repeated ID, so checking it again would only
            // repeat the findings.
            if (!seen.insert(id).second) continue;
            const std::string path = std::to_string(id);
            const ClassInfo* info = registeredClass(REFLECTIONS, path, id);
            if (!info) continue;
            // Compares in one direction: what the table lists must be declared by the class. A
            // field that is declared but not listed gives no finding.
            for (const auto& [name, type] : Lib::getReflectionByID(id)->fields) {
                const engine::system::FieldInfo* f = info->field(name);
                if (!f)
                    add(REFLECTIONS, path + "/" + name, info->name() + " declares no field " + quoted(name));
                else if (f->isSlot())
                    add(REFLECTIONS, path + "/" + name,
                        quoted(name) + " of " + info->name() + " is a named slot, which data cannot set");
            }
        }
    }

    // The registered class of a class ID, or null after a finding.
    const ClassInfo* registeredClass(const std::string& file, const std::string& path, int id) {
        // Two steps with a finding of their own: classes.xml turns the ID into a class name, and
        // the code's registry turns the name into a class.
        const engine::reest::GreestRecord* record = Reests::oreest.getItemByID(id);
        if (!record) {
            add(file, path, "class ID " + std::to_string(id) + " is not in classes.xml");
            return nullptr;
        }
        const ClassInfo* info = ClassRegistry::find(record->className);
        if (!info) add(file, path, "class " + quoted(record->className) + " is not registered by the code");
        return info;
    }

    // ---- library nodes

    void checkLibrary(const std::string& file, const pugi::xml_document& raw,
                      const ObjectTemplate* (*templateOf)(const std::string&)) {
        std::vector<pugi::xml_node> entries;
        std::unordered_map<std::string, size_t> last;
        for (const pugi::xml_node entry : raw.document_element().children()) {
            if (entry.type() != pugi::node_element) continue;
            // The first pass leaves the index of the last entry under its name. With "door" at 0
            // and 4 the map holds 4, so the second pass reports entry 0 and skips it.
            last[entry.attribute("ueuaaie").value()] = entries.size();
            entries.push_back(entry);
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string name = entries[i].attribute("ueuaaie").value();
            std::string path = name;
            // Entries without a name are shown by their place among the elements, such as "#3".
            if (name.empty()) path.append("#").append(std::to_string(i));
            if (name.empty()) add(file, path, "the entry has no ueuaaie name");
            // The template found by name belongs to the last entry. Comparing an earlier node with
            // it would pair up children that do not belong together, so the walk has to be left
            // out.
            if (last[name] != i) {
                add(file, path, "a later entry of the same name replaces this one");
                continue;
            }
            if (file == SCENES && ok(CLASSES)) checkSceneClass(path, entries[i]);
            checkNode(file, path, entries[i], *templateOf(name));
        }
    }

    void checkSceneClass(const std::string& path, const pugi::xml_node& entry) {
        const ClassInfo* info = ClassRegistry::find(Lib::classNameForId(entry.attribute("classID").as_int()));
        // A class that is not found is passed over here, because checkNode() reports it.
        if (info && !info->isA(*ClassRegistry::get<engine::MScene>()))
            add(SCENES, path, "class " + info->name() + " is no scene: loadScene gives an empty scene instead");
    }

    void checkNode(const std::string& file, const std::string& path, const pugi::xml_node& raw,
                   const ObjectTemplate& t) {
        // A missing attribute gives 0, which is then looked up like another ID.
        const int id = raw.attribute("classID").as_int();
        if (ok(CLASSES)) {
            const ClassInfo* info = registeredClass(file, path, id);
            if (info && !info->canCreate()) add(file, path, "class " + info->name() + " cannot be created");
        }
        // Scans the raw attributes, including those that are no fields. The engine's parser lets
        // such characters through, so the file loads here although a strict XML parser refuses it.
        for (const pugi::xml_attribute attribute : raw.attributes())
            if (const std::optional<unsigned> code = forbiddenCharacter(attribute.value()))
                add(file, path, forbiddenMessage(attribute.name(), *code));
        if (ok(REFLECTIONS)) checkFields(file, path, raw, t, id);

        // Moves in step with the "node" elements below. This holds because the library makes one
        // child template per such element, in the same order; a change there has to be followed
        // here.
        auto child = t.children.begin();
        size_t index = 0;
        for (const pugi::xml_node node : raw.children("node")) {
            const std::string name = node.attribute("name").value();
            // A child without a name is shown by its index among its siblings, as in "mainMenu/2".
            checkNode(file, path + "/" + (name.empty() ? std::to_string(index) : name), node, *child);
            ++child;
            ++index;
        }
    }

    void checkFields(const std::string& file, const std::string& path, const pugi::xml_node& raw,
                     const ObjectTemplate& t, int id) {
        const ReflectionRecord* record = Lib::getReflectionByID(id);
        if (!record) {
            add(file, path, "class ID " + std::to_string(id) + " is not in reflections.xml");
            // Without the record there is nothing to compare with, and going on would report the
            // attributes one by one.
            return;
        }
        for (const pugi::xml_attribute attribute : raw.attributes()) {
            const std::string name = attribute.name();
            if (!isNodeAttribute(name) && !record->fields.count(name))
                add(file, path,
                    "attribute " + quoted(name) + " is not a field of class ID " + std::to_string(id) +
                        " in reflections.xml");
        }
        for (const auto& [name, type] : record->fields)
            if (const Value* v = fieldOf(t, name)) checkValue(file, path, name, type, *v, t);
    }

    void checkValue(const std::string& file, const std::string& path, const std::string& name, int type,
                    const Value& v, const ObjectTemplate& t) {
        const std::string text = v.toText();
        // Numbers are checked as IDs of animations or sounds, texts as names of other kinds. Other
        // combinations of kind and field type pass without a finding.
        if (v.kind() == Value::Kind::Number) {
            const int id = v.toInt();
            // An ID of 0 counts as no animation or sound chosen.
            if (id == 0) return;
            if (isAnimationField(name, type) && ok(TEXTURES) && !Reests::greest.getItemByID(id))
                add(file, path, name + ": animation ID " + std::to_string(id) + " is not in greest.xml");
            else if (isSoundField(name) && ok(SOUNDS) && !Reests::sreest.getItemByID(id))
                add(file, path, name + ": sound ID " + std::to_string(id) + " is not in sounds.xml");
        } else if (text.empty()) {
            // An empty text refers to nothing, so it is no broken reference.
            return;
        } else if (type == ReflectionField::CALL && ok(CLASSES)) {
            checkCallPath(file, path, name, text, t);
        } else if (type == ReflectionField::TRANSLATABLE && ok(TEXTS) && !texts_.count(text)) {
            add(file, path, name + ": text key " + quoted(text) + " is not in texts.txt");
        } else if (type == ReflectionField::REF && objectNamesKnown() && !isObjectName(text)) {
            add(file, path, name + ": " + quoted(text) + " is neither an object library entry nor a registered class");
        }
    }

    // isObjectName() looks in both places; with one of them broken, a good name could seem
    // unknown.
    bool objectNamesKnown() const { return ok(OBJECTS) && ok(CLASSES); }

    // What loadObject finds: a library entry or a class of the class registry.
    static bool isObjectName(const std::string& name) {
        return Lib::hasObject(name) || Reests::oreest.getIdByClassName(name) > 0;
    }

    // ---- call paths, walked as far as the data alone tells what each part leads to

    void checkCallPath(const std::string& file, const std::string& path, const std::string& field,
                       const std::string& callPath, const ObjectTemplate& self) {
        // Reports only what the data proves wrong and ends quietly where the walk loses track.
        // With "this/$play/start" it looks for a child named play and then for a member start in
        // its class. With "this/parent/hit" it stops at parent if that is a field, since its value
        // is known only in the running game.
        const std::vector<std::string> parts = splitPath(callPath);
        auto wrong = [&](const std::string& why) {
            add(file, path, field + ": call path " + quoted(shownPath(parts)) + ": " + why);
        };
        Place place{&self, self.cls};
        bool onClass = false;
        // A path starts either at the object that holds it or at a class given by name.
        if (parts[0] != "this") {
            place = Place{nullptr, ClassRegistry::find(parts[0])};
            onClass = true;
            if (!place.cls) return wrong(quoted(parts[0]) + " is neither this nor a registered class");
        }
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::string& part = parts[i];
            // A start on a class is settled at the second part, as both ways out of this block
            // return. What follows a static member is not checked.
            if (onClass) {
                if (place.cls->staticMethod(part) || place.cls->staticField(part)) return;
                return wrong(place.cls->name() + " has no static member " + quoted(part));
            }
            if (part.starts_with('$')) {
                // Only the class is known here, so its children cannot be looked up.
                if (!place.node) return;
                const std::string name = part.substr(1);
                bool unknown = false;
                const ObjectTemplate* child = childNamed(*place.node, name, 0, unknown);
                // A reference that could not be resolved may bring the child in, so its absence is
                // not certain.
                if (!child && unknown) return;
                if (!child) return wrong("no child named " + quoted(name));
                place = placeOf(*child, 0);
                continue;
            }
            // The class is unknown, so a missing member cannot be proved.
            if (!place.cls) return;
            // A method ends the walk; a field holds a value whose class only the running game knows.
            if (place.cls->method(part) || place.cls->field(part)) return;
            return wrong(place.cls->name() + " has no member " + quoted(part));
        }
    }

    // A reference stands for the object it names.
    static Place placeOf(const ObjectTemplate& t, int depth) {
        if (!isReference(t)) return Place{&t, t.cls};
        // Two references that name each other would go on without end; an empty place makes the
        // callers treat the object as unknown instead of wrong.
        if (depth >= MAX_REFERENCE_DEPTH) return Place{};
        const std::string target = textOf(t, "libReference");
        // The library object may be a reference itself, so it is resolved in turn with the depth
        // raised by one.
        if (const ObjectTemplate* object = Lib::getObjectTemplate(target)) return placeOf(*object, depth + 1);
        // The class is null when the name is no registered class either, which gives the unknown
        // place.
        return Place{nullptr, ClassRegistry::find(target)};
    }

    // A direct child by name, counting the children that a noContainer reference hands to its parent.
    // unknown tells that such a reference names no library entry, so the children may hold the name.
    static const ObjectTemplate* childNamed(const ObjectTemplate& t, const std::string& name, int depth,
                                            bool& unknown) {
        for (const ObjectTemplate& child : t.children) {
            const Value* noContainer = fieldOf(child, "noContainer");
            // The name of such a reference is not compared, because it does not become a child
            // itself: its target's children take its place.
            if (isReference(child) && noContainer && noContainer->toBool()) {
                const Place hoisted = placeOf(child, depth);
                // The search goes on after this, and a child found later still wins; the flag
                // matters only when nothing is found.
                if (!hoisted.node && !hoisted.cls) unknown = true;
                if (!hoisted.node || depth >= MAX_REFERENCE_DEPTH) continue;
                // The raised depth ends the search when an object takes itself in through such
                // references.
                if (const ObjectTemplate* found = childNamed(*hoisted.node, name, depth + 1, unknown)) return found;
            } else if (textOf(child, "name") == name) {
                return &child;
            }
        }
        return nullptr;
    }

    // ---- names the code looks up

    void checkSource(const SourceText& source) {
        const std::string_view text = source.text;
        size_t line = 1;
        for (size_t at = 0; at < text.size(); ++at) {
            // Adds one at a line break, so a name is reported on the line where it begins, counted
            // from 1.
            line += text[at] == '\n';
            // A name counts only from its first character, so "preloadObject" does not match
            // "loadObject". A qualifier such as "Lib::" is no hindrance, since a colon is not part
            // of an identifier.
            if (at > 0 && isIdentifierChar(text[at - 1])) continue;
            for (const std::string_view function : LOOKUPS) {
                const size_t end = at + function.size();
                // The character behind the name is tested too, so "loadObjects(" is not taken for
                // "loadObject(".
                if (text.substr(at, function.size()) != function || (end < text.size() && isIdentifierChar(text[end])))
                    continue;
                if (const std::optional<std::string> name = literalArgument(text, end))
                    checkLookup(source.path, "line " + std::to_string(line), function, *name);
            }
        }
    }

    void checkLookup(const std::string& file, const std::string& where, std::string_view function,
                     const std::string& name) {
        const std::string call = std::string(function) + "(" + quoted(name) + ")";
        if (function == "MLocale::g") {
            if (ok(TEXTS) && !texts_.count(name)) add(file, where, "text key " + quoted(name) + " is not in texts.txt");
        } else if (function == "loadObject" || function == "addChildFromLib") {
            // The same test as for REF fields, so code and data are held to one rule.
            if (objectNamesKnown() && !isObjectName(name))
                add(file, where, call + ": neither an object library entry nor a registered class");
        } else if (ok(SCENES) && !name.empty() && !Lib::hasScene(name)) {
            add(file, where, call + ": no scene library entry of that name");
        }
    }

    const std::map<std::string, std::string>& files_;
    std::vector<Finding> findings_;
    std::set<std::string> broken_;
    // The raw documents keep what the engine's readers drop, such as repeated entries and unknown
    // attributes.
    pugi::xml_document reflections_;
    pugi::xml_document scenes_;
    pugi::xml_document objects_;
    // The checks look only at the keys.
    std::unordered_map<std::string, std::string> texts_;
};

}  // namespace

const std::vector<std::string>& ContentLint::dataFileNames() {
    // Built on the first call and shared afterwards, so the returned reference stays good.
    static const std::vector<std::string> names{CLASSES, TEXTURES, SOUNDS, REFLECTIONS, SCENES, OBJECTS, TEXTS};
    return names;
}

ContentLint::ContentLint(std::map<std::string, std::string> dataFiles, std::vector<SourceText> sources)
    : dataFiles_(std::move(dataFiles)), sources_(std::move(sources)) {}

// A new checker for each call, so findings and broken files do not carry over. It lives until the
// end of the statement, and its list has been moved into the result by then.
std::vector<Finding> ContentLint::run() { return Checker(dataFiles_).run(sources_); }

}  // namespace contentlint
