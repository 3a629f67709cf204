#pragma once
// The base of every scene: a root container with a background colour, music and input hooks.

#include <cstdint>
#include <string>

#include "engine/MDisplayObjectContainer.h"
#include "engine/system/ClassBuilder.h"

namespace engine {

class MButton;

class MScene : public MDisplayObjectContainer {
public:
    // ---- data fields
    double bgR = 0;
    double bgG = 0;
    double bgB = 0;
    bool isStatic = false;
    bool isNoStackable = false;
    std::string faderType;
    int32_t music_intro = 0;
    int32_t music_loop = 0;
    bool keepAvake = false;
    std::string nameInLib;
    MButton* musicButton = nullptr;
    MButton* fxButton = nullptr;

    double music_volume() const { return music_volume_; }
    // Applies to the playing music at once.
    void setMusicVolume(double v);

    // ---- hooks for the game's scenes
    virtual void onShow() {}
    virtual void onHide() {}
    virtual void onMouseDown(double, double) {}
    virtual void onMouseUp(double, double) {}
    virtual void onMouseMove(double, double) {}
    virtual void onKeyDown(int32_t) {}
    // Notches turned to the right and away from the player.
    virtual void onMouseWheel(double, double) {}

    void newPreConstruction() override;
    void constructor() override;
    // A scene updates its children even though it has no parent.
    void updateInner() override;

    static void describe(system::ClassBuilder<MScene>& b);

private:
    double music_volume_ = 1;
};

}  // namespace engine
