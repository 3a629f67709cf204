// The game's named sound IDs against the sound registry it ships with: a renumbered or removed sound in the
// data shows here instead of as a wrong sound in play.

#include <gtest/gtest.h>

#include "engine/reest/Reests.h"
#include "gameObjects/SoundIds.h"
#include "platform/EmbeddedData.h"

namespace {

using namespace gameObjects::sound;

TEST(SoundIdsTest, EveryNamedIdIsTheRegistrysSoundOfThatName) {
    engine::reest::Reest& sounds = engine::reest::Reests::sreest;
    sounds.fromXML(platform::embeddedDataFile("sounds.xml"));
    const struct {
        int32_t id;
        const char* name;
    } cases[] = {{SND_DESTROY, "Snd_destroy"},
                 {SND_CANDY, "Snd_candy"},
                 {MUS_SHOW, "Mus_show"},
                 {SND_SPASM, "Snd_spasm"},
                 {SND_HIT, "Snd_hit"},
                 {SND_CANDY_JUMP, "Snd_cndJump"},
                 {MUS_DANCE, "Mus_dance3"},
                 {MUS_DANCE_INTRO, "Mus_dance3_i"},
                 {MUS_TITLE, "Mus_title"},
                 {MUS_TITLE_INTRO, "Mus_title_i"},
                 {MUS_MUSBOX, "Mus_musbox"},
                 {SND_BEE, "Snd_bee"},
                 {SND_BEE_ATTACK, "Snd_beeAttack"},
                 {SND_COMBO, "Snd_combo"},
                 {SND_CHEST_THUMP, "Snd_chestThump"},
                 {SND_COIN_THROW, "Snd_coinThrow"},
                 {SND_COIN_HIT, "Snd_coinHit"},
                 {SND_JACKPOT, "Snd_jackpot"}};
    for (const auto& c : cases) {
        const engine::reest::GreestRecord* record = sounds.getItemByID(c.id);
        ASSERT_NE(record, nullptr) << c.name << " has no record " << c.id;
        EXPECT_EQ(record->className, c.name) << "ID " << c.id;
    }
}

}  // namespace
