/*
 * Checks the display tree: how global values come from the parents, which nodes the update and
 * draw walks reach, how child lists and named slots change, and how nodes are built, found and
 * disposed of. The probe classes write each hook call to one shared list, so most walk tests build
 * a small tree, act on it and compare that list as text. The fixture registers the probe classes,
 * empties the list before each test and draws nodes from the class pools. Those pools outlive a
 * test, so a node may carry state from earlier use until it is reset.
 */
#include "engine/EngineClasses.h"
#include "engine/Lib.h"
#include "engine/MDisplayObject.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

using engine::MDisplayObject;
using engine::MDisplayObjectContainer;
using engine::system::ClassBuilder;
using engine::system::ClassRegistry;
using engine::system::Point;

namespace {

// Hook calls of the probes below, as "hook:name".
std::vector<std::string> events;

// Logs hook calls on either kind of node. The base is a template parameter, so log has to reach
// name through this->.
template <class Base>
struct Probe : Base {
    // Called from update after its log entry, so a test can change the tree in the middle of a
    // walk and the order stays readable: "update:B" comes before the "destructor:B" that it
    // causes.
    std::function<void()> onUpdate;

    void newPreConstruction() override {
        Base::newPreConstruction();
        // A node from the pool may have had a callback in an earlier test or case. Those callbacks
        // capture locals by reference, so a leftover one would reach into a dead stack frame.
        onUpdate = nullptr;
    }
    void constructor() override { log("constructor"); }
    void destructor() override { log("destructor"); }
    void update() override {
        log("update");
        if (onUpdate) onUpdate();
    }
    void render() override { log("render"); }
    void log(const char* hook) { events.push_back(std::string(hook) + ":" + this->name); }
};
using Leaf = Probe<MDisplayObject>;
using Box = Probe<MDisplayObjectContainer>;

// A container with named slots for its children "label" (any node) and "box" (a Box only).
struct Panel : MDisplayObjectContainer {
    MDisplayObject* label = nullptr;
    // The member's type limits what the slot takes: a Leaf that is named "box" is added as a child
    // but leaves this null.
    Box* box = nullptr;

    // Slots are plain pointers to children, so they have to be emptied here, or a reused panel
    // would start out pointing at nodes of its earlier life.
    void newPreConstruction() override {
        MDisplayObjectContainer::newPreConstruction();
        label = nullptr;
        box = nullptr;
    }
    // Ties a child's name to the member that holds it. linkNameToParent on the child fills that
    // member.
    static void describe(ClassBuilder<Panel>& b) { b.slot("label", &Panel::label).slot("box", &Panel::box); }
};

class DisplayTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes before any node is made, because make looks up the class of T in the
        // registry.
        engine::registerEngineClasses();
        ClassRegistry::add<Leaf, MDisplayObject>("test.Leaf");
        ClassRegistry::add<Box, MDisplayObjectContainer>("test.Box");
        ClassRegistry::add<Panel, MDisplayObjectContainer>("test.Panel");
        // The list is global to the file and would otherwise still hold the entries of the test
        // before.
        events.clear();
    }

    // A node from its class's pool, as the library hands it out.
    template <class T>
    static T* make(const std::string& name = "") {
        // The reset runs before the name is given, so it cannot wipe it. The constructor hook is
        // not run here, and tests rely on that when they compare events straight after building a
        // tree.
        auto* o = static_cast<T*>(ClassRegistry::get<T>()->create());
        o->newPreConstruction();
        o->name = name;
        return o;
    }

    // Builds a named child at the end of the parent's list. Linking is a separate step after
    // addChild, since addChild alone leaves the parent's slot as it was.
    template <class T>
    static T* makeIn(MDisplayObjectContainer* parent, const std::string& name) {
        T* o = make<T>(name);
        parent->addChild(o);
        o->linkNameToParent();
        return o;
    }

    // Joins names without a separator, so order tests use mostly one-letter names: children a, b
    // and c read as "abc".
    template <class T>
    static std::string namesOf(const std::vector<T*>& nodes) {
        std::string out;
        for (const T* n : nodes) out += n->name;
        return out;
    }
};

// ---- global values

TEST_F(DisplayTreeTest, ParentlessNodeTakesItsOwnValuesAndSinCosCarryItsScale) {
    Leaf* n = make<Leaf>();
    n->x = 10;
    n->y = -20;
    n->r = 0.5;
    n->scale = 2;
    n->alpha = 0.25;
    n->visible = false;
    n->recalcGlobals();

    EXPECT_EQ(n->x_Global, 10);
    EXPECT_EQ(n->y_Global, -20);
    EXPECT_EQ(n->r_Global, 0.5);
    EXPECT_EQ(n->scale_Global, 2);
    EXPECT_EQ(n->alpha_Global, 0.25);
    EXPECT_FALSE(n->visible_Global);
    // The global sine and cosine are already multiplied by the global scale, so sin_Global is
    // about 0.479 * 2 = 0.959 here. Code that wants the pure angle must use r_Global or divide the
    // scale out.
    EXPECT_DOUBLE_EQ(n->sin_Global, std::sin(0.5) * 2);
    EXPECT_DOUBLE_EQ(n->cos_Global, std::cos(0.5) * 2);
    // Only drawable kinds set the half extents.
    EXPECT_TRUE(std::isnan(n->w_Global));
    EXPECT_TRUE(std::isnan(n->h_Global));
}

TEST_F(DisplayTreeTest, GlobalValuesFollowTheChainOfParents) {
    constexpr double pi = std::numbers::pi;
    Box* root = make<Box>("root");
    root->x = 100;
    root->y = 50;
    root->r = pi / 2;
    root->scale = 2;
    root->alpha = 0.5;
    Box* mid = makeIn<Box>(root, "mid");
    mid->x = 10;
    mid->r = 0.25;
    mid->scale = 3;
    mid->alpha = 0.5;
    mid->visible = false;
    Leaf* leaf = makeIn<Leaf>(mid, "leaf");
    leaf->x = 1;

    // One call on the root places the whole subtree. Parents have to come before their children,
    // as each node builds on its parent's global values.
    root->recalcGlobalsRecursive();

    // The parent turns a quarter clockwise at scale 2: local +x points down the screen.
    EXPECT_NEAR(mid->x_Global, 100, 1e-9);
    // The local offset of 10 grows to 20 at scale 2 and turns to point down, giving y = 50 + 20 =
    // 70 while x stays at 100.
    EXPECT_NEAR(mid->y_Global, 70, 1e-9);
    EXPECT_DOUBLE_EQ(mid->r_Global, pi / 2 + 0.25);
    // Scales and alphas multiply down the chain (2 * 3 = 6, 0.5 * 0.5 = 0.25), while angles add
    // up.
    EXPECT_EQ(mid->scale_Global, 6);
    EXPECT_EQ(mid->alpha_Global, 0.25);
    EXPECT_FALSE(mid->visible_Global);

    // The leaf stands 1 along mid's local x, which is 6 on screen, turned by the sum of both
    // angles and added to mid's global position.
    EXPECT_NEAR(leaf->x_Global, 100 + std::cos(pi / 2 + 0.25) * 6, 1e-9);
    EXPECT_NEAR(leaf->y_Global, 70 + std::sin(pi / 2 + 0.25) * 6, 1e-9);
    EXPECT_EQ(leaf->scale_Global, 6);
    EXPECT_FALSE(leaf->visible_Global) << "an invisible ancestor hides a visible node";
    EXPECT_TRUE(root->visible_Global);
}

// ---- update walk

struct WalkCase {
    const char* what;
    // Runs inside B's update. The spare node is D, which has no parent yet. The lambdas capture
    // nothing, so they convert to this plain function pointer.
    void (*duringB)(Box& root, Leaf& a, Leaf& b, Leaf& spare);
    std::vector<std::string> expected;
};

// Changes made during a walk take effect at once. When B removes A, the list becomes B, C and C
// slides from place 2 to place 1, the place already being handled, so it is missed for this walk.
// When B removes itself, C also slides to place 1 but still gets its turn.
TEST_F(DisplayTreeTest, UpdateWalkFollowsTheLiveList) {
    const WalkCase cases[] = {
        {"B removes itself: C still runs",
         [](Box&, Leaf&, Leaf& b, Leaf&) { b.remove(); },
         {"update:A", "update:B", "destructor:B", "update:C"}},
        {"B removes A: C is passed over this tick",
         [](Box&, Leaf& a, Leaf&, Leaf&) { a.remove(); },
         {"update:A", "update:B", "destructor:A"}},
        {"B appends D: D runs in the same tick",
         [](Box& root, Leaf&, Leaf&, Leaf& d) { root.addChild(&d); },
         {"update:A", "update:B", "update:C", "update:D"}},
    };
    for (const WalkCase& c : cases) {
        Box* root = make<Box>("root");
        Leaf* a = makeIn<Leaf>(root, "A");
        Leaf* b = makeIn<Leaf>(root, "B");
        makeIn<Leaf>(root, "C");
        Leaf* d = make<Leaf>("D");
        // Captures this round's locals by reference, so the walk has to run before the loop body
        // ends.
        b->onUpdate = [&] { c.duringB(*root, *a, *b, *d); };
        events.clear();

        // Walks only what is below root, which is why no case expects "update:root". updateInner
        // is the call that also runs the container's own update.
        root->updateChildsAndGlobalVars();

        EXPECT_EQ(events, c.expected) << c.what;
    }
}

// updateInner logs the container itself in both rounds, but goes on to the children only if the
// container has a parent.
TEST_F(DisplayTreeTest, ContainerWithoutParentRunsOnlyItsOwnUpdate) {
    for (bool hasParent : {false, true}) {
        Box* box = make<Box>("box");
        makeIn<Leaf>(box, "child");
        if (hasParent) make<Box>("holder")->addChild(box);
        events.clear();

        box->updateInner();

        const std::vector<std::string> expected =
            hasParent ? std::vector<std::string>{"update:box", "update:child"} : std::vector<std::string>{"update:box"};
        EXPECT_EQ(events, expected) << "has parent: " << hasParent;
    }
}

// ---- draw walk

TEST_F(DisplayTreeTest, HiddenOrTransparentContainerIsUpdatedButNothingOfItIsDrawn) {
    Box* root = make<Box>("root");
    Box* faded = makeIn<Box>(root, "faded");
    faded->alpha = 0;
    makeIn<Leaf>(faded, "inFaded");
    Box* hidden = makeIn<Box>(root, "hidden");
    hidden->visible = false;
    makeIn<Leaf>(hidden, "inHidden");
    Box* shown = makeIn<Box>(root, "shown");
    shown->alpha = 0.5;
    makeIn<Leaf>(shown, "inShown");

    // Neither alpha 0 nor visible = false stops the update walk: all six nodes below root are
    // updated, and logic in hidden parts keeps running.
    root->updateChildsAndGlobalVars();
    EXPECT_EQ(events, (std::vector<std::string>{"update:faded", "update:inFaded", "update:hidden", "update:inHidden",
                                                "update:shown", "update:inShown"}));

    events.clear();
    // Unlike the update call above, this one includes root itself. A container that is hidden or
    // fully transparent drops out together with its whole subtree, while one at alpha 0.5 is still
    // drawn.
    root->renderInner();
    EXPECT_EQ(events, (std::vector<std::string>{"render:root", "render:shown", "render:inShown"}));
}

// ---- child management

struct Nodes {
    Box* root;
    Box* other;
    Leaf* a;
    Leaf* b;
    Leaf* c;
    Leaf* x;  // stands in other
};

struct PlaceCase {
    const char* what;
    void (*place)(Nodes& n);
    const char* expected;  // names in root's list
};

// The index rules differ when the node already stands in the list. addChildAt(a, 2) on abc
// detaches first, leaving bc, and place 2 is then the end: bca. addChildAfter2(a, b) works out
// place 2 from abc before the detach, so it also gives bca and not bac. addChildAfter uses the
// reference's own place, so c goes to place 0 and gives cab.
TEST_F(DisplayTreeTest, InsertionIndexRules) {
    const PlaceCase cases[] = {
        {"addChildAt past the end appends", [](Nodes& n) { n.root->addChildAt(n.x, 99); }, "abcx"},
        {"addChildAt inside", [](Nodes& n) { n.root->addChildAt(n.x, 1); }, "axbc"},
        {"addChildAt counts after the detach", [](Nodes& n) { n.root->addChildAt(n.a, 2); }, "bca"},
        {"addChild of a member moves it to the end", [](Nodes& n) { n.root->addChild(n.a); }, "bca"},
        {"addChildAfter2 from elsewhere", [](Nodes& n) { n.root->addChildAfter2(n.x, n.b); }, "abxc"},
        {"addChildAfter2 takes the index before the detach", [](Nodes& n) { n.root->addChildAfter2(n.a, n.b); },
         "bca"},
        {"addChildAfter puts it before the reference", [](Nodes& n) { n.root->addChildAfter(n.x, n.b); }, "axbc"},
        {"addChildAfter of a later member", [](Nodes& n) { n.root->addChildAfter(n.c, n.a); }, "cab"},
    };
    for (const PlaceCase& c : cases) {
        // The leaves start as null because makeIn needs both containers to exist first.
        Nodes n{make<Box>("root"), make<Box>("other"), nullptr, nullptr, nullptr, nullptr};
        n.a = makeIn<Leaf>(n.root, "a");
        n.b = makeIn<Leaf>(n.root, "b");
        n.c = makeIn<Leaf>(n.root, "c");
        n.x = makeIn<Leaf>(n.other, "x");

        c.place(n);

        EXPECT_EQ(namesOf(n.root->childrens), c.expected) << c.what;
        for (const MDisplayObject* child : n.root->childrens) EXPECT_EQ(child->parent, n.root) << c.what;
        // A node has one parent at a time, so other must be empty exactly when x has moved to
        // root, and must still hold x in the cases that only reorder root.
        const bool xMoved = n.x->parent == n.root;
        EXPECT_EQ(n.other->childrens.empty(), xMoved) << c.what;
    }
}

// A slot follows three rules: linking fills it by name and type, adding alone does not, and
// detaching clears it only if it points at the node that leaves.
TEST_F(DisplayTreeTest, NamedSlotsHoldOnlyTheirOwnFittingChild) {
    Panel* first = make<Panel>("first");
    Panel* second = make<Panel>("second");
    Leaf* label = makeIn<Leaf>(first, "label");
    ASSERT_EQ(first->label, label);

    second->addChild(label);
    EXPECT_EQ(first->label, nullptr) << "moving a node clears the old container's slot";
    EXPECT_TRUE(first->childrens.empty());
    EXPECT_EQ(second->label, nullptr) << "adding does not link";
    label->linkNameToParent();
    EXPECT_EQ(second->label, label);

    // Another node of the same name leaving does not clear the slot that holds someone else.
    Leaf* namesake = make<Leaf>("label");
    second->addChild(namesake);
    namesake->detachFromParent();
    EXPECT_EQ(second->label, label);
    EXPECT_EQ(namesake->parent, nullptr);

    // A slot takes only nodes its type can hold.
    makeIn<Leaf>(second, "box");
    EXPECT_EQ(second->box, nullptr);
    // The unfitting leaf is still a child of second under the same name, and it does not keep this
    // box from taking the slot.
    Box* box = makeIn<Box>(second, "box");
    EXPECT_EQ(second->box, box);
}

// The search starts at the parent and goes upwards. A Box satisfies a search for
// MDisplayObjectContainer, but the box's own parent is a Panel, so its search for another Box ends
// in null.
TEST_F(DisplayTreeTest, FindParentTakesTheNearestAncestorOfTheClassOrASubclass) {
    Panel* panel = make<Panel>("panel");
    Box* box = makeIn<Box>(panel, "box");
    Leaf* leaf = makeIn<Leaf>(box, "leaf");

    EXPECT_EQ(leaf->findParent<MDisplayObjectContainer>(), box);
    EXPECT_EQ(leaf->findParent<Panel>(), panel);
    EXPECT_EQ(box->findParent<Box>(), nullptr) << "the node itself is not tested";
}

TEST_F(DisplayTreeTest, ChildrenByNameRecursivePrefersShallowHits) {
    Box* root = make<Box>("root");
    Box* inner = makeIn<Box>(root, "inner");
    makeIn<Leaf>(inner, "t");
    Leaf* deepOnly = makeIn<Leaf>(inner, "u");
    // Added after inner on purpose: a plain depth-first search would meet the "t" within inner
    // first. All direct children are compared before the search goes deeper.
    Leaf* shallow = makeIn<Leaf>(root, "t");

    EXPECT_EQ(root->getChildrenByNameRecursive("t"), shallow);
    EXPECT_EQ(root->getChildrenByNameRecursive("u"), deepOnly);
    EXPECT_EQ(root->getChildrenByNameRecursive("none"), nullptr);
}

// Both look ups answer null for a wrong class as well as for a missing name, so callers cannot
// tell the two apart. They differ in reach: child stays at one level, find goes down the tree.
TEST_F(DisplayTreeTest, TypedLookUpsGiveTheNodeOnlyWhereItIsAndOfTheClassAsked) {
    Box* root = make<Box>("root");
    Box* inner = makeIn<Box>(root, "inner");
    Leaf* deep = makeIn<Leaf>(inner, "deep");

    EXPECT_EQ(root->child<Box>("inner"), inner);
    EXPECT_EQ(root->child<Leaf>("inner"), nullptr) << "another class";
    EXPECT_EQ(root->child("deep"), nullptr) << "child looks at direct children only";
    EXPECT_EQ(root->find<Leaf>("deep"), deep);
    EXPECT_EQ(root->find<Box>("deep"), nullptr) << "another class";
    EXPECT_EQ(root->find("none"), nullptr);
}

TEST_F(DisplayTreeTest, FindChildrenListsDirectChildrenLastToFirstThenDepthFirst) {
    Box* root = make<Box>("root");
    makeIn<Leaf>(root, "a");
    Box* b = makeIn<Box>(root, "b");
    makeIn<Leaf>(b, "c");
    makeIn<Leaf>(b, "d");
    makeIn<Leaf>(root, "e");
    Box* f = makeIn<Box>(root, "f");
    makeIn<Leaf>(f, "g");
    makeIn<Box>(root, "h");

    // Root's own leaves come first, from the end: e, a. Then b is opened before f, although h, f,
    // b was the order of the scan, giving d, c and then g. The containers are thus opened in list
    // order while the children within each are listed backwards.
    EXPECT_EQ(namesOf(root->findChildren<Leaf>()), "eadcg");
    EXPECT_EQ(namesOf(root->findChildren(*ClassRegistry::get<MDisplayObjectContainer>())), "hfb");
}

TEST_F(DisplayTreeTest, FindChildrenOverflowsPastOneHundredPendingContainers) {
    // Every box is a direct child of root, so they are all waiting to be opened at the same time.
    // 100 still fit, one more throws.
    for (int boxes : {100, 101}) {
        Box* root = make<Box>("root");
        for (int i = 0; i < boxes; ++i) makeIn<Leaf>(makeIn<Box>(root, "box"), "leaf");

        if (boxes <= 100) {
            EXPECT_EQ(root->findChildren<Leaf>().size(), static_cast<size_t>(boxes));
        } else {
            try {
                root->findChildren<Leaf>();
                ADD_FAILURE() << "no error with " << boxes << " pending containers";
            } catch (const std::runtime_error& e) {
                // The text is compared letter by letter, so its spelling is part of what this test
                // fixes.
                EXPECT_STREQ(e.what(), "owerflow");
            }
        }
    }
}

// The children of ref go to the end of outer's list in their old order, behind z, and are linked
// by name there. Only then empty, ref is disposed of alone: the single destructor entry shows that
// label and q live on.
TEST_F(DisplayTreeTest, ChildsToParentInlinesTheChildrenAndLinksThemThere) {
    Panel* outer = make<Panel>("outer");
    Box* ref = makeIn<Box>(outer, "ref");
    Leaf* label = makeIn<Leaf>(ref, "label");
    makeIn<Leaf>(ref, "q");
    makeIn<Leaf>(outer, "z");

    ref->childsToParent();

    EXPECT_EQ(namesOf(outer->childrens), "zlabelq");
    EXPECT_EQ(outer->label, label);
    EXPECT_EQ(ref->parent, nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"destructor:ref"});
}

TEST_F(DisplayTreeTest, AddChildFromLibPlacesTheNewObjectAtOnce) {
    Box* root = make<Box>("root");
    root->x = 30;
    // The parent's globals have to be current beforehand, as the new child is placed from them
    // within the call: 30 + 0 = 30.
    root->recalcGlobals();

    engine::ObjectTemplate leaf;
    leaf.cls = ClassRegistry::get<Leaf>();
    engine::Lib::setObjectTemplate("leaf", leaf);
    MDisplayObject* added = root->addChildFromLib("leaf");

    EXPECT_EQ(added->parent, root);
    EXPECT_EQ(root->childrens.back(), added);
    EXPECT_EQ(added->x_Global, 30);
}

// ---- screen and local space

struct ScreenCase {
    double x, y;
    bool off;
};

// The stage is 820 by 480 and the margin is |-10| + |5| = 15 on every side. A node exactly on the
// limit, such as x = 835 or x = -15, still counts as on screen; the next double beyond it does
// not.
TEST_F(DisplayTreeTest, OutOfScreenAllowsHalfExtentsBeyondEachEdge) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double m = 15;  // |w| + |h| below
    const ScreenCase cases[] = {
        {820 + m, 240, false}, {std::nextafter(820 + m, inf), 240, true},
        {-m, 240, false},      {std::nextafter(-m, -inf), 240, true},
        {410, 480 + m, false}, {410, std::nextafter(480 + m, inf), true},
        {410, -m, false},      {410, std::nextafter(-m, -inf), true},
    };
    Leaf* n = make<Leaf>();
    for (const ScreenCase& c : cases) {
        n->x_Global = c.x;
        n->y_Global = c.y;
        // A negative extent checks that the size is taken without its sign: a plain sum would give
        // a margin of -5.
        n->w_Global = -10;
        n->h_Global = 5;
        EXPECT_EQ(n->outOfScreen(), c.off) << c.x << ", " << c.y;
    }
    n->x_Global = 5000;
    // Comparisons with NaN are false, so even x = 5000 does not count as outside.
    n->w_Global = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(n->outOfScreen()) << "a node without a picture is never culled";
}

struct LocalCase {
    double angle, scale, distance;
};

// Half of the angle sits on the parent and half on the node, so the conversion must use the summed
// global rotation to pass. The node keeps its own scale, which leaves the parent's as the global
// one.
TEST_F(DisplayTreeTest, GlobalToLocalUndoesTheGlobalRotationAndScale) {
    const LocalCase cases[] = {{0, 1, 10}, {0.7, 2, 30}, {-2.5, 0.5, 4}, {std::numbers::pi, 3, 9}};
    for (const LocalCase& c : cases) {
        Box* parent = make<Box>();
        parent->x = 40;
        parent->y = 60;
        parent->r = c.angle / 2;
        parent->scale = c.scale;
        Leaf* n = makeIn<Leaf>(parent, "n");
        n->x = 5;
        n->r = c.angle / 2;
        parent->recalcGlobalsRecursive();
        // The points below are built from this angle, so the test stops here if the sum is off.
        ASSERT_NEAR(n->r_Global, c.angle, 1e-12);

        Point p;
        n->globalToLocal(n->x_Global, n->y_Global, p);
        EXPECT_NEAR(p.x, 0, 1e-9);
        EXPECT_NEAR(p.y, 0, 1e-9);

        const double d = c.distance;
        // A point d away along the node's own x axis must come back as d / scale on x and 0 on y.
        // With distance 30 and scale 2 that is 15.
        n->globalToLocal(n->x_Global + d * std::cos(c.angle), n->y_Global + d * std::sin(c.angle), p);
        EXPECT_NEAR(p.x, d / c.scale, 1e-9) << "angle " << c.angle << " scale " << c.scale;
        EXPECT_NEAR(p.y, 0, 1e-9);

        const double across = c.angle + std::numbers::pi / 2;
        n->globalToLocal(n->x_Global + d * std::cos(across), n->y_Global + d * std::sin(across), p);
        EXPECT_NEAR(p.x, 0, 1e-9);
        EXPECT_NEAR(p.y, d / c.scale, 1e-9) << "a quarter turn clockwise is local +y";
    }
}

// ---- construction and disposal

TEST_F(DisplayTreeTest, ConstructorsRunParentsFirstWithGlobalsMarkedUnplaced) {
    Box* root = make<Box>("root");
    Box* a = makeIn<Box>(root, "a");
    Leaf* a1 = makeIn<Leaf>(a, "a1");
    Leaf* b = makeIn<Leaf>(root, "b");

    root->constructorInner();

    EXPECT_EQ(events,
              (std::vector<std::string>{"constructor:root", "constructor:a", "constructor:a1", "constructor:b"}));
    // Constructing leaves every node of the tree far left of the stage until its globals are first
    // recalculated, so constructor code cannot rely on global positions.
    for (const MDisplayObject* n : std::vector<MDisplayObject*>{root, a, a1, b}) EXPECT_EQ(n->x_Global, -100000);
}

// The root is named "label" so that it also fills the holder's slot, which removal must clear. The
// order is root, then b as its last child, then a and its child a1.
TEST_F(DisplayTreeTest, DisposalRunsDestructorFirstThenChildrenLastToFirstIntoThePools) {
    Panel* holder = make<Panel>("holder");
    Box* root = makeIn<Box>(holder, "label");
    Box* a = makeIn<Box>(root, "a");
    Leaf* a1 = makeIn<Leaf>(a, "a1");
    Leaf* b = makeIn<Leaf>(root, "b");
    engine::system::ClassInfo* leaves = ClassRegistry::get<Leaf>();
    // Counted beforehand because earlier tests may have left leaves in the pool; only the growth
    // by two, for a1 and b, is meaningful.
    const size_t pooledLeaves = leaves->pooled();

    root->remove();

    EXPECT_EQ(events, (std::vector<std::string>{"destructor:label", "destructor:b", "destructor:a", "destructor:a1"}));
    EXPECT_TRUE(holder->childrens.empty());
    EXPECT_EQ(holder->label, nullptr);
    EXPECT_TRUE(root->childrens.empty());
    // Reading the nodes after removal works because they went back to their pools. Code that keeps
    // such a pointer may later find a different object's data behind it.
    for (const MDisplayObject* n : std::vector<MDisplayObject*>{root, a, a1, b}) EXPECT_EQ(n->parent, nullptr);

    ASSERT_EQ(leaves->pooled(), pooledLeaves + 2);
    MDisplayObject* reused = static_cast<Leaf*>(leaves->create());
    EXPECT_TRUE(reused == a1 || reused == b) << "a disposed node is handed out again";
}

}  // namespace
