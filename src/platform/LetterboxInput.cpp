/*
 * Filters events by where their press or touch began and shifts the remaining pointer and touch
 * positions into the picture. The flag and the set of touch ids carry a drop from beginning to
 * end, so events must arrive in order.
 */
#include "platform/LetterboxInput.h"

namespace platform {

bool LetterboxInput::map(InputEvent& event) {
    using T = InputEvent::Type;
    switch (event.type) {
        case T::KeyDown:
        case T::KeyUp:
        case T::Wheel: return true;
        case T::PointerDown:
            pressDropped_ = !box_.contains(event.x, event.y);
            if (pressDropped_) return false;
            break;
        case T::PointerUp:
            if (pressDropped_) {
                pressDropped_ = false;
                return false;
            }
            break;
        case T::PointerMove: break;
        case T::TouchBegin:
            if (!box_.contains(event.x, event.y)) {
                droppedTouches_.insert(event.touchId);
                return false;
            }
            // An id may be reused after a dropped touch whose end never arrived; without this its
            // moves would be dropped.
            droppedTouches_.erase(event.touchId);
            break;
        case T::TouchMove:
            if (droppedTouches_.count(event.touchId)) return false;
            break;
        case T::TouchEnd:
            if (droppedTouches_.erase(event.touchId)) return false;
            break;
    }
    box_.toPicture(event.x, event.y);
    return true;
}

}  // namespace platform
