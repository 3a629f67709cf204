// fontbake: renders the game's bitmap fonts from font files into baked pictures and writes the fonts file.
// Usage: fontbake --texts texts.txt --registry greest.xml --pictures FOLDER --fonts-file FILE
//                 --font PICTURE=FONTFILE:STROKE...
// Font numbers follow the order of --font; each picture's animation ID comes from the texture registry.
// The glyphs are ASCII 33 to 126 and every other character of the text table.

#include <cstdio>
#include <exception>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "FontPicture.h"
#include "FontsFile.h"
#include "GlyphRasterizer.h"

namespace {

// The stroke is in ems, so the outline ring keeps its proportion to the glyph at whichever size
// bakeLargest settles on.
struct FontSpec {
    std::string picture;
    std::string file;
    double stroke = 0.08;
};

constexpr int LARGEST_EM = 160;
constexpr int SMALLEST_EM = 8;

// main returns this value as exit status 2, which sets a wrong command line apart from a failed
// bake, which exits with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: fontbake --texts FILE --registry FILE --pictures FOLDER --fonts-file FILE "
                 "--font PICTURE=FONTFILE:STROKE...\n");
    return 2;
}

// Binary mode hands the UTF-8 bytes to textCodes unchanged. An empty file gives an empty string,
// not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The UTF-16 code units of the text's characters beyond ASCII; characters outside the basic plane
// would take two units and have no single glyph, so they are left out.
std::set<uint32_t> textCodes(const std::string& utf8) {
    std::set<uint32_t> codes;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many continuation bytes follow, and 0x3f >> extra keeps its
        // payload bits. For the bytes C3 A9, extra is 1, C3 & 1F is 3, and 3 << 6 | 0x29 gives
        // 233. The loop over k stops at the end of the text, so a character cut off there reads
        // nothing beyond it.
        int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
        uint32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) code = code << 6 | (utf8[i + k] & 0x3f);
        if (code > 126 && code < 0x10000 && (code < 0xd800 || code > 0xdfff)) codes.insert(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return codes;
}

// Searches the whole tree, so the item may sit at any depth; the first one whose cn equals the
// picture name wins.
int animationId(const pugi::xml_document& registry, const std::string& picture) {
    pugi::xml_node item = registry.find_node([&picture](pugi::xml_node n) {
        return std::string(n.name()) == "item" && picture == n.attribute("cn").value();
    });
    if (!item) throw std::runtime_error("the texture registry has no picture " + picture);
    return item.attribute("id").as_int();
}

// The largest em size whose cells fit into one picture.
fontbake::FontPicture bakeLargest(const fontbake::GlyphRasterizer& face, const std::vector<uint32_t>& codes,
                                  double stroke) {
    // Sizes are tried from large to small, so the first one that packs is the answer. pack takes
    // the cells over by move, so each size renders its own, up to 153 times for 160 down to 8.
    for (int em = LARGEST_EM; em >= SMALLEST_EM; --em) {
        std::vector<fontbake::GlyphCell> cells;
        for (uint32_t code : codes) cells.push_back(face.render(code, em, stroke));
        if (auto picture = fontbake::FontPicture::pack(std::move(cells))) return std::move(*picture);
    }
    throw std::runtime_error("the glyphs do not fit into one picture");
}

}  // namespace

int main(int argc, char** argv) {
    std::string textsFile, registryFile, picturesFolder, fontsFile;
    std::vector<FontSpec> specs;
    // Options are read as name and value pairs. With the program name, complete pairs make argc
    // odd, so the even test after the loop catches an option left without its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--texts") textsFile = value;
        else if (option == "--registry") registryFile = value;
        else if (option == "--pictures") picturesFolder = value;
        else if (option == "--fonts-file") fontsFile = value;
        else if (option == "--font") {
            // The first equals sign and the last colon delimit the file, so its path may hold
            // colons itself: body=C:/a.ttf:0.1 gives body, C:/a.ttf and 0.1.
            const size_t equals = value.find('=');
            const size_t colon = value.rfind(':');
            if (equals == std::string::npos || colon == std::string::npos || colon < equals) return usage();
            specs.push_back({value.substr(0, equals), value.substr(equals + 1, colon - equals - 1),
                             std::stod(value.substr(colon + 1))});
        } else {
            return usage();
        }
    }
    if (argc % 2 == 0 || textsFile.empty() || registryFile.empty() || picturesFolder.empty() || fontsFile.empty() ||
        specs.empty())
        return usage();

    try {
        // The set drops duplicates and iterates in ascending order, so each font gets its codes
        // sorted.
        std::set<uint32_t> wanted = textCodes(readFile(textsFile));
        for (uint32_t code = 33; code <= 126; ++code) wanted.insert(code);
        pugi::xml_document registry;
        if (!registry.load_string(readFile(registryFile).c_str()))
            throw std::runtime_error(registryFile + ": not XML");

        std::vector<fontbake::BakedFont> fonts;
        for (size_t n = 0; n < specs.size(); ++n) {
            const FontSpec& spec = specs[n];
            fontbake::GlyphRasterizer face(spec.file);
            std::vector<uint32_t> codes;
            for (uint32_t code : wanted) {
                // A missing glyph only costs a warning; the font is baked from the remaining
                // codes.
                if (face.hasGlyph(code)) codes.push_back(code);
                else std::fprintf(stderr, "fontbake: %s has no glyph for %u\n", spec.file.c_str(), code);
            }
            const fontbake::FontPicture picture = bakeLargest(face, codes, spec.stroke);
            picture.write(picturesFolder, spec.picture);
            fonts.push_back({static_cast<int>(n), animationId(registry, spec.picture), picture.rects()});
        }
        // Opened only after every font is baked, so an earlier failure leaves an existing fonts
        // file as it was, though some pictures may already be replaced.
        std::ofstream out(fontsFile, std::ios::binary | std::ios::trunc);
        out << fontbake::FontsFile::toXml(fonts);
        if (!out) throw std::runtime_error(fontsFile + ": cannot be written");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fontbake: %s\n", error.what());
        return 1;
    }
    return 0;
}
