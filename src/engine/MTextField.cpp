/*
 * Turns text into textured quads and draws them, doing the layout only when something it depends
 * on has changed. Setters mark the field, and render borrows a vertex buffer if there is none,
 * lays out if needed and draws. Layout goes through one scratch array shared by the fields, so a
 * field's vertices must be uploaded before the next field is laid out. Buffers come from a common
 * pool, go back when a scene is hidden and are dropped with the GPU context.
 */
#include "engine/MTextField.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/system/MLocale.h"
#include "engine/system/Utf16.h"

namespace engine {

using system::text::CharData;
using system::text::MFont;

namespace {

constexpr char16_t SPACE = 32;

// Shared by every draw, so drawing allocates nothing.
float block[8];
float colours[8];

}  // namespace

// ---- construction -------------------------------------------------------------

MTextField::MTextField() { allFields_.push_back(this); }

// The static functions walk allFields_, so a destroyed field must not stay in it.
MTextField::~MTextField() {
    allFields_.erase(std::remove(allFields_.begin(), allFields_.end(), this), allFields_.end());
}

// Puts a reused field back to its defaults. The scale is set after the base class has prepared the
// object, so 48 by 24 stands.
void MTextField::newPreConstruction() {
    MDisplayObject::newPreConstruction();
    giveBufferBack();
    colR = colG = colB = 1;
    borderR = borderG = borderB = 0;
    align = CENTER;
    text_.clear();
    translatableID.clear();
    borderAlpha = 1;
    scaleX = 48;
    scaleY = 24;
    font = 0;
    needsLayout_ = true;
}

// ---- text ---------------------------------------------------------------------

void MTextField::setText(const std::string& text) {
    // Only marks the layout as outdated: fieldWidth and fullHeight keep their old values until the
    // next layout.
    if (text == text_) return;
    text_ = text;
    needsLayout_ = true;
}

void MTextField::setTranslatableText(const std::string& key) {
    if (key == translatableID) return;
    translatableID = key;
    setText(system::MLocale::text(key));
}

// ---- layout ---------------------------------------------------------------------

const MFont* MTextField::fontOf(int32_t number) {
    if (number < 0 || MFont::fonts.empty()) return nullptr;
    // With 3 fonts, number 7 gives min(7, 2) = 2. The pointer leads into the font table, so it
    // must be looked up again when the table changes, as resetFonts does.
    return &MFont::fonts[std::min(static_cast<size_t>(number), MFont::fonts.size() - 1)];
}

// The scale is not compared, because vertices are in font units and scaled at draw time;
// fieldWidth and fullHeight keep the scale of the last layout.
bool MTextField::layoutOutdated() const {
    return needsLayout_ || align != laidAlign_ || font != laidFont_ || space != laidSpace_;
}

void MTextField::checkBuffersAndUpdateView() {
    if (!buffer_) buffer_ = buffers_.take();
    updateView();
}

void MTextField::updateView() {
    triangles_ = 0;
    fieldWidth = fullHeight = 0;
    // Recorded before the early return, so an empty text or a missing font is not laid out again
    // at each draw.
    needsLayout_ = false;
    laidAlign_ = align;
    laidFont_ = font;
    laidSpace_ = space;
    currentFont = fontOf(font);
    if (text_.empty() || !currentFont) return;

    const double h = currentFont->height;
    // height is half a line, as glyphs reach from centre − h to centre + h. Letter spacing applies
    // between lines too: h = 0.5 and space = −0.08 give a step of 0.92.
    const double lineStep = 2 * h + space;
    const CharData* exclamation = currentFont->charData(MFont::CODE_EXCLAMATION);
    // A space is as wide as the font's exclamation mark, or 0 if it has none, and adds no quad.
    const double spaceWidth = exclamation ? (exclamation->r - exclamation->l) * 8 : 0;

    int glyphs = 0;
    int lineStart = 0;
    double pen = 0;
    double centre = 0;
    static std::u16string units;
    system::Utf16::toUtf16(text_, units);
    for (char16_t code : units) {
        // Keeps writes inside scratch_. Spaces and line breaks do not count towards the limit.
        if (glyphs == MAX_TEXT_LEN) break;
        if (code == SPACE) {
            pen += spaceWidth;
            continue;
        }
        if (code == 13 || code == 10) {
            endLine(lineStart, glyphs, pen, centre, lineStep);
            lineStart = glyphs;
            pen = 0;
            continue;
        }
        const CharData* c = currentFont->charData(code);
        // A character the font lacks takes no room.
        if (!c) continue;
        const double w = (c->r - c->l) * 8;
        // Left pair, then right pair, each top before bottom; the shared index buffer relies on
        // this order.
        const float corners[FLOATS_PER_GLYPH] = {
            float(pen),     float(centre - h), float(c->l), float(c->t),  //
            float(pen),     float(centre + h), float(c->l), float(c->b),  //
            float(pen + w), float(centre - h), float(c->r), float(c->t),  //
            float(pen + w), float(centre + h), float(c->r), float(c->b),
        };
        std::copy(std::begin(corners), std::end(corners), scratch_ + glyphs * FLOATS_PER_GLYPH);
        ++glyphs;
        pen += w + space;
    }
    // The last line has no break after it, and neither has a text cut at the limit.
    endLine(lineStart, glyphs, pen, centre, lineStep);

    triangles_ = glyphs * 2;
    // From font units to design units: a width of 2 at scaleX 48 becomes 96.
    fullHeight *= scaleY;
    fieldWidth *= scaleX;
    if (buffer_ && glyphs > 0) Context::context->uploadVertices(buffer_, scratch_, glyphs * FLOATS_PER_GLYPH, 0);
}

// x = 0 becomes the line's left edge, middle or right edge. The spacing after the last glyph is
// taken off first: two glyphs of 0.5 with space −0.08 leave pen at 0.84, so the width is 0.92 and
// CENTER shifts by −0.46.
void MTextField::endLine(int firstGlyph, int glyphs, double pen, double& centre, double lineStep) {
    double width = pen;
    if (align != LEFT) {
        width -= space;
        const double shift = align == RIGHT ? -width : -width / 2;
        for (int g = firstGlyph; g < glyphs; ++g)
            for (int corner = 0; corner < 4; ++corner) scratch_[g * FLOATS_PER_GLYPH + corner * 4] += float(shift);
    }
    centre += lineStep;
    fullHeight += lineStep;
    fieldWidth = std::max(fieldWidth, width);
}

// ---- per tick and per frame -----------------------------------------------------

void MTextField::recalcGlobals() {
    // Runs first, because the half sizes below use scale_Global. They come from the last layout,
    // so a new text counts after its first draw.
    MDisplayObject::recalcGlobals();
    w_Global = fieldWidth / 2 * scale_Global;
    h_Global = fullHeight / 2 * scale_Global;
}

void MTextField::setTextProgramm() { Context::setProgramm(Context::D_TEXT_PROGRAMM); }

void MTextField::render() {
    // Tested before anything is borrowed or laid out, so a hidden or off-screen field takes no
    // buffer.
    if (!visible || outOfScreen() || !Context::context) return;
    if (Context::currentPROGRAMM != Context::D_TEXT_PROGRAMM) setTextProgramm();
    if (!buffer_) checkBuffersAndUpdateView();
    else if (layoutOutdated()) updateView();
    if (triangles_ == 0 || !currentFont || !currentFont->texture || !currentFont->texture->t) return;

    const double parentAlpha = parent ? parent->alpha_Global : 1;
    block[0] = float(x_Global);
    block[1] = float(y_Global + 0.5);
    block[2] = float(scaleX);
    block[3] = float(scaleY);
    block[4] = float(sin_Global);
    block[5] = float(cos_Global);
    block[6] = float(alpha_Global);
    colours[0] = float(colR);
    colours[1] = float(colG);
    colours[2] = float(colB);
    colours[3] = float(alpha_Global);
    colours[4] = float(borderR);
    colours[5] = float(borderG);
    colours[6] = float(borderB);
    colours[7] = float(borderAlpha * parentAlpha);
    Context::setVertexConstants(block, 2);
    Context::setFragmentConstants(colours, 2);
    Context::bindVertexBuffer(buffer_);
    Context::context->bindTexture(0, currentFont->texture->t, false, Context::LINEAR_FILTERING);
    Context::context->drawTriangles(Context::textIndexBuffer, 0, triangles_);
}

// ---- every field at once ----------------------------------------------------------

void MTextField::giveBufferBack() {
    buffers_.give(buffer_);
}

void MTextField::resetFonts() {
    for (MTextField* field : allFields_) {
        // The old pointer may lead into a table that is gone, so it is replaced at once; the
        // layout can wait for the next draw.
        field->currentFont = fontOf(field->font);
        field->needsLayout_ = true;
    }
}

void MTextField::onSceneHide() {
    // Includes fields that stay on screen, such as those in a running fader; they borrow again at
    // their next draw.
    for (MTextField* field : allFields_) field->giveBufferBack();
}

void MTextField::allBuffsDisposed() {
    // Dropped rather than given back, so that no buffer of a lost context is handed out again.
    for (MTextField* field : allFields_) buffers_.drop(field->buffer_);
    buffers_.dropFree();
}

void MTextField::onContextCreated() { allBuffsDisposed(); }

void MTextField::describe(system::ClassBuilder<MTextField>& b) {
    using T = MTextField;
    // The texts go through their setters, which mark the layout. align, font and space can be
    // written directly because layoutOutdated compares them, and colours because each draw sends
    // them anew.
    b.property("translatableID", [](const T& f) { return f.translatableID; },
               [](T& f, const system::Value& v) { f.setTranslatableText(v.toText()); })
        .field("align", &T::align)
        .field("font", &T::font)
        .field("space", &T::space)
        .field("colR", &T::colR)
        .field("colG", &T::colG)
        .field("colB", &T::colB)
        .field("borderR", &T::borderR)
        .field("borderG", &T::borderG)
        .field("borderB", &T::borderB)
        .field("borderAlpha", &T::borderAlpha)
        .property("text", [](const T& f) { return f.getText(); },
                  [](T& f, const system::Value& v) { f.setText(v.toText()); });
}

}  // namespace engine
