#pragma once
// A line or a few lines of text drawn with a bitmap font: up to 48 glyphs laid out as quads in a vertex
// buffer of the field's own, drawn in one call with a fill and an outline colour.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MDisplayObject.h"
#include "engine/VertexBufferPool.h"
#include "engine/system/ClassBuilder.h"
#include "engine/system/text/MFont.h"
#include "platform/Platform.h"

namespace engine {

class MTextField : public MDisplayObject {
public:
    static constexpr int32_t LEFT = 0;
    static constexpr int32_t CENTER = 1;
    static constexpr int32_t RIGHT = 2;
    static constexpr int MAX_TEXT_LEN = 48;

    // ---- data fields
    //
    // A font unit is scaleX by scaleY design units (48 by 24 after preparation).

    // Text table key of the shown text; set it through setTranslatableText.
    std::string translatableID;
    // LEFT, CENTER or RIGHT; any other value lays out as CENTER.
    int32_t align = CENTER;
    // A number past the last font selects the last font; a negative one shows nothing.
    int32_t font = 0;
    // Letter spacing in font units; set when the field is first made and kept across reuse.
    double space = -0.08;
    // Fill colour.
    double colR = 1;
    double colG = 1;
    double colB = 1;
    // Outline colour and opacity; the opacity is multiplied by the parent's alpha_Global, not the field's.
    double borderR = 0;
    double borderG = 0;
    double borderB = 0;
    double borderAlpha = 1;

    // ---- set by the layout
    // Width of the widest line and the sum of the line heights, in design units.
    double fieldWidth = 0;
    double fullHeight = 0;
    const system::text::MFont* currentFont = nullptr;

    MTextField();
    ~MTextField() override;
    MTextField(const MTextField&) = delete;
    MTextField& operator=(const MTextField&) = delete;

    void newPreConstruction() override;
    void recalcGlobals() override;
    void render() override;

    // ---- text
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    // The text table's text for the key, or the key itself; nothing happens when the key is the stored one.
    void setTranslatableText(const std::string& key);

    // ---- layout
    // Borrows a vertex buffer when the field has none, then lays out.
    void checkBuffersAndUpdateView();
    // Lays the text out, and uploads the vertices when the field has a buffer.
    void updateView();
    // Two per laid-out glyph.
    int32_t triangleCount() const { return triangles_; }
    // The laid-out vertices: x, y, u, v for four corners per glyph, in font units.
    static const float* layoutVertices() { return scratch_; }
    bool hasVertexBuffer() const { return buffer_ != 0; }

    static void setTextProgramm();

    // ---- every field at once
    // Looks every field's font up again in the new font table.
    static void resetFonts();
    // Every field gives its vertex buffer back to the free list.
    static void onSceneHide();
    // Empties the free list and releases every field's buffer.
    static void allBuffsDisposed();
    // A new GPU context: every field's buffer is gone and is borrowed again at its next draw.
    static void onContextCreated();
    static size_t freeBufferCount() { return buffers_.free().size(); }
    // Keeps that many vertex buffers free, so as many more fields can be drawn at once without making one.
    static void keepFreeBuffers(size_t count) { buffers_.keepFree(count); }

    static void describe(system::ClassBuilder<MTextField>& b);

private:
    static constexpr int FLOATS_PER_GLYPH = 16;

    bool layoutOutdated() const;
    // Shifts the vertices of the line's glyphs by its alignment and moves the centre to the next line.
    void endLine(int firstGlyph, int glyphs, double pen, double& centre, double lineStep);
    void giveBufferBack();
    static const system::text::MFont* fontOf(int32_t number);

    std::string text_;
    bool needsLayout_ = true;
    // What the last layout used; a change of any lays out again.
    int32_t laidAlign_ = CENTER;
    int32_t laidFont_ = 0;
    double laidSpace_ = 0;
    platform::BufferId buffer_ = 0;
    int32_t triangles_ = 0;

    static inline float scratch_[MAX_TEXT_LEN * FLOATS_PER_GLYPH] = {};
    // No class state to reset: every field registers itself here for its whole life, with the buffer it holds.
    static inline VertexBufferPool buffers_{MAX_TEXT_LEN * 4, true};
    static inline std::vector<MTextField*> allFields_;
};

}  // namespace engine
