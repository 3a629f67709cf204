#pragma once
// The field type codes of the field-type table and how an attribute text is read by each.

#include <string>
#include <string_view>

#include "engine/system/Rect.h"
#include "engine/system/Value.h"

namespace engine::system {

struct ReflectionField {
    static constexpr int SLIDER = 0;
    static constexpr int NUMERIC = 1;
    static constexpr int RECTANGLE = 2;
    static constexpr int STRING = 3;
    static constexpr int BOOL = 4;
    static constexpr int COMBO = 5;
    static constexpr int CALL = 6;
    static constexpr int TRANSLATABLE = 7;
    static constexpr int RADIUS = 8;
    static constexpr int REF = 9;

    // A missing attribute is read as the empty text, so it gives 0, the empty rectangle, "" or false.
    static Value parseVal(const std::string& text, int type) {
        switch (type) {
        case SLIDER:
        case NUMERIC:
        case COMBO:
        case RADIUS: return Value(number(text));
        case STRING:
        case CALL:
        case TRANSLATABLE:
        case REF: return Value(text);
        case BOOL: return Value(text == "true");
        case RECTANGLE: return Value(rectangle(text));
        default: return Value();
        }
    }

private:
    static double number(std::string_view text) { return Value(std::string(text)).toNumber(); }

    // "x d y d width d height"; a missing piece reads like an empty one.
    static Rect rectangle(std::string_view text) {
        double parts[4] = {0, 0, 0, 0};
        for (double& part : parts) {
            const size_t cut = text.find('d');
            part = number(text.substr(0, cut));
            if (cut == std::string_view::npos) break;
            text.remove_prefix(cut + 1);
        }
        return Rect{parts[0], parts[1], parts[2], parts[3]};
    }
};

}  // namespace engine::system
