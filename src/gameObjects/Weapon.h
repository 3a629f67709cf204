#pragma once
// The weapon held by the glove, carrying the hitting points.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/ClassBuilder.h"
#include "gameObjects/ShopItem.h"

namespace gameObjects {

class PinataBlock;

class Weapon : public ShopItem {
public:
    // ---- data fields

    // Library name of the hit effect.
    std::string beam;
    // Hit sounds: the first sound ID and how many consecutive ones to choose from.
    int32_t sndFirst = 0;
    int32_t sndRand = 0;
    // Call path run at every hit of the weapon's own hitting points.
    std::string onBeam;

    // Plays one of the weapon's hit sounds.
    void sound();
    // The sound ID the next sound() plays, for a given random value in [0, 1).
    int32_t soundFor(double random) const;

    // ---- class-wide actions meant for onBeam
    static void cutOffLimbWithChance();
    static void onBeamComboBar();
    static void onPinataLoaded() { cuttable_.clear(); }

    // Named, holds a hit circle, and holds no piece that can be cut itself.
    static bool isBlockCanBeCutted(PinataBlock* block);
    // The nearest object; a piece named head counts 1,000,000 more, a back-layer piece 20,000 more.
    static engine::MDisplayObject* findClosestObject(engine::MDisplayObject* const* list, size_t count, double x,
                                                     double y);
    template <class T>
    static T* findClosest(const std::vector<T*>& list, double x, double y) {
        std::vector<engine::MDisplayObject*> objects(list.begin(), list.end());
        return static_cast<T*>(findClosestObject(objects.data(), objects.size(), x, y));
    }

    void newPreConstruction() override;
    void destructor() override;

    static void describe(engine::system::ClassBuilder<Weapon>& b);

private:
    static inline std::vector<PinataBlock*> cuttable_;
};

}  // namespace gameObjects
