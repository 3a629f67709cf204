#pragma once
// What the baker reads from a picture's XML: its frame groups and its marks.

#include <string>
#include <vector>

namespace picbake {

struct SvgMark {
    std::string id;
    int frame = -1;  // index of the frame group holding it; -1 outside every frame group
};

struct SvgLayout {
    // The ids of the top-level frame groups, frame1 first; empty when the whole document is one frame.
    std::vector<std::string> frameIds;
    std::vector<SvgMark> marks;

    int frameCount() const { return frameIds.empty() ? 1 : static_cast<int>(frameIds.size()); }

    // Throws std::runtime_error when the file cannot be parsed or its frame groups are out of order.
    static SvgLayout read(const std::string& path);
};

}  // namespace picbake
