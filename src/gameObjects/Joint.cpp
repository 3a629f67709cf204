/*
 * Swings a sprite round its pivot on a damped spring. setupJoint() fixes the rest angle, damping
 * and limits, and must run before swing() steps R. Hits enter through beam(), which adds to
 * angularSpeed for the next step to use. R holds the angle, and r is overwritten from it at each
 * step.
 */
#include "gameObjects/Joint.h"

#include <cmath>

#include "gameObjects/Pinata.h"

namespace gameObjects {

void Joint::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    rLimit_up = 0;
    rLimit_down = 0;
    springPower = 0;
    baseR = R = angularSpeed = 0;
    prevX = UNKNOWN;
    prevY = 0;
}

void Joint::constructor() { setupJoint(); }

void Joint::setupJoint() {
    baseR = r;
    R = r;
    angularSpeed = 0;
    damping = 0.95 + springPower;
    upLimit = baseR + rLimit_up;
    downLimit = baseR - rLimit_down;
    // Without this marker the first step would take the jump from an old position as motion and
    // kick the joint.
    prevX = UNKNOWN;
}

void Joint::update() { swing(); }

void Joint::swing() {
    if (Pinata::classState.noPhysTime <= 0 && prevX != UNKNOWN) {
        const double dx = x_Global - prevX;
        const double dy = y_Global - prevY;
        // Movement across the piece's own direction turns it, movement along it does not: 20 units
        // at a right angle shift R by 20 / 200 = 0.1.
        R -= std::sin(r_Global - std::atan2(dy, dx)) * std::hypot(dx, dy) / 200;
    }
    prevX = x_Global;
    prevY = y_Global;
    angularSpeed += (baseR - R) / 10;
    angularSpeed *= damping;
    R += angularSpeed;
    if (R > upLimit) {
        R = upLimit;
        angularSpeed = -angularSpeed;
    } else if (R < downLimit) {
        R = downLimit;
        angularSpeed = -angularSpeed;
    }
    r = R;
}

void Joint::beam(double pow, double xGlobal, double yGlobal, double xS, double yS) {
    int n = 0;
    for (engine::MDisplayObject* o = this; o; o = o->parent)
        if (dynamic_cast<Joint*>(o)) ++n;
    pow /= n;
    xS /= n;
    yS /= n;
    const double a2 = std::atan2(yS, xS);
    for (engine::MDisplayObject* o = this; o; o = o->parent) {
        auto* joint = dynamic_cast<Joint*>(o);
        if (!joint) continue;
        joint->recalcGlobals();
        const double a1 = std::atan2(yGlobal - joint->y_Global, xGlobal - joint->x_Global);
        // Strongest when the blow crosses the line from pivot to hit point, nothing along it: pow
        // 10 over two joints leaves 5 each, at most 0.1 of speed.
        joint->angularSpeed += std::sin(a1 - a2) / -50 * pow;
    }
}

void Joint::describe(engine::system::ClassBuilder<Joint>& b) {
    using T = Joint;
    b.field("rLimit_up", &T::rLimit_up)
        .field("rLimit_down", &T::rLimit_down)
        .field("springPower", &T::springPower)
        .method("forceReact", &T::forceReact)
        .method("forceReactRev", &T::forceReactRev);
}

}  // namespace gameObjects
