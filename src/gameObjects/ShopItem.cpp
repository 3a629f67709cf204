/*
 * Puts an item's stats and description into a container's text fields, controls its sub-animations
 * and plays its entrance. describe gathers the lines in reading order, then writes them from the
 * last one backwards, so the text rests on the lowest line and grows upwards. Both describe and
 * clearText take the fields from textFields, so a position means the same field in both. Stat
 * lines pass through statValue, where 0 means that there is nothing to show.
 */
#include "gameObjects/ShopItem.h"

#include <algorithm>
#include <cctype>

#include "engine/Lib.h"
#include "engine/MMovieClip.h"
#include "engine/MTextField.h"
#include "engine/system/Helpers.h"
#include "engine/system/MLocale.h"
#include "gameObjects/ItemShowAnimation.h"

namespace gameObjects {

using engine::MMovieClip;
using engine::MTextField;
using engine::system::MLocale;

namespace {

// Size of the "textbg" picture at scale 1, as describe takes it: a wanted height of 128 gives a
// scale of 2.
constexpr double TEXT_BG_SIZE = 64;

// Walks the direct children backwards, so position 0 is the last "txt" field in the container. The
// order of the children decides which line lands where.
std::vector<MTextField*> textFields(engine::MDisplayObjectContainer* container) {
    std::vector<MTextField*> fields;
    for (auto it = container->childrens.rbegin(); it != container->childrens.rend(); ++it)
        if ((*it)->name == "txt")
            if (auto* f = dynamic_cast<MTextField*>(*it)) fields.push_back(f);
    return fields;
}

// Keeps empty lines: "a\n\nb" gives "a", "" and "b", and an empty text gives one empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t cut = text.find('\n', start);
        lines.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) return lines;
        start = cut + 1;
    }
}

}  // namespace

void ShopItem::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    price = 0;
    premiumPrice = 0;
    power = 0;
    accuracy = 0;
    pain = 0;
    priceMultiplier = 0;
    rect = engine::system::Rect{};
    showAnimation.clear();
}

void ShopItem::constructor() {
    // The description key is built from this name, so it is looked up in lower case. The unsigned
    // char parameter keeps bytes above 127 within the range tolower accepts.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
}

void ShopItem::stopAllSubAnimations() {
    for (MMovieClip* clip : findChildren<MMovieClip>())
        if (clip->name.find("noStop") == std::string::npos) clip->stop();
}

void ShopItem::playAllSubAnimations() {
    for (MMovieClip* clip : findChildren<MMovieClip>()) clip->play();
}

// Names other than the three common stats go through the registered fields of the class. An
// unknown name gives 0, so addDescLine adds no line for it.
int32_t ShopItem::statValue(const std::string& fieldName) const {
    if (fieldName == "power") return power;
    if (fieldName == "accuracy") return accuracy;
    if (fieldName == "pain") return pain;
    const engine::system::ClassInfo* cls = engine::system::ClassRegistry::of(*this);
    const engine::system::FieldInfo* f = cls ? cls->field(fieldName) : nullptr;
    return f ? f->get(const_cast<ShopItem&>(*this)).toInt() : 0;
}

void ShopItem::addDescLine(const std::string& fieldName, std::vector<std::string>& lines) {
    const int32_t value = statValue(fieldName);
    if (value != 0) lines.push_back(MLocale::g(fieldName) + "  " + engine::system::formatPoints(value, ""));
}

void ShopItem::describe(engine::MDisplayObjectContainer* container, const std::vector<std::string>* additionalDesc) {
    if (!container) return;
    std::vector<std::string> lines = additionalDesc ? *additionalDesc : std::vector<std::string>{};
    addDescLine("power", lines);
    addDescLine("accuracy", lines);
    addDescLine("pain", lines);
    // Separates the stats from the description below them.
    lines.emplace_back();
    const std::string key = name + "_desc";
    if (MLocale::haveId(key))
        for (std::string& line : splitLines(MLocale::g(key))) lines.push_back(std::move(line));

    std::vector<MTextField*> fields = textFields(container);
    if (fields.empty()) return;
    const double bottomY = static_cast<int>(fields[0]->y);
    double topY = bottomY;
    size_t k = 0;
    double w = 0;
    // If lines outnumber fields, the first ones are dropped, beginning with the caller's
    // additional lines.
    for (auto it = lines.rbegin(); it != lines.rend() && k < fields.size(); ++it) {
        MTextField* field = fields[k];
        field->visible = true;
        field->setText(*it);
        field->updateView();
        // An empty line does not raise the top, so the background ends at the highest line with
        // text.
        if (!it->empty()) topY = field->y;
        w = std::max(w, static_cast<double>(static_cast<int>(field->fieldWidth)));
        // While the width is still 0 the same field is used again, so lines without width at the
        // end of the text take up no field.
        if (w > 0) ++k;
    }
    // The background covers the stretch between the fields' new and old x, with 32 units to spare
    // in both directions. With bottomY 200, topY 104 and w 96 it is centred on y 152 and both
    // scales are 2.
    if (w > 0) {
        for (MTextField* f : fields) f->x -= w;
        if (auto* bgPic = container->child<engine::MSprite>("textbg")) {
            bgPic->visible = true;
            bgPic->y = (topY + bottomY) / 2;
            bgPic->scaleY = (bottomY - topY + 32) / TEXT_BG_SIZE;
            bgPic->x = fields[0]->x + w / 2 + 3;
            bgPic->scaleX = (w + 32) / TEXT_BG_SIZE;
        }
    }
    clearText(container, k);
}

void ShopItem::clearText(engine::MDisplayObjectContainer* container, size_t from) {
    std::vector<MTextField*> fields = textFields(container);
    for (size_t i = from; i < fields.size(); ++i) fields[i]->visible = false;
}

void ShopItem::onShow() {
    if (showAnimation.empty()) return;
    auto* animation = engine::Lib::load<ItemShowAnimation>(showAnimation);
    // Cleared before the animation is applied, so a second call does nothing, even when the load
    // gave no object.
    showAnimation.clear();
    if (animation) animation->applyTo(this);
}

void ShopItem::describe(engine::system::ClassBuilder<ShopItem>& b) {
    using T = ShopItem;
    b.field("price", &T::price)
        .field("premiumPrice", &T::premiumPrice)
        .field("power", &T::power)
        .field("accuracy", &T::accuracy)
        .field("pain", &T::pain)
        .field("priceMultiplier", &T::priceMultiplier)
        .field("rect", &T::rect)
        .field("showAnimation", &T::showAnimation)
        .method("stopAllSubAnimations", &T::stopAllSubAnimations)
        .method("playAllSubAnimations", &T::playAllSubAnimations)
        .method("onShow", &T::onShow);
}

}  // namespace gameObjects
