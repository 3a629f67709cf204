#include "gameObjects/VipLetter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Utf16.h"

namespace gameObjects {

namespace {

constexpr double START_PHASE = 4 * std::numbers::pi;
// Letters drop in from below the top bar of buttons and gold, so none passes over them.
constexpr double START_Y = 100;

}  // namespace

void VipLetter::newPreConstruction() {
    engine::MTextField::newPreConstruction();
    spawnSound = 0;
    phase = 0;
    restScaleX = restScaleY = 0;
    vSpeed = 0;
    delay = 0;
    width = 0;
    appeared_ = false;
}

void VipLetter::showText(const std::string& text) {
    engine::MScene* scene = engine::MStage::currentScene;
    if (!scene) return;
    // Kept from call to call, with room for a row longer than any name, so a level start builds no list.
    static std::u16string units;
    static std::vector<VipLetter*> letters;
    constexpr size_t ROW_ROOM = 64;
    units.reserve(ROW_ROOM);
    letters.reserve(ROW_ROOM);
    engine::system::Utf16::toUtf16(text, units);
    letters.clear();
    double total = 0;
    // A row wider than the screen shows no more: the letters stop there, however long the text.
    for (size_t i = 0; i < units.size() && total < engine::MEngine::W; ++i) {
        auto* letter = engine::Lib::load<VipLetter>("vipLetter");
        if (!letter) continue;
        letter->setText(engine::system::Utf16::fromUtf16(units.substr(i, 1)));
        letter->updateView();
        // Spaced by the width the letter is drawn at, so large letters do not cover their neighbours.
        letter->width = static_cast<int32_t>(letter->fieldWidth * letter->scale * (1 + letter->space));
        letter->restScaleX = letter->scaleX;
        letter->restScaleY = letter->scaleY;
        letter->vSpeed = -10;
        letter->phase = START_PHASE;
        letter->delay = static_cast<int32_t>(5 * i + 20);
        letter->r = std::sin(2.0 * static_cast<double>(i)) * 0.3;
        letter->y = std::max(letter->y, START_Y);
        total += letter->width;
        letters.push_back(letter);
    }
    double start = (engine::MEngine::W - total) / 2;
    for (VipLetter* letter : letters) {
        letter->x = start + letter->width / 2.0;
        start += letter->width;
        scene->addChild(letter);
    }
}

void VipLetter::update() {
    if (delay > 0) {
        --delay;
        visible = false;
        return;
    }
    if (!appeared_) {
        appeared_ = true;
        engine::sound::Sounder::snd(spawnSound, 0.3);
    }
    visible = true;
    // The entrance lasts 41 updates, from about 12.57 down to 0.
    phase -= 0.3;
    if (phase > 0) {
        if (y < 240) y += 6;
        // Width and height swing in opposite directions, and the swing shrinks with the phase.
        // Halfway, at two pi, k is 0.5, so the letter is half as wide and one and a half times as
        // tall as at rest.
        const double k = std::cos(phase) * phase / START_PHASE;
        scaleX = restScaleX * (1 - k);
        scaleY = restScaleY * (1 + k);
        return;
    }
    scaleX = restScaleX;
    scaleY = restScaleY;
    // The letter rests for about 100 updates first. As vSpeed starts at -10 and gains 0.6 per
    // update, it hops up for 16 updates before falling.
    if (phase < -30) {
        r += r > 0 ? 0.02 : -0.02;
        vSpeed += 0.6;
        y += vSpeed;
        if (y > 580) remove();
    }
}

void VipLetter::describe(engine::system::ClassBuilder<VipLetter>& b) {
    b.field("spawnSound", &VipLetter::spawnSound);
    b.staticMethod("showText", [](const std::string* text) {
        showText(text ? *text : std::string());
        return engine::system::Value();
    });
}

}  // namespace gameObjects
