/*
 * Answers queries about a class by walking its base chain, and recycles its objects through a
 * pool. create() takes from the back of the pool, where release() puts objects, and falls back to
 * make() when the pool is empty; stock() adds at the front. Lookups give null for an unknown name.
 */
#include "engine/system/ClassInfo.h"

#include "engine/system/Reflected.h"

namespace engine::system {

ClassInfo::ClassInfo(std::string qualifiedName, ClassInfo* base, std::function<Reflected*()> factory)
    : name_(std::move(qualifiedName)), base_(base), factory_(std::move(factory)) {
    // Room for the objects of a busy moment, so handing them back during play does not grow the pool.
    pool_.reserve(POOL_ROOM);
}

bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

const FieldInfo* ClassInfo::field(std::string_view name) const {
    // The nearest class wins, so a derived field hides a base field of the same name.
    for (const ClassInfo* c = this; c; c = c->base_) {
        auto it = c->fields_.find(name);
        if (it != c->fields_.end()) return &it->second;
    }
    return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base_) {
        auto it = c->methods_.find(name);
        if (it != c->methods_.end()) return &it->second;
    }
    return nullptr;
}

const StaticFieldInfo* ClassInfo::staticField(std::string_view name) const {
    // Searches this class alone; base_ is not followed.
    auto it = staticFields_.find(name);
    return it == staticFields_.end() ? nullptr : &it->second;
}

const MethodInfo* ClassInfo::staticMethod(std::string_view name) const {
    auto it = staticMethods_.find(name);
    return it == staticMethods_.end() ? nullptr : &it->second;
}

Reflected* ClassInfo::create() {
    if (!pool_.empty()) {
        // Comes out as it was left; nothing here resets it.
        Reflected* o = pool_.back();
        pool_.pop_back();
        return o;
    }
    return make();
}

Reflected* ClassInfo::make() {
    if (!factory_) return nullptr;
    // With room for exactly 64, the 65th object reserves 130, so release() need not reallocate.
    if (++made_ > pool_.capacity()) pool_.reserve(2 * made_);
    return factory_();
}

void ClassInfo::release(Reflected* object) {
    if (object) pool_.push_back(object);
}

void ClassInfo::stock(Reflected* object) {
    if (object) pool_.insert(pool_.begin(), object);
}

}  // namespace engine::system
