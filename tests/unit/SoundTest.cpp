/*
 * Runs effects, music and volume settings against a fake audio device that records each start and
 * the channels still live. Time passes only when a test calls frames(), which feeds
 * Sounder::onFrame and so moves the fades and the gap between effects; audio.end() plays the part
 * of a sound reaching its end. Music records, volumes, the current scene and the modal dialog are
 * static, so SetUp initialises the sounds anew and tests clear the pointers they set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeHost.h"
#include "TempFolder.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/reest/Reests.h"
#include "engine/sound/Music.h"
#include "engine/sound/SoundVols.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Settings.h"
#include "platform/EmbeddedData.h"
#include "platform/JsonFileStorage.h"

using namespace engine;
using engine::sound::Music;
using engine::sound::Sounder;
using engine::sound::SoundVols;
using testing_support::FakeAudio;
using testing_support::FakeHost;

namespace {

// These ids must agree with the ones sounds.xml yields, since SetUp fills the registry from that
// file.
constexpr int COINS = 5, SHOW = 11, SHOP = 16, TITLE = 28, TITLE_INTRO = 29, THE_END = 47;

class SoundTest : public ::testing::Test {
protected:
    // Members are built in the order written here: the storage needs the folder's path, and the
    // engine and the audio reference need the host.
    testing_support::TempFolder folder{"sound-test"};
    platform::JsonFileStorage storage{folder.path().string(), [](const std::string&) {}};
    FakeHost host;
    MEngine engine{host};
    FakeAudio& audio = host.audioDevice;

    void SetUp() override {
        // The only sounds the fake device has. Mus_theend is left out on purpose, which makes
        // THE_END a registered id with nothing to play.
        audio.available = {"Snd_coins", "Mus_show", "Mus_shop", "Mus_title", "Mus_title_i"};
        system::Settings::init("sound-test", storage);
        reest::Reests::sreest.fromXML(platform::embeddedDataFile("sounds.xml"));
        reest::Reests::sreest.initClassesData();
        Sounder::initAllSounds();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) Sounder::onFrame();
    }
    // Frames until the current music's fade is over.
    void settle() { frames(40); }
    platform::SoundChannel musicChannel() const { return Music::current() ? Music::current()->channel : 0; }
    // Throws when the music has no live channel, so call it only while music is playing.
    double musicVolume() const { return audio.live.at(musicChannel()); }
};

TEST_F(SoundTest, AnEffectStartsAtMostEverySecondFrameAndCutsItsPreviousStart) {
    struct Case {
        int gap;
        size_t plays;
    };
    for (Case c : {Case{1, 1}, Case{2, 2}}) {
        audio.plays.clear();
        // Lets enough frames pass after the previous case that its last start cannot suppress this
        // one.
        frames(5);
        Sounder::snd(COINS);
        // One frame later the second call is dropped; two frames later it plays and ends the first
        // one's channel.
        frames(c.gap);
        Sounder::snd(COINS);
        ASSERT_EQ(audio.plays.size(), c.plays) << "gap " << c.gap;
        EXPECT_EQ(audio.plays[0].name, "Snd_coins");
        EXPECT_EQ(audio.plays[0].startMs, 0);
        if (c.plays == 2) {
            EXPECT_FALSE(audio.isLive(audio.plays[0].channel)) << "the second start cuts the first";
            EXPECT_TRUE(audio.isLive(audio.plays[1].channel));
        }
    }
}

TEST_F(SoundTest, EffectsNeedAVolumeAboveAHundredthTheSwitchAndAnIdInRange) {
    struct Case {
        double fxVol;
        bool fxON;
        int id;
        double vol;
        double expected;  // < 0: nothing plays
    };
    // In turn: volume too low, effects switched off, id 0, id past the table, a playable case with
    // 0.5 * 0.5 = 0.25, and a valid id whose sound the device lacks.
    const Case cases[] = {
        {0.005, true, COINS, 1, -1}, {0.5, false, COINS, 1, -1}, {1, true, 0, 1, -1},
        {1, true, 100, 1, -1},       {0.5, true, COINS, 0.5, 0.25}, {1, true, THE_END, 1, -1},
    };
    for (const Case& c : cases) {
        audio.plays.clear();
        // Clears the minimum gap, so that a case stays silent only for the reason it tests.
        frames(2);
        SoundVols::fxVol = c.fxVol;
        SoundVols::fxON = c.fxON;
        Sounder::snd(c.id, c.vol);
        if (c.expected < 0) {
            EXPECT_TRUE(audio.plays.empty()) << "fxVol " << c.fxVol << " id " << c.id;
        } else {
            ASSERT_EQ(audio.plays.size(), 1u);
            EXPECT_DOUBLE_EQ(audio.plays[0].volume, c.expected);
        }
    }
}

TEST_F(SoundTest, StopEndsTheLastStartOfAnEffect) {
    Sounder::snd(COINS);
    ASSERT_EQ(audio.plays.size(), 1u);
    frames(2);
    Sounder::stop(COINS);
    EXPECT_FALSE(audio.isLive(audio.plays[0].channel));
}

TEST_F(SoundTest, FadeStepsFallOnTwoOfEveryFiveFrames) {
    Music::playMusic(0, SHOP);
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.lastPlay().name, "Mus_shop");
    EXPECT_EQ(audio.lastPlay().loop, "Mus_shop");
    EXPECT_DOUBLE_EQ(audio.lastPlay().volume, 0.01) << "loop-only music fades in";

    std::vector<int> stepFrames;
    std::vector<double> volumes;
    double last = musicVolume();
    for (int frame = 1; frame <= 30; ++frame) {
        frames(1);
        // Looks at the volume after each single frame and notes only the changes, which gives both
        // the rhythm and the size of the steps.
        if (musicVolume() != last) {
            stepFrames.push_back(frame);
            volumes.push_back(musicVolume());
            last = musicVolume();
        }
    }
    // The steps fall on the third and fifth frame of each group of five. From 0.01, nine steps of
    // 0.1 reach 0.91 and the tenth stops at 1 instead of 1.01. The fade is thus over after 25
    // frames, well within the 40 of settle().
    EXPECT_EQ(stepFrames, (std::vector<int>{3, 5, 8, 10, 13, 15, 18, 20, 23, 25}));
    ASSERT_EQ(volumes.size(), 10u);
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(volumes[i], 0.11 + 0.1 * i, 1e-9);
    EXPECT_DOUBLE_EQ(volumes[9], 1.0);
}

TEST_F(SoundTest, IntroPlaysOnceThenTheLoopRepeatsWithoutEnd) {
    Music::playMusic(TITLE_INTRO, TITLE);
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.lastPlay().name, "Mus_title_i");
    EXPECT_DOUBLE_EQ(audio.lastPlay().volume, 1) << "music with an intro starts at its target";
    EXPECT_EQ(audio.lastPlay().loop, "Mus_title") << "the channel goes on into the loop by itself";
    EXPECT_EQ(Music::getCurMusickId(), TITLE_INTRO);
    const platform::SoundChannel channel = musicChannel();
    // The first round ends the intro, the later ones a pass of the loop. All must look alike from
    // outside: same channel, no new start, and a position back at 0 from the 300 set just before.
    for (int round = 1; round <= 3; ++round) {
        audio.positions[channel] = 300;
        audio.end(channel);
        EXPECT_EQ(audio.plays.size(), 1u) << "nothing starts again";
        EXPECT_EQ(musicChannel(), channel);
        EXPECT_TRUE(audio.isLive(channel));
        EXPECT_TRUE(Music::current()->playing);
        EXPECT_TRUE(Music::current()->positionInLoop);
        EXPECT_EQ(Music::current()->position, 0);
        EXPECT_EQ(Music::currentPos(), 0) << "the loop starts over";
        EXPECT_EQ(Music::getCurMusickId(), TITLE);
    }
}

TEST_F(SoundTest, MusicWithoutLoopPlaysOnceAndStaysSilent) {
    Music::playMusic(SHOW, 0);
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.lastPlay().name, "Mus_show");
    audio.end(musicChannel());
    settle();
    // Each of these calls can start music that is waiting, as other tests show, but a piece that
    // has ended must stay ended.
    Music::deactivate();
    Music::activate();
    Music::volSettingsChanged();
    settle();
    EXPECT_EQ(audio.plays.size(), 1u) << "no replay after the end, reactivation or a volume change";
    EXPECT_TRUE(audio.live.empty());

    // Without a loop the record remembers that the piece is over; resetting its position makes it
    // playable again.
    Music::resetPosition(SHOW, 0);
    Music::playMusic(SHOW, 0);
    EXPECT_EQ(audio.plays.size(), 2u) << "a reset position plays it again";
}

TEST_F(SoundTest, AVeryLowMusicVolumeReleasesTheChannelAndAHigherOneResumesIt) {
    Music::playMusic(0, SHOP);
    settle();
    const platform::SoundChannel channel = musicChannel();
    audio.positions[channel] = 1234;
    // The fade goes down to a volume too low to hear, where the channel is given up and its
    // position, 1234, is kept in the record.
    SoundVols::setMusicVol(0.02);
    settle();
    EXPECT_FALSE(audio.isLive(channel));
    EXPECT_FALSE(Music::current()->playing);

    SoundVols::setMusicVol(1);
    // The new start comes from the volume change itself, before any frame has passed; only the
    // fade back to 1 needs the frames after it.
    ASSERT_EQ(audio.plays.size(), 2u);
    EXPECT_EQ(audio.lastPlay().startMs, 1234) << "resumes where it stopped";
    settle();
    EXPECT_DOUBLE_EQ(musicVolume(), 1);
}

TEST_F(SoundTest, AModalDialogDucksTheMusicToAThird) {
    Music::playMusic(TITLE_INTRO, TITLE);
    settle();
    MDisplayObjectContainer dialog;
    MStage::modalDialog = &dialog;
    // Setting the dialog pointer alone does not reach the music. This call makes it work out its
    // target again, 0.33 of the full volume, and the fade follows over the next frames.
    Music::volSettingsChanged();
    settle();
    EXPECT_DOUBLE_EQ(musicVolume(), 0.33);
    // The dialog is a local object and the pointer is static, so it must be cleared before the
    // test returns.
    MStage::modalDialog = nullptr;
    Music::volSettingsChanged();
    settle();
    EXPECT_DOUBLE_EQ(musicVolume(), 1);
}

TEST_F(SoundTest, SwitchingMusicFadesTheOldOutAndReturningResumesIt) {
    Music::playMusic(TITLE_INTRO, TITLE);
    const platform::SoundChannel title = musicChannel();
    audio.end(title);  // into the loop
    const platform::SoundChannel loop = musicChannel();
    audio.positions[loop] = 777;

    // Each pair of intro and loop has a record of its own, so the title music keeps its place
    // while the shop music takes over.
    Music::playMusic(0, SHOP);
    settle();
    EXPECT_FALSE(audio.isLive(loop)) << "the old music faded out and was released";
    EXPECT_EQ(Music::getCurMusickId(), SHOP);

    Music::playMusic(TITLE_INTRO, TITLE);
    // The title was already in its loop when it was left, so it comes back there at 777 and the
    // intro is not heard again.
    EXPECT_EQ(audio.lastPlay().name, "Mus_title");
    EXPECT_EQ(audio.lastPlay().loop, "Mus_title");
    EXPECT_EQ(audio.lastPlay().startMs, 777);
    settle();
    // Start 0 was the title's intro, 1 the shop music and 2 the title's loop.
    EXPECT_FALSE(audio.isLive(audio.plays[1].channel)) << "the shop music faded out in turn";
}

TEST_F(SoundTest, AnIntroThatEndsWhileFadingOutStopsThereAndResumesAtTheLoop) {
    Music::playMusic(TITLE_INTRO, TITLE);
    const platform::SoundChannel intro = musicChannel();
    Music::playMusic(0, SHOP);
    // The intro ends while its music is already fading out. The record moves on to the loop but
    // starts nothing, so a later return begins with the loop at 0.
    audio.end(intro);
    EXPECT_FALSE(audio.isLive(intro)) << "the fading music does not go on into its loop";
    // Looked up by its pair of ids, because current() is the shop music by now.
    EXPECT_FALSE(Music::record(TITLE_INTRO, TITLE)->playing);

    Music::playMusic(TITLE_INTRO, TITLE);
    EXPECT_EQ(audio.lastPlay().name, "Mus_title");
    EXPECT_EQ(audio.lastPlay().startMs, 0);
    EXPECT_EQ(Music::getCurMusickId(), TITLE);
}

TEST_F(SoundTest, DeactivationPausesTheMusicWhereItIs) {
    Music::playMusic(0, SHOP);
    settle();
    const platform::SoundChannel channel = musicChannel();
    audio.positions[channel] = 500;
    EXPECT_DOUBLE_EQ(Music::currentPos(), 500);
    EXPECT_DOUBLE_EQ(Music::getWaveLevel(), 2 * audio.peak);
    Music::deactivate();
    // Pausing gives up the channel and keeps the position, so activation is a new start at 500.
    // Unlike a first start of loop-only music, which begins at 0.01, it has its full volume at
    // once.
    EXPECT_FALSE(audio.isLive(channel));
    EXPECT_EQ(Music::getWaveLevel(), 0);
    Music::activate();
    EXPECT_EQ(audio.lastPlay().startMs, 500);
    EXPECT_DOUBLE_EQ(audio.lastPlay().volume, 1) << "at its target at once";
}

TEST_F(SoundTest, MissingSoundsAndRefusedChannelsLeaveTheMusicSilent) {
    Music::playMusic(0, THE_END);
    settle();
    EXPECT_TRUE(audio.plays.empty());

    audio.refuseChannels = true;
    // The device refuses the channel, but the shop music still becomes the current one, so a later
    // play step can start it without another playMusic.
    Music::playMusic(0, SHOP);
    EXPECT_TRUE(audio.plays.empty());
    audio.refuseChannels = false;
    Music::volSettingsChanged();
    EXPECT_EQ(audio.plays.size(), 1u) << "the next play step tries again";
}

TEST_F(SoundTest, SwitchedOffMusicPlaysNothingAndSwitchingOnStartsTheScenesMusic) {
    SoundVols::enableMusic(false);
    Music::playMusic(0, SHOP);
    EXPECT_TRUE(audio.plays.empty());
    // While music is off, playMusic does not even make the piece current, so getCurMusickId falls
    // back on the scene's loop.
    EXPECT_EQ(Music::current(), nullptr);

    MScene scene;
    scene.music_intro = TITLE_INTRO;
    scene.music_loop = TITLE;
    MStage::currentScene = &scene;
    EXPECT_EQ(Music::getCurMusickId(), TITLE) << "without music the scene's loop";
    // With no current music to resume, switching on takes the intro and loop from the current
    // scene.
    SoundVols::enableMusic(true);
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.lastPlay().name, "Mus_title_i");
    // The scene is local to this test, so the static pointer must not outlive it.
    MStage::currentScene = nullptr;
}

TEST_F(SoundTest, VolumesAreWrittenOnlyWhenChangedAndSurviveAWipeUntilRestart) {
    using system::Settings;
    using system::Value;
    SoundVols::setFXVol(0.5);
    EXPECT_DOUBLE_EQ(Settings::read("FXVOL").toNumber(), 0.5);
    EXPECT_TRUE(Settings::read("MUSENABLED").toBool()) << "the first save writes all four";

    Settings::clearAll();  // a new game wipes the store
    // The value is compared with the one in use and not with the store, so the wiped FXVOL stays
    // missing.
    SoundVols::setFXVol(0.5);
    EXPECT_TRUE(Settings::read("FXVOL").isNone()) << "an unchanged value is not written again";
    EXPECT_DOUBLE_EQ(SoundVols::fxVol, 0.5) << "the value in use stays";
    SoundVols::setMusicVol(0.25);
    EXPECT_DOUBLE_EQ(Settings::read("MUSVOL").toNumber(), 0.25);

    SoundVols::loadSettings();  // the next start
    // FXVOL was wiped and never written again, so loading falls back to 1. MUSVOL was changed
    // after the wipe and survives.
    EXPECT_DOUBLE_EQ(SoundVols::fxVol, 1);
    EXPECT_DOUBLE_EQ(SoundVols::musVol, 0.25);
    EXPECT_TRUE(SoundVols::fxON);
    EXPECT_TRUE(SoundVols::musON);
}

TEST_F(SoundTest, ASecondInitForgetsTheMusicRecords) {
    Music::playMusic(0, SHOP);
    const platform::SoundChannel channel = musicChannel();
    // Initialising again also stops the music that is playing: its channel is released, and no
    // record remains from which it could resume.
    Sounder::initAllSounds();
    EXPECT_FALSE(audio.isLive(channel));
    EXPECT_EQ(Music::current(), nullptr);
    EXPECT_EQ(Music::record(0, SHOP), nullptr);
}

}  // namespace
