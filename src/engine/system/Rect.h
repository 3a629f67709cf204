/*
 * Holds four doubles; only four zeros count as empty, so {5, 0, 0, 0} is not empty.
 */
#pragma once

namespace engine::system {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool isEmpty() const { return x == 0 && y == 0 && width == 0 && height == 0; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine::system
