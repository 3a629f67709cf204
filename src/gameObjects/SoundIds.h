#pragma once
// IDs of the sounds and the music the game's code plays by itself, as the sound registry numbers them. Sounds
// that the data names (an item's hit, a spawner's shot) come with their objects instead.

#include <cstdint>

namespace gameObjects::sound {

constexpr int32_t SND_DESTROY = 9;
constexpr int32_t SND_CANDY = 10;
constexpr int32_t MUS_SHOW = 11;
constexpr int32_t SND_SPASM = 12;
constexpr int32_t SND_HIT = 14;
constexpr int32_t SND_CANDY_JUMP = 15;
constexpr int32_t MUS_DANCE = 20;
constexpr int32_t MUS_DANCE_INTRO = 21;
constexpr int32_t MUS_TITLE = 28;
constexpr int32_t MUS_TITLE_INTRO = 29;
constexpr int32_t MUS_MUSBOX = 37;
constexpr int32_t SND_BEE = 45;
constexpr int32_t SND_BEE_ATTACK = 48;
constexpr int32_t SND_COMBO = 67;
constexpr int32_t SND_CHEST_THUMP = 85;
constexpr int32_t SND_COIN_THROW = 86;
constexpr int32_t SND_COIN_HIT = 87;
constexpr int32_t SND_JACKPOT = 88;

}  // namespace gameObjects::sound
