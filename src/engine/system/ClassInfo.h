#pragma once
// What the data may know of a class: its name, base, pooled factory and named members.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/Value.h"

namespace engine::system {

class Reflected;

// An instance field, or a named slot: a field that holds a child and is filled by linkNameToParent.
struct FieldInfo {
    std::string name;
    std::function<Value(Reflected&)> get;
    std::function<void(Reflected&, const Value&)> set;
    // Slots only: whether the slot's type can hold that node.
    std::function<bool(Reflected*)> accepts;
    bool isSlot() const { return static_cast<bool>(accepts); }
};

// A method callable with no argument (arg null) or with one text argument. self is null for statics.
struct MethodInfo {
    std::string name;
    std::function<Value(Reflected* self, const std::string* arg)> call;
    Value invoke(Reflected* self, const std::string* arg) const { return call(self, arg); }
};

struct StaticFieldInfo {
    std::string name;
    std::function<Value()> get;
    std::function<void(const Value&)> set;
};

class ClassInfo {
public:
    static constexpr size_t POOL_ROOM = 64;
    ClassInfo(std::string qualifiedName, ClassInfo* base, std::function<Reflected*()> factory);
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    // Qualified name with "." between packages ("engine.MStage"; top-level classes by bare name).
    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    bool isA(const ClassInfo& other) const;
    bool canCreate() const { return static_cast<bool>(factory_); }

    // Lookups walk the base chain; null when nothing of that name exists.
    const FieldInfo* field(std::string_view name) const;
    const MethodInfo* method(std::string_view name) const;
    const StaticFieldInfo* staticField(std::string_view name) const;
    const MethodInfo* staticMethod(std::string_view name) const;

    // Own members only, in name order.
    const std::map<std::string, FieldInfo, std::less<>>& ownFields() const { return fields_; }

    // Takes a disposed object of exactly this class from the pool, or makes a new one.
    Reflected* create();
    // A new object, never one from the pool; null for a class without factory.
    Reflected* make();
    // Hands an object back to the pool; it must be of exactly this class.
    void release(Reflected* object);
    // Hands a never-used object to the bottom of the pool, where create() takes it only when no disposed object
    // is left, as it would otherwise make a new one.
    void stock(Reflected* object);
    size_t pooled() const { return pool_.size(); }
    const std::vector<Reflected*>& pooledObjects() const { return pool_; }
    // Lets go of the disposed objects, which are never deleted; the next create() makes new ones.
    void forgetPool() { pool_.clear(); }

    void addField(FieldInfo f) { fields_[f.name] = std::move(f); }
    void addMethod(MethodInfo m) { methods_[m.name] = std::move(m); }
    void addStaticField(StaticFieldInfo f) { staticFields_[f.name] = std::move(f); }
    void addStaticMethod(MethodInfo m) { staticMethods_[m.name] = std::move(m); }

private:
    std::string name_;
    ClassInfo* base_;
    std::function<Reflected*()> factory_;
    std::vector<Reflected*> pool_;
    // Objects made so far; the pool keeps room for all of them, so handing one back never grows it.
    size_t made_ = 0;
    std::map<std::string, FieldInfo, std::less<>> fields_;
    std::map<std::string, MethodInfo, std::less<>> methods_;
    std::map<std::string, StaticFieldInfo, std::less<>> staticFields_;
    std::map<std::string, MethodInfo, std::less<>> staticMethods_;
};

}  // namespace engine::system
