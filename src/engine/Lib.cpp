/*
 * Keeps two maps of named templates, scenes and objects, reads and writes them as XML, and builds
 * live display trees from them. The field-type table has to be read before the libraries, because
 * readNode parses only the attributes a class's record lists. Loading goes from loadScene or
 * loadObject into the recursive build(), which swaps a reference node for the tree it names by
 * calling loadObject again. Three shared values steer this: warming_ leaves references in place,
 * referenceDepth_ bounds their nesting, and hoists_ holds lifts that must wait until the loaded
 * tree has a parent.
 */
#include "engine/Lib.h"

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/MDisplayObject.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MMovieClip.h"
#include "engine/MReference.h"
#include "engine/MScene.h"
#include "engine/MSprite.h"
#include "engine/MTileGrid.h"
#include "engine/reest/Reests.h"
#include "engine/system/CallPath.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Helpers.h"
#include "engine/system/ReflectionField.h"
#include "engine/system/StringBuilder.h"

namespace engine {

using system::ClassInfo;
using system::ClassRegistry;
using system::ReflectionField;
using system::ReflectionRecord;
using system::Value;

namespace {

// The class whose field record serves nodes with an unknown classID; see recordOrContainer.
constexpr int CONTAINER_CLASS_ID = 3;
constexpr const char* CLONE_ENTRY = "EDITOR:clone";
// Far deeper than any scene needs; reading and writing recurse once per level, so the stack ends it otherwise.
constexpr int MAX_NODE_DEPTH = 256;

// As every XML reader: a raw line break or tab in an attribute reads as a blank, a character reference
// (the writer's "&#10;") as its character.
void parse(pugi::xml_document& doc, const std::string& text, const char* what) {
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result)
        throw std::runtime_error(std::string(what) + ": " + result.description() + " at offset " +
                                 std::to_string(result.offset));
}

// A missing attribute gives an empty text, because pugixml's null attribute has an empty value.
// Callers rely on this to treat absent and empty alike.
std::string attributeText(const pugi::xml_node& node, const char* name) {
    return system::withPathSeparators(node.attribute(name).value());
}

// The name of the library entry that holds the node.
std::string entryOf(pugi::xml_node node) {
    // Climbs until the parent is the root element, recognised by its own parent being the
    // document. The result is the direct child of the root, which carries the entry name.
    while (node.parent() && node.parent().parent() && node.parent().parent().type() != pugi::node_document)
        node = node.parent();
    return attributeText(node, "ueuaaie");
}

std::string tooDeep(const std::string& entry) {
    return "library nodes nest deeper than " + std::to_string(MAX_NODE_DEPTH) + " levels in entry \"" + entry +
           "\"";
}

// The attribute text of a value, or nothing for a value the writer leaves out (empty, zero, false).
bool valueText(const Value& v, std::string& text) {
    // The result decides whether the text may be used: on false it can be unchanged or empty. A
    // rectangle is written as x, y, width and height joined by the letter d, and an empty one is
    // left out. Kinds not listed here are left out too.
    switch (v.kind()) {
    case Value::Kind::Number:
    case Value::Kind::Int:
        if (v.toNumber() == 0) return false;
        text = system::formatNumber(v.toNumber());
        return true;
    case Value::Kind::Bool:
        if (!v.toBool()) return false;
        text = "true";
        return true;
    case Value::Kind::Text:
        text = v.toText();
        return !text.empty();
    case Value::Kind::Rectangle: {
        const system::Rect r = v.toRect();
        if (r.isEmpty()) return false;
        text = system::formatNumber(r.x) + "d" + system::formatNumber(r.y) + "d" + system::formatNumber(r.width) +
               "d" + system::formatNumber(r.height);
        return true;
    }
    default: return false;
    }
}

// A live value in the form reading its field's attribute gives, so templates compare alike either way.
Value typedAs(const Value& v, int type) {
    // A type without a case gives a none value, which objToArray drops from the template.
    switch (type) {
    case ReflectionField::SLIDER:
    case ReflectionField::NUMERIC:
    case ReflectionField::COMBO:
    case ReflectionField::RADIUS: return Value(v.toNumber());
    case ReflectionField::STRING:
    case ReflectionField::CALL:
    case ReflectionField::TRANSLATABLE:
    case ReflectionField::REF: return Value(v.toText());
    case ReflectionField::BOOL: return Value(v.toBool());
    case ReflectionField::RECTANGLE: return Value(v.toRect());
    default: return Value();
    }
}

using SharedTracks = std::shared_ptr<const std::vector<tween::TimeLineField*>>;

// Tracks held by templates go back to the pool with the last template that shares them.
SharedTracks share(std::vector<tween::TimeLineField*> tracks) {
    return SharedTracks(new std::vector<tween::TimeLineField*>(std::move(tracks)),
                        [](const std::vector<tween::TimeLineField*>* list) {
                            for (tween::TimeLineField* track : *list) track->dispose();
                            delete list;
                        });
}

// A text that does not read leaves the node without timeline, as the library degrades instead of failing.
SharedTracks readTimeline(const std::string& text) {
    if (text.empty()) return nullptr;
    try {
        // Only runtime_error counts as unreadable text; other exceptions pass through to the
        // caller.
        return share(MMovieClip::lineFromXML(text));
    } catch (const std::runtime_error& e) {
        MEngine::debugOut(e.what());
        return nullptr;
    }
}

using SharedTiles = std::shared_ptr<const MTileGrid::Map>;

// Like a timeline, a map that does not read leaves the node without one.
SharedTiles readTileMap(const std::string& text) {
    if (text.empty()) return nullptr;
    try {
        return std::make_shared<const MTileGrid::Map>(MTileGrid::mapFromXML(text));
    } catch (const std::runtime_error& e) {
        MEngine::debugOut(e.what());
        return nullptr;
    }
}

constexpr int INVALID_NAME_ANIMATIONS = 10;
// A library that references itself would otherwise recurse without end.
constexpr int MAX_REFERENCE_DEPTH = 64;

}  // namespace

// ---- data files

void Lib::reflectionsFromXML(const std::string& xmlText) {
    // The text is parsed before the old table is cleared, so malformed XML leaves the earlier
    // records in place. When two class elements carry the same id, the later one wins.
    pugi::xml_document doc;
    parse(doc, xmlText, "field-type table");
    reflections_.clear();
    for (pugi::xml_node cls : doc.child("classes").children("class")) {
        ReflectionRecord record = ReflectionRecord::fromXML(cls);
        reflections_[record.classID] = std::move(record);
    }
}

// Works once: further calls return without reading until clear() drops librariesRead_. Field
// records must already be loaded, as the values are parsed here and not at build time.
void Lib::fromXML(const std::string& scenesXml, const std::string& objectsXml) {
    if (librariesRead_) return;
    pugi::xml_document scenes;
    pugi::xml_document objects;
    parse(scenes, scenesXml, "scene library");
    parse(objects, objectsXml, "object library");
    // Both read in full before either is kept, so a failure leaves the libraries unread.
    std::map<std::string, ObjectTemplate> sceneEntries, objectEntries;
    readLibrary(scenes.document_element(), sceneEntries);
    readLibrary(objects.document_element(), objectEntries);
    scenes_ = std::move(sceneEntries);
    objects_ = std::move(objectEntries);
    librariesRead_ = true;
}

// Entries are keyed by their name attribute, so a repeated name keeps the last entry. Depth starts
// at 1 for an entry, the same count writeNode uses.
void Lib::readLibrary(const pugi::xml_node& root, std::map<std::string, ObjectTemplate>& into) {
    for (pugi::xml_node entry : root.children())
        if (entry.type() == pugi::node_element) into[attributeText(entry, "ueuaaie")] = readNode(entry, 1);
}

// Falls back in two steps: the record of the container class, then a static record with the
// container id and no fields. Callers thus get a usable record even with an empty table. The
// reference can point into reflections_, so it must not be held across reflectionsFromXML.
const ReflectionRecord& Lib::recordOrContainer(const ReflectionRecord* record) {
    static const ReflectionRecord noFields{CONTAINER_CLASS_ID, {}};
    if (!record) record = getReflectionByID(CONTAINER_CLASS_ID);
    return record ? *record : noFields;
}

// Turns one XML node and its subtree into a template. The record is settled first, since it
// supplies both the class name to look up and the attributes to read; attributes it doesn't list
// are dropped. An absent classID reads as 0.
ObjectTemplate Lib::readNode(const pugi::xml_node& node, int depth) {
    if (depth > MAX_NODE_DEPTH) throw std::runtime_error(tooDeep(entryOf(node)));
    const ReflectionRecord* record = &recordOrContainer(getReflectionByID(node.attribute("classID").as_int()));

    ObjectTemplate t;
    t.cls = ClassRegistry::find(classNameForId(record->classID));
    // Classes the game does not register yet stand in as plain containers, so their trees still build.
    if (!t.cls || !t.cls->canCreate()) t.cls = ClassRegistry::get<MDisplayObjectContainer>();
    if (!t.cls) throw std::logic_error("engine classes are not registered");

    for (const auto& [name, type] : record->fields) {
        Value v = ReflectionField::parseVal(attributeText(node, name.c_str()), type);
        if (!v.isNone()) t.fields.emplace_back(name, std::move(v));
    }
    // The source text is kept beside the parsed tracks. If the text does not read, tracks is null
    // but writeNode still writes the text back unchanged. The tile map below works the same way.
    t.timeline = attributeText(node, "tl");
    t.tracks = readTimeline(t.timeline);
    t.tileMap = attributeText(node, "tm");
    t.tiles = readTileMap(t.tileMap);
    for (pugi::xml_node child : node.children("node")) t.children.push_back(readNode(child, depth + 1));
    return t;
}

std::string Lib::toObjectsXML() { return writeLibrary("objects", objects_); }

std::string Lib::toScenesXML() { return writeLibrary("scenes", scenes_); }

// The map is sorted by name, so the same library gives its entries in the same order at every
// write.
std::string Lib::writeLibrary(const char* rootTag, const std::map<std::string, ObjectTemplate>& library) {
    system::StringBuilder out;
    out.appendFormat("<{0}>\n", rootTag);
    for (const auto& [name, t] : library) writeNode(out, t, name, 1);
    out.appendFormat("</{0}>\n", rootTag);
    return out.toString();
}

// Writes a template and its children, one tab per level. Only the entry itself, at depth 1,
// carries a name attribute; the name is passed further down just for the error text.
void Lib::writeNode(system::StringBuilder& out, const ObjectTemplate& t, const std::string& entryName, int depth) {
    if (depth > MAX_NODE_DEPTH) throw std::runtime_error(tooDeep(entryName));
    const std::string indent(static_cast<size_t>(depth), '\t');
    out.append(indent);
    out.append("<node");
    auto attribute = [&out](std::string_view name, std::string_view text) {
        out.append(" ");
        out.append(name);
        out.append("=\"");
        out.appendXmlEscaped(text);
        out.append("\"");
    };
    if (depth == 1) attribute("ueuaaie", entryName);
    attribute("classID", std::to_string(t.cls ? classIdForName(t.cls->name()) : 0));
    std::string text;
    for (const auto& [name, value] : t.fields)
        if (valueText(value, text)) attribute(name, text);
    // A node carries a timeline or a tile map, not both; the timeline wins when both texts are
    // present.
    if (!t.timeline.empty())
        attribute("tl", t.timeline);
    else if (!t.tileMap.empty())
        attribute("tm", t.tileMap);
    if (t.children.empty()) {
        out.append("/>\n");
        return;
    }
    out.append(">\n");
    for (const ObjectTemplate& child : t.children) writeNode(out, child, entryName, depth + 1);
    out.append(indent);
    out.append("</node>\n");
}

// ---- field-type records

const ReflectionRecord* Lib::getReflectionByID(int id) {
    auto it = reflections_.find(id);
    return it == reflections_.end() ? nullptr : &it->second;
}

// An id of 0 means the name is not known, so no record is looked up.
const ReflectionRecord* Lib::getReflectionByClassName(const std::string& name) {
    const int id = classIdForName(name);
    return id ? getReflectionByID(id) : nullptr;
}

const ReflectionRecord* Lib::getReflection(const MDisplayObject& object) {
    return getReflectionByClassName(getClassName(object));
}

std::string Lib::classNameForId(int id) {
    const reest::GreestRecord* record = reest::Reests::oreest.getItemByID(id);
    return record ? record->className : std::string();
}

int Lib::classIdForName(const std::string& name) { return reest::Reests::oreest.getIdByClassName(name); }

// ---- live objects

MDisplayObject* Lib::build(const ObjectTemplate& t) {
    // create() may hand out a disposed object from the pool, while warming needs make() so that
    // the stock grows instead of being used up.
    auto* object = dynamic_cast<MDisplayObject*>(warming_ ? t.cls->make() : t.cls->create());
    if (!object) throw std::runtime_error("not a display class: " + t.cls->name());
    // Defaults are set before the template's fields. A template leaves out none values, so the
    // fields it lacks keep what this call gives them.
    object->newPreConstruction();
    for (const auto& [name, value] : t.fields) {
        const system::FieldInfo* f = t.cls->field(name);
        // A template may name a field its class lacks, for instance after changeObjectClass. Such
        // fields and slots are logged and skipped, and the build goes on.
        if (!f || f->isSlot()) {
            MEngine::debugOut("field acess error: " + name);
            continue;
        }
        f->set(*object, value);
    }
    // From here on object may be the referenced tree, so child nodes written under the reference
    // are added to that tree. While warming the reference itself stays, because standIn would load
    // and use up other objects.
    if (auto* reference = dynamic_cast<MReference*>(object); reference && !warming_) object = standIn(*reference);
    if (auto* clip = dynamic_cast<MMovieClip*>(object)) {
        // Clips without tracks also get the call, with an empty list.
        static const std::vector<tween::TimeLineField*> noTracks;
        clip->setTimeLine(t.tracks ? *t.tracks : noTracks);
    } else if (auto* grid = dynamic_cast<MTileGrid*>(object); grid && t.tiles) {
        grid->setMap(*t.tiles);
    }
    if (MDisplayObjectContainer* c = object->asContainer()) {
        for (const ObjectTemplate& child : t.children) {
            // The child's whole subtree is built before it is attached, and linkNameToParent
            // follows addChild because it needs the parent. If a later child throws, the exception
            // leaves with the tree half built.
            MDisplayObject* built = build(child);
            c->addChild(built);
            built->linkNameToParent();
        }
    }
    return object;
}

// A visible placeholder that loadObject returns for a class name with an id that lacks a field
// record or can't be created.
MDisplayObject* Lib::invalidNameObject() {
    ClassInfo* cls = ClassRegistry::get<MSprite>();
    auto* sprite = static_cast<MSprite*>(cls->create());
    sprite->newPreConstruction();
    sprite->name = "invalid name object";
    if (const system::FieldInfo* animation = cls->field("animation"))
        animation->set(*sprite, Value(1 + static_cast<int32_t>(system::randIndex(INVALID_NAME_ANIMATIONS))));
    return sprite;
}

MDisplayObject* Lib::standIn(MReference& reference) {
    // Taken before the reference goes back to the pool, where the referenced tree may pick it up again.
    const std::string libReference = reference.libReference;
    const bool noContainer = reference.noContainer;
    const double x = reference.x, y = reference.y, r = reference.r, scale = reference.scale;
    std::string name = reference.name;
    // The reference is finished with before the load, even when the depth check below then throws.
    disposeObjectAndChildrens(&reference);

    // The counter spans the nested loadObject calls. It starts at 0, so 64 references may be open
    // inside one another and the 65th throws.
    if (referenceDepth_ >= MAX_REFERENCE_DEPTH)
        throw std::runtime_error("references nest too deep at \"" + libReference + "\"");
    ++referenceDepth_;
    MDisplayObject* loaded = nullptr;
    try {
        loaded = loadObject(libReference);
    } catch (...) {
        // The count must go back on failure too, or later loads would start with fewer levels
        // left.
        --referenceDepth_;
        throw;
    }
    --referenceDepth_;
    // Placement, scale and name come from the reference node and replace the loaded tree's own;
    // its other fields stay as loaded.
    loaded->x = x;
    loaded->y = y;
    loaded->r = r;
    loaded->scale = scale;
    loaded->name = std::move(name);
    // The lift can't happen yet: build() attaches the returned object to its parent only
    // afterwards.
    if (noContainer) hoists_.push_back(loaded);
    return loaded;
}

// Works from the last entry back. An inner reference is recorded before the one around it, so the
// outer box is lifted first and the inner one afterwards, from where it then sits. Objects without
// a parent have nowhere to lift to and are skipped.
void Lib::carryOutHoists() {
    while (!hoists_.empty()) {
        MDisplayObject* loaded = hoists_.back();
        hoists_.pop_back();
        if (!loaded->parent) continue;
        if (MDisplayObjectContainer* box = loaded->asContainer())
            box->childsToParent();
        else
            loaded->remove();
    }
}

// A cached static scene comes back as it is, without another constructorInner(). An unknown name,
// or an entry whose class is no MScene, gives a new empty scene instead of an error.
MScene* Lib::loadScene(const std::string& name) {
    auto known = staticScenes_.find(name);
    if (known != staticScenes_.end()) return known->second;

    MScene* scene = nullptr;
    auto entry = scenes_.find(name);
    // The isA check is what makes the static_cast below valid.
    if (entry != scenes_.end() && entry->second.cls && entry->second.cls->isA(*ClassRegistry::get<MScene>())) {
        scene = static_cast<MScene*>(build(entry->second));
    } else {
        scene = static_cast<MScene*>(ClassRegistry::get<MScene>()->create());
        scene->newPreConstruction();
        scene->name = "scene template";
        scene->isStatic = false;
        scene->isNoStackable = false;
    }
    // A name with a colon is neither recorded in nameInLib nor cached, so loading it again builds
    // a new scene even if it is static.
    if (name.find(':') == std::string::npos) {
        scene->nameInLib = name;
        if (scene->isStatic) staticScenes_[name] = scene;
    }
    // Lifts are done before constructorInner(), so the scene is set up with its final tree.
    carryOutHoists();
    scene->constructorInner();
    return scene;
}

// Library entries come first, so an entry named like a class hides that class. A bare class name
// gives an object with its defaults and an empty name. Other names throw.
MDisplayObject* Lib::loadObject(const std::string& name) {
    MDisplayObject* object = nullptr;
    auto entry = objects_.find(name);
    if (entry != objects_.end()) {
        object = build(entry->second);
    } else if (const int id = classIdForName(name); id > 0) {
        ClassInfo* cls = ClassRegistry::find(name);
        if (!getReflectionByID(id) || !cls || !cls->canCreate()) {
            object = invalidNameObject();
        } else {
            object = dynamic_cast<MDisplayObject*>(cls->create());
            if (!object) throw std::runtime_error("not a display class: " + name);
            object->newPreConstruction();
            object->name.clear();
        }
    } else {
        throw std::runtime_error("Library no contain object: \"" + name + "\"");
    }
    object->constructorInner();
    return object;
}

// Null is ignored, and a static scene is left alone until its flag is cleared. The destructor runs
// while children and parent are still attached; release() comes last, since a later create() may
// then reuse the object.
void Lib::disposeObjectAndChildrens(MDisplayObject* object) {
    if (!object) return;
    if (auto* scene = dynamic_cast<MScene*>(object); scene && scene->isStatic) return;
    // Drops a waiting lift, which would otherwise act on an object already back in the pool.
    if (!hoists_.empty()) std::erase(hoists_, object);
    object->destructor();
    object->removeAllChilds();
    if (object->parent) object->detachFromParent();
    ClassRegistry::of(*object)->release(object);
}

namespace {

// The most children and tracks a node of each class has in a template.
struct Room {
    size_t children = 0;
    size_t tracks = 0;
};

// Gathers two different figures: the largest need of a single node per class, and the sum of
// tracks over the tree. Two clips of one class with 3 and 5 tracks give a Room of 5 tracks and a
// total of 8.
void roomOf(const ObjectTemplate& t, std::map<ClassInfo*, Room>& room, size_t& tracks) {
    const size_t own = t.tracks ? t.tracks->size() : 0;
    tracks += own;
    if (t.cls) {
        Room& r = room[t.cls];
        r.children = std::max(r.children, t.children.size());
        r.tracks = std::max(r.tracks, own);
    }
    for (const ObjectTemplate& child : t.children) roomOf(child, room, tracks);
}

}  // namespace

// Here count is the total wanted, not an addition: with 3 trees ready, a count of 5 builds 2 more.
// An unknown name is logged and ignored.
void Lib::warm(const std::string& name, int count) {
    auto entry = objects_.find(name);
    if (entry == objects_.end() || !entry->second.cls) {
        MEngine::debugOut("warm: no entry named \"" + name + "\"");
        return;
    }
    // A reference into the map, raised as trees are built, so after a failure it still counts
    // those that succeeded.
    int& ready = warmed_[name];
    if (ready >= count) return;
    const int missing = count - ready;

    std::map<ClassInfo*, Room> room;
    size_t tracks = 0;
    roomOf(entry->second, room, tracks);
    // A load takes disposed objects first: those waiting now get the room this entry's nodes need, and spare
    // tracks (made after the build, which would take them) wait for the ones that come without, while the warmed
    // clips keep theirs.
    for (const auto& [cls, need] : room) {
        for (system::Reflected* pooled : cls->pooledObjects()) {
            if (auto* box = dynamic_cast<MDisplayObjectContainer*>(pooled)) box->childrens.reserve(need.children);
            if (auto* clip = dynamic_cast<MMovieClip*>(pooled)) clip->timeline.reserve(need.tracks);
        }
    }

    std::vector<MDisplayObject*> trees;
    warming_ = true;
    try {
        for (; ready < count; ++ready) trees.push_back(build(entry->second));
    } catch (...) {
        // The flag must be cleared before leaving, or later loads would keep references
        // unresolved. The finished trees still go into stock.
        warming_ = false;
        for (MDisplayObject* tree : trees) shelve(tree, nullptr);
        throw;
    }
    warming_ = false;
    // With 2 missing trees of 8 tracks each, 16 spare tracks are stocked.
    tween::TimeLineField::stock(static_cast<size_t>(missing) * tracks);
    // A reference stays a reference here; the entry it names is warmed as well.
    std::vector<std::string> referenced;
    for (MDisplayObject* tree : trees) shelve(tree, &referenced);
    // Entries that refer to each other do not loop: their count is already reached when the
    // recursion returns to them, so that call ends at once.
    for (const std::string& other : referenced) warm(other, count);
}

// Takes a tree apart and stocks its nodes singly, children before their parent. Passing null for
// referenced skips collecting names; otherwise each name is added once.
void Lib::shelve(MDisplayObject* object, std::vector<std::string>* referenced) {
    if (auto* reference = dynamic_cast<MReference*>(object); reference && referenced &&
                                                            std::find(referenced->begin(), referenced->end(),
                                                                      reference->libReference) == referenced->end())
        referenced->push_back(reference->libReference);
    if (MDisplayObjectContainer* box = object->asContainer()) {
        for (MDisplayObject* child : box->childrens) {
            // The link is cut directly and the list cleared after the loop, so the list does not
            // change while it is walked.
            child->parent = nullptr;
            shelve(child, referenced);
        }
        box->childrens.clear();
    }
    ClassRegistry::of(*object)->stock(object);
}

// Copies by way of a temporary library entry, which is removed whether the load succeeds or
// throws. Only what a template holds is carried over, plus x and y. The copy is returned without
// being added to a parent here.
MDisplayObject* Lib::clone(MDisplayObject& object) {
    saveObject(object, CLONE_ENTRY);
    MDisplayObject* copy = nullptr;
    try {
        copy = loadObject(CLONE_ENTRY);
    } catch (...) {
        deleteObject(CLONE_ENTRY);
        throw;
    }
    deleteObject(CLONE_ENTRY);
    copy->x = object.x;
    copy->y = object.y;
    return copy;
}

// ---- templates from live trees

ObjectTemplate Lib::objToArray(MDisplayObject& object) {
    // The reverse of build(): records the fields the class's record lists, then the children
    // recursively. Tracks and tile maps are cloned, so later changes to the live object don't
    // reach the template.
    ClassInfo* cls = ClassRegistry::of(object);
    if (!cls) throw std::logic_error("an object of an unregistered class cannot be saved");
    ObjectTemplate t;
    t.cls = cls;
    for (const auto& [name, type] : recordOrContainer(getReflection(object)).fields) {
        const system::FieldInfo* f = cls->field(name);
        // A field the class lacks, or a slot, gets the value an empty attribute would give,
        // matching what readNode produces.
        Value v = f && !f->isSlot() ? typedAs(f->get(object), type) : ReflectionField::parseVal("", type);
        if (!v.isNone()) t.fields.emplace_back(name, std::move(v));
    }
    if (auto* clip = dynamic_cast<MMovieClip*>(&object); clip && !clip->timeline.empty()) {
        t.tracks = share(clip->cloneTimeLine());
        t.timeline = MMovieClip::timelineToXML(*t.tracks);
    } else if (auto* grid = dynamic_cast<MTileGrid*>(&object)) {
        t.tiles = std::make_shared<const MTileGrid::Map>(MTileGrid::cloneMap(grid->map));
        t.tileMap = MTileGrid::mapToXML(*t.tiles);
    }
    if (MDisplayObjectContainer* box = object.asContainer())
        for (MDisplayObject* child : box->childrens) t.children.push_back(objToArray(*child));
    return t;
}

// Replaces the template only. A static scene already cached under this name is still what
// loadScene returns until forgetStaticScene drops it.
void Lib::saveScene(MScene& scene, const std::string& name) { scenes_[name] = objToArray(scene); }

// ---- entries

std::vector<std::string> Lib::getObjectsList(const std::string& prefix) {
    std::vector<std::string> names;
    // Names sharing a prefix lie side by side in the sorted map, so the walk stops at the first
    // mismatch. An empty prefix lists them all.
    for (auto it = objects_.lower_bound(prefix); it != objects_.end() && it->first.starts_with(prefix); ++it)
        names.push_back(it->first);
    return names;
}

std::vector<std::string> Lib::getScenesList() {
    std::vector<std::string> names;
    for (const auto& entry : scenes_) names.push_back(entry.first);
    return names;
}

// The pointer leads into the map and is void once the entry is removed or clear() runs. The same
// holds for getSceneTemplate.
const ObjectTemplate* Lib::getObjectTemplate(const std::string& name) {
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : &it->second;
}

const ObjectTemplate* Lib::getSceneTemplate(const std::string& name) {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
}

bool Lib::changeObjectClass(const std::string& name, const std::string& className) {
    return changeClass(objects_, name, className);
}

bool Lib::changeSceneClass(const std::string& name, const std::string& className) {
    return changeClass(scenes_, name, className);
}

// Swaps the class and leaves fields, tracks and children untouched; objects already built are not
// affected. An unknown entry or a class that can't be created returns false with nothing changed.
bool Lib::changeClass(std::map<std::string, ObjectTemplate>& library, const std::string& name,
                      const std::string& className) {
    auto entry = library.find(name);
    ClassInfo* cls = ClassRegistry::find(className);
    if (entry == library.end() || !cls || !cls->canCreate()) return false;
    entry->second.cls = cls;
    return true;
}

// Lets fromXML read again and warm() count from zero. Cached static scenes and the field-type
// table stay.
void Lib::clear() {
    scenes_.clear();
    objects_.clear();
    warmed_.clear();
    librariesRead_ = false;
}

void Lib::clearStaticScenes() {
    // The cache is emptied before disposal starts, so nothing done while disposing can disturb the
    // loop or find a scene that is going away.
    auto scenes = std::move(staticScenes_);
    staticScenes_.clear();
    for (auto& [name, scene] : scenes) {
        // Without this, disposeObjectAndChildrens would return early and keep the scene.
        scene->isStatic = false;
        disposeObjectAndChildrens(scene);
    }
}

void Lib::forgetStaticScene(const std::string& name) {
    auto known = staticScenes_.find(name);
    if (known == staticScenes_.end()) return;
    MScene* scene = known->second;
    // Erased before disposal, so the cache never leads to a released scene.
    staticScenes_.erase(known);
    scene->isStatic = false;
    disposeObjectAndChildrens(scene);
}

// An unregistered class gives an empty name rather than an error.
std::string Lib::getClassName(const MDisplayObject& object) {
    const ClassInfo* c = ClassRegistry::of(object);
    return c ? c->name() : std::string();
}

}  // namespace engine
