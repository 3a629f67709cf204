/*
 * Turns the baked fonts into XML text, keeping fonts and glyphs in the order given; every
 * attribute is a number, so nothing needs escaping.
 */
#include "FontsFile.h"

#include <charconv>

namespace fontbake {

namespace {

// to_chars ignores the locale, so the decimal separator is always a point. It writes no
// terminator, hence the explicit end; 32 characters are enough for any double in this form.
std::string number(double v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FontsFile::toXml(const std::vector<BakedFont>& fonts) {
    std::string out = "<fonts>\n";
    for (const BakedFont& font : fonts) {
        out += "\t<font id=\"" + std::to_string(font.id) + "\" texture=\"" + std::to_string(font.texture) + "\">\n";
        for (const GlyphRect& g : font.glyphs) {
            out += "\t\t<c id=\"" + std::to_string(g.code) + "\" l=\"" + number(g.l) + "\" r=\"" + number(g.r) +
                   "\" t=\"" + number(g.t) + "\" b=\"" + number(g.b) + "\"/>\n";
        }
        out += "\t</font>\n";
    }
    out += "</fonts>\n";
    return out;
}

}  // namespace fontbake
