#pragma once
// A display node with an ordered list of children; list order is both update order and draw order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MDisplayObject.h"

namespace engine {

class MDisplayObjectContainer : public MDisplayObject {
public:
    // ---- members
    //
    // The container owns its children: each one has this container as parent and stands in no other
    // list. Later children are drawn over earlier ones.
    std::vector<MDisplayObject*> childrens;

    // ---- construction

    // Room for as many children as most nodes of the data hold, so a node taken from its pool for another entry
    // seldom grows its list.
    static constexpr size_t CHILD_ROOM = 4;
    MDisplayObjectContainer() { childrens.reserve(CHILD_ROOM); }

    // Own constructor first, then the children's in list order.
    void constructorInner() override final;

    // ---- child management
    //
    // Adding detaches the child from where it stood (clearing that parent's slot for it) but does not
    // link it into a slot here; the library and childsToParent do that themselves.

    void addChild(MDisplayObject* child);
    // The index counts in the list after the child was detached; past the end appends.
    void addChildAt(MDisplayObject* child, int index);
    // Directly after afterThis, at its index taken before the child is detached; appends when
    // afterThis is not a child.
    void addChildAfter2(MDisplayObject* child, MDisplayObject* afterThis);
    // At the index of beforeThis taken before the child is detached; appends when beforeThis is not
    // a child.
    void addChildAfter(MDisplayObject* child, MDisplayObject* beforeThis);
    // A library object added here with its global values computed at once, so it draws in place.
    MDisplayObject* addChildFromLib(const std::string& name);
    // Moves the children, first to last, to the end of the parent's list, links their slots there and
    // disposes this node. Does nothing without a parent.
    void childsToParent();
    // Disposes the children, last to first, each after it was taken off the list and unlinked.
    void removeAllChilds() override;

    MDisplayObject* getChildrenAt(int index) const;
    MDisplayObject* getChildrenByName(std::string_view name) const;
    // Direct children first; then each child container in list order, recursively.
    MDisplayObject* getChildrenByNameRecursive(std::string_view name) const;
    // The direct child of that name as a T; null when there is none or it is no T.
    template <class T = MDisplayObject>
    T* child(std::string_view name) const {
        return dynamic_cast<T*>(getChildrenByName(name));
    }
    // The first descendant of that name, in getChildrenByNameRecursive's order, as a T; null as for child.
    template <class T = MDisplayObject>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(getChildrenByNameRecursive(name));
    }
    // Every descendant of the class or a subclass: direct children last to first, then depth first.
    // Throws "owerflow" when more than 100 containers wait to be searched.
    std::vector<MDisplayObject*> findChildren(const system::ClassInfo& cls);
    template <class T>
    std::vector<T*> findChildren() {
        std::vector<T*> out;
        findChildren(out);
        return out;
    }
    // The same into found (emptied first), which keeps its room: per-tick searches allocate nothing once warm.
    void findChildren(const system::ClassInfo& cls, std::vector<MDisplayObject*>& found);
    template <class T>
    void findChildren(std::vector<T*>& found) {
        found.clear();
        const system::ClassInfo* cls = system::ClassRegistry::get<T>();
        if (!cls) return;
        searchChildren(*cls, [&found](MDisplayObject* o) {
            found.push_back(static_cast<T*>(o));
            return true;
        });
    }
    // Whether any descendant is of the class or a subclass.
    template <class T>
    bool hasChildren() {
        const system::ClassInfo* cls = system::ClassRegistry::get<T>();
        bool any = false;
        if (cls) searchChildren(*cls, [&any](MDisplayObject*) { return !(any = true); });
        return any;
    }

    // Visits the descendants findChildren finds, in its order, while visit returns true.
    void searchChildren(const system::ClassInfo& cls, const std::function<bool(MDisplayObject*)>& visit);

    // ---- per tick and per frame
    //
    // The update walk goes over the live list by index: a child that leaves during its own update
    // leaves the next one at the same index, and a child appended during the walk runs in the same tick.

    void recalcGlobalsRecursive();
    void onShowRecursive();
    // Own update; the children only when there is a parent (scenes override this).
    void updateInner() override;
    void updateChildsAndGlobalVars();
    // Nothing of the subtree is drawn when the container is invisible or fully transparent.
    void renderInner();

    MDisplayObjectContainer* asContainer() override { return this; }

    static void describe(system::ClassBuilder<MDisplayObjectContainer>& b);

private:
    void insertChild(MDisplayObject* child, size_t index);
    // An index past any list when the node is not a child.
    size_t indexOf(const MDisplayObject* child) const;
};

}  // namespace engine
