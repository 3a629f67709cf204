#include "engine/Lib.h"

#include <stdexcept>

#include "engine/MDisplayObject.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/system/ClassRegistry.h"

namespace engine {

using system::ClassInfo;
using system::ClassRegistry;

MDisplayObject* Lib::build(const ObjectTemplate& t) {
    auto* object = dynamic_cast<MDisplayObject*>(t.cls->create());
    if (!object) throw std::runtime_error("not a display class: " + t.cls->name());
    object->newPreConstruction();
    for (const auto& [name, value] : t.fields) {
        const system::FieldInfo* f = t.cls->field(name);
        if (!f || f->isSlot()) {
            MEngine::debugOut("field acess error: " + name);
            continue;
        }
        f->set(*object, value);
    }
    if (MDisplayObjectContainer* c = object->asContainer()) {
        for (const ObjectTemplate& child : t.children) {
            MDisplayObject* built = build(child);
            c->addChild(built);
            built->linkNameToParent();
        }
    }
    return object;
}

MScene* Lib::loadScene(const std::string& name) {
    auto known = staticScenes_.find(name);
    if (known != staticScenes_.end()) return known->second;

    MScene* scene = nullptr;
    auto entry = scenes_.find(name);
    if (entry != scenes_.end() && entry->second.cls && entry->second.cls->isA(*ClassRegistry::get<MScene>())) {
        scene = static_cast<MScene*>(build(entry->second));
    } else {
        scene = static_cast<MScene*>(ClassRegistry::get<MScene>()->create());
        scene->newPreConstruction();
        scene->name = "scene template";
        scene->isStatic = false;
        scene->isNoStackable = false;
    }
    if (name.find(':') == std::string::npos) {
        scene->nameInLib = name;
        if (scene->isStatic) staticScenes_[name] = scene;
    }
    scene->constructorInner();
    return scene;
}

MDisplayObject* Lib::loadObject(const std::string& name) {
    MDisplayObject* object = nullptr;
    auto entry = objects_.find(name);
    if (entry != objects_.end()) {
        object = build(entry->second);
    } else if (ClassInfo* cls = ClassRegistry::find(name); cls && cls->canCreate()) {
        object = dynamic_cast<MDisplayObject*>(cls->create());
        if (!object) throw std::runtime_error("not a display class: " + name);
        object->newPreConstruction();
        object->name.clear();
    } else {
        throw std::runtime_error("Library no contain object: \"" + name + "\"");
    }
    object->constructorInner();
    return object;
}

void Lib::disposeObjectAndChildrens(MDisplayObject* object) {
    if (!object) return;
    if (auto* scene = dynamic_cast<MScene*>(object); scene && scene->isStatic) return;
    object->destructor();
    object->removeAllChilds();
    if (object->parent) object->detachFromParent();
    ClassRegistry::of(*object)->release(object);
}

void Lib::clear() {
    scenes_.clear();
    objects_.clear();
}

void Lib::clearStaticScenes() {
    auto scenes = std::move(staticScenes_);
    staticScenes_.clear();
    for (auto& [name, scene] : scenes) {
        scene->isStatic = false;
        disposeObjectAndChildrens(scene);
    }
}

std::string Lib::getClassName(const MDisplayObject& object) {
    const ClassInfo* c = ClassRegistry::of(object);
    return c ? c->name() : std::string();
}

}  // namespace engine
