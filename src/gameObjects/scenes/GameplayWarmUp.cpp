// What the levels spawn waits in pools readied when a level starts; later levels find them ready.
#include <algorithm>
#include <string>

#include "Star.h"
#include "engine/Lib.h"
#include "engine/MTextField.h"
#include "engine/system/MLocale.h"
#include "engine/system/Utf16.h"
#include "gameObjects/GrandBurst.h"
#include "gameObjects/SavedGame.h"
#include "gameObjects/scenes/GameplayScene.h"

namespace gameObjects::scenes {

namespace {

// Candies in flight at once: the last piñata's grand burst (150) beside its own burst (the root of its health,
// about 60) and the candies of the hits around them, with room to spare (a level-12 run needed over 300). Candy
// entries differ only in their fields, so one readies the class's pool.
constexpr int CANDIES = 400;
// Hit effects and stars of a quick run of swipes, and the grand burst's star splashes; a trail piece lives 13
// ticks, one per stroke step.
constexpr int EFFECTS = 24;
constexpr int TRAIL_PIECES = 40;
constexpr int GRAND_SPLASHES = 5;
constexpr int STARS = 48 + GRAND_SPLASHES * Star::BURST;
constexpr int FLY_TEXTS = 24;
constexpr int STUMPS = 8;
// What a level throws and shoots at once: the gorilla's coins, bullets and rockets in flight.
constexpr int THROWN = 8;
// The layers that hold them keep room for all, with the pieces of a burst piñata beside the next one.
constexpr size_t HAND_LAYER_ROOM = CANDIES + 4 * EFFECTS + TRAIL_PIECES + STARS + FLY_TEXTS;
constexpr size_t PINATA_LAYER_ROOM = 160;

}  // namespace

using engine::Lib;

void GameplayScene::warmPools() {
    Lib::warm("candy_1", CANDIES);
    for (const std::string& beam : Lib::getObjectsList("beam_")) Lib::warm(beam, EFFECTS);
    Lib::warm("swipeTrail", TRAIL_PIECES);
    Lib::warm("star", STARS);
    Lib::warm("flyText", FLY_TEXTS);
    Lib::warm("vipText", 2);
    Lib::warm("sliced_piece", STUMPS);
    Lib::warm("confetti", GrandBurst::CONFETTI);
    for (const char* thrown : {"gorilla_coin", "bullet", "rocket_1", "rocket_2", "rocket_3"}) Lib::warm(thrown, THROWN);
    Lib::warm("shadow", 2);
    Lib::warm("ropeUp", 2);
    Lib::warm("ropeDown", 2);
    Lib::warm("bagFullPic", 1);
    Lib::warm("spasmPic", 1);
    Lib::warm("poisonPic", 1);
    for (const std::string& stump : Lib::getObjectsList("stumpCandy")) Lib::warm(stump, 1);

    // One tree of every piñata, and a letter for every character of the longest name.
    size_t longestName = 0;
    for (int32_t level = 1; Lib::hasObject(SavedGame::levelName(level)); ++level) {
        const std::string name = SavedGame::levelName(level);
        Lib::warm(name, 1);
        longestName = std::max(longestName, engine::system::Utf16::toUtf16(engine::system::MLocale::g(name)).size());
    }
    Lib::warm("vipLetter", static_cast<int>(longestName));
    // The scene itself holds the letters and the grand burst's stars and confetti.
    childrens.reserve(childrens.size() + longestName + GRAND_SPLASHES * Star::BURST + GrandBurst::CONFETTI);
    engine::MTextField::keepFreeBuffers(FLY_TEXTS + longestName);

    if (handLayer) handLayer->childrens.reserve(HAND_LAYER_ROOM);
    if (pinataLayer) pinataLayer->childrens.reserve(PINATA_LAYER_ROOM);
    if (backLayer) backLayer->childrens.reserve(PINATA_LAYER_ROOM);
}

}  // namespace gameObjects::scenes
