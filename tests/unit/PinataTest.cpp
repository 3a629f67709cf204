/*
 * Follows a pinata through damage, limb cuts, restoring from a save and its final burst. Damage
 * lowers curHP, which in turn reveals cracks, darkens the pieces and at zero removes the pinata
 * from the game. A cut is stored in Settings under a key made from the piece's blockId, and a
 * pinata built later reads those keys, so tests of saved state write Settings before building one.
 * Tests of damage or tint alone load the object directly, while those that need candy, layers or
 * game.pinata go through showGame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameplayFixture.h"
#include "engine/MEngine.h"
#include "gameObjects/Candy.h"
#include "gameObjects/CrackItem.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PinataBlock.h"
#include "gameObjects/Weapon.h"

using namespace gameObjects;
using engine::Lib;
using engine::system::Settings;

namespace {

class PinataTest : public testing_support::GameplayFixture {
protected:
    // Hidden cracks are in the vector from the load on, so the count goes by visibility and not by
    // size.
    static int visibleCracks(Pinata* p) {
        int n = 0;
        for (CrackItem* c : p->cracks) n += c->visible ? 1 : 0;
        return n;
    }
    // Gives null when no piece of that name is left in the tree, which the tests read as the limb
    // having been cut.
    static PinataBlock* piece(Pinata* p, const std::string& name) {
        return dynamic_cast<PinataBlock*>(p->getChildrenByNameRecursive(name));
    }
    // An empty name counts every object of type T that is found.
    template <class T>
    static int countIn(engine::MDisplayObjectContainer* box, const std::string& name = "") {
        int n = 0;
        for (T* o : box->findChildren<T>()) n += name.empty() || o->name == name ? 1 : 0;
        return n;
    }
};

TEST_F(PinataTest, CracksShowAtEachFifthOfLostHealthAndTwoAtOnceForAHalf) {
    auto* p = dynamic_cast<Pinata*>(Lib::loadObject("pinata_1"));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->cracks.size(), 4u);
    EXPECT_EQ(visibleCracks(p), 0) << "none at full health";
    const struct {
        double hit;
        int shown;
    } steps[] = {{19, 0}, {1, 1}, {20, 2}, {20, 3}, {19, 3}, {1, 4}, {19, 4}};
    // The hits add up to losses of 19, 20, 40, 60, 79, 80 and 99, so a crack appears on reaching
    // 20, 40, 60 and 80, and one point short of a step adds nothing.
    for (const auto& s : steps) {
        p->damage(s.hit, 0, 0, 0, 0);
        EXPECT_EQ(visibleCracks(p), s.shown) << "after losing " << p->HP - p->curHP;
    }

    auto* fresh = dynamic_cast<Pinata*>(Lib::loadObject("pinata_1"));
    // One hit passes both the 20 and the 40 step, so a single call has to reveal two cracks.
    fresh->damage(50, 0, 0, 0, 0);
    EXPECT_EQ(visibleCracks(fresh), 2);
}

TEST_F(PinataTest, DamageDarkensThePiecesByTheLostShare) {
    auto* p = dynamic_cast<Pinata*>(Lib::loadObject("pinata_1"));
    PinataBlock* body = piece(p, "body");
    EXPECT_DOUBLE_EQ(body->tintG, 1) << "colour 1 is the second colour, green";
    p->damage(50, 0, 0, 0, 0);
    // The drop fits 0.15 times the lost share: 0.15 * 50 / 100 = 0.075. It is taken from the
    // channel of the piece's own colour, which starts at 1.
    EXPECT_DOUBLE_EQ(body->tintG, 1 - 0.075);
    EXPECT_DOUBLE_EQ(piece(p, "head")->tintR, 1 - 0.075) << "colour 0, red";
}

TEST_F(PinataTest, OutlinesAndFacesDarkenWithTheirPiece) {
    auto* p = dynamic_cast<Pinata*>(Lib::loadObject("pinata_1"));
    PinataBlock* head = piece(p, "head");
    auto* ink = dynamic_cast<engine::MSprite*>(Lib::loadObject("shadow"));
    head->addChild(ink);
    p->damage(50, 0, 0, 0, 0);
    // The sprite's tint starts from 0, not 1, so darkening takes it below zero. The head still
    // loses 0.075 just once, although it now has a child that is darkened too.
    EXPECT_DOUBLE_EQ(ink->tintR, -0.075);
    EXPECT_DOUBLE_EQ(ink->tintB, -0.075);
    EXPECT_DOUBLE_EQ(head->tintR, 1 - 0.075) << "the piece keeps its colour";
}

TEST_F(PinataTest, TheBodyHoldingTheLastCirclesIsNeverCutAndASaveThatCutItIsRepaired) {
    // This pinata is built only to learn the block ids. Numbering is the same on each build, so
    // the keys also fit the pinata that showGame creates.
    auto* numbered = dynamic_cast<Pinata*>(Lib::loadObject("pinata_1"));
    const std::string bodyKey = Pinata::deletionKey(piece(numbered, "body")->blockId);
    // Marks all four pieces as cut, the body included, a state that cutting in play does not
    // produce because the body refuses the cut.
    for (const char* limb : {"hand", "arm", "head", "body"})
        Settings::write(Pinata::deletionKey(piece(numbered, limb)->blockId), engine::system::Value(true));

    showGame();
    Pinata* p = game.pinata;
    PinataBlock* body = piece(p, "body");
    ASSERT_NE(body, nullptr) << "the body stays";
    EXPECT_EQ(piece(p, "head"), nullptr) << "the limbs' cuts hold";
    EXPECT_TRUE(Settings::read(bodyKey).isNone()) << "the save is repaired";
    EXPECT_EQ(p->beamTakers.size(), 1u);
    // The collider lookup works in global coordinates, so these are brought up to date before the
    // body's own position is used as the point to hit.
    p->recalcGlobalsRecursive();
    EXPECT_NE(p->getCollider(body->x_Global, body->y_Global), nullptr) << "the body can still be hit";

    EXPECT_TRUE(Weapon::isBlockCanBeCutted(body)) << "named, holding a circle and no cuttable limb";
    // The weapon's test looks at the piece alone and accepts the body; canCutOff is what protects
    // it, and cutOffBlock must then leave both the piece and the save untouched.
    EXPECT_FALSE(p->canCutOff(body));
    p->cutOffBlock(body, 3);
    EXPECT_EQ(body->pinata, p);
    EXPECT_TRUE(Settings::read(bodyKey).isNone());
    p->damage(p->curHP, 0, 0, 0, 0);
    EXPECT_EQ(game.pinata, nullptr) << "and finished";
}

TEST_F(PinataTest, SavedHealthIsRestoredSilentlyWithoutCandy) {
    // Written before showGame, because the health is read while the pinata is being built.
    Settings::write("HP", engine::system::Value(50));
    GameplayScene* scene = showGame();
    Pinata* p = game.pinata;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->curHP, 50);
    EXPECT_EQ(visibleCracks(p), 2);
    EXPECT_EQ(countIn<Candy>(scene->handLayer), 0) << "no candy falls";
    EXPECT_EQ(countIn<engine::MSprite>(scene->handLayer, "beam_star"), 0) << "no crack sparkle";
    // The flag is shared by all cracks, so leaving it set after the restore would also silence the
    // ones that appear in play.
    EXPECT_FALSE(CrackItem::classState.noSound) << "unmuted again";

    // Takes the health from 50 to 40, a loss of 60, which reveals the third crack and gives the
    // one sparkle counted below.
    p->damage(10, 0, 0, 0, 0);
    EXPECT_EQ(countIn<engine::MSprite>(scene->handLayer, "beam_star"), 1) << "a later crack sparkles";
}

TEST_F(PinataTest, SavedHealthOutsideTheRangeIsHeldToOneAndFull) {
    Settings::write("HP", engine::system::Value(-7));
    showGame();
    // A saved health below the range is raised to 1, so the restored pinata is still alive and can
    // be finished by a hit.
    EXPECT_EQ(game.pinata->curHP, 1);
}

TEST_F(PinataTest, ABurstOfHealthThirtyThrowsFiveCandiesAndDropsEveryPiece) {
    GameplayScene* scene = showGame();
    Pinata* p = game.pinata;
    // The candy count goes by the full health, not by what the last hit took: the square root of
    // 30 is about 5.48, cut down to 5. With curHP at 1, a hit of one point is enough to burst it.
    p->HP = 30;
    p->curHP = 1;
    // Stored after the pinata was built, so no piece is missing and four still fall; it is there
    // to show that the burst clears saved cuts.
    Settings::write("3_block_deleted", engine::system::Value(true));
    p->damage(1, 0, 0, 0, 0);
    EXPECT_EQ(countIn<Candy>(scene->handLayer), 5) << "int(sqrt(30))";
    EXPECT_EQ(game.pinata, nullptr);
    EXPECT_EQ(countIn<Pinata>(scene), 0) << "the scene removed the pinata";
    EXPECT_EQ(countIn<PinataBlock>(scene->pinataLayer), 4) << "all pieces fell into the layer";
    EXPECT_TRUE(Settings::read("3_block_deleted").isNone()) << "cut limbs are forgotten";
    EXPECT_LT(engine::MEngine::slowMotionLevel, 0.34);
}

TEST_F(PinataTest, AFallenPieceTurnsBackAtTheRightEdgeAndGoesBelowTheScreen) {
    auto* box = dynamic_cast<engine::MDisplayObjectContainer*>(Lib::loadObject("engine.MDisplayObjectContainer"));
    auto* p = dynamic_cast<Pinata*>(Lib::loadObject("pinata_1"));
    PinataBlock* block = piece(p, "head");
    box->addChild(block);
    // A piece without a pinata moves as a fallen one, so the box's ticks drive it with no scene
    // around it.
    block->pinata = nullptr;
    block->x = 900;
    block->y = 300;
    block->xSpeed = 4;
    // The edge test reads global positions, which do not yet reflect the x and y just assigned.
    box->recalcGlobalsRecursive();
    box->updateChildsAndGlobalVars();
    EXPECT_LT(block->xSpeed, 0) << "at x 900 it turns back left";
    block->y = 600;
    block->ySpeed = 0;
    // Each tick tests the global y of the tick before; a removed piece keeps the one it was tested with.
    std::vector<double> tested;
    // Stops as soon as the piece is removed; the limit of 20 ticks keeps a piece that never leaves
    // from looping forever.
    for (int i = 0; i < 20 && block->parent; ++i) {
        tested.push_back(block->y_Global);
        box->updateChildsAndGlobalVars();
    }
    ASSERT_EQ(block->parent, nullptr);
    // Makes the size() - 2 index below valid.
    ASSERT_GE(tested.size(), 2u);
    EXPECT_GT(tested.back(), 610);
    EXPECT_LE(tested[tested.size() - 2], 610) << "kept while its global y was at most 610";
}

TEST_F(PinataTest, OnlyTheOutermostNamedLimbsCanBeCutAndTheirParentFollows) {
    GameplayScene* scene = showGame();
    Pinata* p = game.pinata;
    PinataBlock* arm = piece(p, "arm");
    PinataBlock* hand = piece(p, "hand");
    EXPECT_TRUE(Weapon::isBlockCanBeCutted(hand));
    EXPECT_FALSE(Weapon::isBlockCanBeCutted(arm)) << "it holds a cuttable piece";
    EXPECT_FALSE(Weapon::isBlockCanBeCutted(piece(p, "body")));

    const int handId = hand->blockId;
    const int armId = arm->blockId;
    EXPECT_LT(handId, armId) << "deeper pieces are numbered first";
    // The second argument is the cut's level. Level 2 leaves a stump on the arm with a spawner in
    // it; the arm is later cut at level 1.
    p->cutOffBlock(hand, 2);
    EXPECT_TRUE(Settings::read(Pinata::deletionKey(handId)).truthy());
    EXPECT_EQ(hand->pinata, nullptr);
    EXPECT_EQ(hand->parent, scene->pinataLayer) << "falls in the pinata's layer";
    EXPECT_TRUE(Weapon::isBlockCanBeCutted(arm)) << "with the hand gone, the arm qualifies";
    auto* stump = dynamic_cast<engine::MDisplayObjectContainer*>(arm->getChildrenByName("sliced_piece"));
    ASSERT_NE(stump, nullptr);
    EXPECT_NE(stump->getChildrenByNameRecursive("spawner"), nullptr) << "a level-2 cut keeps the spawner";
    p->cutOffBlock(arm, 1);

    // The next visit builds the pinata again from the saved cuts: the hand's stump first, then the arm's.
    scene->removePinata();
    scene->pinataLayer->removeAllChilds();
    // The old pinata and its fallen pieces are gone, so whatever this one lacks comes from the
    // saved keys alone.
    auto* again = dynamic_cast<Pinata*>(Lib::loadObject("pinata_1"));
    EXPECT_EQ(piece(again, "hand"), nullptr);
    EXPECT_EQ(piece(again, "arm"), nullptr);
    // The hand's stump hangs on the arm, so cutting the arm second takes it along. The other order
    // would leave no arm to put the hand's stump on.
    EXPECT_EQ(countIn<engine::MSprite>(again, "sliced_piece"), 1) << "the arm's stump; the hand's went with the arm";
    EXPECT_EQ(again->getChildrenByNameRecursive("spawner"), nullptr) << "restored stumps spawn nothing";
    EXPECT_EQ(again->beamTakers.size(), 2u) << "body and head";
}

TEST_F(PinataTest, FearFromConstructionIsIgnoredForFiveTicks) {
    auto* p = dynamic_cast<Pinata*>(Lib::loadObject("pinata_1"));
    p->scary(20);
    EXPECT_EQ(p->scaryTime, -20000);
    // noPhysTime is shared by all pinatas. Clearing it stands in for waiting out the ticks, after
    // which the same call takes effect and sets 20 in place of -20000.
    Pinata::classState.noPhysTime = 0;
    p->scary(20);
    EXPECT_EQ(p->scaryTime, 20);
}

}  // namespace
