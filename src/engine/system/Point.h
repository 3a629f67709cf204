/*
 * A plain pair of doubles that starts out at 0, 0.
 */
#pragma once

namespace engine::system {

struct Point {
    double x = 0;
    double y = 0;
};

}  // namespace engine::system
