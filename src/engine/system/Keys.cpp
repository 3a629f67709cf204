#include "engine/system/Keys.h"

#include <vector>

#include "engine/MEngine.h"
#include "engine/system/TouchPoint.h"

namespace engine::system {

namespace {
struct KeyCode {
    int32_t code;
    bool* flag;
};

// Codes of the same flag stand together; a code drives at most one flag.
const KeyCode CODES[] = {
    {32, &Keys::is_space}, {13, &Keys::is_space},
    {27, &Keys::is_esc},
    {37, &Keys::is_left},  {65, &Keys::is_left},
    {38, &Keys::is_up},    {87, &Keys::is_up},
    {39, &Keys::is_right}, {68, &Keys::is_right},
    {40, &Keys::is_down},  {83, &Keys::is_down},
    {49, &Keys::is_1},     {90, &Keys::is_1},     {97, &Keys::is_1},
    {50, &Keys::is_2},     {88, &Keys::is_2},     {98, &Keys::is_2},
    {51, &Keys::is_3},     {67, &Keys::is_3},     {99, &Keys::is_3},
};

// The flag that the key code drives, or null.
bool* flagOf(int32_t code) {
    for (const KeyCode& k : CODES)
        if (k.code == code) return k.flag;
    return nullptr;
}
}  // namespace

void Keys::resetAll() {
    for (const KeyCode& k : CODES) *k.flag = false;
    is_click = false;
}

void Keys::onMouseDown() {
    is_click = true;
    if (TouchPoint::allPoints.empty()) pointerKind = PointerKind::Mouse;
}

void Keys::onKeyDown(int32_t& code) {
    if (bool* flag = flagOf(code)) *flag = true;
    if (code == BACK_KEY) code = ESCAPE;
    MEngine::keyPresed = code;
    // Listeners may start or stop listening meanwhile: each one still listening is looked up again.
    std::vector<int> ids;
    for (const auto& entry : keyListeners_) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = keyListeners_.find(id);
        if (it == keyListeners_.end()) continue;
        std::function<void(int32_t)> listener = it->second;
        listener(code);
    }
}

int Keys::addKeyListener(std::function<void(int32_t)> listener) {
    const int id = nextListener_++;
    keyListeners_[id] = std::move(listener);
    return id;
}

void Keys::removeKeyListener(int id) { keyListeners_.erase(id); }

void Keys::onKeyUp(int32_t code) {
    if (bool* flag = flagOf(code)) *flag = false;
}

}  // namespace engine::system
