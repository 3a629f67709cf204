/*
 * Checks how command line words become an Options value, and which words are refused. The tests go
 * through a helper that builds argc and argv as main would get them. They cover a line with nearly
 * all the options, the defaults, the messages for bad values, the largest values still allowed and
 * the usage text.
 */
#include "platform/Options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

using platform::Options;

namespace {

// The pointers are taken after the last word is in: growing the vector later could move the
// strings and leave argv dangling. The first word stands for the program name. No null pointer
// closes argv, so the parser has to go by the count.
Options parse(std::initializer_list<const char*> args) {
    std::vector<std::string> words = {"pinata-pummel"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return platform::parseOptions(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(PlatformOptionsTest, ReadsEveryOption) {
    // Mixes the two ways to give a value, "--name value" and "--name=value". The seed is 2^64 - 1,
    // the largest that fits in 64 bits unsigned.
    Options o = parse({"--headless",
                       "--debug",
                       "--seed",
                       "18446744073709551615",
                       "--ticks",
                       "120",
                       "--frame-ms",
                       "33.5",
                       "--size",
                       "820x480",
                       "--input",
                       "in.txt",
                       "--screenshot",
                       "5:a.png",
                       "--screenshot=60:b.PNG",
                       "--dump-state",
                       "state.json",
                       "--save-dir",
                       "saves",
                       "--data-dir=data",
                       "--fullscreen",
                       "--stretch",
                       "--version",
                       "--help"});
    EXPECT_TRUE(o.headless);
    // --headless does not switch the GPU off; the implication goes the other way, as the next test
    // shows.
    EXPECT_FALSE(o.noGpu);
    EXPECT_TRUE(o.debug);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.ticks, 120);
    EXPECT_EQ(o.frameMs, 33.5);
    EXPECT_EQ(o.width, 820);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.inputScript, "in.txt");
    // A repeated --screenshot adds to the list in the order given. The .png ending is accepted in
    // capitals too.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 5);
    EXPECT_EQ(o.screenshots[0].path, "a.png");
    EXPECT_EQ(o.screenshots[1].frame, 60);
    EXPECT_EQ(o.screenshots[1].path, "b.PNG");
    EXPECT_EQ(o.dumpState, "state.json");
    EXPECT_EQ(o.saveDir, "saves");
    EXPECT_EQ(o.dataDir, "data");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.stretch);
    // --version and --help just set flags; parsing goes on and returns normally.
    EXPECT_TRUE(o.showVersion);
    EXPECT_TRUE(o.showHelp);
}

TEST(PlatformOptionsTest, DefaultsAndNoGpuImpliesHeadless) {
    Options defaults = parse({});
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.width, 1230);
    EXPECT_EQ(defaults.height, 720);
    EXPECT_FALSE(defaults.stretch);
    EXPECT_EQ(defaults.frameMs, 1000.0 / 60.0);
    EXPECT_TRUE(defaults.screenshots.empty());

    Options noGpu = parse({"--no-gpu"});
    EXPECT_TRUE(noGpu.noGpu);
    EXPECT_TRUE(noGpu.headless);
}

TEST(PlatformOptionsTest, RejectsBadValuesWithAMessageNamingTheOption) {
    struct Case {
        std::initializer_list<const char*> args;
        const char* message;
    };
    // A seed of -1 must be refused, not wrapped round to a huge number. 8192x4096 keeps to the
    // side limit but has 33554432 pixels, more than the 33177600 of 7680x4320. The nan case
    // matters because comparisons with nan are false, so a plain test for "too small" would let it
    // through.
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"stray"}, "unexpected argument: stray"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "99999999999999999999"}, "out of range"},
        {{"--ticks", "12x"}, "--ticks"},
        {{"--frame-ms", "0"}, "--frame-ms"},
        {{"--frame-ms", "nan"}, "--frame-ms"},
        {{"--frame-ms", "1e308"}, "at most 10000"},
        {{"--frame-ms", "10000.001"}, "at most 10000"},
        {{"--size", "1280"}, "WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "at least 1"},
        {{"--size", "1280x99999999999"}, "out of range"},
        {{"--size", "16384x16384"}, "at most 8192 pixels on a side"},
        {{"--size", "8193x100"}, "at most 8192 pixels on a side"},
        {{"--size", "8192x4096"}, "7680x4320 in all"},
        {{"--screenshot", "shot.png"}, "FRAME:FILE.png"},
        {{"--screenshot", "0:shot.png"}, "from 1"},
        {{"--screenshot", "3:shot.jpg"}, ".png"},
        {{"--input="}, "non-empty"},
        {{"--debug=yes"}, "--debug takes no value"},
    };
    for (const Case& c : cases) {
        try {
            parse(c.args);
            ADD_FAILURE() << "accepted " << *c.args.begin();
        } catch (const std::invalid_argument& e) {
            // Looks for a part of the message, so the wording around it may change freely.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(PlatformOptionsTest, LimitsAcceptTheirEdges) {
    // Both values sit exactly on their limits, which are inclusive; 10000.001 ms is refused above.
    Options o = parse({"--frame-ms", "10000", "--size", "7680x4320"});
    EXPECT_EQ(o.frameMs, 10000);
    EXPECT_EQ(o.width, 7680);
    EXPECT_EQ(o.height, 4320);
    // The longest side allowed, with few pixels in all.
    EXPECT_EQ(parse({"--size", "8192x1"}).width, 8192);
}

TEST(PlatformOptionsTest, UsageListsEveryOption) {
    const std::string usage = platform::usageText();
    // This list is kept by hand: a new option has to be added here to be checked.
    for (const char* option :
         {"--headless", "--no-gpu", "--debug", "--seed", "--ticks", "--frame-ms", "--size", "--input", "--screenshot",
          "--dump-state", "--save-dir", "--data-dir", "--fullscreen", "--stretch", "--version", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}
