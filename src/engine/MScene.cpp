/*
 * Prepares a scene for use, places it as the root of its tree and drives its tick.
 * newPreConstruction restores the defaults, then constructor finds the two sound buttons and
 * resets the placement.
 */
#include "engine/MScene.h"

#include "engine/MButton.h"
#include "engine/sound/Music.h"

namespace engine {

void MScene::newPreConstruction() {
    MDisplayObjectContainer::newPreConstruction();
    bgR = bgG = bgB = 0;
    isStatic = false;
    isNoStackable = false;
    faderType.clear();
    music_intro = 0;
    music_loop = 0;
    // Set directly, not through setMusicVolume, so preparing a scene leaves the music volume
    // alone.
    music_volume_ = 1;
    keepAvake = false;
    nameInLib.clear();
    musicButton = nullptr;
    fxButton = nullptr;
}

void MScene::setMusicVolume(double v) {
    music_volume_ = v;
    sound::Music::setSceneMusVol(v);
}

void MScene::constructor() {
    musicButton = find<MButton>("musicButton");
    fxButton = find<MButton>("fxButton");
    // Overrides any placement set before this call.
    x = y = r = midX = midY = 0;
    alpha = scale = scaleX = scaleY = 1;
    visible = true;
}

// update comes first, so its changes to the scene are in place for the children's pass.
void MScene::updateInner() {
    update();
    updateChildsAndGlobalVars();
}

// music_volume is a property so that writing it by name also reaches the music.
void MScene::describe(system::ClassBuilder<MScene>& b) {
    b.field("bgR", &MScene::bgR)
        .field("bgG", &MScene::bgG)
        .field("bgB", &MScene::bgB)
        .field("isStatic", &MScene::isStatic)
        .field("isNoStackable", &MScene::isNoStackable)
        .field("faderType", &MScene::faderType)
        .field("music_intro", &MScene::music_intro)
        .field("music_loop", &MScene::music_loop)
        .property(
            "music_volume", [](MScene& s) { return s.music_volume(); },
            [](MScene& s, const system::Value& v) { s.setMusicVolume(v.toNumber()); })
        .field("keepAvake", &MScene::keepAvake)
        .field("nameInLib", &MScene::nameInLib)
        .slot("musicButton", &MScene::musicButton)
        .slot("fxButton", &MScene::fxButton);
}

}  // namespace engine
