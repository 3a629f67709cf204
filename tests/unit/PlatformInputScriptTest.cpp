/*
 * Checks the parser that turns an input script into a list of actions sorted by frame. One test
 * parses a script with all sorts of events and compares the result with a table, field by field.
 * The other feeds it faulty scripts, one at a time, and looks for the expected words in the
 * exception. It also loads paths that are no readable file.
 */
#include "platform/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

using platform::InputEvent;
using platform::InputScript;
using platform::ScriptAction;
using Kind = ScriptAction::Kind;
using Type = InputEvent::Type;

TEST(PlatformInputScriptTest, ParsesEveryEventInFrameOrder) {
    const auto script = InputScript::parse(
        "# a comment line\n"
        "\n"
        "3 up 10 20.5   # trailing comment\n"
        "2 down 1 2\n"
        "2 move 3 4\n"
        "4 touch-begin 7 100 200\n"
        "4 touch-move 7 110 210\n"
        "5 touch-end 7\r\n"
        "5 key 27\n"
        "6 key-down 16777238\n"
        "6\tkey-up\t65\n"
        "7 deactivate\n"
        "7 activate\n"
        "8 resize 820 480\n"
        "9 lose-context\n"
        "10 close\n");
    struct Expected {
        long frame;
        Kind kind;
        Type type;
        double x, y;
        int touchId, key;
    };
    // Sorted by frame, with the order of the text kept inside a frame: the script's first event,
    // for frame 3, lands behind both of frame 2. The release made by `key 27` in frame 5 comes
    // before frame 6's own events because its line stands earlier.
    const Expected expected[] = {
        {2, Kind::Input, Type::PointerDown, 1, 2, 0, 0},
        {2, Kind::Input, Type::PointerMove, 3, 4, 0, 0},
        {3, Kind::Input, Type::PointerUp, 10, 20.5, 0, 0},
        {4, Kind::Input, Type::TouchBegin, 100, 200, 7, 0},
        {4, Kind::Input, Type::TouchMove, 110, 210, 7, 0},
        {5, Kind::Input, Type::TouchEnd, 0, 0, 7, 0},
        {5, Kind::Input, Type::KeyDown, 0, 0, 0, 27},
        {6, Kind::Input, Type::KeyUp, 0, 0, 0, 27},  // the release of `key`, in the next frame
        {6, Kind::Input, Type::KeyDown, 0, 0, 0, 16777238},
        {6, Kind::Input, Type::KeyUp, 0, 0, 0, 65},
        {7, Kind::Deactivate, Type::PointerMove, 0, 0, 0, 0},
        {7, Kind::Activate, Type::PointerMove, 0, 0, 0, 0},
        {8, Kind::Resize, Type::PointerMove, 0, 0, 0, 0},
        {9, Kind::LoseContext, Type::PointerMove, 0, 0, 0, 0},
        {10, Kind::Close, Type::PointerMove, 0, 0, 0, 0},
    };
    const auto& actions = script.actions();
    // Must stop the test on a mismatch, as the loop uses the index of one list in the other.
    ASSERT_EQ(actions.size(), std::size(expected));
    for (size_t i = 0; i < actions.size(); ++i) {
        const ScriptAction& a = actions[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("action " + std::to_string(i));
        EXPECT_EQ(a.frame, e.frame);
        EXPECT_EQ(a.kind, e.kind);
        // For other kinds the remaining columns of the table are fillers and are not compared.
        if (a.kind != Kind::Input) continue;
        EXPECT_EQ(a.input.type, e.type);
        EXPECT_EQ(a.input.x, e.x);
        EXPECT_EQ(a.input.y, e.y);
        EXPECT_EQ(a.input.touchId, e.touchId);
        EXPECT_EQ(a.input.key, e.key);
    }
    // Index 12 is the resize; its size has no column in the table.
    EXPECT_EQ(actions[12].width, 820);
    EXPECT_EQ(actions[12].height, 480);
}

TEST(PlatformInputScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1 down 1 1\n2 jump 3\n", "line 2: unknown event \"jump\""},
        {"0 down 1 1\n", "line 1: bad frame \"0\""},
        {"x down 1 1\n", "line 1: bad frame"},
        {"\n# c\n3\n", "line 3: missing event"},
        {"1 down 1\n", "line 1: \"down\" takes 2 argument(s), got 1"},
        {"1 close now\n", "\"close\" takes 0 argument(s)"},
        {"1 move 1 y\n", "bad coordinate \"y\""},
        {"1 move 1 inf\n", "bad coordinate"},
        {"1 touch-begin 1.5 1 1\n", "bad touch id"},
        {"1 key 99999999999\n", "bad key code"},
        {"1 resize 0 480\n", "bad width"},
        {"1 resize 16384 16384\n", "line 1: bad width"},
        {"1 resize 8192 8192\n", "line 1: at most 8192 pixels on a side and 7680x4320 in all"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::parse(c.text);
            // Reached when nothing was thrown. An exception of another type is not caught and
            // fails the test too.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(InputScript::load("/nonexistent/script.txt"), std::invalid_argument);
    // A folder is not an empty script.
    EXPECT_THROW(InputScript::load(std::filesystem::temp_directory_path().string()), std::invalid_argument);
}
