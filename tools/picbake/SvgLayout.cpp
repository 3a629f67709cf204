/*
 * Loads a picture's XML, insists on an svg root and walks the root's children once, in document
 * order. A child that is a numbered group opens the next frame. The child's own id and those of
 * its descendants are then tested for marks, which carry that frame's index, or -1 under any other
 * child.
 */
#include "SvgLayout.h"

#include <cstring>
#include <stdexcept>

#include <pugixml.hpp>

namespace picbake {

namespace {

// Drops a namespace prefix, so "svg:g" and "g" compare alike. The result points into the node's
// own name.
const char* localName(const pugi::xml_node& node) {
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// "frame" followed by a number without leading zeros.
bool isFrameId(const std::string& id) {
    // The size test comes first so that id[5] exists: "frame" and "frame01" fail, "frame10"
    // passes.
    if (id.size() < 6 || id.compare(0, 5, "frame") != 0 || id[5] == '0') return false;
    for (size_t i = 5; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') return false;
    }
    return true;
}

bool isMarkId(const std::string& id) { return id.compare(0, 6, "point_") == 0 || id == "loopFrameMarker"; }

// Passes the frame down unchanged, so a nested group with a frame id opens no frame of its own.
void collectMarks(const pugi::xml_node& node, int frame, std::vector<SvgMark>& marks) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string id = child.attribute("id").value();
        if (isMarkId(id)) marks.push_back({id, frame});
        collectMarks(child, frame, marks);
    }
}

}  // namespace

SvgLayout SvgLayout::read(const std::string& path) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        throw std::runtime_error("cannot parse the XML (" + std::string(parsed.description()) + " at byte " +
                                 std::to_string(parsed.offset) + ")");
    }
    pugi::xml_node root = document.document_element();
    if (std::strcmp(localName(root), "svg") != 0) throw std::runtime_error("the root element is not <svg>");

    SvgLayout layout;
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string id = child.attribute("id").value();
        int frame = -1;
        if (std::strcmp(localName(child), "g") == 0 && isFrameId(id)) {
            // With one frame stored only "frame2" fits, so a gap, a duplicate or a swapped pair
            // throws.
            std::string expected = "frame" + std::to_string(layout.frameIds.size() + 1);
            if (id != expected) {
                throw std::runtime_error("frame group " + id + " stands where " + expected + " is expected");
            }
            frame = static_cast<int>(layout.frameIds.size());
            layout.frameIds.push_back(id);
        }
        if (isMarkId(id)) layout.marks.push_back({id, frame});
        collectMarks(child, frame, layout.marks);
    }
    return layout;
}

}  // namespace picbake
