// The cutting rule over pieces that stand inside plain containers and unnamed pieces, as data builds them.

#include <gtest/gtest.h>

#include <string>

#include "GameplayFixture.h"
#include "gameObjects/BeamTaker.h"
#include "gameObjects/PinataBlock.h"
#include "gameObjects/Weapon.h"

using namespace gameObjects;
using engine::Lib;
using engine::MDisplayObjectContainer;

namespace {

class WeaponSearchTest : public testing_support::GameplayFixture {
protected:
    // A piece under parent (none for a root); an empty name makes an unnamed piece.
    static PinataBlock* piece(MDisplayObjectContainer* parent, const std::string& name, bool circle) {
        auto* b = dynamic_cast<PinataBlock*>(Lib::loadObject("gameObjects.PinataBlock"));
        b->name = name;
        if (circle) b->addChild(Lib::loadObject("gameObjects.BeamTaker"));
        if (parent) parent->addChild(b);
        return b;
    }
    static MDisplayObjectContainer* box(MDisplayObjectContainer* parent) {
        auto* c = dynamic_cast<MDisplayObjectContainer*>(Lib::loadObject("engine.MDisplayObjectContainer"));
        parent->addChild(c);
        return c;
    }
};

TEST_F(WeaponSearchTest, OnlyTheOutermostNamedLimbsWithCirclesQualifyThroughAnyNesting) {
    // body > box > arm > box > hand, each named with a circle.
    PinataBlock* body = piece(nullptr, "body", true);
    PinataBlock* arm = piece(box(body), "arm", true);
    PinataBlock* hand = piece(box(arm), "hand", true);
    // tail (no circle of its own) > tip; neck > unnamed piece with a circle.
    PinataBlock* tail = piece(nullptr, "tail", false);
    PinataBlock* tip = piece(tail, "tip", true);
    PinataBlock* neck = piece(nullptr, "neck", true);
    piece(neck, "", true);
    // head > unnamed piece > named ear with a circle.
    PinataBlock* head = piece(nullptr, "head", true);
    PinataBlock* ear = piece(piece(head, "", false), "ear", true);

    const struct {
        PinataBlock* block;
        bool cuttable;
        const char* why;
    } cases[] = {
        {hand, true, "the outermost limb"},
        {arm, false, "a cuttable hand stands inside a box under it"},
        {body, false, "a cuttable piece two boxes down"},
        {tip, true, "the tail's tip"},
        {tail, false, "its circle is the tip's, which can go first"},
        {neck, true, "an unnamed piece can never be cut, so it holds nothing back"},
        {ear, true, "under an unnamed piece"},
        {head, false, "the ear, under an unnamed piece, goes first"},
        {nullptr, false, "no piece"},
    };
    for (const auto& k : cases) EXPECT_EQ(Weapon::isBlockCanBeCutted(k.block), k.cuttable) << k.why;
}

}  // namespace
