#include "engine/tween/TryasTween.h"

#include <cmath>
#include <numbers>

#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/ClassRegistry.h"

namespace engine::tween {

namespace {
// Strength lost per tick; the shake ends once the strength is down to it.
constexpr double DECAY = 0.3;
}  // namespace

void TryasTween::tryasIt(MDisplayObject* object, double pow, int32_t delay) {
    auto found = running_.find(object);
    TryasTween* tween = found == running_.end() ? nullptr : found->second;
    if (!tween) {
        // The shake runs in the scene's update walk; with no scene shown there is nothing to run it.
        if (!MStage::currentScene) return;
        tween = static_cast<TryasTween*>(system::ClassRegistry::get<TryasTween>()->create());
        tween->newPreConstruction();
        tween->constructorInner();
        MStage::currentScene->addChild(tween);
        tween->target_ = object;
        tween->restingX_ = object->x;
        running_[object] = tween;
    }
    tween->strength_ = pow * 2 * std::numbers::pi;
    tween->delay_ = delay;
}

void TryasTween::newPreConstruction() {
    MDisplayObject::newPreConstruction();
    strength_ = 0;
    delay_ = 0;
    target_ = nullptr;
    restingX_ = 0;
}

void TryasTween::update() {
    if (delay_ > 0) {
        --delay_;
        return;
    }
    if (strength_ > DECAY) {
        strength_ -= DECAY;
        target_->x = restingX_ + std::sin(strength_) * strength_ / 3;
    } else {
        target_->x = restingX_;
        remove();
    }
}

void TryasTween::destructor() {
    running_.erase(target_);
    target_ = nullptr;
}

}  // namespace engine::tween
