#pragma once
// A node of the display tree: local transform, opacity, visibility and the global values derived from them.

#include <limits>
#include <string>

#include "engine/system/ClassBuilder.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Point.h"
#include "engine/system/Reflected.h"

namespace engine {

class MDisplayObjectContainer;

class MDisplayObject : public system::Reflected {
public:
    // ---- members
    //
    // Local values are set by the data and by game code; the _Global values are recomputed from the
    // parent by recalcGlobals once per tick and only read while drawing. A node may have a parent
    // without standing in its list (an overlay child): it takes its globals from that parent, but
    // whoever holds it updates and draws it.

    std::string name;  // empty: no name
    double x = 0;
    double y = 0;
    double r = 0;
    double alpha = 1;
    bool visible = true;
    double scale = 1;
    double midX = 0;
    double midY = 0;
    double scaleX = 1;
    double scaleY = 1;
    MDisplayObjectContainer* parent = nullptr;

    double x_Global = std::numeric_limits<double>::quiet_NaN();
    double y_Global = std::numeric_limits<double>::quiet_NaN();
    double r_Global = std::numeric_limits<double>::quiet_NaN();
    // Sine and cosine of r_Global, each already multiplied by scale_Global.
    double sin_Global = std::numeric_limits<double>::quiet_NaN();
    double cos_Global = std::numeric_limits<double>::quiet_NaN();
    // Half extents of the node's own picture; only drawable kinds set them, so NaN means "no picture".
    double w_Global = std::numeric_limits<double>::quiet_NaN();
    double h_Global = std::numeric_limits<double>::quiet_NaN();
    double alpha_Global = std::numeric_limits<double>::quiet_NaN();
    double scale_Global = std::numeric_limits<double>::quiet_NaN();
    bool visible_Global = false;

    // ---- construction
    //
    // Nodes come from per-class pools and are handed out again after disposal, so every class resets
    // what it owns in newPreConstruction (base first) and releases it in destructor.

    // Called when the library takes the node from the pool, before the template's fields are assigned.
    virtual void newPreConstruction();
    // Runs once the whole object, children included, is built and linked.
    virtual void constructor() {}
    // Marks the globals as not yet placed, then runs the constructors, parents before children.
    virtual void constructorInner();
    // First step of disposal, while the node still has its parent and its children.
    virtual void destructor() {}

    // ---- per tick and per frame
    virtual void recalcGlobals();
    virtual void update() {}
    // A leaf: update, then its global values.
    virtual void updateInner();
    virtual void render() {}
    virtual void onSceneShow() {}

    bool outOfScreen() const;
    // Inverse of the node's own global rotation and scale; the picture's own size and offset play no part.
    void globalToLocal(double X, double Y, system::Point& out) const;

    // ---- tree
    //
    // A node in a container's childrens has that container as parent and stands in no other list.
    // A named slot of the parent holds the child whose name equals the slot's name between
    // linkNameToParent and the child's detachment.

    void linkNameToParent();
    // The nearest ancestor, starting with the parent, of the class or a subclass of it.
    MDisplayObjectContainer* findParent(const system::ClassInfo& cls) const;
    template <class T>
    T* findParent() const {
        const system::ClassInfo* cls = system::ClassRegistry::get<T>();
        return cls ? static_cast<T*>(findParent(*cls)) : nullptr;
    }
    // Disposes the node and its subtree into the pools.
    void remove();
    // Takes the node out of its parent's list, then clears the slot and the parent link.
    void detachFromParent();
    // Clears the parent's slot if it holds this node, and the parent link; leaves the list alone.
    void detachFromParentInner();
    virtual void removeAllChilds() {}
    // Debug aid: "name(class)/ " for every node from the root down to this one.
    std::string getNamesPath() const;
    virtual MDisplayObjectContainer* asContainer() { return nullptr; }

    static void describe(system::ClassBuilder<MDisplayObject>& b);
};

}  // namespace engine
