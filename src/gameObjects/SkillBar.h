#pragma once
// A row of level buttons for one shop skill: hit power, accuracy or the value of candy.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/MDisplayObjectContainer.h"
#include "engine/system/ClassBuilder.h"
#include "gameObjects/Economy.h"

namespace engine {
class MButton;
class MSprite;
class MTextField;
namespace achievements {
class MScrollLayer;
}
}  // namespace engine

namespace gameObjects {

class SkillBar : public engine::MDisplayObjectContainer {
public:
    static constexpr double DEFAULT_PRICE_STEP = 3;

    // One skill as the shop defines it; its name is also its settings key and its text key.
    struct Definition {
        std::string name;
        std::function<void(int32_t)> setter;
        int32_t max = 1;
        int32_t priceStart = 0;
        double priceStep = DEFAULT_PRICE_STEP;
    };

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        // The living bars, in creation order.
        std::vector<SkillBar*> allSkills;
    };
    static State classState;

    // One skill_btn per level, in level order; each carries its level in its tag.
    std::vector<engine::MButton*> buttons;
    // Pushes a level into the gameplay state.
    std::function<void(int32_t)> setter;
    // What the owner does after a level was bought here.
    std::function<void()> onBought;
    int32_t max = 0;
    int32_t priceStart = 0;
    double priceStep = DEFAULT_PRICE_STEP;
    // Named slots.
    engine::MTextField* label = nullptr;
    engine::MSprite* shadow = nullptr;
    // Price of the lowest level not owned yet; Economy::NO_PRICE when all are owned.
    int32_t closestUnbuyedPrice = Economy::NO_PRICE;

    // Builds one bar per definition on the layer, left to right; each calls onBought after a purchase.
    static void createSkills(const std::vector<Definition>& definitions, engine::achievements::MScrollLayer* layer,
                             const std::function<void()>& onBought = {});
    // Reaction to a click on a level button (the data binds it).
    static void skillBtnClicked();
    // Refreshes every bar's buttons and prices and lowers the shop's closest price; the last bar with an
    // affordable level not owned yet, or null.
    static SkillBar* refreshAllAndGetSkillToAlert();

    // The price of level t ≥ 2: priceStart, then multiplied by priceStep per level, the fraction dropped.
    int32_t priceOf(int32_t level) const;
    // Saved level, 1 when nothing is saved.
    int32_t level() const;

    void newPreConstruction() override;
    void constructor() override;
    void destructor() override;

    static void describe(engine::system::ClassBuilder<SkillBar>& b);

private:
    // A bar of the definition with its icon and a button per level, not placed yet.
    static SkillBar* build(const Definition& definition, const std::function<void()>& onBought);
    void addLevelButton(int32_t level);
    // What a click shows once the layer has scrolled to the bar.
    void offer(engine::MButton* button, int32_t price);
    void buy(engine::MButton* button, int32_t price);
};

inline SkillBar::State SkillBar::classState;

}  // namespace gameObjects
