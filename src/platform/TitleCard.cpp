/*
 * Computes the start-up card as a flat list of coloured rectangles, without touching a device.
 * layout picks one whole-number scale, the size of a title pixel, and passes it to the draw
 * functions along with positions measured in it. Text first becomes a TextBitmap, which forEachRun
 * cuts into horizontal strips; a Builder appends these and the boxes to the output list. Later
 * rectangles cover earlier ones, so the order of calls decides what stays visible. The two text
 * bitmaps are built on first use and kept; nothing else is carried from call to call.
 */
#include "platform/TitleCard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace platform {

namespace {

constexpr uint32_t kOutline = 0x2b1d3a;
constexpr uint32_t kCard = 0xfff1d0;
constexpr uint32_t kTrough = 0xe6cda6;
constexpr uint32_t kBarFill = 0xff4f9a;
constexpr std::array<uint32_t, 6> kCandy = {0xff4f9a, 0xff9f1c, 0xffd23f, 0x3bceac, 0x4d96ff, 0xb15dff};

// 5 x 7 glyphs, one text row per pixel row; '#' is lit. The tilde sits four rows above the capitals: its two rows
// and a gap of two, which its outline and shadow cannot close.
struct Glyph {
    char name;
    std::array<std::string_view, 7> rows;
};

// glyphFor searches this table, so a new letter in kTitle or kFailure needs an entry here. The
// first entry doubles as the fallback.
constexpr Glyph kGlyphs[] = {
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
};
constexpr std::array<std::string_view, 2> kTilde = {".##.#", "#.##."};

// The title, with '~' standing for N under a tilde and ' ' for a narrow gap.
constexpr std::string_view kTitle = "PI~ATA PUMMEL";
// In the loading bar's place when start-up failed.
constexpr std::string_view kFailure = "LOADING FAILED";
// Glyphs are 5 columns wide, so an advance of 6 leaves one blank column between letters.
constexpr int kGlyphAdvance = 6;
constexpr int kSpaceAdvance = 4;
constexpr int kAccentRows = 4;  // tilde rows above the capitals, gap included
constexpr int kTitleRows = kAccentRows + 7;

// Card layout in units of one title pixel.
constexpr int kSideMargin = 7;
constexpr int kTopMargin = 5;
constexpr int kGapAfterTitle = 4;
constexpr int kCandyHeight = 3;
constexpr int kCandyWidth = 8;
constexpr int kCandyGap = 3;
// One more than there are candy colours, so the seventh candy repeats the first colour.
constexpr int kCandyCount = 7;
constexpr int kGapAfterCandies = 4;
constexpr int kBarHeight = 4;
constexpr int kBottomMargin = 5;
constexpr int kRoomAround = 30;  // least free space around the card, shared by both sides

// Blends each channel on its own, from a at t = 0 to b at t = 1. t must stay within 0..1: a
// channel past 255 would spill into the one above it. Bits above the lowest 24 are dropped.
uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto channel = [&](int shift) {
        double ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
        return static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// For 0xff4f9a the green 79 becomes 79 + 176 * 0.45, rounded to 158, and the blue 154 becomes 199,
// which gives 0xff9ec7.
uint32_t lighter(uint32_t rgb) { return mix(rgb, 0xffffff, 0.45); }

int textColumns(std::string_view text) {
    int columns = 0;
    for (char c : text) columns += c == ' ' ? kSpaceAdvance : kGlyphAdvance;
    // Takes off the blank column after the last letter: the title has 12 letters and a space, so
    // 12 * 6 + 4 - 1 = 75. The text must not be empty, or the width would be -1.
    return columns - 1;
}

int titleColumns() { return textColumns(kTitle); }

const Glyph& glyphFor(char c) {
    char name = c == '~' ? 'N' : c;
    for (const Glyph& g : kGlyphs) {
        if (g.name == name) return g;
    }
    // A character without a glyph is drawn as the first entry, so the result is always a valid
    // reference.
    return kGlyphs[0];
}

// Lit pixels of a text with their colour (0 = unlit), row 0 being the top of the tilde; letters take the
// candy colours in turn, or all the one colour given.
struct TextBitmap {
    // Must stay declared before pixels, whose size is computed from it in the constructor's
    // initialiser list.
    int columns;
    std::vector<uint32_t> pixels;

    uint32_t at(int col, int row) const {
        // Outside counts as unlit, so drawTitle can ask for the row above row 0.
        if (col < 0 || row < 0 || col >= columns || row >= kTitleRows) return 0;
        return pixels[static_cast<size_t>(row) * columns + col];
    }

    explicit TextBitmap(std::string_view text, uint32_t oneColour = 0)
        : columns(textColumns(text)), pixels(static_cast<size_t>(columns) * kTitleRows, 0) {
        int column = 0;
        size_t letter = 0;
        for (char c : text) {
            if (c == ' ') {
                column += kSpaceAdvance;
                continue;
            }
            // Spaces do not use up a colour, so the P after the title's gap is the seventh letter
            // and gets the first colour again. As 0 means both "no single colour" and "unlit",
            // black cannot be asked for.
            uint32_t colour = oneColour ? oneColour : kCandy[letter++ % kCandy.size()];
            const Glyph& glyph = glyphFor(c);
            for (int r = 0; r < 7; ++r) stamp(glyph.rows[r], column, kAccentRows + r, colour);
            if (c == '~') {
                for (int r = 0; r < 2; ++r) stamp(kTilde[r], column, r, colour);
            }
            column += kGlyphAdvance;
        }
    }

    // Writes without a bounds check: column + 5 must fit in the width, which holds as long as the
    // constructor and textColumns use the same advances.
    void stamp(std::string_view row, int column, int r, uint32_t colour) {
        for (int i = 0; i < 5; ++i) {
            if (row[i] == '#') pixels[static_cast<size_t>(r) * columns + column + i] = colour;
        }
    }
};

class Builder {
public:
    explicit Builder(std::vector<ColorRect>& out) : out_(out) {}

    void rect(int x, int y, int w, int h, uint32_t rgb) {
        // Dropping empty and negative sizes lets callers pass a notch of 0, whose side strips then
        // vanish.
        if (w > 0 && h > 0) out_.push_back({x, y, w, h, rgb});
    }

    // A box with its corners notched by `notch` pixels.
    void notchedBox(int x, int y, int w, int h, int notch, uint32_t rgb) {
        // A full-height middle and two shorter side strips. A 20 x 10 box with notch 2 becomes 16
        // x 10 in the middle and 2 x 6 on each side.
        rect(x + notch, y, w - 2 * notch, h, rgb);
        rect(x, y + notch, notch, h - 2 * notch, rgb);
        rect(x + w - notch, y + notch, notch, h - 2 * notch, rgb);
    }

    // Filled shape with a dark outline `o` wide and a shadow `s` deep below it.
    void outlinedBox(int x, int y, int w, int h, int notch, int o, int s, uint32_t rgb) {
        // Only the height grows by s, so the shadow shows below the shape and not beside it. The
        // fill has to come second, as the outline box covers its whole area.
        notchedBox(x - o, y - o, w + 2 * o, h + 2 * o + s, notch, kOutline);
        notchedBox(x, y, w, h, notch, rgb);
    }

private:
    std::vector<ColorRect>& out_;
};

// Calls emit(firstColumn, length, colour) for each horizontal run of pixels that `take` keeps,
// split where the colour changes.
template <typename Take, typename Emit>
void forEachRun(const TextBitmap& bitmap, int row, Take take, Emit emit) {
    int col = 0;
    while (col < bitmap.columns) {
        uint32_t colour = bitmap.at(col, row);
        if (colour == 0 || !take(col, row)) {
            ++col;
            continue;
        }
        // The pixel at start has already passed both tests, so the loop below moves on by at least
        // one column and no run is empty. A row "##.##" in one colour gives runs at columns 0 and
        // 3, both 2 long.
        int start = col;
        while (col < bitmap.columns && bitmap.at(col, row) == colour && take(col, row)) ++col;
        emit(start, col - start, colour);
    }
}

void drawTitle(Builder& b, int left, int top, int p) {
    static const TextBitmap bitmap(kTitle);
    const int o = std::max(1, p / 3);
    const int shadow = std::max(1, p / 3);
    auto any = [](int, int) { return true; };
    // All outlines go down before any colour. At p = 10 each outline strip is 19 high for a row of
    // 10, so painting row by row would let one row's outline cover the colour of the row above.
    for (int row = 0; row < kTitleRows; ++row) {
        forEachRun(bitmap, row, any, [&](int col, int len, uint32_t) {
            b.rect(left + col * p - o, top + row * p - o, len * p + 2 * o, p + 2 * o + shadow, kOutline);
        });
    }
    for (int row = 0; row < kTitleRows; ++row) {
        forEachRun(bitmap, row, any, [&](int col, int len, uint32_t colour) {
            b.rect(left + col * p, top + row * p, len * p, p, colour);
        });
    }
    const int shine = std::max(1, p / 4);
    // Only pixels with nothing lit directly above them catch the light, so the shine follows the
    // upper edges of the strokes and skips their insides.
    auto exposedTop = [&](int col, int row) { return bitmap.at(col, row - 1) == 0; };
    for (int row = 0; row < kTitleRows; ++row) {
        forEachRun(bitmap, row, exposedTop, [&](int col, int len, uint32_t colour) {
            b.rect(left + col * p, top + row * p, len * p, shine, lighter(colour));
        });
    }
}

void drawCandy(Builder& b, int x, int y, int p, uint32_t colour) {
    const int o = std::max(1, p / 4);
    // Twisted wrapper ends behind the body.
    b.outlinedBox(x, y, p, kCandyHeight * p, 0, o, 0, lighter(colour));
    b.outlinedBox(x + (kCandyWidth - 1) * p, y, p, kCandyHeight * p, 0, o, 0, lighter(colour));
    // The necks come after the wrapper ends and before the body, so their outline separates them
    // from the ends, and the body's outline then closes over their inner sides.
    b.outlinedBox(x + p, y + p, p, p, 0, o, 0, colour);
    b.outlinedBox(x + (kCandyWidth - 2) * p, y + p, p, p, 0, o, 0, colour);
    b.rect(x + p + o, y + p, (kCandyWidth - 2) * p - 2 * o, p, colour);
    // The body, with a shine.
    const int bodyX = x + 2 * p, bodyW = (kCandyWidth - 4) * p, bodyH = kCandyHeight * p;
    b.outlinedBox(bodyX, y, bodyW, bodyH, std::max(1, p / 2), o, 0, colour);
    b.rect(bodyX + p / 2, y + std::max(1, p / 3), bodyW / 2, std::max(1, p / 3), lighter(colour));
    b.rect(bodyX + bodyW - p, y + bodyH - 2 * std::max(1, p / 3), p / 2, std::max(1, p / 3),
           mix(colour, kOutline, 0.25));
}

void drawBar(Builder& b, int x, int y, int w, int h, int p, double progress) {
    const int o = std::max(1, p / 3);
    b.outlinedBox(x, y, w, h, std::max(1, p / 2), o, o, kTrough);
    // A bar 750 wide at progress 0.5 is filled for 375 pixels. The width stays within the trough
    // only because layout has already limited progress to 0..1.
    int fill = static_cast<int>(std::lround(w * progress));
    if (fill <= 0) return;
    b.rect(x, y, fill, h, kBarFill);
    b.rect(x, y, fill, std::max(1, h / 4), lighter(kBarFill));
    b.rect(x, y + h - std::max(1, h / 5), fill, std::max(1, h / 5), mix(kBarFill, kOutline, 0.3));
}

// The failure text in the outline colour, centred in the bar's trough at half the title's pixel size.
void drawFailure(Builder& b, int x, int y, int w, int h, int p) {
    static const TextBitmap bitmap(kFailure, kOutline);
    const int o = std::max(1, p / 3);
    b.outlinedBox(x, y, w, h, std::max(1, p / 2), o, o, kTrough);
    const int q = std::max(1, p / 2);
    const int left = x + (w - bitmap.columns * q) / 2;
    // The bitmap keeps its four tilde rows, which are empty here. They are subtracted from the top
    // and skipped by the loop, so the 7 letter rows alone are centred. With h = 40 and q = 5, top
    // is y - 18 and the first letter row lands at y + 2.
    const int top = y + (h - 7 * q) / 2 - kAccentRows * q;
    auto any = [](int, int) { return true; };
    for (int row = kAccentRows; row < kTitleRows; ++row) {
        forEachRun(bitmap, row, any, [&](int col, int len, uint32_t colour) {
            b.rect(left + col * q, top + row * q, len * q, q, colour);
        });
    }
}

}  // namespace

std::vector<ColorRect> TitleCard::layout(int width, int height, uint32_t background, double progress, bool failed) {
    std::vector<ColorRect> out;
    Builder b(out);
    // The mask removes anything above the 24 colour bits, such as an alpha byte.
    b.rect(0, 0, width, height, background & 0xffffff);

    const int contentColumns = titleColumns();
    const int cardColumns = contentColumns + 2 * kSideMargin;
    const int cardRows = kTopMargin + kTitleRows + kGapAfterTitle + kCandyHeight + kGapAfterCandies + kBarHeight +
                         kBottomMargin;
    // The card is 89 x 36 units and 119 x 66 with the room around it, so 1280 x 720 gives min(10,
    // 10) = 10. Below 119 x 66 the scale stays at 1, and on a still smaller screen the card's
    // rectangles can start at negative positions.
    const int p = std::max(1, std::min(width / (cardColumns + kRoomAround), height / (cardRows + kRoomAround)));

    const int cardW = cardColumns * p, cardH = cardRows * p;
    const int cardX = (width - cardW) / 2, cardY = (height - cardH) / 2;
    const int edge = std::max(1, p / 3);
    // The card's drop shadow: the outlined card's own size moved right and down by one unit, in
    // the background colour darkened towards black. It must precede the card, which leaves only
    // its right and lower rim visible.
    b.notchedBox(cardX - edge + p, cardY - edge + p, cardW + 2 * edge, cardH + 2 * edge, p, mix(background, 0, 0.45));
    b.outlinedBox(cardX, cardY, cardW, cardH, p, edge, 0, kCard);
    b.rect(cardX + p, cardY + cardH - p, cardW - 2 * p, std::max(1, p / 2), mix(kCard, kTrough, 0.6));

    const int contentX = cardX + kSideMargin * p;
    int y = cardY + kTopMargin * p;
    drawTitle(b, contentX, y, p);
    y += (kTitleRows + kGapAfterTitle) * p;

    const int candiesW = (kCandyCount * kCandyWidth + (kCandyCount - 1) * kCandyGap) * p;
    // The row of candies is 7 * 8 + 6 * 3 = 74 units wide, one less than the title, so it starts
    // half a unit further in.
    int candyX = contentX + (contentColumns * p - candiesW) / 2;
    for (int i = 0; i < kCandyCount; ++i) {
        drawCandy(b, candyX, y, p, kCandy[static_cast<size_t>(i) % kCandy.size()]);
        candyX += (kCandyWidth + kCandyGap) * p;
    }
    y += (kCandyHeight + kGapAfterCandies) * p;

    // Both variants get the same box, so the card keeps its size after a failure; progress is then
    // ignored.
    if (failed) drawFailure(b, contentX, y, contentColumns * p, kBarHeight * p, p);
    else drawBar(b, contentX, y, contentColumns * p, kBarHeight * p, p, progress >= 0 ? std::min(progress, 1.0) : 0.0);
    return out;
}

}  // namespace platform
