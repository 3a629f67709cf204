/*
 * Reads the fonts XML into the table of bitmap fonts and answers glyph lookups by code unit. The
 * new table is built aside and put in place only once the whole text is read, so a throw leaves
 * the old fonts standing. Each font's texture is looked up while its node is read and stays null
 * if the animation has no frames then.
 */
#include "engine/system/text/MFont.h"

#include <stdexcept>

#include <pugixml.hpp>

#include "engine/system/MT.h"

namespace engine::system::text {

MFont::State MFont::classState;

namespace {

MTexture* firstFrame(int id) {
    const FrameList* frames = MT::getAnim(id);
    return frames && !frames->empty() ? frames->front() : nullptr;
}

MFont readFont(const pugi::xml_node& node) {
    MFont font;
    font.textureID = node.attribute("texture").as_int();
    font.texture = firstFrame(font.textureID);
    for (pugi::xml_node c : node.children("c")) {
        font.chars[c.attribute("id").as_uint()] = CharData{c.attribute("l").as_double(), c.attribute("t").as_double(),
                                                           c.attribute("r").as_double(), c.attribute("b").as_double()};
    }
    // Needs the glyphs read first. A "0" from t 0.25 to b 0.375 gives 0.125 * 4 = 0.5.
    if (const CharData* zero = font.charData(MFont::CODE_ZERO)) font.height = (zero->b - zero->t) * 4;
    return font;
}

}  // namespace

void MFont::fromXML(const std::string& xmlText) {
    if (xmlText.empty()) {
        fonts.clear();
        return;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xmlText.data(), xmlText.size());
    if (!parsed) throw std::runtime_error(std::string("fonts file: ") + parsed.description());
    const pugi::xml_node root = doc.child("fonts");
    if (!root) throw std::runtime_error("fonts file: no element \"fonts\"");

    std::vector<MFont> table;
    for (pugi::xml_node node : root.children("font")) {
        const int id = node.attribute("id").as_int();
        if (id < 0 || id >= MAX_FONTS) continue;
        // Grows just far enough: id 5 in an empty table makes six entries, 0 to 4 being empty
        // fonts.
        if (static_cast<size_t>(id) >= table.size()) table.resize(static_cast<size_t>(id) + 1);
        table[static_cast<size_t>(id)] = readFont(node);
    }
    fonts = std::move(table);
}

const CharData* MFont::charData(uint32_t code) const {
    auto it = chars.find(code);
    return it == chars.end() ? nullptr : &it->second;
}

}  // namespace engine::system::text
