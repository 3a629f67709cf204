#pragma once
// The pane that shows the title and description of the selected achievement. Text lines go into the text
// fields txt1, txt2, ... of its `container` clip when it has one, else into its own.

#include <string>

#include "engine/MDisplayObjectContainer.h"
#include "engine/system/ClassBuilder.h"

namespace engine {
class MMovieClip;
class MTextField;
}  // namespace engine

namespace engine::achievements {

class DescriptionPane : public MDisplayObjectContainer {
public:
    // Alpha the container loses per tick while the pane hides.
    static constexpr double FADE_STEP = 0.1;

    // Named slot; optional.
    MMovieClip* container = nullptr;
    // The container's child "title", else the pane's own child of that name.
    MTextField* title = nullptr;
    bool hidding = false;

    // Both empty: the pane starts hiding and nothing else changes. Otherwise the container's timeline
    // restarts, the title and the lines are shown and the following txt fields emptied.
    void setDesc(const std::string& titleText = "", const std::string& text = "");
    void hideText();

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(system::ClassBuilder<DescriptionPane>& b);
};

}  // namespace engine::achievements
