#include "platform/cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

TEST(Cp1251, EveryDefinedByteGoesToUtf8AndBack)
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98)
            bytes += static_cast<char>(b);
    const std::string text = Cp1251ToUtf8(bytes);
    EXPECT_TRUE(IsUtf8(text));
    EXPECT_EQ(Utf8ToCp1251(text), bytes);
    EXPECT_EQ(Cp1251ToUtf8("\xcf\xee\xeb\xe5 \xb9"), "Поле №");
    // The undefined byte reads as the replacement character, which has no byte.
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToCp1251("\xEF\xBF\xBD"), std::nullopt);
    EXPECT_EQ(Utf8ToCp1251("日本"), std::nullopt);
}

TEST(Cp1251, OnlyWellFormedUtf8IsUtf8)
{
    struct Case {
        std::string_view bytes;
        std::size_t good;  // bytes of UTF-8 from the start
    };
    const Case cases[] = {
        {"plain", 5},
        {"Поле", 8},
        {"\xF0\x9F\x8E\xB2 die", 8},
        {"a\xC0\x80", 1},         // an overlong NUL
        {"ab\xED\xA0\x80", 2},    // a surrogate
        {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
        {"\xD0", 0},              // cut short
        {"ok\x80", 2},            // a lone continuation byte
        {"\xcf\xee\xeb\xe5", 0},  // Windows-1251
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bytes));
        EXPECT_EQ(Utf8Prefix(c.bytes), c.good);
        EXPECT_EQ(IsUtf8(c.bytes), c.good == c.bytes.size());
    }
}
