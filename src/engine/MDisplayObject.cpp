/*
 * Keeps an object's place in the tree and derives its global position, rotation, scale, alpha and
 * visibility from its own values and its parent's. recalcGlobals reads the parent's cached
 * globals, so a parent has to be updated before its children; globalToLocal and outOfScreen are
 * only as fresh as the last recalculation. A named child is also mirrored in its parent's slot of
 * that name, set by linkNameToParent and emptied on detaching.
 */
#include "engine/MDisplayObject.h"

#include <algorithm>
#include <cmath>

#include "engine/Lib.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"

namespace engine {

using system::ClassRegistry;
using system::FieldInfo;

// ---- construction

void MDisplayObject::newPreConstruction() {
    x = y = r = midX = midY = 0;
    scale = scaleX = scaleY = alpha = 1;
    visible = true;
    name.clear();
}

void MDisplayObject::constructorInner() {
    // Far off to the left, so that an object not yet updated does not pass for one at its previous
    // place.
    x_Global = -100000;
    constructor();
}

// ---- per tick and per frame

void MDisplayObject::recalcGlobals() {
    if (const MDisplayObject* p = parent) {
        // The parent's sine and cosine already contain its scale. Under an unrotated parent at
        // 100, 50 with scale 2, a child at 10, 5 lands at 120, 60.
        x_Global = p->x_Global + p->cos_Global * x - p->sin_Global * y;
        y_Global = p->y_Global + p->cos_Global * y + p->sin_Global * x;
        r_Global = r + p->r_Global;
        alpha_Global = alpha * p->alpha_Global;
        scale_Global = scale * p->scale_Global;
        visible_Global = visible && p->visible_Global;
    } else {
        x_Global = x;
        y_Global = y;
        r_Global = r;
        alpha_Global = alpha;
        scale_Global = scale;
        visible_Global = visible;
    }
    // Needs the rotation and scale set above. scaleX and scaleY are left out, so they do not reach
    // the children's positions.
    sin_Global = std::sin(r_Global) * scale_Global;
    cos_Global = std::cos(r_Global) * scale_Global;
}

void MDisplayObject::updateInner() {
    // Runs first so that movement made in update shows in this tick's globals; update itself still
    // sees the object's previous ones.
    update();
    recalcGlobals();
}

bool MDisplayObject::outOfScreen() const {
    // Width plus height is a margin wide enough for any rotation: at 30 by 20 the object counts as
    // outside once it is more than 50 units past an edge.
    const double m = std::abs(w_Global) + std::abs(h_Global);
    if (std::isnan(m)) return false;
    return x_Global < -m || y_Global < -m || x_Global > MEngine::W + m || y_Global > MEngine::H + m;
}

void MDisplayObject::globalToLocal(double X, double Y, system::Point& out) const {
    // Sine and cosine each carry the scale, so undoing the transform divides by its square. With
    // scale 2 at x 100 and no rotation, X 120 gives 20 / 4 * 2 = 10. The scale must not be zero.
    const double s2 = scale_Global * scale_Global;
    const double dx = (X - x_Global) / s2;
    const double dy = (Y - y_Global) / s2;
    out.x = dx * cos_Global + dy * sin_Global;
    out.y = dy * cos_Global - dx * sin_Global;
}

// ---- tree

namespace {
// The parent's named slot for this name, or null when the parent's class declares none.
const FieldInfo* slotOf(const MDisplayObjectContainer& parent, const std::string& name) {
    const system::ClassInfo* cls = ClassRegistry::of(parent);
    const FieldInfo* f = cls ? cls->field(name) : nullptr;
    return f && f->isSlot() ? f : nullptr;
}
}  // namespace

void MDisplayObject::linkNameToParent() {
    if (name.empty() || !parent) return;
    const FieldInfo* slot = slotOf(*parent, name);
    // A child of the wrong type leaves the slot as it was.
    if (slot && slot->accepts(this)) slot->set(*parent, system::Value(static_cast<system::Reflected*>(this)));
}

MDisplayObjectContainer* MDisplayObject::findParent(const system::ClassInfo& cls) const {
    // The search starts above the object, so it never returns the object itself, and the nearest
    // match wins.
    for (MDisplayObjectContainer* p = parent; p; p = p->parent)
        if (ClassRegistry::isInstance(*p, cls)) return p;
    return nullptr;
}

void MDisplayObject::remove() { Lib::disposeObjectAndChildrens(this); }

void MDisplayObject::detachFromParent() {
    if (parent) {
        auto& list = parent->childrens;
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end()) list.erase(it);
    }
    // Comes last because it clears parent, which the list removal above still needs.
    detachFromParentInner();
}

void MDisplayObject::detachFromParentInner() {
    if (parent && !name.empty()) {
        const FieldInfo* slot = slotOf(*parent, name);
        // Another child of the same name may have taken the slot since, and its link must survive.
        if (slot && slot->get(*parent).toObject() == this) slot->set(*parent, system::Value());
    }
    parent = nullptr;
}

std::string MDisplayObject::getNamesPath() const {
    std::string path;
    for (const MDisplayObject* n = this; n; n = n->parent)
        path.insert(0, n->name + "(" + Lib::getClassName(*n) + ")/ ");
    return path;
}

void MDisplayObject::describe(system::ClassBuilder<MDisplayObject>& b) {
    using T = MDisplayObject;
    b.field("name", &T::name)
        .field("x", &T::x)
        .field("y", &T::y)
        .field("r", &T::r)
        .field("alpha", &T::alpha)
        .field("visible", &T::visible)
        .field("scale", &T::scale)
        .field("midX", &T::midX)
        .field("midY", &T::midY)
        .field("scaleX", &T::scaleX)
        .field("scaleY", &T::scaleY)
        .reference("parent", [](T& o) { return o.parent; })
        .field("x_Global", &T::x_Global)
        .field("y_Global", &T::y_Global)
        .field("r_Global", &T::r_Global)
        .field("sin_Global", &T::sin_Global)
        .field("cos_Global", &T::cos_Global)
        .field("w_Global", &T::w_Global)
        .field("h_Global", &T::h_Global)
        .field("alpha_Global", &T::alpha_Global)
        .field("visible_Global", &T::visible_Global)
        .field("scale_Global", &T::scale_Global)
        .method("remove", &T::remove)
        .method("detachFromParent", &T::detachFromParent);
}

}  // namespace engine
