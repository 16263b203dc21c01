/*
 * Runs generated maps through the game's own loader and compares the result with what the
 * generator says it made. A new game is used for each map, so nothing carries over, while the
 * generator and the scratch file serve the whole run.
 */
#include "gameinvariants.h"
#include "mapgenerator.h"
#include "scratchfile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every size from the smallest to the largest board: the text loads, the
// layouts are the generated cells, and over all sizes the maps show every
// feature the soak relies on.
TEST(MapGenerator, EverySizeLoadsAsGeneratedWithEveryFeature)
{
    // The fixed seed makes the run repeatable, though the standard distributions may give other
    // maps with another standard library.
    MapGenerator generator(3);
    ScratchFile file("tessera-generator-test");
    std::set<std::string> features;
    // 14 heights by 19 widths make 266 maps, one for each size.
    for (std::int32_t height = MapGenerator::MIN_SIDE; height <= MapGenerator::MAX_HEIGHT; ++height) {
        for (std::int32_t width = MapGenerator::MIN_SIDE; width <= MapGenerator::MAX_WIDTH; ++width) {
            const GeneratedMap map = generator.Make(width, height);
            file.Write(map.text);
            CGame game;
            ASSERT_TRUE(game.LoadMap(file.Path())) << game.loadError << "\n" << map.text;
            ASSERT_EQ(CheckLoadedGame(game, file.Path()), "") << map.text;
            ASSERT_EQ(game.board.width, width);
            ASSERT_EQ(game.board.height, height);
            ASSERT_EQ(game.startLayout.cells, map.startCells) << map.text;
            ASSERT_EQ(game.targetLayout.cells, map.targetCells) << map.text;
            ASSERT_EQ(game.settings.playerCount, map.playerCount);
            ASSERT_EQ(game.settings.piecesPerPlayer, map.piecesPerPlayer);

            features.insert("players " + std::to_string(map.playerCount));
            features.insert("diagonal " + std::to_string(map.diagonal));
            if (map.text.find('\r') != std::string::npos)
                features.insert("CR LF");
            // Holes are tested before obstacles because their code, 255 in the generator, is also
            // at least 5.
            for (std::uint8_t code : map.startCells)
                if (code == CELL_NONE)
                    features.insert("hole");
                else if (code >= 5)
                    features.insert("obstacle " + std::to_string(code));
                else if (code > map.playerCount)
                    features.insert("piece of no player");
        }
    }
    const std::set<std::string> expected = {
        "players 1", "players 2",  "players 3",  "players 4",  "diagonal 0", "diagonal 1",         "CR LF",
        "hole",      "obstacle 5", "obstacle 6", "obstacle 7", "obstacle 8", "piece of no player",
    };
    // Equality works both ways: a feature that never came up fails the test, and so does one that
    // is not listed.
    EXPECT_EQ(features, expected);
}

}  // namespace
