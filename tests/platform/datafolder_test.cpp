/*
 * Checks which folder is chosen for the game's data from a work folder, a program path and a
 * lookup of environment variables. Each parameterized case builds a small tree under the temporary
 * folder, puts a map file into the folders it names, and becomes a StartPlace whose lookup answers
 * from the case's own values instead of the real environment. The folder found is compared with
 * the expected one, or with none. Two plain tests fix the order of the candidates and the rule
 * that a directory does not count as the map.
 */
#include "platform/datafolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The marker has a backslash while the tests create map/std.map with native separators, so a match
// also depends on the path being converted.
constexpr const char* MARKER = "map\\std.map";

// Where a player may start the game from and where data may lie, under one
// temporary folder: a work folder, the player's data folders by XDG_DATA_HOME
// and by HOME, an install prefix with bin/ and games/, and a build tree whose
// parent holds a share/tessera that belongs to nothing.
constexpr const char* WORK = "work";
constexpr const char* BY_XDG = "xdg/tessera";
constexpr const char* BY_HOME = "home/.local/share/tessera";
constexpr const char* INSTALLED = "prefix/share/tessera";
constexpr const char* BESIDE_BUILD = "share/tessera";

struct Start {
    const char* name;
    std::vector<std::string> holding;                // the folders with map/std.map
    std::map<std::string, std::string> environment;  // values relative to the root when they start with '/'
    const char* program;                             // relative to the root
    const char* chosen;                              // relative to the root; null for none
};

class DataFolderChoice : public testing::TestWithParam<Start> {
protected:
    // The process number keeps test processes that run at the same time out of each other's trees.
    DataFolderChoice() : root(fs::temp_directory_path() / ("tessera-datafolder-" + std::to_string(::getpid())))
    {
        // All five folders exist in every case, so the presence of the map file decides, not that
        // of the folder.
        for (const char* folder : {WORK, BY_XDG, BY_HOME, INSTALLED, BESIDE_BUILD})
            fs::create_directories(root / folder);
    }
    ~DataFolderChoice() override { fs::remove_all(root); }

    StartPlace Place() const
    {
        for (const std::string& folder : GetParam().holding) {
            fs::create_directories(root / folder / "map");
            std::ofstream(root / folder / "map" / "std.map") << "a map\n";
        }
        std::map<std::string, std::string> values;
        // With the value "/xdg" the lookup gives the root followed by /xdg, while "xdg" stays
        // relative as written. The leading slash has to be cut off, because joining an absolute
        // path to the root would discard the root.
        for (const auto& [name, value] : GetParam().environment)
            values[name] = value.starts_with('/') ? (root / value.substr(1)).string() : value;
        // The lookup holds its own copy of the values, since the local map ends with this
        // function. The pointers it returns point into that copy and last no longer than it does.
        return {root / WORK, root / GetParam().program, [values](const char* name) -> const char* {
                    const auto it = values.find(name);
                    return it == values.end() ? nullptr : it->second.c_str();
                }};
    }

    fs::path root;
};

const std::map<std::string, std::string> XDG_AND_HOME = {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home"}};
const std::map<std::string, std::string> HOME_ONLY = {{"HOME", "/home"}};

TEST_P(DataFolderChoice, TakesTheFirstFolderThatHoldsTheDefaultMap)
{
    const auto chosen = FindDataFolder(Place(), MARKER);
    if (GetParam().chosen == nullptr) {
        // The streamed value is evaluated only when the expectation fails, that is when a folder
        // was found, so an empty result is not dereferenced.
        EXPECT_FALSE(chosen) << *chosen;
    } else {
        ASSERT_TRUE(chosen);
        // Both sides are normalized, so a path that goes through ".." or a symbolic link still
        // equals the plain one.
        EXPECT_EQ(fs::weakly_canonical(*chosen), fs::weakly_canonical(root / GetParam().chosen));
    }
}

// Cases that list several folders show which one wins, and those that list one show that the
// earlier candidates are passed over. In the build tree case share/tessera does hold a map beside
// the program's folder, yet nothing may be found, because the program lies in neither bin nor
// games.
INSTANTIATE_TEST_SUITE_P(
    Starts, DataFolderChoice,
    testing::Values(Start{"WorkFolderFirst", {WORK, BY_XDG, INSTALLED}, XDG_AND_HOME, "prefix/bin/tessera", WORK},
                    Start{"ThenThePlayersOwnFolder", {BY_XDG, INSTALLED}, XDG_AND_HOME, "prefix/bin/tessera", BY_XDG},
                    Start{"ThePlayersFolderUnderHomeWithoutXdgDataHome",
                          {BY_HOME, INSTALLED},
                          HOME_ONLY,
                          "prefix/bin/tessera",
                          BY_HOME},
                    Start{"ARelativeXdgDataHomeIsIgnored",
                          {BY_HOME},
                          {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home"}},
                          "prefix/bin/tessera",
                          BY_HOME},
                    Start{"AnXdgDataHomeReplacesHome", {BY_HOME}, XDG_AND_HOME, "prefix/bin/tessera", nullptr},
                    Start{
                        "ThenTheInstalledFolderBesideBin", {INSTALLED}, XDG_AND_HOME, "prefix/bin/tessera", INSTALLED},
                    Start{"OrBesideGames", {INSTALLED}, XDG_AND_HOME, "prefix/games/tessera", INSTALLED},
                    Start{"WithoutAnyEnvironment", {INSTALLED}, {}, "prefix/games/tessera", INSTALLED},
                    Start{"ABuildTreeHasNoInstalledFolder", {BESIDE_BUILD}, XDG_AND_HOME, "build/tessera", nullptr},
                    Start{"NoFolderHoldsTheMap", {}, XDG_AND_HOME, "prefix/bin/tessera", nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DataFolder, ListsTheFoldersInTheOrderTheyAreTried)
{
    const StartPlace place{"/srv/maps", "/opt/tessera/games/tessera", [](const char* name) -> const char* {
                               return std::string_view(name) == "HOME" ? "/home/player" : nullptr;
                           }};
    // XDG_DATA_HOME is unset here, so the player's folder comes from HOME. The installed folder is
    // reached from the program by leaving games and entering share.
    const std::vector<fs::path> expected = {"/srv/maps", "/home/player/.local/share/tessera",
                                            "/opt/tessera/share/tessera"};
    EXPECT_EQ(DataFolders(place), expected);
}

TEST(DataFolder, AFolderNamedLikeTheMapIsNoMap)
{
    const fs::path work = fs::temp_directory_path() / ("tessera-datafolder-dir-" + std::to_string(::getpid()));
    // This makes std.map itself a directory, so a bare check for existence would take it for the
    // map.
    fs::create_directories(work / "map" / "std.map");
    const StartPlace place{work, {}, [](const char*) -> const char* { return nullptr; }};
    EXPECT_FALSE(FindDataFolder(place, MARKER));
    fs::remove_all(work);
}

}  // namespace
