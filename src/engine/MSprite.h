#pragma once
// A textured node: one frame of an animation from the animation table, moved by its speeds.

#include <cstdint>
#include <string>

#include "engine/MDisplayObjectContainer.h"
#include "engine/MTexture.h"
#include "engine/system/ClassBuilder.h"
#include "engine/system/Point.h"

namespace engine {

class MSprite : public MDisplayObjectContainer {
public:
    // ---- data fields

    // Added to x, y and r every tick.
    double xSpeed = 0;
    double ySpeed = 0;
    double rSpeed = 0;
    // Animation ID and the frame shown within it.
    int32_t animation = 0;
    int32_t frame = 0;
    // Frames per tick; negative plays backwards.
    double animSpeed = 0;
    // Added to the picture's colour channels.
    double tintR = 0;
    double tintG = 0;
    double tintB = 0;

    // ---- frame state
    //
    // The frame list and frame are fetched from the animation table only when animation or frame changed
    // since the last global computation.

    // Fraction of a frame accumulated by animSpeed.
    double animCounter = 0;
    const FrameList* currentAnim = nullptr;
    MTexture* currentPic = nullptr;

    double tint() const { return tintR; }
    void setTint(double value) { tintR = tintG = tintB = value; }
    void setAnimSpeed(double value) { animSpeed = value; }

    // Frames of the animation; 0 without one.
    virtual int32_t totalFrames() const;
    // The next global computation fetches the animation again (which may rebuild a grouped picture).
    void retakeCurrentAnimAndPic();
    // The animation's pivot, when it has one, becomes midX and midY.
    void getMidpointFromTexture();
    // The named point of the current animation and frame, or null.
    const system::Point* getTexturePoint(const std::string& pointName) const;

    static void setSpriteProgramm();
    static void setSpriteTintProgramm();

    // ---- hooks

    void newPreConstruction() override;
    void onSceneShow() override;
    // Base values, then the frame and the half extents.
    void recalcGlobals() override;
    // The container's walk, then the speeds and one frame step at most.
    void updateInner() override;
    void render() override;

    static void describe(system::ClassBuilder<MSprite>& b);

private:
    int32_t cachedAnimation_ = -1;
    int32_t cachedFrame_ = -1;
};

}  // namespace engine
