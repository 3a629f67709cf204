// The binder converts a call path's text argument to the bound function's parameter type, one way for all.

#include "engine/system/ClassBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/system/ClassRegistry.h"
#include "engine/system/Value.h"

using engine::system::ClassBuilder;
using engine::system::ClassRegistry;
using engine::system::Value;

namespace {

// Holds what the bound functions last received. The start values are ones that no case expects, so
// a call that never arrives shows up as a mismatch.
struct Received {
    double number = -1;
    int32_t integer = -1;
    std::string text = "(unset)";
    bool rawHadNone = false;
    std::optional<int32_t> optional = -1;
};
Received received;

// Offers one function for each kind of parameter the binder handles. The static ones have no
// object to write to, so they leave their argument in the shared record.
class Binder : public engine::system::Reflected {
public:
    double scale = 0;
    void setScale(double s) { scale = s; }

    static void takeNumber(double v) { received.number = v; }
    static void takeText(const std::string& v) { received.text = v; }
    static void describe(ClassBuilder<Binder>& b) {
        b.method("setScale", &Binder::setScale)
            .staticMethod("number", takeNumber)
            .staticMethod("int", [](int32_t v) { received.integer = v; })
            .staticMethod("text", takeText)
            .staticMethod("raw", [](const std::string* v) { received.rawHadNone = v == nullptr; })
            .staticMethod("optional", [](std::optional<int32_t> v) { received.optional = v; })
            .staticMethod("twice", [](int32_t v) { return 2 * v; });
    }
};

// Passes a null text for no argument, which differs from a pointer to an empty text. The instance
// is null because static functions need none.
Value callStatic(const char* name, const std::optional<std::string>& arg) {
    const engine::system::ClassInfo* cls = ClassRegistry::get<Binder>();
    return cls->staticMethod(name)->invoke(nullptr, arg ? &*arg : nullptr);
}

TEST(ClassBuilderTest, ArgumentsConvertThroughValueForNumbersIntsAndTexts) {
    // Registers the class before callStatic() looks it up. Each test does so itself and can
    // therefore run alone.
    ClassRegistry::add<Binder>("test.Binder");
    struct Case {
        std::optional<std::string> arg;
        double number;  // NaN: not a number
        int32_t integer;
    };
    // Trailing letters spoil the whole number: "12abc" is NaN as a double and 0 as an integer.
    // Spaces around it do no harm, fractions are cut toward zero, and an empty text counts as 0
    // just like no argument.
    const Case cases[] = {
        {"1e3", 1000, 1000}, {"12abc", NAN, 0}, {" 7 ", 7, 7}, {"-2.9", -2.9, -2}, {"", 0, 0}, {std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string label = c.arg ? "\"" + *c.arg + "\"" : "no argument";
        received = {};
        callStatic("number", c.arg);
        callStatic("int", c.arg);
        callStatic("text", c.arg);
        // NaN is not equal to itself, so it needs a check of its own.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(received.number)) << label;
        else
            EXPECT_DOUBLE_EQ(received.number, c.number) << label;
        EXPECT_EQ(received.integer, c.integer) << label;
        EXPECT_EQ(received.text, c.arg.value_or("")) << label;
    }
}

TEST(ClassBuilderTest, MembersConvertAlikeAndRawTextAndResultsPassThrough) {
    ClassRegistry::add<Binder>("test.Binder");
    Binder b;
    const std::string arg = "2.5e1";
    // A member function needs the object it is called on, and the text "2.5e1" reaches it as 25.
    ClassRegistry::get<Binder>()->method("setScale")->invoke(&b, &arg);
    EXPECT_DOUBLE_EQ(b.scale, 25);

    callStatic("raw", std::nullopt);
    EXPECT_TRUE(received.rawHadNone) << "a raw parameter tells no argument from an empty one";
    callStatic("raw", "");
    EXPECT_FALSE(received.rawHadNone);
    callStatic("optional", std::nullopt);
    EXPECT_EQ(received.optional, std::nullopt) << "an optional parameter tells no argument from an empty one";
    callStatic("optional", "");
    EXPECT_EQ(received.optional, 0);
    callStatic("optional", "9.7");
    EXPECT_EQ(received.optional, 9);
    // The int result comes back wrapped in a Value.
    EXPECT_EQ(callStatic("twice", "21"), Value(42));
}

}  // namespace
