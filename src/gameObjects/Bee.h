#pragma once
// A bee that roams the screen and stings the glove.

#include <cstdint>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Bee : public engine::MSprite {
public:
    static constexpr int32_t LIFE = 2640;
    static constexpr int32_t START_DELAY = 150;
    // The delay held while the hand is out of action, so no bee attacks for a second after it.
    static constexpr int32_t SPASM_DELAY = 60;
    static constexpr double STING_DISTANCE = 20;
    static constexpr double ATTACK_DISTANCE = 180;

    // ---- named children: the pictures facing left and right
    engine::MDisplayObject* leftView = nullptr;
    engine::MDisplayObject* rightView = nullptr;

    // ---- state
    int32_t life = 0;
    int32_t delay = 0;
    double targetX = 0;
    double targetY = 0;

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<Bee>& b);

private:
    void pickTarget();
    // The start delay runs only once the player is playing: the piñata hangs in its place and the pointer has
    // moved since the bee came, so no bee stings a hand that has not been used yet.
    bool preyInPlay();
    // The attack of this tick; false when the glove is out of reach.
    bool attack();
    void roam();

    double xPhase_ = 0;
    double yPhase_ = 0;
    double xPhaseSpeed_ = 0;
    double yPhaseSpeed_ = 0;
    bool attackSoundDue_ = true;
    // Where the pointer stood when the bee first looked, and whether it has moved since.
    bool pointerSeen_ = false;
    bool playerMoved_ = false;
    double pointerX_ = 0;
    double pointerY_ = 0;
};

}  // namespace gameObjects
