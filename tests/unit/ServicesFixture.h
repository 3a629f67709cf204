#pragma once
// The game's own data on a hand-driven host: settings on disk, texts, sounds, both libraries and a current
// scene, as the achievements, records and services meet them in a run.

#include <gtest/gtest.h>

#include <string>

#include "FakeHost.h"
#include "TempFolder.h"
#include "TestData.h"
#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/reest/Reests.h"
#include "engine/sound/Sounder.h"
#include "engine/system/MLocale.h"
#include "engine/system/Settings.h"
#include "platform/EmbeddedData.h"
#include "platform/JsonFileStorage.h"

namespace testing_support {

class ServicesFixture : public ::testing::Test {
protected:
    TempFolder folder{"pp-services"};
    platform::JsonFileStorage storage{folder.path().string(), [](const std::string&) {}};
    FakeHost host;
    engine::MEngine engine{host};

    void SetUp() override {
        host.audioDevice.available = {"Snd_achive", "Snd_click"};
        loadClassTables();
        engine::system::Settings::init("tk-1", storage);
        engine::system::MLocale::init(host, platform::embeddedDataFile("texts.txt"));
        engine::reest::Reests::sreest.fromXML(platform::embeddedDataFile("sounds.xml"));
        engine::reest::Reests::sreest.initClassesData();
        engine::sound::Sounder::initAllSounds();
        engine::MStage::init(host);
        engine::Lib::clear();
        engine::Lib::fromXML(platform::embeddedDataFile("scenes.xml"), platform::embeddedDataFile("objects.xml"));
        engine::MStage::currentScene = engine::Lib::loadScene("");
    }

    // Ticks of the stage: the current scene, then the fader of a scene change.
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            engine::MStage::updateGlobal();
            engine::sound::Sounder::onFrame();
        }
    }
    // Shows the scene through the fader and runs the ticks until the switch is over.
    static void showScene(const std::string& name) {
        engine::MStage::showItSceneNow(name);
        for (int i = 0; i < 40 && engine::MStage::currentFader; ++i) ticks(1);
    }
    int soundsPlayed(const std::string& name) const {
        int n = 0;
        for (const auto& play : host.audioDevice.plays) n += play.name == name;
        return n;
    }
    engine::system::Value permanent(const std::string& key) const {
        return engine::system::Settings::readPermanent(key);
    }
};

}  // namespace testing_support
