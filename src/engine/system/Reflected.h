#pragma once

namespace engine::system {

// Base of every object the data can create or name; the class registry finds its class by dynamic type.
class Reflected {
public:
    virtual ~Reflected() = default;
};

}  // namespace engine::system
