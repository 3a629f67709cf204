#pragma once
// One registered name of a registry: its ID, what the name resolves to and, for textures, the captured area.

#include <optional>
#include <string>
#include <variant>

#include "engine/system/Rect.h"

namespace engine::system {
class ClassInfo;
class StringBuilder;
}  // namespace engine::system

namespace engine::reest {

// A picture of the game, by its resolved name.
struct Picture {
    std::string name;
    auto operator<=>(const Picture&) const = default;
};

// A sound of the game, by its resolved name.
struct Sound {
    std::string name;
    auto operator<=>(const Sound&) const = default;
};

// What a registered name resolves to; monostate while it resolves to nothing.
using Resource = std::variant<std::monostate, const system::ClassInfo*, Picture, Sound>;

class GreestRecord {
public:
    unsigned int id = 0;
    std::string className;
    Resource c;
    // Texture registry only: the part of the picture's own space that becomes the texture.
    std::optional<system::Rect> rect;
    // Texture registry only: the default pivot; 0, 0 means none.
    double midX = 0;
    double midY = 0;

    void init(const std::string& name, unsigned int recordId);

    bool resolved() const { return !std::holds_alternative<std::monostate>(c); }
    // The class the name resolved to, or null.
    const system::ClassInfo* cls() const;

    // Appends the record as the registry file writes it: one `item` line, the rectangle only when there is one.
    void toXML(system::StringBuilder& out) const;
};

}  // namespace engine::reest
