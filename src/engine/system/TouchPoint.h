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
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        std::vector<TouchPoint*> allPoints;
        std::vector<TouchPoint*> pool;
        TouchPoint* unownedTouch = nullptr;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline std::vector<TouchPoint*>& allPoints = classState.allPoints;
    // The last touch that began over no button.
    static inline TouchPoint*& unownedTouch = classState.unownedTouch;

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
    static inline std::vector<TouchPoint*>& pool_ = classState.pool;
};

inline TouchPoint::State TouchPoint::classState;

}  // namespace engine::system
