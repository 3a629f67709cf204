#include "engine/MButton.h"

namespace engine {

void MButton::newPreConstruction() {
    MSprite::newPreConstruction();
    rect = DEFAULT_RECT;
    onClick.clear();
    clickCallback = nullptr;
}

void MButton::describe(system::ClassBuilder<MButton>& b) {
    using T = MButton;
    b.field("onClick", &T::onClick)
        .field("rect", &T::rect)
        .field("tag", &T::tag)
        .field("enabled", &T::enabled)
        .field("hotKey", &T::hotKey)
        .field("clickSound", &T::clickSound)
        .field("overSound", &T::overSound);
}

// The button list, hover, press and hot keys come with the controls; until then no button reacts.
void MButton::clearAllButtonsList() {}
void MButton::onMouseDown() {}
void MButton::onMouseMove() {}
void MButton::onMouseUp() {}
void MButton::onKeyDown(int32_t) {}
void MButton::onSceneHide() {}
MButton* MButton::buttonUnderMouse() { return nullptr; }

}  // namespace engine
