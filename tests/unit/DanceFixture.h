/*
 * Extends the gameplay fixture's library with dance content and puts an engine on a fake host, so
 * that a test decides both what time it is and where the music stands. SetUp() rebuilds the
 * library from the joined XML and then initialises the sounds. A test plays music first, then
 * calls musicAt() to place it and runs an update, because the position is stored under the channel
 * of the music now playing. beatMs() turns a beat into such a position: beat 2 lies at 200 + 2 *
 * 468.75 = 1137.5 ms.
 */
#pragma once
// The tiny game of GameplayFixture with a host whose clock and sound the test drives: a pinata whose two
// legs share a name, a bee, a crumb to spawn, and a menu scene with a dancer and two music lamps.

#include <gtest/gtest.h>

#include <string>

#include "FakeHost.h"
#include "GameplayFixture.h"
#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/MStage.h"
#include "engine/reest/Reests.h"
#include "engine/sound/Music.h"
#include "engine/sound/Sounder.h"
#include "gameObjects/SoundIds.h"
#include "platform/EmbeddedData.h"

namespace testing_support {

// Class IDs beyond GameplayFixture's: 8 movie clip, 103 main menu, 124 dancer, 132 music lamp, 140 bee.
inline const char* const kDanceObjects = R"(
  <node ueuaaie="pinata_legs" classID="107" name="pinata_legs" y="150" scale="1" alpha="1" visible="true" HP="100">
    <node classID="108" name="body" scale="1" alpha="1" visible="true" rLimit_up="0.5" rLimit_down="0.5" danceMPow="1" danceRPow="1">
      <node classID="109" scale="2" alpha="1" visible="true"/>
      <node classID="108" name="leg" x="-40" y="60" scale="1" alpha="1" visible="true" rLimit_up="0.5" rLimit_down="0.5" danceMPow="1" danceRPow="1"/>
      <node classID="108" name="leg" x="40" y="60" scale="1" alpha="1" visible="true" rLimit_up="0.5" rLimit_down="0.5" danceMPow="1" danceRPow="1"/>
      <node classID="108" name="tail" x="-90" y="0" scale="1" alpha="1" visible="true" rLimit_up="0.5" rLimit_down="0.5" noDance="true" danceMPow="1" danceRPow="1"/>
    </node>
  </node>
  <node ueuaaie="bee" classID="140" name="bee" scale="1" alpha="1" visible="true">
    <node classID="2" name="leftView" scale="1" alpha="1" visible="true"/>
    <node classID="2" name="rightView" scale="1" alpha="1" visible="true"/>
  </node>
  <node ueuaaie="crumb" classID="2" name="crumb" scale="1" alpha="1" visible="true"/>
  <node ueuaaie="vipText" classID="15" name="vipText" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24"/>
</objects>)";

// A fragment without an opening tag: SetUp() puts it in place of the closing tag of kGameScenes,
// so it has to bring its own. The tests rely on the figure's hideX, hideY and hideDelay, and on
// both lamps having the same onPeak call.
inline const char* const kDanceScenes = R"(
  <node ueuaaie="mainMenu" classID="103" name="mainMenu" scale="1" alpha="1" visible="true">
    <node classID="3" name="dancer0" x="100" y="400" scale="1" alpha="1" visible="true">
      <node classID="124" name="figure" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"
            xPow="12" yPow="10" rPow="0.2" sPow="0.1" hideX="-200" hideY="30" hideDelay="10"/>
    </node>
    <node classID="132" name="lamp1" scale="1" alpha="1" visible="true" pow="1" onPeak="gameObjects.scenes.GameplayScene&#30;splash"/>
    <node classID="132" name="lamp2" scale="1" alpha="1" visible="true" pow="1" onPeak="gameObjects.scenes.GameplayScene&#30;splash"/>
  </node>
</scenes>)";

class DanceFixture : public GameplayFixture {
protected:
    static constexpr int DANCE_INTRO = gameObjects::sound::MUS_DANCE_INTRO, DANCE = gameObjects::sound::MUS_DANCE,
                         TITLE_INTRO = gameObjects::sound::MUS_TITLE_INTRO, TITLE = gameObjects::sound::MUS_TITLE;

    // Has to be declared before the engine, which is constructed with it; members are constructed
    // in the order of their declaration. The audio reference below points into the host as well.
    FakeHost host;
    engine::MEngine engine{host};
    FakeAudio& audio = host.audioDevice;

    void SetUp() override {
        GameplayFixture::SetUp();
        // The base fixture has already run its own set-up, so the library is emptied before the
        // extended content is loaded.
        engine::Lib::clear();
        std::string scenes = kGameScenes;
        // Cuts from the last closing tag to the end and appends the fragment. If the tag were
        // missing, rfind() would give npos and replace() would throw, so a changed base text fails
        // loudly.
        scenes.replace(scenes.rfind("</scenes>"), std::string::npos, kDanceScenes);
        std::string objects = kGameObjects;
        objects.replace(objects.rfind("</objects>"), std::string::npos, kDanceObjects);
        engine::Lib::fromXML(scenes, objects);
        // Set before the sounds are initialised below. A test that plays another sound by name may
        // have to add it here.
        audio.available = {"Mus_dance3_i", "Mus_dance3", "Mus_title_i", "Mus_title", "Mus_shop",
                           "Snd_bee",      "Snd_beeAttack", "Snd_spasm"};
        engine::reest::Reests::sreest.fromXML(platform::embeddedDataFile("sounds.xml"));
        engine::reest::Reests::sreest.initClassesData();
        engine::sound::Sounder::initAllSounds();
    }

    // Performs the steps of showing a scene by hand, with the global positions recalculated after
    // each of the two show calls. The dance starts during these steps, so tests that want a
    // resting menu stop it afterwards.
    engine::MScene* showMenu() {
        engine::MScene* scene = engine::Lib::loadScene("mainMenu");
        engine::MStage::currentScene = scene;
        scene->onShowRecursive();
        scene->recalcGlobalsRecursive();
        scene->onShow();
        scene->recalcGlobalsRecursive();
        return scene;
    }

    // Gives 0 when no music is current, so musicAt() without music moves the clock but places
    // nothing that plays.
    platform::SoundChannel musicChannel() const {
        const auto* rec = engine::sound::Music::current();
        return rec ? rec->channel : 0;
    }
    // The playing music reports this position; the wall clock moves on by one tick.
    void musicAt(double ms) {
        audio.positions[musicChannel()] = ms;
        host.now += 1000.0 / 60;
    }
    // The position at which the dance's beat b falls.
    static double beatMs(double b) { return 200 + b * 468.75; }
};

}  // namespace testing_support
