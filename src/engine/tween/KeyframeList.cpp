/*
 * Keeps the keyframes behind a shared pointer whose deleter sends each one back to its pool before
 * freeing the vector; a list without a share reads as empty.
 */
#include "engine/tween/KeyframeList.h"

namespace engine::tween {

KeyframeList::KeyframeList(std::vector<TimelineKeyframe*> keyframes)
    : shared_(new std::vector<TimelineKeyframe*>(std::move(keyframes)), [](const std::vector<TimelineKeyframe*>* list) {
          for (TimelineKeyframe* k : *list) k->dispose();
          delete list;
      }) {}

const std::vector<TimelineKeyframe*>& KeyframeList::all() const {
    static const std::vector<TimelineKeyframe*> none;
    return shared_ ? *shared_ : none;
}

}  // namespace engine::tween
