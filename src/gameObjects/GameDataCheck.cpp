/*
 * Inspects the loaded templates, without building any object, for what the game needs to be
 * playable. `problems` hands one list to each `require...` function in turn, and they append
 * messages instead of stopping, so a single run reports faults from every area. `require` turns a
 * non-empty list into one exception. The checks share `walk`, which follows library references, so
 * a piece counts even when it sits in a referenced object. Libraries and class registrations must
 * be in place before either public method runs.
 */
#include "gameObjects/GameDataCheck.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/Lib.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MMovieClip.h"
#include "engine/MReference.h"
#include "engine/system/CallPath.h"
#include "engine/system/ClassInfo.h"
#include "engine/system/ClassRegistry.h"
#include "engine/tween/TimeLineField.h"
#include "engine/tween/TimelineKeyframe.h"
#include "gameObjects/Bag.h"
#include "gameObjects/BeamTaker.h"
#include "gameObjects/Beamer.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/SaveRepair.h"
#include "gameObjects/Weapon.h"
#include "gameObjects/scenes/GameplayScene.h"

namespace gameObjects {

namespace {

using engine::Lib;
using engine::ObjectTemplate;
using engine::system::ClassInfo;
using engine::system::ClassRegistry;

// References nested deeper than this are taken for a loop.
constexpr int MAX_REFERENCES = 16;

// Every node of the tree as it is built, references followed to their objects.
template <class Visit>
void walk(const ObjectTemplate& t, const Visit& visit, int references = 0) {
    // The node is visited before its reference target and its children, so callers also see the
    // root itself.
    visit(t);
    // Only followed references raise the count, so plain nesting of children is not limited. A
    // reference to itself is visited 17 times, with counts 0 to 16, and then dropped. A target
    // that is not found is passed over without a message.
    if (t.isA(ClassRegistry::get<engine::MReference>()) && references < MAX_REFERENCES)
        if (const ObjectTemplate* target = Lib::getObjectTemplate(t.field("libReference").toText()))
            walk(*target, visit, references + 1);
    for (const ObjectTemplate& child : t.children) walk(child, visit, references);
}

// An object referenced twice is counted twice, and a loop inflates the number; the callers only
// ask whether it is 0.
int countOf(const ObjectTemplate& t, const ClassInfo* cls) {
    int n = 0;
    walk(t, [&](const ObjectTemplate& node) { n += node.isA(cls) ? 1 : 0; });
    return n;
}

std::string className(const ClassInfo* cls) { return cls ? cls->name() : std::string("?"); }

void requireDefaults(std::vector<std::string>& out) {
    // Each name is paired with the class it must have; a subclass passes too, so `def_bag` may be
    // a `BagHeawy`.
    const std::pair<const char*, const ClassInfo*> defaults[] = {{"def_glowe", ClassRegistry::get<Hand>()},
                                                                 {"def_weapon", ClassRegistry::get<Weapon>()},
                                                                 {"def_bag", ClassRegistry::get<Bag>()}};
    for (const auto& [name, cls] : defaults) {
        const ObjectTemplate* t = Lib::getObjectTemplate(name);
        if (!t) out.push_back(std::string("the default item ") + name + " is missing");
        else if (!t->isA(cls))
            out.push_back(std::string("the default item ") + name + " is not a " + className(cls));
    }
}

void requireGameplayScene(std::vector<std::string>& out) {
    const ObjectTemplate* scene = Lib::getSceneTemplate("level1");
    if (!scene) {
        out.push_back("the scene level1 is missing");
        // Without a template there is nothing to walk. A scene of the wrong class, by contrast,
        // still has its layers checked, so both faults show at once.
        return;
    }
    if (!scene->isA(ClassRegistry::get<scenes::GameplayScene>()))
        out.push_back("the scene level1 is not a " + className(ClassRegistry::get<scenes::GameplayScene>()));
    for (const char* layer : {"pinataLayer", "handLayer"}) {
        bool found = false;
        walk(*scene, [&](const ObjectTemplate& node) {
            // Name and container type must match on the same node; a plain sprite called
            // `handLayer` does not count. `walk` cannot stop early, so a hit is kept through the
            // remaining nodes.
            found = found || (node.field("name").toText() == layer &&
                              node.isA(ClassRegistry::get<engine::MDisplayObjectContainer>()));
        });
        if (!found) out.push_back(std::string("the scene level1 has no container named ") + layer);
    }
}

void requirePinatas(std::vector<std::string>& out) {
    // The loop dereferences each template unchecked, so `lastPinata` must give the end of an
    // unbroken run from `pinata_1`. At 0 the loop does not run and only the missing first pinata
    // is reported.
    const int last = SaveRepair::lastPinata();
    if (last == 0) out.push_back("there is no pinata_1");
    for (int level = 1; level <= last; ++level) {
        const std::string name = "pinata_" + std::to_string(level);
        const ObjectTemplate& t = *Lib::getObjectTemplate(name);
        if (!t.isA(ClassRegistry::get<Pinata>()))
            out.push_back(name + " is not a " + className(ClassRegistry::get<Pinata>()));
        else if (countOf(t, ClassRegistry::get<BeamTaker>()) == 0)
            out.push_back(name + " has no piece that can be hit (no " + className(ClassRegistry::get<BeamTaker>()) + ")");
    }
}

void requireHittingPoints(std::vector<std::string>& out) {
    for (const std::string& name : Lib::getObjectsList("")) {
        // The names come from the library's own list, so each lookup is expected to succeed.
        const ObjectTemplate& t = *Lib::getObjectTemplate(name);
        if (t.isA(ClassRegistry::get<Weapon>()) && countOf(t, ClassRegistry::get<Beamer>()) == 0)
            out.push_back("the weapon " + name + " has no hitting point (no " +
                          className(ClassRegistry::get<Beamer>()) + ")");
    }
}

// A fader must reach both its switch and its end: a playing clip whose timeline calls faderShoot and,
// no earlier, faderEnd.
bool fadesThrough(const ObjectTemplate& fader) {
    const std::string shoot = engine::system::joinPath({"engine.MStage", "faderShoot"});
    const std::string end = engine::system::joinPath({"engine.MStage", "faderEnd"});
    bool ok = false;
    walk(fader, [&](const ObjectTemplate& node) {
        if (!node.tracks || !node.isA(ClassRegistry::get<engine::MMovieClip>()) || !node.field("isPlaying").truthy())
            return;
        // Both times are gathered over all tracks of one clip, with -1 for never called. The
        // earliest shoot is set against the latest end: shoot at 10 and 30 with end at 20 passes,
        // shoot at 20 with end at 10 fails. Calls split between two clips do not add up.
        int shootAt = -1, endAt = -1;
        for (const engine::tween::TimeLineField* track : *node.tracks)
            for (const engine::tween::TimelineKeyframe* key : track->frames) {
                if (key->call == shoot && (shootAt < 0 || key->time < shootAt)) shootAt = key->time;
                if (key->call == end) endAt = std::max(endAt, key->time);
            }
        ok = ok || (shootAt >= 0 && endAt >= shootAt);
    });
    return ok;
}

void requireFaders(std::vector<std::string>& out) {
    // The set merges the two fixed names, library objects ending in `Fader` and the types scenes
    // ask for, so a fader named by several sources is reported once. Names from scenes may not
    // exist in the library, hence the null test below.
    std::set<std::string> faders = {"defaultFader", "longFader"};
    for (const std::string& name : Lib::getObjectsList(""))
        if (name.ends_with("Fader")) faders.insert(name);
    for (const std::string& scene : Lib::getScenesList())
        if (const ObjectTemplate* t = Lib::getSceneTemplate(scene))
            if (const std::string f = t->field("faderType").toText(); !f.empty()) faders.insert(f);
    for (const std::string& name : faders) {
        const ObjectTemplate* t = Lib::getObjectTemplate(name);
        if (!t) out.push_back("the fader " + name + " is missing");
        else if (!fadesThrough(*t))
            out.push_back("the fader " + name + " never reaches both engine.MStage faderShoot and faderEnd in a playing clip");
    }
}

}  // namespace

std::vector<std::string> GameDataCheck::problems() {
    std::vector<std::string> out;
    requireDefaults(out);
    requireGameplayScene(out);
    requirePinatas(out);
    requireHittingPoints(out);
    requireFaders(out);
    return out;
}

void GameDataCheck::require() {
    const std::vector<std::string> found = problems();
    if (found.empty()) return;
    std::string text = "game data: ";
    // Two problems read as "game data: first; second".
    for (size_t i = 0; i < found.size(); ++i) text += (i ? "; " : "") + found[i];
    throw std::runtime_error(text);
}

}  // namespace gameObjects
