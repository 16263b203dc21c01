/*
 * Tests how texts pass through the translation hook. The fixture installs a hook that records each
 * request as scope, bar and text, and answers from a small table or with the text itself. The
 * tests compare both the resulting texts and the recorded requests, and one plays a short game to
 * reach the win message.
 */
#include "engine/cgame.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "platform/translation.h"

#include "testmaps.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// A translation that asks the number first, as some languages do.
const std::map<std::string, std::string> REORDERED = {
    {"StringTable|Ходит игрок %d ", "%d: your move "},
    {"CGame|Поздравление", "Well done"},
};

class Translation : public testing::Test {
protected:
    void SetUp() override
    {
        SetTranslationHook([this](const char* scope, const char* text) {
            asked.push_back(std::string(scope) + "|" + text);
            const auto found = REORDERED.find(asked.back());
            return found == REORDERED.end() ? std::string(text) : found->second;
        });
    }
    // The hook holds a pointer to this fixture, so it must not outlive it.
    void TearDown() override { SetTranslationHook(nullptr); }

    std::vector<std::string> asked;
};

}  // namespace

TEST_F(Translation, AStatusTextIsTranslatedWholeAndTakesItsNumberWhereTheTranslationPutsIt)
{
    EXPECT_EQ(FormatString(IDS_TURN, 3), "3: your move ");
    EXPECT_EQ(FormatString(IDS_WINNER, 2), "Победил игрок 2 ");
    EXPECT_EQ(FormatString(99, 1), "");
    // The requests still contain %d, so the number is filled in after the translation. The unknown
    // number 99 asks for nothing.
    EXPECT_EQ(asked, (std::vector<std::string>{"StringTable|Ходит игрок %d ", "StringTable|Победил игрок %d "}));
}

TEST_F(Translation, WithoutAHookEveryTextIsItsOwn)
{
    SetTranslationHook(nullptr);
    EXPECT_EQ(Translate("CGame", "Поздравление"), "Поздравление");
    EXPECT_EQ(FormatString(IDS_TURN, 1), "Ходит игрок 1 ");
}

TEST_F(Translation, TheWinBoxAsksForItsCaption)
{
    CGame game;
    game.settings.playerKinds = {0, 0, 0, 0};
    LoadText(game, MapText(1, 1, {"1.", ".."}, {".1", ".."}));
    std::string caption;
    // The hook writes to a local string and is cleared before the last check.
    SetMessageBoxHook([&](std::string_view, std::string_view shown, MessageIcon) { caption = shown; });
    ASSERT_TRUE(game.OnCellClicked({0, 0}));
    ASSERT_TRUE(game.OnCellClicked({1, 0}));
    SetMessageBoxHook(nullptr);
    EXPECT_EQ(caption, "Well done");
}
