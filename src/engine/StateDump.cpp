/*
 * Builds one indented JSON text from the engine's class-wide state. toJson fills a single object
 * section by section: the scene stack, the display trees through the recursive nodeToJson, the
 * engine counters, the sound, the game's own text and the two stores. An absent scene, dialog,
 * fader or store keeps its key and shows as null, so the top-level keys are the same in every
 * dump.
 */
#include "engine/StateDump.h"

#include <cmath>
#include <type_traits>
#include <variant>
#include <nlohmann/json.hpp>

#include "engine/Lib.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/sound/Music.h"
#include "engine/sound/SoundVols.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Settings.h"

namespace engine {

using nlohmann::json;

namespace {

// JSON has no NaN or infinity, so a value that is not finite becomes null.
json number(double v) { return std::isfinite(v) ? json(v) : json(nullptr); }

// Keeps the JSON type of the value's kind, so the number 1 and the text "1" stay distinct; a kind
// without a case here becomes null.
json valueToJson(const system::Value& v) {
    using K = system::Value::Kind;
    switch (v.kind()) {
    case K::Number: return number(v.toNumber());
    case K::Int: return v.toInt();
    case K::Bool: return v.toBool();
    case K::Text: return v.toText();
    default: return nullptr;
    }
}

// Walks the tree depth first, with children in list order. A null node gives null, which also ends
// the recursion.
json nodeToJson(MDisplayObject* node) {
    if (!node) return nullptr;
    json j;
    const system::ClassInfo* cls = system::ClassRegistry::of(*node);
    j["class"] = Lib::getClassName(*node);
    j["name"] = node->name;
    j["x"] = number(node->x);
    j["y"] = number(node->y);
    j["r"] = number(node->r);
    j["scale"] = number(node->scale);
    j["alpha"] = number(node->alpha);
    j["visible"] = node->visible;
    // These keys appear only when the node's class has such a field; a node without a registered
    // class gets none of them.
    for (const char* key : {"animation", "frame", "text"}) {
        if (const system::FieldInfo* f = cls ? cls->field(key) : nullptr) j[key] = valueToJson(f->get(*node));
    }
    if (MDisplayObjectContainer* c = node->asContainer()) {
        // Starts as an array so that a container without children shows [], while a node that is
        // no container has no "children" key at all.
        json children = json::array();
        for (MDisplayObject* child : c->childrens) children.push_back(nodeToJson(child));
        j["children"] = std::move(children);
    }
    return j;
}

// A missing store gives null and an empty one {}, so the two can be told apart.
json storeToJson(const platform::KeyValueStore* store) {
    if (!store) return nullptr;
    json j = json::object();
    for (const auto& entry : store->entries()) {
        const std::string& key = entry.first;
        // Doubles take the detour through number() for its finite check; the other types convert
        // directly.
        std::visit([&j, &key](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>)
                j[key] = number(v);
            else
                j[key] = v;
        }, entry.second);
    }
    return j;
}

}  // namespace

// The json type sorts its keys, so the order of the assignments below does not show in the text.
std::string StateDump::toJson() {
    json j;
    json stack = json::array();
    for (MScene* s : MStage::showStack) stack.push_back(s->nameInLib);
    j["sceneStack"] = std::move(stack);
    j["currentSceneName"] = MStage::currentScene ? json(MStage::currentScene->nameInLib) : json(nullptr);
    j["currentScene"] = nodeToJson(MStage::currentScene);
    j["modalDialog"] = nodeToJson(MStage::modalDialog);
    j["fader"] = nodeToJson(MStage::currentFader);
    j["engine"] = {{"active", MEngine::active},
                   {"ticks", MEngine::ticksRun()},
                   {"draws", MEngine::drawsRun()},
                   {"mouseX", MEngine::mouseX},
                   {"mouseY", MEngine::mouseY},
                   {"sizeMultiplierX", MEngine::sizeMultiplierX},
                   {"sizeMultiplierY", MEngine::sizeMultiplierY},
                   {"slowMotionLevel", MEngine::slowMotionLevel}};
    // Null when there is no current record: "musicPlaying" is then false and "musicVolume" null.
    const sound::Music::Record* music = sound::Music::current();
    j["sound"] = {{"musicId", sound::Music::getCurMusickId()},
                  {"musicPlaying", music && music->playing},
                  {"musicPosition", number(sound::Music::currentPos())},
                  {"musicVolume", music ? number(music->volume) : json(nullptr)},
                  {"musicLevel", number(sound::Music::getWaveLevel())},
                  {"musVol", number(sound::SoundVols::musVol)},
                  {"musON", sound::SoundVols::musON},
                  {"fxVol", number(sound::SoundVols::fxVol)},
                  {"fxON", sound::SoundVols::fxON}};
    j["game"] = json::object();
    if (StateDump::gameState) {
        // With exceptions turned off, malformed text parses to a discarded value, which is no
        // object and so leaves the {} set above; an array or a bare number is dropped the same
        // way.
        json game = json::parse(StateDump::gameState(), nullptr, false);
        if (game.is_object()) j["game"] = std::move(game);
    }
    j["settings"] = {{"settings", storeToJson(system::Settings::settingsStore())},
                     {"permanent", storeToJson(system::Settings::permanentStore())}};
    // Text from outside may still hold bytes that are not UTF-8: they show as U+FFFD instead of failing the dump.
    return j.dump(2, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
