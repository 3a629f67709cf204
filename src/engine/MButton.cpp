#include "engine/MButton.h"

namespace engine {

// The button list, hover, press and hot keys come with the controls; until then no button reacts.
void MButton::clearAllButtonsList() {}
void MButton::onMouseDown() {}
void MButton::onMouseMove() {}
void MButton::onMouseUp() {}
void MButton::onKeyDown(int32_t) {}
void MButton::onSceneHide() {}
MButton* MButton::buttonUnderMouse() { return nullptr; }

}  // namespace engine
