/*
 * Loads an SVG through librsvg, hides chosen elements, measures boxes and draws the document into
 * a tightly cropped bitmap. Measuring and drawing both map the viewBox onto a viewport, which
 * keeps their results in the same design units. Drawing starts from the measured ink, draws with
 * some room around it, then looks at the actual pixels and tries again with more room if they
 * reach the edge. Elements have to be hidden before measuring or drawing for it to affect the
 * result. The object owns its librsvg handle, and failures are thrown with the library's own
 * message.
 */
#include "RsvgDocument.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <stdexcept>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace picbake {

namespace {

// Larger frames are a drawing error, not art.
constexpr int MAX_SIDE = 16384;
// Pixels of room around the measured ink, for antialiasing and effects that reach past it.
constexpr int FIRST_MARGIN = 4;
// Margins grow fourfold from 4 through 16 and 64 to exactly 256, so at most four drawings are
// made.
constexpr int LAST_MARGIN = 256;

// Takes over the error and frees it, so the caller must not use it afterwards. The text is copied
// out first. Null is allowed, and trailing line breaks are trimmed so the message fits into a
// longer one.
std::string takeMessage(GError* error) {
    std::string message = error ? error->message : "unknown librsvg error";
    if (error) g_error_free(error);
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
    return message;
}

// Escapes quotes and backslashes, so an id containing them cannot end the CSS string early: a"b
// becomes "a\"b".
std::string cssString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

DesignRect toDesign(const RsvgRectangle& r) { return {r.x, r.y, r.width, r.height}; }

// Lets unique_ptr release cairo objects, so a throw in the middle of rendering does not leak them.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

struct PixelBox {
    int left = 0;
    int top = 0;
    int right = -1;  // inclusive; right < left when nothing is drawn
    int bottom = -1;
};

PixelBox drawnPixels(const uint8_t* data, int width, int height, int stride) {
    // Starts inside out, so the first drawn pixel sets all four sides, and right stays below left
    // if there is none.
    PixelBox box{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which may be more than width * 4, so the address is
        // computed in bytes before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // The top byte is alpha; any value above 0 counts as drawn, however faint.
            if ((row[x] >> 24) == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// Cairo keeps premultiplied ARGB in native-endian words; the bitmap wants R, G, B, A bytes.
Raster cropToRgba(const uint8_t* data, int width, int height, int stride, const PixelBox& box) {
    Raster raster;
    // Both ends are inclusive, which adds 1, and the margin adds a pixel on each side: left 5 and
    // right 8 give 4 drawn pixels and a width of 6.
    raster.width = box.right - box.left + 3;
    raster.height = box.bottom - box.top + 3;
    raster.rgba.assign(static_cast<size_t>(raster.width) * raster.height * 4, 0);
    for (int y = 0; y < raster.height; ++y) {
        int sourceY = box.top - 1 + y;
        // Margin pixels that fall outside the surface stay transparent, as the buffer was filled
        // with zeros.
        if (sourceY < 0 || sourceY >= height) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(sourceY) * stride);
        uint8_t* out = raster.rgba.data() + static_cast<size_t>(y) * raster.width * 4;
        for (int x = 0; x < raster.width; ++x, out += 4) {
            int sourceX = box.left - 1 + x;
            if (sourceX < 0 || sourceX >= width) continue;
            uint32_t pixel = row[sourceX];
            // The shifts work on the word's value, not its bytes in memory, so the order comes out
            // as R, G, B, A on any machine.
            out[0] = static_cast<uint8_t>(pixel >> 16);
            out[1] = static_cast<uint8_t>(pixel >> 8);
            out[2] = static_cast<uint8_t>(pixel);
            out[3] = static_cast<uint8_t>(pixel >> 24);
        }
    }
    return raster;
}

}  // namespace

RsvgDocument::RsvgDocument(const std::string& path) {
    GError* error = nullptr;
    handle_ = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle_) throw std::runtime_error("cannot load: " + takeMessage(error));

    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength width{};
    RsvgLength height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle_, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    if (hasViewBox) {
        viewBox_ = toDesign(viewBox);
    } else {
        // Without a viewBox, user units are the document's CSS pixels from its top-left corner.
        double pixelWidth = 0;
        double pixelHeight = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_, &pixelWidth, &pixelHeight)) {
            // The destructor does not run when a constructor throws, so the handle is released by
            // hand here and in the check below.
            g_object_unref(handle_);
            throw std::runtime_error("the document has neither a viewBox nor a size in absolute units");
        }
        viewBox_ = {0, 0, pixelWidth, pixelHeight};
    }
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(viewBox_.width > 0 && viewBox_.height > 0)) {
        g_object_unref(handle_);
        throw std::runtime_error("the document's viewBox is empty");
    }
}

RsvgDocument::~RsvgDocument() { g_object_unref(handle_); }

void RsvgDocument::hide(const std::vector<std::string>& ids) {
    // With no ids the rule would have no selector and be invalid CSS.
    if (ids.empty()) return;
    std::string css;
    // Builds one list such as [id="a"],[id="b"]. Matching the attribute also works for ids that
    // are not valid after #, such as those starting with a digit.
    for (const std::string& id : ids) css += (css.empty() ? "[id=" : ",[id=") + cssString(id) + "]";
    // A user-origin !important rule outranks the document's own attributes and styles.
    css += "{display:none!important}";
    GError* error = nullptr;
    if (!rsvg_handle_set_stylesheet(handle_, reinterpret_cast<const guint8*>(css.data()), css.size(), &error)) {
        throw std::runtime_error("cannot hide the marks and other frames: " + takeMessage(error));
    }
}

void RsvgDocument::measure(const std::string& id, DesignRect& ink, DesignRect& geometric) const {
    // With the viewBox as viewport, librsvg's viewport coordinates are design units.
    RsvgRectangle viewport{viewBox_.x, viewBox_.y, viewBox_.width, viewBox_.height};
    RsvgRectangle inkRect{};
    RsvgRectangle logicalRect{};
    GError* error = nullptr;
    // librsvg expects an element id with a leading #, and null for the whole document, which is
    // what an empty id stands for here.
    std::string layer = id.empty() ? std::string() : "#" + id;
    if (!rsvg_handle_get_geometry_for_layer(handle_, id.empty() ? nullptr : layer.c_str(), &viewport, &inkRect,
                                            &logicalRect, &error)) {
        throw std::runtime_error("cannot measure " + (id.empty() ? std::string("the document") : id) + ": " +
                                 takeMessage(error));
    }
    // The ink box includes strokes, while the logical one leaves them out.
    ink = toDesign(inkRect);
    geometric = toDesign(logicalRect);
}

DesignRect RsvgDocument::geometricBox(const std::string& id) const {
    DesignRect ink;
    DesignRect geometric;
    measure(id, ink, geometric);
    return geometric;
}

DesignRect RsvgDocument::inkBox() const {
    DesignRect ink;
    DesignRect geometric;
    measure("", ink, geometric);
    return ink;
}

// Draws, finds the pixels that were really touched, and crops to them. Each round starts on a new
// surface with a larger margin, until the drawing stays clear of the edge or the last margin is
// reached.
Raster RsvgDocument::render(int scale) const {
    DesignRect ink = inkBox();
    for (int margin = FIRST_MARGIN;; margin *= 4) {
        // Surface pixel (0, 0) is design point (left, top) / scale, both whole numbers.
        int left = -margin;
        int top = -margin;
        int right = margin;
        int bottom = margin;
        // Rounding outwards keeps partly covered pixels. With ink from x 10.3 at scale 2, 20.6
        // rounds down to 20, and a margin of 4 makes left 16. Without measured ink, a small area
        // around the origin is drawn instead.
        if (!ink.empty()) {
            left = static_cast<int>(std::floor(ink.x * scale)) - margin;
            top = static_cast<int>(std::floor(ink.y * scale)) - margin;
            right = static_cast<int>(std::ceil((ink.x + ink.width) * scale)) + margin;
            bottom = static_cast<int>(std::ceil((ink.y + ink.height) * scale)) + margin;
        }
        int width = right - left;
        int height = bottom - top;
        // Checked in every round before the surface is allocated, because a growing margin can
        // also push the size over the limit.
        if (width > MAX_SIDE || height > MAX_SIDE) {
            throw std::runtime_error("a frame of " + std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels is too large");
        }

        std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
        // Shifts the drawing so that design x lands on pixel x * scale - left: with left 16 and
        // scale 2, x 10.3 lands at 4.6.
        RsvgRectangle viewport{viewBox_.x * scale - left, viewBox_.y * scale - top, viewBox_.width * scale,
                               viewBox_.height * scale};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(handle_, context.get(), &viewport, &error)) {
            throw std::runtime_error("cannot draw: " + takeMessage(error));
        }
        // Cairo records an error in the context instead of returning it from each call, so it has
        // to be asked for after drawing.
        if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(std::string("cannot draw: ") + cairo_status_to_string(cairo_status(context.get())));
        }
        // Cairo requires a flush before the pixel memory is read directly; otherwise pending
        // drawing might be missing from it.
        cairo_surface_flush(surface.get());
        const uint8_t* data = cairo_image_surface_get_data(surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());

        PixelBox box = drawnPixels(data, width, height, stride);
        // An empty frame becomes a single transparent pixel at offset 0, because the PNG encoder
        // refuses a bitmap without pixels.
        if (box.right < box.left) {
            Raster blank;
            blank.width = 1;
            blank.height = 1;
            blank.rgba.assign(4, 0);
            return blank;
        }
        bool touchesEdge = box.left == 0 || box.top == 0 || box.right == width - 1 || box.bottom == height - 1;
        // Ink on the outermost row or column may have been cut off, so it is drawn again with more
        // room. At the last margin the result is accepted as it is.
        if (touchesEdge && margin < LAST_MARGIN) continue;

        Raster raster = cropToRgba(data, width, height, stride, box);
        // Turns the crop's corner back into design units; the -1 is the transparent margin. With
        // left 16, box.left 4 and scale 2, the offset is 19 / 2 = 9.5.
        raster.offsetX = static_cast<double>(left + box.left - 1) / scale;
        raster.offsetY = static_cast<double>(top + box.top - 1) / scale;
        return raster;
    }
}

}  // namespace picbake
