/*
 * Turns one SVG into a PNG for each frame and scale, plus a JSON description that ties them
 * together. The marks are measured first, in a document where nothing is hidden. Then the SVG is
 * loaded anew for each frame, the marks and the other frames are hidden, and what remains is
 * measured, rendered and written. The JSON is built up along the way and written last. A failure
 * is thrown and ends the bake, while bitmaps already written stay in the folder.
 */
#include "PictureBaker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "PngEncoder.h"
#include "RsvgDocument.h"
#include "SvgLayout.h"

namespace picbake {

namespace {

constexpr int FORMAT_VERSION = 1;
constexpr int SCALES[] = {1, 2};
const std::string LOOP_MARKER = "loopFrameMarker";

// Six decimals keep librsvg's float noise out of the files.
double tidy(double value) {
    double rounded = std::round(value * 1e6) / 1e6;
    // A tiny negative value such as -0.0000001 rounds to -0.0, which compares equal to 0 and is
    // replaced, so "-0.0" does not reach the JSON.
    return rounded == 0 ? 0.0 : rounded;
}

nlohmann::json rectJson(const DesignRect& r) {
    return {{"x", tidy(r.x)}, {"y", tidy(r.y)}, {"width", tidy(r.width)}, {"height", tidy(r.height)}};
}

// An empty box adds nothing; without the two early returns, the default box at the origin would
// stretch the union to (0, 0). Boxes at x 2 with width 3 and x 4 with width 6 unite to x 2 with
// width 8.
DesignRect unite(const DesignRect& a, const DesignRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    double left = std::min(a.x, b.x);
    double top = std::min(a.y, b.y);
    double right = std::max(a.x + a.width, b.x + b.width);
    double bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk shows in the stream state before the
    // check below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The JSON marks a finished bake, so a half-written one must never be seen.
void writeFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary file lies beside the target, so the rename stays within one folder and does
    // not have to copy data between file systems.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    writeFile(temporary, bytes);
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
}

// Gives no value when the picture has no marker, and frame 0 when it has a marker but no frame
// groups. With frame groups, the marker must stand in one of them. The first marker found decides.
std::optional<int> loopFrameOf(const SvgLayout& layout) {
    for (const SvgMark& mark : layout.marks) {
        if (mark.id != LOOP_MARKER) continue;
        if (layout.frameIds.empty()) return 0;
        if (mark.frame < 0) throw std::runtime_error("loopFrameMarker stands outside the frame groups");
        return mark.frame;
    }
    return std::nullopt;
}

}  // namespace

void PictureBaker::bake(const std::string& svgPath, const std::string& outputFolder) {
    const std::string name = std::filesystem::path(svgPath).stem().string();
    const std::filesystem::path folder(outputFolder);
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) throw std::runtime_error("cannot create " + outputFolder + ": " + folderError.message());
    // A failed bake leaves no JSON, so nothing pairs an old description with new bitmaps.
    const std::filesystem::path json = folder / (name + ".json");
    std::filesystem::remove(json, folderError);

    // This copy stays as loaded, because the marks are measured in it; the copies used for drawing
    // hide them.
    RsvgDocument whole(svgPath);
    const SvgLayout layout = SvgLayout::read(svgPath);
    const std::optional<int> loopFrame = loopFrameOf(layout);

    nlohmann::json marksByFrame = nlohmann::json::array();
    // One object per frame is made up front, so a frame without marks is written as {} and the
    // index below is valid.
    for (int frame = 0; frame < layout.frameCount(); ++frame) marksByFrame.push_back(nlohmann::json::object());
    std::vector<std::string> markIds;
    for (const SvgMark& mark : layout.marks) {
        // Added before the loop marker is skipped, so the marker is hidden in the bitmaps too
        // although it is not listed among the marks.
        markIds.push_back(mark.id);
        if (mark.id == LOOP_MARKER) continue;
        DesignRect box = whole.geometricBox(mark.id);
        // A mark's position is the centre of its box: x 10 with width 4 gives 12.
        nlohmann::json position = {{"x", tidy(box.x + box.width / 2)}, {"y", tidy(box.y + box.height / 2)}};
        for (int frame = 0; frame < layout.frameCount(); ++frame) {
            // A mark with a negative frame stands outside the frame groups and is shared by all
            // frames.
            if (mark.frame < 0 || mark.frame == frame) marksByFrame[frame][mark.id] = position;
        }
    }

    nlohmann::json frames = nlohmann::json::array();
    DesignRect overall;
    for (int frame = 0; frame < layout.frameCount(); ++frame) {
        // The hidden set differs from frame to frame, and a document offers no way to show
        // elements again, so each frame starts from a fresh one.
        RsvgDocument document(svgPath);
        std::vector<std::string> hidden = markIds;
        for (size_t other = 0; other < layout.frameIds.size(); ++other) {
            // With three frame groups, frame 1 hides groups 0 and 2. Without frame groups, only
            // the marks are hidden.
            if (static_cast<int>(other) != frame) hidden.push_back(layout.frameIds[other]);
        }
        document.hide(hidden);

        const std::string frameName = layout.frameIds.empty() ? std::string("the document") : layout.frameIds[frame];
        try {
            // Must come after hide, so that the box covers this frame's own ink without marks or
            // other frames.
            DesignRect bounds = document.inkBox();
            overall = unite(overall, bounds);
            nlohmann::json bitmaps = nlohmann::json::array();
            for (int scale : SCALES) {
                Raster raster = document.render(scale);
                std::string file = name + "." + std::to_string(frame) + "@" + std::to_string(scale) + "x.png";
                writeFile(folder / file, PngEncoder::encode(raster.width, raster.height, raster.rgba));
                bitmaps.push_back({{"scale", scale},
                                   {"file", file},
                                   {"width", raster.width},
                                   {"height", raster.height},
                                   {"offsetX", raster.offsetX},
                                   {"offsetY", raster.offsetY}});
            }
            frames.push_back({{"bounds", rectJson(bounds)}, {"marks", marksByFrame[frame]}, {"bitmaps", bitmaps}});
        } catch (const std::runtime_error& error) {
            // Names the frame in the message, since errors from measuring, drawing and encoding do
            // not know which one was being baked.
            throw std::runtime_error(frameName + ": " + error.what());
        }
    }

    nlohmann::json picture = {{"version", FORMAT_VERSION},
                              {"frameCount", layout.frameCount()},
                              {"bounds", rectJson(overall)},
                              {"loopFrame", loopFrame ? nlohmann::json(*loopFrame) : nlohmann::json(nullptr)},
                              {"frames", frames}};
    writeFileAtomically(json, picture.dump(2) + "\n");
}

}  // namespace picbake
