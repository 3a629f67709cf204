/*
 * Checks the Base64 encoder and decoder as text and as raw bytes: known pairs in both directions,
 * round trips over all byte values, and malformed input, which the decoder accepts without an
 * error.
 */
#include "engine/system/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using engine::system::Base64;

TEST(Base64Test, EncodesAndDecodesRfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"ñ", "w7E="},
        {"😀", "8J+YgA=="},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(Base64::encode(text), encoded);
        EXPECT_EQ(Base64::decode(encoded), text);
    }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
    // The 24 bits split into 62, 62, 63, 63, so both symbols beyond letters and digits appear.
    EXPECT_EQ(Base64::encodeBytes({0xFB, 0xEF, 0xFF}), "++//");
    EXPECT_EQ(Base64::encodeBytes({}), "");

    std::vector<uint8_t> all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<uint8_t>(b));
    }
    // The three sizes leave 2, 0 and 1 bytes in the last group, covering each kind of padding;
    // they encode to 340, 340 and 344 characters.
    for (size_t size : {size_t{254}, size_t{255}, size_t{256}}) {
        const std::vector<uint8_t> bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(size));
        const std::string encoded = Base64::encodeBytes(bytes);
        EXPECT_EQ(encoded.size(), (size + 2) / 3 * 4);
        EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(Base64::decodeBytes(encoded), bytes);
    }
}

TEST(Base64Test, DecodesOddInputLeniently) {
    // Groups of four characters are decoded on their own, and leftover bits that fill no byte are
    // dropped. The last case passes its length explicitly to keep the zero character: three
    // characters read as "A" give 18 zero bits, thus two bytes.
    const std::pair<std::string, std::vector<uint8_t>> cases[] = {
        {"Zm8", {'f', 'o'}},                  // unpadded last group
        {"Zg", {'f'}},
        {"Z", {}},                            // one character holds no whole byte
        {"Zm9vY", {'f', 'o', 'o'}},
        {"Zm=v", {'f'}},                      // the group ends at its first "="
        {"=Zm9", {}},
        {"Z===", {}},
        {"Zg==Zm8=", {'f', 'f', 'o'}},        // padding mid-text ends only its group
        {"*m9v", {0x02, 'o', 'o'}},           // outside the alphabet reads as "A"
        {"Am9v", {0x02, 'o', 'o'}},
        {"Zm9v\n", {'f', 'o', 'o'}},
        {std::string("\xc3\xb1\0", 3), {0, 0}},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(Base64::decodeBytes(text), bytes) << text;
    }
    EXPECT_EQ(Base64::decode("Zm=v"), "f");
}
