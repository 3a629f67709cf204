#include "engine/achievements/MScrollLayer.h"

#include <cmath>
#include <utility>

#include "engine/MStage.h"
#include "engine/system/Helpers.h"
#include "platform/DesignSize.h"

namespace engine::achievements {

namespace {

// The centre of the design space: where scrollTo brings its target.
constexpr double CENTRE_X = platform::DESIGN_WIDTH / 2.0;
constexpr double CENTRE_Y = platform::DESIGN_HEIGHT / 2.0;
// The glide steers the drag velocity toward a tenth of the remaining way, by at most this per tick.
constexpr double GLIDE_STEER = 2;
constexpr double ARRIVAL_DISTANCE = 8;
// Units left to glide after an instant jump.
constexpr double INSTANT_SHORTFALL = 30;
// Drag damping while the content is pulled past an end.
constexpr double OVERPULL_DAMPING = 0.6;

// The layer position that keeps the window inside the content on one axis, given the window's offset
// and extent and the content's.
double clampTarget(double target, double fullStart, double fullEnd, double visibleExtent) {
    if (target > -fullStart) return -fullStart;
    if (target < -(fullEnd - visibleExtent)) return -(fullEnd - visibleExtent);
    return target;
}

// The speed that pulls the window back inside the content on one axis; damps the drag while pulled.
double springBack(double speed, double& drag, double visibleStart, double visibleEnd, double fullStart,
                  double fullEnd) {
    if (visibleStart < fullStart) {
        drag *= OVERPULL_DAMPING;
        return speed + (fullStart - visibleStart) / -3;
    }
    if (visibleEnd > fullEnd) {
        drag *= OVERPULL_DAMPING;
        return speed + (visibleEnd - fullEnd) / 3;
    }
    return speed;
}

}  // namespace

// ---- construction -----------------------------------------------------------

void MScrollLayer::newPreConstruction() {
    MSprite::newPreConstruction();
    visibleArea = fullArea = SCREEN_AREA;
    scrolling = false;
    targetX = targetY = 0;
    callback_ = nullptr;
}

void MScrollLayer::constructor() { scrolling = false; }

// ---- gliding ----------------------------------------------------------------

void MScrollLayer::scrollTo(MDisplayObject* target, std::function<void()> callback, bool instantly) {
    if (!target) {
        scrolling = false;
        callback_ = nullptr;
        xSpeed = ySpeed = 0;
        return;
    }
    scrolling = true;
    targetX = clampTarget(CENTRE_X - target->x, fullArea.x, fullArea.x + fullArea.width, visibleArea.width);
    targetY = clampTarget(CENTRE_Y - target->y, fullArea.y, fullArea.y + fullArea.height, visibleArea.height);
    if (instantly) {
        x = targetX - INSTANT_SHORTFALL;
        y = targetY - INSTANT_SHORTFALL;
    }
    callback_ = std::move(callback);
}

void MScrollLayer::scrollTo(const std::string& childName, std::function<void()> callback, bool instantly) {
    scrollTo(getChildrenByName(childName), std::move(callback), instantly);
}

void MScrollLayer::scrollLeft() { MStage::scrollX = ARROW_SPEED; }
void MScrollLayer::scrollRight() { MStage::scrollX = -ARROW_SPEED; }
void MScrollLayer::scrollUp() { MStage::scrollY = ARROW_SPEED; }
void MScrollLayer::scrollDown() { MStage::scrollY = -ARROW_SPEED; }

// ---- per tick ---------------------------------------------------------------

void MScrollLayer::update() {
    if (!visible_Global) {
        xSpeed = ySpeed = 0;
        return;
    }
    if (scrolling) {
        MStage::scrollX = system::stepTo(MStage::scrollX, (targetX - x) / 10, GLIDE_STEER);
        MStage::scrollY = system::stepTo(MStage::scrollY, (targetY - y) / 10, GLIDE_STEER);
        if (std::abs(targetX - x) < ARRIVAL_DISTANCE && std::abs(targetY - y) < ARRIVAL_DISTANCE) {
            // Cleared first, so that the callback may start the next glide.
            scrolling = false;
            std::function<void()> arrived = std::move(callback_);
            callback_ = nullptr;
            if (arrived) arrived();
        }
    }
    xSpeed = springBack(MStage::scrollX, MStage::scrollX, visibleArea.x - x, visibleArea.x + visibleArea.width - x,
                        fullArea.x, fullArea.x + fullArea.width);
    ySpeed = springBack(MStage::scrollY, MStage::scrollY, visibleArea.y - y, visibleArea.y + visibleArea.height - y,
                        fullArea.y, fullArea.y + fullArea.height);
}

void MScrollLayer::describe(system::ClassBuilder<MScrollLayer>& b) {
    b.field("visibleArea", &MScrollLayer::visibleArea)
        .field("fullArea", &MScrollLayer::fullArea)
        .method("scrollLeft", &MScrollLayer::scrollLeft)
        .method("scrollRight", &MScrollLayer::scrollRight)
        .method("scrollUp", &MScrollLayer::scrollUp)
        .method("scrollDown", &MScrollLayer::scrollDown);
}

}  // namespace engine::achievements
