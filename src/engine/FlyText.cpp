/*
 * Creates a notice from a library object, places it and hands it to the open modal dialog or else
 * the current scene. From then on update() moves it up one unit per tick and drives its opacity
 * from ticksLeft_.
 */
#include "engine/FlyText.h"

#include <algorithm>

#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/Utf16.h"

namespace engine {

FlyText* FlyText::flyText(const std::string& text, double X, double Y, const std::string& type, double lengthAdd) {
    auto* fly = Lib::load<FlyText>(type);
    if (!fly) return nullptr;
    fly->setText(text);
    // Five UTF-16 units with lengthAdd 10 give 5 * 6 + 10 = 40 ticks before fading out.
    fly->ticksLeft_ = static_cast<double>(system::Utf16::length(text)) * TICKS_PER_CHARACTER + lengthAdd;
    fly->updateView();
    // A field 100 wide gives half = 55, so x stays within 55 and W - 55.
    const double half = fly->fieldWidth / 2 + EDGE;
    fly->x = std::min(std::max(X, half), MEngine::W - half);
    fly->y = Y;
    fly->alpha = fly->borderAlpha = 0;

    MDisplayObjectContainer* host =
        MStage::modalDialog && !MStage::modalHidding ? MStage::modalDialog : MStage::currentScene;
    if (host) host->addChild(fly);
    fly->recalcGlobals();
    return fly;
}

void FlyText::newPreConstruction() {
    MTextField::newPreConstruction();
    ticksLeft_ = 0;
}

void FlyText::update() {
    y -= 1;
    ticksLeft_ -= 1;
    if (ticksLeft_ <= 0) {
        alpha -= FADE_OUT;
        borderAlpha = alpha;
        if (alpha <= 0) remove();
    } else if (alpha < 1) {
        alpha += FADE_IN;
        borderAlpha = alpha;
    }
}

}  // namespace engine
