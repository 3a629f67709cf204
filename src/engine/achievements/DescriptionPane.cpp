/*
 * Fills numbered text fields with a title and lines of text, and fades the pane out tick by tick
 * once it is told to hide.
 */
#include "engine/achievements/DescriptionPane.h"

#include <sstream>

#include "engine/MMovieClip.h"
#include "engine/MTextField.h"

namespace engine::achievements {

void DescriptionPane::setDesc(const std::string& titleText, const std::string& text) {
    if (titleText.empty() && text.empty()) {
        hidding = true;
        return;
    }
    // Stops a fade still running from the previous description.
    hidding = false;
    MDisplayObjectContainer* lines = this;
    if (container) {
        container->resetTimeLine();
        container->play();
        lines = container;
    }
    if (title) title->setText(titleText);
    int number = 1;
    if (!text.empty()) {
        std::istringstream split(text);
        // Each line goes to the field of its number, so the fields must be numbered from 1 without
        // gaps; lines beyond the last field are dropped.
        for (std::string line; std::getline(split, line); ++number) {
            auto* field = lines->child<MTextField>("txt" + std::to_string(number));
            if (!field) break;
            field->setText(line);
        }
        // Continues at the first field not written: two lines with four fields leave number at 3,
        // so txt3 and txt4 are emptied and the missing txt5 ends the loop.
        while (auto* field = lines->child<MTextField>("txt" + std::to_string(number))) {
            field->setText("");
            ++number;
        }
    }
    visible = true;
}

void DescriptionPane::hideText() {
    // Freezes the container's timeline, so it does not run on while update() fades the clip.
    if (container) container->stop();
    hidding = true;
}

void DescriptionPane::newPreConstruction() {
    MDisplayObjectContainer::newPreConstruction();
    container = nullptr;
    title = nullptr;
    hidding = false;
}

void DescriptionPane::constructor() {
    MDisplayObjectContainer* holder = container;
    if (!holder) holder = this;
    title = holder->child<MTextField>("title");
}

void DescriptionPane::update() {
    if (!hidding) return;
    // Without a container there is nothing to fade and the pane vanishes at once; a container at
    // alpha 1 takes about ten ticks.
    if (!container) visible = false;
    else if (container->alpha > 0) container->alpha -= FADE_STEP;
}

void DescriptionPane::describe(system::ClassBuilder<DescriptionPane>& b) {
    using T = DescriptionPane;
    b.slot("container", &T::container);
}

}  // namespace engine::achievements
