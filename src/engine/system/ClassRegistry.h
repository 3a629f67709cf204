#pragma once
// One registry for every class the data can name: created by name, found by dynamic type.

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/system/ClassBuilder.h"
#include "engine/system/ClassInfo.h"

namespace engine::system {

class ClassRegistry {
public:
    // Registers T under its qualified name, once; Base must be registered first (void for a root).
    template <class T, class Base = void>
    static ClassInfo& add(const std::string& qualifiedName) {
        if (ClassInfo* existing = byType(typeid(T))) return *existing;
        ClassInfo* base = nullptr;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            base = byType(typeid(Base));
        }
        std::function<Reflected*()> factory;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            factory = [] { return static_cast<Reflected*>(new T()); };
        }
        ClassInfo& info = insert(typeid(T), qualifiedName, base, std::move(factory));
        if constexpr (requires(ClassBuilder<T>& b) { T::describe(b); }) {
            ClassBuilder<T> builder(info);
            T::describe(builder);
        }
        return info;
    }

    static ClassInfo* find(std::string_view qualifiedName);
    static ClassInfo* of(const Reflected& object) { return byType(typeid(object)); }
    template <class T>
    static ClassInfo* get() {
        return byType(typeid(T));
    }
    // The object's class is the given one or derives from it.
    static bool isInstance(const Reflected& object, const ClassInfo& cls);
    // Every class's pool forgets its disposed objects, as in a fresh process.
    static void forgetPools();

private:
    static ClassInfo* byType(const std::type_info& type);
    static ClassInfo& insert(const std::type_info& type, const std::string& name, ClassInfo* base,
                             std::function<Reflected*()> factory);
};

}  // namespace engine::system
