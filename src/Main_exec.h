#pragma once
// The game's entry object.

#include "engine/MEngine.h"

class Main_exec : public engine::MEngine {
public:
    static constexpr const char* GAME_ID = "tk-1";
    static constexpr unsigned BACKGROUND = 2902087;  // red 0x2C, green 0x48, blue 0x47

    explicit Main_exec(platform::Host& host);

    void init() override;
    void onTerminate() override;

protected:
    void onEntryStart() override;
};
