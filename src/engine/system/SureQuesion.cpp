/*
 * Fills a question dialog with its texts and button actions, and runs the chosen action when a
 * button is clicked. Each public call that takes a clip looks the dialog's parts up again and
 * stores them class-wide, so the pointers follow the clip last passed in. The buttons get plain
 * static callbacks, while the caller's actions wait in onYes_ and onNo_ until a click takes them.
 */
#include "engine/system/SureQuesion.h"

#include <vector>

#include "engine/MButton.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MStage.h"
#include "engine/MTextField.h"

namespace engine::system {

namespace {

// Each '\n' or '\r' ends a line by itself, so "a\r\nb" gives "a", "" and "b". An empty message
// gives one empty line.
std::vector<std::string> splitLines(const std::string& message) {
    std::vector<std::string> lines(1);
    for (char c : message) {
        if (c == '\n' || c == '\r')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

MTextField* lineField(MDisplayObjectContainer* container, int number) {
    return container->child<MTextField>("txt" + std::to_string(number));
}

}  // namespace

MDisplayObjectContainer* SureQuesion::findElements(MDisplayObjectContainer* clip) {
    MDisplayObjectContainer* container = clip;
    // Ends at the innermost "container", or at one that cannot hold children; clip itself is used
    // when it has none.
    while (MDisplayObject* inner = container->getChildrenByName("container")) {
        MDisplayObjectContainer* next = inner->asContainer();
        if (!next) break;
        container = next;
    }
    okBtn = container->child<MButton>("okBtn");
    noBtn = container->child<MButton>("noBtn");
    title = container->child<MTextField>("title");
    return container;
}

void SureQuesion::init(MDisplayObjectContainer* clip, const std::string& titleText, const std::string& message,
                       const std::string& yesLabel, std::function<void()> onYes, const std::string& noLabel,
                       std::function<void()> onNo) {
    findElements(clip);
    // Actions of an earlier question must not answer this one.
    onYes_ = {};
    onNo_ = {};
    if (title) title->setText(titleText);
    if (okBtn && okBtn->label) {
        okBtn->label->setTranslatableText(yesLabel);
        okBtn->clickCallback = yesClicked;
        onYes_ = std::move(onYes);
    }
    if (!noLabel.empty()) {
        if (noBtn && noBtn->label) {
            noBtn->label->setTranslatableText(noLabel);
            noBtn->clickCallback = noClicked;
            onNo_ = std::move(onNo);
        }
    } else if (noBtn) {
        noBtn->visible = false;
        noBtn->disable();
        // With the yes button at x 100 and the no button at 300, the yes button moves to 200.
        if (okBtn) okBtn->x = (okBtn->x + noBtn->x) / 2;
    }
    initTextLines(clip, message);
}

void SureQuesion::initTextLines(MDisplayObjectContainer* clip, const std::string& message) {
    MDisplayObjectContainer* container = findElements(clip);
    int fields = 0;
    // Counts the fields and wipes old text in one pass. Numbering must run from txt1 without a
    // gap, as the count stops at the first missing field.
    while (MTextField* field = lineField(container, fields + 1)) {
        field->setText("");
        ++fields;
    }
    std::vector<std::string> lines = splitLines(message);
    // With 5 fields and 2 lines this is 2.5, cut to 2, so the lines go to txt2 and txt3. The cast
    // to double lets the difference go negative; in size_t it would wrap to a huge number.
    int number = static_cast<int>((fields - static_cast<double>(lines.size())) / 2 + 1);
    // More lines than fields: the first lines are shown rather than none.
    if (number < 1) number = 1;
    for (const std::string& line : lines) {
        MTextField* field = lineField(container, number++);
        if (!field) break;
        field->setText(line);
    }
}

void SureQuesion::disableQuestion(MDisplayObjectContainer* clip) {
    findElements(clip);
    for (MButton* b : {okBtn, noBtn}) {
        if (!b) continue;
        b->onOut();
        b->disable();
    }
}

void SureQuesion::backPressed(MDisplayObjectContainer* clip) {
    findElements(clip);
    if (noBtn)
        noBtn->executeOnClick();
    else if (okBtn)
        okBtn->executeOnClick();
}

void SureQuesion::yesClicked() {
    if (MStage::modalHidding) return;
    // The action is copied before the question is hidden because it may open another question, and
    // init would then replace onYes_ while it runs.
    std::function<void()> action = onYes_;
    MStage::hideQuestion();
    if (action) action();
}

void SureQuesion::noClicked() {
    if (MStage::modalHidding) return;
    std::function<void()> action = onNo_;
    MStage::hideQuestion();
    if (action) action();
}

// The getters read the class-wide pointers when called, so they show the parts found last, or
// null.
void SureQuesion::describe(ClassBuilder<SureQuesion>& b) {
    b.staticField("okBtn", [] { return Value(static_cast<Reflected*>(okBtn)); })
        .staticField("noBtn", [] { return Value(static_cast<Reflected*>(noBtn)); })
        .staticField("title", [] { return Value(static_cast<Reflected*>(title)); });
}

}  // namespace engine::system
