/*
 * Ties the game's classes to the engine's registry and puts their shared state back to its start.
 * `registerGameClasses` links each C++ type and its base to the text name by which data refers to
 * it, so it has to run before anything looks these classes up, as `GameDataCheck` does with
 * `ClassRegistry::get`. `resetAllState` is independent of the registry: it touches only the static
 * state and `game`, and leaves registrations alone. A new class may need a line in both functions.
 */
#include "gameObjects/GameClasses.h"

#include "Dance.h"
#include "DanceRythm.h"
#include "Star.h"
#include "engine/EngineClasses.h"
#include "engine/system/ClassRegistry.h"
#include "gameObjects/Bag.h"
#include "gameObjects/BagHeawy.h"
#include "gameObjects/BeamPic.h"
#include "gameObjects/BeamTaker.h"
#include "gameObjects/Beamer.h"
#include "gameObjects/Bee.h"
#include "gameObjects/Bubble.h"
#include "gameObjects/Bullet.h"
#include "gameObjects/Candy.h"
#include "gameObjects/Cloud.h"
#include "gameObjects/ComboBar.h"
#include "gameObjects/CrackItem.h"
#include "gameObjects/Dancer.h"
#include "gameObjects/FaderIn.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Generator.h"
#include "gameObjects/GoldCounter.h"
#include "gameObjects/GorillaAttack.h"
#include "gameObjects/GorillaCoin.h"
#include "gameObjects/GrandBurst.h"
#include "gameObjects/Hand.h"
#include "gameObjects/HandAnimator.h"
#include "gameObjects/Inhiriter.h"
#include "gameObjects/ItemShowAnimation.h"
#include "gameObjects/Joint.h"
#include "gameObjects/LevelBar.h"
#include "gameObjects/MusicMeterLamp.h"
#include "gameObjects/OnBeamSpawner.h"
#include "gameObjects/Particle.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PinataBlock.h"
#include "gameObjects/Shooter.h"
#include "gameObjects/ShopCatalogue.h"
#include "gameObjects/ShopItem.h"
#include "gameObjects/ShopShadow.h"
#include "gameObjects/SkillBar.h"
#include "gameObjects/Spawner.h"
#include "gameObjects/Spinner.h"
#include "gameObjects/VipLetter.h"
#include "gameObjects/Vomiter.h"
#include "gameObjects/Weapon.h"
#include "gameObjects/Worm.h"
#include "gameObjects/scenes/GameplayScene.h"
#include "gameObjects/scenes/MainMenu.h"
#include "gameObjects/scenes/Shop.h"
#include "gameObjects/scenes/WinRoom.h"

namespace gameObjects {

// The engine's classes first: game classes derive from them. Within the game, a base before its subclasses.
void registerGameClasses() {
    using engine::MDisplayObject;
    using engine::MDisplayObjectContainer;
    using engine::MMovieClip;
    using engine::MScene;
    using engine::MSprite;
    using engine::MTextField;
    using engine::system::ClassRegistry;
    // The bases named below, such as `MSprite` and `MScene`, come from this call, so it has to
    // stay ahead of every `add`.
    engine::registerEngineClasses();

    // The template arguments are the class and its base, and the text is the name known to the
    // data. Renaming a C++ class therefore leaves the data working as long as the text stays;
    // changing the text breaks data that still uses the old name.
    ClassRegistry::add<scenes::MainMenu, MScene>("gameObjects.scenes.MainMenu");
    ClassRegistry::add<scenes::GameplayScene, MScene>("gameObjects.scenes.GameplayScene");
    ClassRegistry::add<scenes::WinRoom, MScene>("gameObjects.scenes.WinRoom");
    ClassRegistry::add<scenes::Shop, MScene>("gameObjects.scenes.Shop");

    // `Joint` leads its group because `Pinata` and `PinataBlock` name it as their base, and `Worm`
    // in turn names `PinataBlock`. Sorting these lines by name would put `Pinata` after `Joint`
    // but could break other chains, so keep to the order of derivation.
    ClassRegistry::add<Joint, MSprite>("gameObjects.Joint");
    ClassRegistry::add<Pinata, Joint>("gameObjects.Pinata");
    ClassRegistry::add<PinataBlock, Joint>("gameObjects.PinataBlock");
    ClassRegistry::add<Worm, PinataBlock>("gameObjects.Worm");
    ClassRegistry::add<BeamTaker, MSprite>("gameObjects.BeamTaker");
    ClassRegistry::add<CrackItem, MSprite>("gameObjects.CrackItem");
    ClassRegistry::add<Inhiriter, MSprite>("gameObjects.Inhiriter");

    // The same chain rule holds here: `ShopItem` precedes `Hand`, `Weapon` and `Bag`, and `Bag`
    // precedes `BagHeawy`. The recorded bases let a check for `Bag` accept a `BagHeawy` as well.
    ClassRegistry::add<ShopItem, MSprite>("gameObjects.ShopItem");
    ClassRegistry::add<Hand, ShopItem>("gameObjects.Hand");
    ClassRegistry::add<Weapon, ShopItem>("gameObjects.Weapon");
    ClassRegistry::add<Bag, ShopItem>("gameObjects.Bag");
    ClassRegistry::add<BagHeawy, Bag>("gameObjects.BagHeawy");
    ClassRegistry::add<ShopShadow, MSprite>("gameObjects.ShopShadow");
    ClassRegistry::add<ItemShowAnimation, MDisplayObjectContainer>("gameObjects.ItemShowAnimation");
    ClassRegistry::add<SkillBar, MDisplayObjectContainer>("gameObjects.SkillBar");

    ClassRegistry::add<Beamer, MSprite>("gameObjects.Beamer");
    ClassRegistry::add<BeamPic, MMovieClip>("gameObjects.BeamPic");
    ClassRegistry::add<Bullet, MSprite>("gameObjects.Bullet");
    ClassRegistry::add<HandAnimator, MMovieClip>("gameObjects.HandAnimator");

    ClassRegistry::add<Candy, MSprite>("gameObjects.Candy");
    ClassRegistry::add<GoldCounter, MTextField>("gameObjects.GoldCounter");
    ClassRegistry::add<ComboBar, MSprite>("gameObjects.ComboBar");
    ClassRegistry::add<VipLetter, MTextField>("gameObjects.VipLetter");

    ClassRegistry::add<Bee, MSprite>("gameObjects.Bee");
    // `Spawner` comes before `OnBeamSpawner` and `Shooter`, which name it as their base.
    ClassRegistry::add<Spawner, MMovieClip>("gameObjects.Spawner");
    ClassRegistry::add<OnBeamSpawner, Spawner>("gameObjects.OnBeamSpawner");
    ClassRegistry::add<Shooter, Spawner>("gameObjects.Shooter");
    ClassRegistry::add<Generator, MDisplayObject>("gameObjects.Generator");
    ClassRegistry::add<Vomiter, MMovieClip>("gameObjects.Vomiter");
    ClassRegistry::add<Spinner, MSprite>("gameObjects.Spinner");
    ClassRegistry::add<Cloud, MSprite>("gameObjects.Cloud");
    ClassRegistry::add<Particle, MSprite>("gameObjects.Particle");
    // This name has no `gameObjects.` prefix, unlike the others in the list; data has to spell it
    // just so.
    ClassRegistry::add<Star, MSprite>("Star");
    ClassRegistry::add<Bubble, MSprite>("gameObjects.Bubble");
    ClassRegistry::add<FaderIn, MDisplayObject>("gameObjects.FaderIn");
    ClassRegistry::add<LevelBar, MSprite>("gameObjects.LevelBar");

    ClassRegistry::add<Dancer, MSprite>("gameObjects.Dancer");
    ClassRegistry::add<MusicMeterLamp, MSprite>("gameObjects.MusicMeterLamp");

    ClassRegistry::add<GorillaAttack, MDisplayObject>("gameObjects.GorillaAttack");
    ClassRegistry::add<GorillaCoin, MSprite>("gameObjects.GorillaCoin");
    ClassRegistry::add<GrandBurst, MDisplayObject>("gameObjects.GrandBurst");
}

void resetAllState() {
    // Takes the member initialisers of `GameState`: level 1, no gold, `levelInitDue` true and
    // every object pointer null. The pointers are only dropped and nothing is deleted here, which
    // is why the display tree has to be emptied by the caller.
    game = {};
    // Each assignment replaces the whole state value, so a field added to one of these states is
    // reset with no change here. A class that gains its own `classState` needs a new line, or its
    // values would survive into the next game.
    scenes::GameplayScene::classState = {};
    scenes::Shop::classState = {};
    ShopCatalogue::classState = {};
    Dance::classState = {};
    DanceRythm::classState = {};
    Beamer::classState = {};
    BeamTaker::classState = {};
    Candy::classState = {};
    ComboBar::classState = {};
    CrackItem::classState = {};
    Hand::classState = {};
    MusicMeterLamp::classState = {};
    OnBeamSpawner::classState = {};
    Pinata::classState = {};
    SkillBar::classState = {};
    Vomiter::classState = {};
    Weapon::classState = {};
}

}  // namespace gameObjects
