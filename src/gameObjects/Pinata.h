#pragma once
// The jointed pinata body: health, cracks, colours and its pieces.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/system/ClassBuilder.h"
#include "gameObjects/Joint.h"

namespace gameObjects {

class BeamTaker;
class CrackItem;
class PinataBlock;

class Pinata : public Joint {
public:
    // Room of the lists of a piñata's pieces: more pieces and circles than any piñata has.
    static constexpr size_t PIECES_ROOM = 128;

    // ---- data fields

    // Full health.
    int32_t HP = 0;

    // ---- state
    int32_t curHP = 0;
    std::vector<BeamTaker*> beamTakers;
    std::vector<CrackItem*> cracks;
    engine::MSprite* ropeUp = nullptr;
    engine::MSprite* ropeDown = nullptr;
    engine::MSprite* shadow = nullptr;
    // Ticks until a normal hit may land again.
    int32_t beamDelay = 0;
    int32_t scaryTime = 0;
    double baseY = 0;
    double colorShift = 0;
    double fearShift = 0;

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        // Ticks during which the swing physics are off, for every joint.
        int32_t noPhysTime = 0;
    };
    static State classState;

    // The three colours, each channel from 0 to 1 (the data writes 0 to 255).
    double colors[3][3] = {};

    void damage(double pow, double xGlobal, double yGlobal, double xS, double yS, int32_t fixedValue = 0,
                bool noScarry = false);
    void kill();
    void scary(int32_t pow);
    BeamTaker* getCollider(double x, double y) const;
    void attachToContour(engine::MDisplayObject* object, double deepness = 13);
    // A named limb that holds no cuttable limb and leaves at least one hit circle on the body.
    bool canCutOff(PinataBlock* block);
    // Does nothing for a block that cannot be cut off.
    void cutOffBlock(PinataBlock* block, int32_t lvl);
    void refreshChildTints();
    void sendColorToBlock(PinataBlock* block) const;
    // The pieces still attached, rebuilt when the body changed.
    const std::vector<PinataBlock*>& blocks();
    // Leaves a stump in the block's place; lvl below 1 makes a stump without a spawner.
    void putStump(PinataBlock* block, int32_t lvl);

    // In one scratch text, good until the next call.
    static const std::string& deletionKey(int32_t blockId);

    void newPreConstruction() override;
    void constructor() override;
    void update() override;
    void destructor() override;

    static void describe(engine::system::ClassBuilder<Pinata>& b);

private:
    void collectCircles();
    void collectCracks();

    std::vector<PinataBlock*> blocks_;
    bool blocksValid_ = false;
};

inline Pinata::State Pinata::classState;

}  // namespace gameObjects
