#pragma once
// The scene and object libraries: templates by name, building live trees from them, disposal into pools.

#include <map>
#include <string>

#include "engine/ObjectTemplate.h"

namespace engine {

class MDisplayObject;
class MScene;

class Lib {
public:
    static MScene* loadScene(const std::string& name);
    // A library entry, or an object of a registered class by its qualified name; throws for anything else.
    static MDisplayObject* loadObject(const std::string& name);
    static void disposeObjectAndChildrens(MDisplayObject* object);

    static bool hasObject(const std::string& name) { return objects_.count(name) > 0; }
    static bool hasScene(const std::string& name) { return scenes_.count(name) > 0; }
    static void setObjectTemplate(const std::string& name, ObjectTemplate t) { objects_[name] = std::move(t); }
    static void setSceneTemplate(const std::string& name, ObjectTemplate t) { scenes_[name] = std::move(t); }
    static void deleteObject(const std::string& name) { objects_.erase(name); }
    static void deleteScene(const std::string& name) { scenes_.erase(name); }
    static void clear();
    static void clearStaticScenes();

    // The qualified class name, with "." between package and class.
    static std::string getClassName(const MDisplayObject& object);

private:
    static MDisplayObject* build(const ObjectTemplate& t);

    static inline std::map<std::string, ObjectTemplate> scenes_;
    static inline std::map<std::string, ObjectTemplate> objects_;
    static inline std::map<std::string, MScene*> staticScenes_;
};

}  // namespace engine
