#pragma once
// One loaded SVG document, measured and drawn through librsvg and cairo in design units.

#include <cstdint>
#include <string>
#include <vector>

struct _RsvgHandle;

namespace picbake {

struct DesignRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool empty() const { return width <= 0 && height <= 0; }
};

// A drawn frame cropped to its pixels plus a transparent margin of one pixel.
struct Raster {
    int width = 0;
    int height = 0;
    double offsetX = 0;  // design units from the origin to the top-left corner of the first pixel
    double offsetY = 0;
    std::vector<uint8_t> rgba;  // premultiplied, top row first
};

class RsvgDocument {
public:
    // Throws std::runtime_error with librsvg's message when the file cannot be loaded.
    explicit RsvgDocument(const std::string& path);
    ~RsvgDocument();
    RsvgDocument(const RsvgDocument&) = delete;
    RsvgDocument& operator=(const RsvgDocument&) = delete;

    // Keeps these elements out of every later measure and drawing, whatever their own style says.
    void hide(const std::vector<std::string>& ids);

    // The element's box without strokes; the whole document's ink when `id` is empty.
    DesignRect geometricBox(const std::string& id) const;
    DesignRect inkBox() const;

    // The whole document at `scale` pixels per design unit, the origin on a pixel corner.
    Raster render(int scale) const;

private:
    void measure(const std::string& id, DesignRect& ink, DesignRect& geometric) const;

    _RsvgHandle* handle_ = nullptr;
    DesignRect viewBox_;
};

}  // namespace picbake
