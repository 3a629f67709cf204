/*
 * Keeps the process-wide tables that lead from a name or a dynamic type to its ClassInfo. insert()
 * fills both; find() reads the first, and byType() the second, on which isInstance() builds.
 * Entries are not removed, so pointers handed out stay good until exit.
 */
#include "engine/system/ClassRegistry.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace engine::system {

namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, ClassInfo*> byType;
};
Tables& tables() {
    // Built on first use, so registration may run during static initialization.
    static Tables t;
    return t;
}
}  // namespace

ClassInfo* ClassRegistry::find(std::string_view qualifiedName) {
    auto& t = tables();
    auto it = t.byName.find(qualifiedName);
    return it == t.byName.end() ? nullptr : it->second.get();
}

ClassInfo* ClassRegistry::byType(const std::type_info& type) {
    auto& t = tables();
    auto it = t.byType.find(std::type_index(type));
    return it == t.byType.end() ? nullptr : it->second;
}

bool ClassRegistry::isInstance(const Reflected& object, const ClassInfo& cls) {
    // Null for an unregistered dynamic type, even if its base is registered.
    const ClassInfo* c = of(object);
    return c && c->isA(cls);
}

void ClassRegistry::forgetPools() {
    for (auto& [name, info] : tables().byName) info->forgetPool();
}

ClassInfo& ClassRegistry::insert(const std::type_info& type, const std::string& name, ClassInfo* base,
                                 std::function<Reflected*()> factory) {
    auto& t = tables();
    // Checked before either table changes: emplace would keep the old entry, and raw would be left
    // dangling.
    if (t.byName.count(name)) throw std::logic_error("class registered twice: " + name);
    auto info = std::make_unique<ClassInfo>(name, base, std::move(factory));
    ClassInfo* raw = info.get();
    t.byName.emplace(name, std::move(info));
    t.byType.emplace(std::type_index(type), raw);
    return *raw;
}

}  // namespace engine::system
