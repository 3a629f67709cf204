#pragma once
// The bitmap fonts: per font number, frame 0 of a picture of the animation table and the glyph rectangles
// in it, by UTF-16 code unit.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/MTexture.h"
#include "engine/system/text/CharData.h"

namespace engine::system::text {

class MFont {
public:
    // Font numbers above this are ignored, so a broken file cannot make the table grow without bound.
    static constexpr int MAX_FONTS = 64;
    static constexpr uint32_t CODE_ZERO = 48;
    static constexpr uint32_t CODE_EXCLAMATION = 33;

    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        std::vector<MFont> fonts;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    // By font number; a number the file does not name holds an empty font.
    static inline std::vector<MFont>& fonts = classState.fonts;

    int32_t textureID = 0;
    // Frame 0 of the animation, kept as the same object across context losses; null when it has no frames.
    MTexture* texture = nullptr;
    std::unordered_map<uint32_t, CharData> chars;
    // Half the glyph quad height in font units: (b - t) of "0" times 4; 0 without a "0".
    double height = 0;

    // Replaces the font table by the fonts of the file; an empty text (no file) gives no fonts. Throws
    // std::runtime_error when the text is not XML with a root "fonts"; the table is left as it was then.
    static void fromXML(const std::string& xmlText);

    // Null when the font has no glyph for the code.
    const CharData* charData(uint32_t code) const;
};

}  // namespace engine::system::text
