#pragma once
// One record per active touch, so that a control can follow its own finger.

#include <cstdint>
#include <vector>

namespace engine {
class MButton;
}

namespace engine::system {

class TouchPoint {
public:
    int32_t ID = 0;
    double startX = 0;
    double startY = 0;
    double X = 0;
    double Y = 0;
    // The button under the touch when it began; it refers back through its ownedTouch.
    MButton* owner = nullptr;

    // Active touches in the order they began.
    static inline std::vector<TouchPoint*> allPoints;
    // The last touch that began over no button.
    static inline TouchPoint* unownedTouch = nullptr;

    // Replaces any record with the same ID.
    static void touchBegin(int32_t ID, double X, double Y, MButton* owner);
    // Ignored for an ID without a record.
    static void touchMove(int32_t ID, double X, double Y);
    static void touchEnd(int32_t ID);
    static void removeByID(int32_t ID);
    static TouchPoint* getByID(int32_t ID);
    static void clear();

private:
    // Records are recycled, so touches allocate nothing once the list and pool are warm.
    static TouchPoint* take();
    static void release(TouchPoint* point);
    static inline std::vector<TouchPoint*> pool_;
};

}  // namespace engine::system
