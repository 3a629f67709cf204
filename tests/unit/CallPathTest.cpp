/*
 * Runs engine::system::call and getObjectByName over tables of paths built with joinPath. A path
 * starts at "this", here the root node, or at a class name, then goes through member names and
 * $child names. The fixture wires root, child and a scene with its container, and PathNode records
 * which function ran and with what argument. The cases share those nodes, so the call table resets
 * them before each row and compares results, counts and debug lines afterwards.
 */
#include "engine/system/CallPath.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/ClassRegistry.h"

using engine::MDisplayObjectContainer;
using engine::MScene;
using engine::MStage;
using engine::system::BoundFunction;
using engine::system::ClassBuilder;
using engine::system::ClassRegistry;
using engine::system::joinPath;
using engine::system::Reflected;
using engine::system::Value;

namespace {

class PathNode : public MDisplayObjectContainer {
public:
    int32_t bumps = 0;
    // Differs from the empty string on purpose: a path ending at take passes "", and the marker
    // shows that take has not run at all.
    std::string lastArg = "(none)";

    void bump() { ++bumps; }
    std::string take(const std::string& arg) {
        lastArg = arg;
        return "took " + arg;
    }
    void fail() { throw std::runtime_error("boom"); }

    // Names listed here can be reached by path. name and parent are not listed, yet the cases
    // reach them through the base class given at registration.
    static void describe(ClassBuilder<PathNode>& b) {
        b.field("bumps", &PathNode::bumps)
            .method("bump", &PathNode::bump)
            .method("take", &PathNode::take)
            .method("fail", &PathNode::fail);
    }
};

class TestEngine : public engine::MEngine {
public:
    using MEngine::MEngine;
};

// root(PathNode) > child(PathNode); the stage's current scene > container(PathNode).
class CallPathTest : public ::testing::Test {
protected:
    // Must stay above engine: members are constructed in declaration order, and engine is built
    // from host.
    testing_support::FakeHost host;
    TestEngine engine{host};
    PathNode root;
    PathNode child;
    MScene scene;
    PathNode container;

    void SetUp() override {
        host.debug = true;
        ClassRegistry::add<PathNode, MDisplayObjectContainer>("test.PathNode");
        root.name = "root";
        child.name = "child";
        root.addChild(&child);
        container.name = "container";
        scene.addChild(&container);
        // This static points at a fixture member, so TearDown has to clear it before the scene is
        // destroyed, or it would dangle into the next test.
        MStage::currentScene = &scene;
    }
    void TearDown() override { MStage::currentScene = nullptr; }

    // The tables expect absolute counts for one call, so without this reset bumps and debug lines
    // would add up from case to case.
    void resetCounts() {
        for (PathNode* n : {&root, &child, &container}) {
            n->bumps = 0;
            n->lastArg = "(none)";
        }
        host.debugLines.clear();
    }
};

}  // namespace

// The first function met ends the walk, and the segment after it becomes its argument:
// this/take/shop/dropped returns "took shop" and ignores the rest. A $name without a match stops
// silently, while a plain name that the class lacks is reported as an error.
TEST_F(CallPathTest, CallInvokesTheFirstFunctionMetAndContainsEveryFailure) {
    struct Case {
        std::string path;
        Value result;
        std::vector<int32_t> bumps;  // root, child, container
        std::string rootArg;
        std::vector<std::string> output;
    };
    const Case cases[] = {
        {joinPath({"this", "bump"}), Value(), {1, 0, 0}, "(none)", {}},
        {joinPath({"this", "$child", "bump"}), Value(), {0, 1, 0}, "(none)", {}},
        {joinPath({"engine.MStage", "currentScene", "$container", "bump"}), Value(), {0, 0, 1}, "(none)", {}},
        {joinPath({"this", "take", "shop", "dropped"}), Value("took shop"), {0, 0, 0}, "shop", {}},
        {joinPath({"this", "take"}), Value("took "), {0, 0, 0}, "", {}},
        // Nothing on the way: the walk stops without a word.
        {joinPath({"this", "parent", "bump"}), Value(), {0, 0, 0}, "(none)", {}},
        {joinPath({"this", "$nobody", "bump"}), Value(), {0, 0, 0}, "(none)", {}},
        {joinPath({"this", "bumps", "bump"}), Value(), {0, 0, 0}, "(none)", {}},
        {joinPath({"this"}), Value(), {0, 0, 0}, "(none)", {}},
        {joinPath({"no.Such", "bump"}), Value(), {0, 0, 0}, "(none)", {}},
        {"", Value(), {0, 0, 0}, "(none)", {}},
        // Errors go to the debug output with the path.
        {joinPath({"this", "nosuch"}), Value(), {0, 0, 0}, "(none)",
         {"Call error: this/nosuch: test.PathNode has no member nosuch"}},
        {joinPath({"this", "name", "$x", "bump"}), Value(), {0, 0, 0}, "(none)",
         {"Call error: this/name/$x/bump: $x asked of something that is not a container"}},
        {joinPath({"this", "$child", "fail"}), Value(), {0, 0, 0}, "(none)", {"Call error: this/$child/fail: boom"}},
        {joinPath({"engine.MStage", "nosuch"}), Value(), {0, 0, 0}, "(none)",
         {"Call error: engine.MStage/nosuch: engine.MStage has no static member nosuch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        resetCounts();
        // bump returns nothing, so its cases expect an empty Value. The exception thrown by fail
        // has to stay inside call and come back as an empty Value plus a debug line.
        EXPECT_EQ(engine::system::call(c.path, &root), c.result);
        EXPECT_EQ((std::vector<int32_t>{root.bumps, child.bumps, container.bumps}), c.bumps);
        EXPECT_EQ(root.lastArg, c.rootArg);
        EXPECT_EQ(host.debugLines, c.output);
    }
}

TEST_F(CallPathTest, GetObjectByNameGivesTheFunctionUninvokedOrTheValueReached) {
    // The expected result for this/take/x is root paired with its registered method; the trailing
    // x plays no part in the comparison.
    const BoundFunction take{&root, ClassRegistry::get<PathNode>()->method("take")};
    struct Case {
        std::string path;
        Value expected;
    };
    const Case cases[] = {
        {joinPath({"this"}), Value(static_cast<Reflected*>(&root))},
        {joinPath({"this", "$child"}), Value(static_cast<Reflected*>(&child))},
        {joinPath({"engine.MStage", "currentScene"}), Value(static_cast<Reflected*>(&scene))},
        {joinPath({"this", "$child", "bumps"}), Value(int32_t{0})},
        {joinPath({"this", "take", "x"}), Value(take)},
        {joinPath({"this", "$nobody", "bump"}), Value()},
        {joinPath({"this", "nosuch"}), Value()},
        {joinPath({"no.Such"}), Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(engine::system::getObjectByName(c.path, &root), c.expected);
    }
    // take was reached by one of the paths, so an unchanged lastArg proves that the lookup did not
    // run it. The missing member also leaves no debug line here, unlike in call.
    EXPECT_EQ(root.lastArg, "(none)");
    EXPECT_TRUE(host.debugLines.empty());

    // A function found by path can be kept and invoked later: the lookup leaves bumps at 0, and
    // two invokes raise it to 2.
    const Value bump = engine::system::getObjectByName(
        joinPath({"engine.MStage", "currentScene", "$container", "bump"}), &root);
    ASSERT_NE(bump.toFunction(), nullptr);
    EXPECT_EQ(container.bumps, 0);
    bump.toFunction()->invoke(nullptr);
    bump.toFunction()->invoke(nullptr);
    EXPECT_EQ(container.bumps, 2);
}
