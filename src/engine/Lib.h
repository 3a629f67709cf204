#pragma once
// The scene and object libraries: templates by name, building live trees from them, disposal into pools.

#include <map>
#include <string>
#include <vector>

#include "engine/ObjectTemplate.h"
#include "engine/system/ReflectionRecord.h"

namespace pugi {
class xml_node;
}

namespace engine {

class MDisplayObject;
class MReference;
class MScene;

namespace system {
class StringBuilder;
}

class Lib {
public:
    // ---- data files
    //
    // Malformed XML throws std::runtime_error with the parser's description and offset.

    // Reads the field-type table (root `classes`), replacing every record read before.
    static void reflectionsFromXML(const std::string& xmlText);
    // Reads both libraries; only the first call reads, until clear().
    static void fromXML(const std::string& scenesXml, const std::string& objectsXml);
    static std::string toObjectsXML();
    static std::string toScenesXML();

    // ---- field-type records (null when the table has none)

    static const system::ReflectionRecord* getReflectionByID(int id);
    static const system::ReflectionRecord* getReflectionByClassName(const std::string& name);
    static const system::ReflectionRecord* getReflection(const MDisplayObject& object);

    // The qualified class name of a class ID; empty for an ID without class.
    static std::string classNameForId(int id);
    // The class ID of a qualified class name; 0 for a name without ID.
    static int classIdForName(const std::string& name);

    // ---- live objects

    static MScene* loadScene(const std::string& name);
    // A library entry, or an object of a registered class by its qualified name; throws for anything else.
    static MDisplayObject* loadObject(const std::string& name);
    // loadObject as a T; null when the object is no T, which then goes back to its pool.
    template <class T>
    static T* load(const std::string& name) {
        MDisplayObject* object = loadObject(name);
        if (auto* typed = dynamic_cast<T*>(object)) return typed;
        disposeObjectAndChildrens(object);
        return nullptr;
    }
    // Also drops a hoist still queued for the object.
    static void disposeObjectAndChildrens(MDisplayObject* object);
    // A new tree equal to the object's, at the same x and y.
    static MDisplayObject* clone(MDisplayObject& object);
    // Readies `count` trees of the entry, so that as many can be loaded at once without a new object, track or
    // list room: builds the trees still missing from new objects, runs no constructor, and hands every node to
    // the bottom of its pool, with as many spare tracks as the trees hold; the objects already pooled for the
    // entry's classes get the room its nodes need, and the entries its references name are warmed alike.
    // Calling it again with the same count does nothing; a missing entry gives a debug line.
    static void warm(const std::string& name, int count);

    // ---- templates from live trees

    // The object's class with every field of its record (the container record when its class has none)
    // at the object's current value, typed as the record says; a movie clip's tracks with their `tl` text;
    // a tile grid's map with its `tm` text; the children's templates for a container.
    static ObjectTemplate objToArray(MDisplayObject& object);
    static void saveObject(MDisplayObject& object, const std::string& name) { objects_[name] = objToArray(object); }
    static void saveScene(MScene& scene, const std::string& name);

    // ---- entries

    static bool hasObject(const std::string& name) { return objects_.count(name) > 0; }
    static bool hasScene(const std::string& name) { return scenes_.count(name) > 0; }
    // Names of the object entries that begin with prefix, in name order.
    static std::vector<std::string> getObjectsList(const std::string& prefix);
    // Names of every scene entry, in name order.
    static std::vector<std::string> getScenesList();
    static const ObjectTemplate* getObjectTemplate(const std::string& name);
    static const ObjectTemplate* getSceneTemplate(const std::string& name);
    static void setObjectTemplate(const std::string& name, ObjectTemplate t) { objects_[name] = std::move(t); }
    static void setSceneTemplate(const std::string& name, ObjectTemplate t) { scenes_[name] = std::move(t); }
    static void deleteObject(const std::string& name) { objects_.erase(name); }
    static void deleteScene(const std::string& name) { scenes_.erase(name); }
    // Gives the entry the registered class of that qualified name; false, changing nothing, when the entry
    // or a creatable class of that name is missing.
    static bool changeObjectClass(const std::string& name, const std::string& className);
    static bool changeSceneClass(const std::string& name, const std::string& className);
    // Empties both libraries; the next fromXML reads again.
    static void clear();
    static void clearStaticScenes();
    // Disposes the static scene of that name, if one was built, so that the next load builds it afresh.
    static void forgetStaticScene(const std::string& name);

    // The qualified class name, with "." between package and class.
    static std::string getClassName(const MDisplayObject& object);

private:
    static MDisplayObject* build(const ObjectTemplate& t);
    // Every node of a built, unconstructed tree to the bottom of its pool; notes the entries its references name.
    static void shelve(MDisplayObject* object, std::vector<std::string>* referenced);
    // Loads the referenced object in the reference's place and disposes the reference.
    static MDisplayObject* invalidNameObject();
    static MDisplayObject* standIn(MReference& reference);
    // Inlines each queued object into its parent, the last queued first.
    static void carryOutHoists();
    static bool changeClass(std::map<std::string, ObjectTemplate>& library, const std::string& name,
                            const std::string& className);
    // depth counts from 1 for an entry; nodes nested deeper than the limit fail.
    static ObjectTemplate readNode(const pugi::xml_node& node, int depth);
    // The record itself, or the container's when there is none: a class the table lacks reads as a container.
    static const system::ReflectionRecord& recordOrContainer(const system::ReflectionRecord* record);
    static void readLibrary(const pugi::xml_node& root, std::map<std::string, ObjectTemplate>& into);
    static std::string writeLibrary(const char* rootTag, const std::map<std::string, ObjectTemplate>& library);
    static void writeNode(system::StringBuilder& out, const ObjectTemplate& t, const std::string& entryName, int depth);

public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        std::map<std::string, ObjectTemplate> scenes_;
        std::map<std::string, ObjectTemplate> objects_;
        std::map<std::string, MScene*> staticScenes_;
        int referenceDepth_ = 0;
        std::vector<MDisplayObject*> hoists_;
        std::map<int, system::ReflectionRecord> reflections_;
        bool librariesRead_ = false;
        // Trees readied by warm(), by entry; while warming, build() takes new objects only.
        std::map<std::string, int, std::less<>> warmed_;
        bool warming_ = false;
    };
    static State classState;
    static void resetState() { classState = State{}; }

private:
    static inline std::map<std::string, ObjectTemplate>& scenes_ = classState.scenes_;
    static inline std::map<std::string, ObjectTemplate>& objects_ = classState.objects_;
    static inline std::map<std::string, MScene*>& staticScenes_ = classState.staticScenes_;
    static inline int& referenceDepth_ = classState.referenceDepth_;
    // Objects loaded for a noContainer reference, waiting to give their children to their parent.
    static inline std::vector<MDisplayObject*>& hoists_ = classState.hoists_;
    static inline std::map<std::string, int, std::less<>>& warmed_ = classState.warmed_;
    static inline bool& warming_ = classState.warming_;
    static inline std::map<int, system::ReflectionRecord>& reflections_ = classState.reflections_;
    static inline bool& librariesRead_ = classState.librariesRead_;
};

inline Lib::State Lib::classState;

}  // namespace engine
