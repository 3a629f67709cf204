#pragma once
// Anything sold in the shop: a glove, a weapon or a container, with its stats and price.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"
#include "engine/system/Rect.h"

namespace gameObjects {

class ShopItem : public engine::MSprite {
public:
    // ---- data fields

    // Prices in gold; a premium price above 0 makes a premium item.
    int32_t price = 0;
    int32_t premiumPrice = 0;
    // Added to the player's hit numbers and to the candy price multiplier.
    int32_t power = 0;
    int32_t accuracy = 0;
    int32_t pain = 0;
    double priceMultiplier = 0;
    // The item's bounds in its own coordinates.
    engine::system::Rect rect;
    // Library name of the entrance animation played once in the gameplay scene.
    std::string showAnimation;

    bool isPremium() const { return premiumPrice > 0; }
    // Appends "<text of fieldName>  <value>" when the numeric field is not 0.
    void addDescLine(const std::string& fieldName, std::vector<std::string>& lines);
    void stopAllSubAnimations();
    void playAllSubAnimations();
    // Fills the container's `txt` fields with the stat and description lines, bottom up.
    virtual void describe(engine::MDisplayObjectContainer* container,
                          const std::vector<std::string>* additionalDesc = nullptr);
    // Hides the container's `txt` fields from position `from` on, counting from the last one backwards.
    static void clearText(engine::MDisplayObjectContainer* container, size_t from = 0);
    void onShow();

    void newPreConstruction() override;
    void constructor() override;

    static void describe(engine::system::ClassBuilder<ShopItem>& b);

private:
    int32_t statValue(const std::string& fieldName) const;
};

}  // namespace gameObjects
