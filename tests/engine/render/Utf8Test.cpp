/*
 * Checks UTF-8 decoding, with one U+FFFD for a malformed sequence, and a round trip through the
 * encoder.
 */
#include <gtest/gtest.h>

#include "engine/render/Utf8.h"

using namespace engine;

TEST(Utf8, DecodesChineseAndLatinAndReplacesEachMalformedSequenceOnce) {
    struct Case {
        const char* name;
        std::string input;
        std::u32string expected;
    };
    // A broken sequence ends before the byte that does not belong, so the "A" after a lone lead
    // byte survives. The literals are split because "\x80B" would be read as one hex escape.
    const Case cases[] = {
        {"latin and chinese", "A关卡1", U"A关卡1"},
        {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"truncated at the end", "A\xE5\x85", U"A\uFFFD"},
        {"lone continuation", "\x80" "B", U"\uFFFDB"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"broken in the middle", "\xE5" "A", U"\uFFFDA"},
        {"invalid lead", "\xFF" "x", U"\uFFFDx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.input), c.expected);
    }
}

TEST(Utf8, EncodeRoundTrips) {
    const std::u32string text = U"关卡 level ✓ \U0001F600";
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
}
