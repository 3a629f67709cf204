/*
 * Keeps an ordered list of child nodes and walks it to construct, search, update and draw them.
 * The add methods all end in insertChild, which takes the child away from its old parent before
 * placing it and setting parent. The walks use asContainer to tell a nested container, which they
 * recurse into, from a leaf, on which they call the single-node method. Positions are size_t with
 * the largest value meaning append, so a missing reference child and an index past the end share
 * one path.
 */
#include "engine/MDisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Lib.h"

namespace engine {

namespace {
constexpr size_t MAX_PENDING_CONTAINERS = 100;
// An insertion index that always lands at the end of the list.
constexpr size_t APPEND = static_cast<size_t>(-1);
}  // namespace

// ---- construction

void MDisplayObjectContainer::constructorInner() {
    MDisplayObject::constructorInner();
    // Reading size() on each turn lets a child's constructor append further children here without
    // upsetting the loop; those are then constructed too.
    for (size_t i = 0; i < childrens.size(); ++i) childrens[i]->constructorInner();
}

// ---- child management

size_t MDisplayObjectContainer::indexOf(const MDisplayObject* child) const {
    auto it = std::find(childrens.begin(), childrens.end(), child);
    return it == childrens.end() ? APPEND : static_cast<size_t>(it - childrens.begin());
}

// index is counted after the child was detached; anything past the end appends.
void MDisplayObjectContainer::insertChild(MDisplayObject* child, size_t index) {
    // The child may already stand in this very list, so it leaves before index is compared with
    // the size. With A, B, C, moving A to index 2 first leaves B, C; 2 is then past the end and
    // the result is B, C, A.
    if (child->parent) child->detachFromParent();
    if (index >= childrens.size())
        childrens.push_back(child);
    else
        childrens.insert(childrens.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent = this;
}

void MDisplayObjectContainer::addChild(MDisplayObject* child) { insertChild(child, APPEND); }

void MDisplayObjectContainer::addChildAt(MDisplayObject* child, int index) {
    // Without the clamp, -1 would turn into the largest size_t and append the child instead of
    // putting it first.
    insertChild(child, static_cast<size_t>(std::max(index, 0)));
}

void MDisplayObjectContainer::addChildAfter2(MDisplayObject* child, MDisplayObject* afterThis) {
    const size_t at = indexOf(afterThis);
    // APPEND has to be kept apart: adding 1 to it wraps to 0 and would put the child first.
    insertChild(child, at == APPEND ? APPEND : at + 1);
}

void MDisplayObjectContainer::addChildAfter(MDisplayObject* child, MDisplayObject* beforeThis) {
    insertChild(child, indexOf(beforeThis));
}

MDisplayObject* MDisplayObjectContainer::addChildFromLib(const std::string& name) {
    MDisplayObject* object = Lib::loadObject(name);
    addChild(object);
    // The object already has its parent here. A container needs the recursive form so that its
    // descendants get their values as well.
    if (MDisplayObjectContainer* c = object->asContainer())
        c->recalcGlobalsRecursive();
    else
        object->recalcGlobals();
    return object;
}

void MDisplayObjectContainer::childsToParent() {
    MDisplayObjectContainer* target = parent;
    if (!target) return;
    // addChild takes the front child off this list, so the loop advances by itself. Taking from
    // the front and appending keeps the order: a parent holding X and this node with A, B ends as
    // X, A, B.
    while (!childrens.empty()) {
        MDisplayObject* child = childrens.front();
        target->addChild(child);
        child->linkNameToParent();
    }
    remove();
}

void MDisplayObjectContainer::removeAllChilds() {
    while (!childrens.empty()) {
        // The child leaves the list before it is disposed, so code running during disposal cannot
        // reach it through childrens.
        MDisplayObject* child = childrens.back();
        childrens.pop_back();
        child->detachFromParentInner();
        Lib::disposeObjectAndChildrens(child);
    }
}

MDisplayObject* MDisplayObjectContainer::getChildrenAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= childrens.size()) return nullptr;
    return childrens[static_cast<size_t>(index)];
}

MDisplayObject* MDisplayObjectContainer::getChildrenByName(std::string_view name) const {
    for (MDisplayObject* c : childrens)
        if (c->name == name) return c;
    return nullptr;
}

MDisplayObject* MDisplayObjectContainer::getChildrenByNameRecursive(std::string_view name) const {
    // A direct child wins over a deeper match, even one in an earlier branch. Between branches
    // depth does not count: the first container's whole subtree is searched before the second is
    // looked at.
    if (MDisplayObject* found = getChildrenByName(name)) return found;
    for (MDisplayObject* c : childrens)
        if (const MDisplayObjectContainer* box = c->asContainer())
            if (MDisplayObject* found = box->getChildrenByNameRecursive(name)) return found;
    return nullptr;
}

std::vector<MDisplayObject*> MDisplayObjectContainer::findChildren(const system::ClassInfo& cls) {
    std::vector<MDisplayObject*> found;
    findChildren(cls, found);
    return found;
}

void MDisplayObjectContainer::findChildren(const system::ClassInfo& cls, std::vector<MDisplayObject*>& found) {
    found.clear();
    searchChildren(cls, [&found](MDisplayObject* o) {
        found.push_back(o);
        return true;
    });
}

// Uses an explicit stack instead of recursion. Scanning backwards leaves the first container on
// top, so with A holding A1 and B holding B1 the visits are B, A, A1, B1. The starting node itself
// is not visited.
void MDisplayObjectContainer::searchChildren(const system::ClassInfo& cls,
                                             const std::function<bool(MDisplayObject*)>& visit) {
    // One search at a time uses the list of containers still to look into; a visit that searches again gets its own.
    static std::vector<MDisplayObjectContainer*> scratch;
    static bool scratchInUse = false;
    std::vector<MDisplayObjectContainer*> own;
    std::vector<MDisplayObjectContainer*>& pending = scratchInUse ? own : scratch;
    // Read before the flag is set, because only the search that took scratch may release it.
    const bool owner = !scratchInUse;
    scratchInUse = true;
    pending.clear();
    pending.push_back(this);
    // Clears the flag on every way out, including an early return and an exception; otherwise
    // later searches would lose the reuse of scratch.
    struct Release {
        bool owner;
        ~Release() {
            if (owner) scratchInUse = false;
        }
    } release{owner};
    while (!pending.empty()) {
        if (pending.size() > MAX_PENDING_CONTAINERS) throw std::runtime_error("owerflow");
        MDisplayObjectContainer* box = pending.back();
        pending.pop_back();
        for (auto it = box->childrens.rbegin(); it != box->childrens.rend(); ++it) {
            MDisplayObject* c = *it;
            // Empty containers are not queued and so do not count towards the limit, but they are
            // still matched against cls below.
            if (MDisplayObjectContainer* sub = c->asContainer(); sub && !sub->childrens.empty())
                pending.push_back(sub);
            if (system::ClassRegistry::isInstance(*c, cls) && !visit(c)) return;
        }
    }
}

// ---- per tick and per frame

void MDisplayObjectContainer::recalcGlobalsRecursive() {
    recalcGlobals();
    for (MDisplayObject* c : childrens) {
        if (MDisplayObjectContainer* box = c->asContainer())
            box->recalcGlobalsRecursive();
        else
            c->recalcGlobals();
    }
}

void MDisplayObjectContainer::onShowRecursive() {
    onSceneShow();
    for (MDisplayObject* c : childrens) {
        if (MDisplayObjectContainer* box = c->asContainer())
            box->onShowRecursive();
        else
            c->onSceneShow();
    }
}

void MDisplayObjectContainer::updateInner() {
    update();
    // Tested after update(), so a container that detached itself there does not go on to its
    // children.
    if (parent) updateChildsAndGlobalVars();
}

void MDisplayObjectContainer::updateChildsAndGlobalVars() {
    recalcGlobals();
    size_t i = 0;
    while (i < childrens.size()) {
        MDisplayObject* child = childrens[i];
        child->updateInner();
        // With A, B, C and A leaving during its update, B slides to index 0 and runs next. parent
        // is read after the update, so a child that leaves must still be a readable object at this
        // point.
        if (child->parent == this) ++i;
    }
}

void MDisplayObjectContainer::renderInner() {
    // This test covers containers only; a leaf's render() is called below whatever its own state.
    if (!visible_Global || alpha <= 0) return;
    render();
    for (size_t i = 0; i < childrens.size(); ++i) {
        MDisplayObject* c = childrens[i];
        if (MDisplayObjectContainer* box = c->asContainer())
            box->renderInner();
        else
            c->render();
    }
}

void MDisplayObjectContainer::describe(system::ClassBuilder<MDisplayObjectContainer>& b) {
    using T = MDisplayObjectContainer;
    b.method("removeAllChilds", &T::removeAllChilds)
        .method("childsToParent", &T::childsToParent)
        .method("recalcGlobalsRecursive", &T::recalcGlobalsRecursive);
}

}  // namespace engine
