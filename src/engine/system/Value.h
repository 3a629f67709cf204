#pragma once
// The small variant through which data meets code.

#include <cstdint>
#include <string>
#include <variant>

#include "engine/system/Rect.h"

namespace engine::system {

class Reflected;
class ClassInfo;
struct MethodInfo;
class Value;

// A method together with the object (or class, for a static method) it is called on.
struct BoundFunction {
    Reflected* self = nullptr;
    const MethodInfo* method = nullptr;
    // arg is null when the call has no argument.
    Value invoke(const std::string* arg) const;
    bool operator==(const BoundFunction&) const = default;
};

class Value {
public:
    enum class Kind { None, Number, Int, Bool, Text, Rectangle, Object, Class, Function };

    Value() = default;
    Value(double v) : v_(v) {}
    Value(int32_t v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(const Rect& v) : v_(v) {}
    Value(Reflected* v) : v_(v) {}
    Value(const ClassInfo* v) : v_(v) {}
    Value(BoundFunction v) : v_(v) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isFunction() const { return kind() == Kind::Function; }
    // None, false, 0, NaN, the empty text and a null object are false; everything else is true.
    bool truthy() const;

    double toNumber() const;
    // Truncates toward zero and wraps into 32 bits; NaN and infinities give 0.
    int32_t toInt() const;
    bool toBool() const { return truthy(); }
    std::string toText() const;
    Rect toRect() const;
    Reflected* toObject() const;
    const ClassInfo* toClass() const;
    const BoundFunction* toFunction() const { return std::get_if<BoundFunction>(&v_); }

    bool operator==(const Value&) const = default;

    static int32_t numberToInt(double v);
    // Numbers print as the original language printed them: integral values without a fraction.
    static std::string numberToText(double v);

private:
    std::variant<std::monostate, double, int32_t, bool, std::string, Rect, Reflected*, const ClassInfo*,
                 BoundFunction>
        v_;
};

}  // namespace engine::system
