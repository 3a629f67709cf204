/*
 * Converts a Value to whichever plain type the caller asks for, with a fixed fallback where the
 * held kind has no such form. The conversions switch on kind(), which is the variant's index, so
 * the order of Kind must match the order of the alternatives in v_. toInt goes through toNumber
 * and numberToInt, so numeric text follows the same wrapping rule as numbers.
 */
#include "engine/system/Value.h"

#include <cmath>
#include <cstdlib>

#include "engine/system/ClassInfo.h"
#include "engine/system/Helpers.h"

namespace engine::system {

Value BoundFunction::invoke(const std::string* arg) const { return method->invoke(self, arg); }

bool Value::truthy() const {
    switch (kind()) {
    case Kind::None: return false;
    case Kind::Number: {
        double d = std::get<double>(v_);
        // NaN compares unequal to 0, so it needs its own test to count as false.
        return d != 0 && !std::isnan(d);
    }
    case Kind::Int: return std::get<int32_t>(v_) != 0;
    case Kind::Bool: return std::get<bool>(v_);
    case Kind::Text: return !std::get<std::string>(v_).empty();
    case Kind::Rectangle: return true;
    case Kind::Object: return std::get<Reflected*>(v_) != nullptr;
    case Kind::Class: return std::get<const ClassInfo*>(v_) != nullptr;
    case Kind::Function: return std::get<BoundFunction>(v_).method != nullptr;
    }
    return false;
}

double Value::toNumber() const {
    switch (kind()) {
    case Kind::Number: return std::get<double>(v_);
    case Kind::Int: return std::get<int32_t>(v_);
    case Kind::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Text: {
        const std::string& s = std::get<std::string>(v_);
        if (s.empty()) return 0;
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
        return (end && *end == '\0') ? d : std::nan("");
    }
    case Kind::None: return std::nan("");
    default: return std::nan("");
    }
}

int32_t Value::numberToInt(double v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(v);
    // Brings the value within 32 bits before the cast, which is undefined for a double out of
    // range. 4294967297 becomes 1; -1 becomes 4294967295 after the correction below and ends as -1
    // again.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    uint32_t u = static_cast<uint32_t>(m);
    return static_cast<int32_t>(u);
}

int32_t Value::toInt() const {
    if (kind() == Kind::Int) return std::get<int32_t>(v_);
    return numberToInt(toNumber());
}

std::string Value::numberToText(double v) { return formatNumber(v); }

std::string Value::toText() const {
    switch (kind()) {
    case Kind::None: return "";
    case Kind::Number: return numberToText(std::get<double>(v_));
    case Kind::Int: return std::to_string(std::get<int32_t>(v_));
    case Kind::Bool: return std::get<bool>(v_) ? "true" : "false";
    case Kind::Text: return std::get<std::string>(v_);
    case Kind::Rectangle: {
        const Rect& r = std::get<Rect>(v_);
        // The four numbers are joined by the letter d, so x 1, y 2, width 3 and height 4 give
        // "1d2d3d4".
        return numberToText(r.x) + "d" + numberToText(r.y) + "d" + numberToText(r.width) + "d" +
               numberToText(r.height);
    }
    case Kind::Object: return std::get<Reflected*>(v_) ? "[object]" : "";
    case Kind::Class: return std::get<const ClassInfo*>(v_) ? std::get<const ClassInfo*>(v_)->name() : "";
    case Kind::Function: return "[function]";
    }
    return "";
}

Rect Value::toRect() const {
    // Other kinds are not converted; they give a default Rect.
    if (const Rect* r = std::get_if<Rect>(&v_)) return *r;
    return {};
}

Reflected* Value::toObject() const {
    if (Reflected* const* o = std::get_if<Reflected*>(&v_)) return *o;
    return nullptr;
}

const ClassInfo* Value::toClass() const {
    if (const ClassInfo* const* c = std::get_if<const ClassInfo*>(&v_)) return *c;
    return nullptr;
}

}  // namespace engine::system
