/*
 * Finds the folder that holds the program's data and makes it the current one. The candidates come
 * in a fixed order: the current folder, the user's data home, then the place that belongs to an
 * installed program. The first that contains the marker file wins. The search works from the
 * StartPlace it is handed, and only OfThisProcess asks the system for the paths and environment in
 * it.
 */
#include "datafolder.h"

#include "textfile.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <system_error>

namespace {

constexpr const char* DATA_NAME = "tessera";
// The folders a program may be installed in, and where its data goes from there.
constexpr std::string_view PROGRAM_FOLDERS[] = {"bin", "games"};
constexpr const char* SHARED_DATA = "share";
constexpr const char* RUNNING_PROGRAM = "/proc/self/exe";

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::optional<std::filesystem::path> UserDataHome(const StartPlace& place)
{
    const char* dataHome = place.environment("XDG_DATA_HOME");
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome);
    const char* home = place.environment("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share";
    return std::nullopt;
}

// Goes by the name of the program's folder: /usr/bin/x gives /usr/share/tessera, while /opt/x
// gives none.
std::optional<std::filesystem::path> InstalledData(const std::filesystem::path& program)
{
    const std::filesystem::path folder = program.parent_path();
    const auto installedIn = [&](std::string_view name) { return folder.filename() == name; };
    if (program.empty() || std::none_of(std::begin(PROGRAM_FOLDERS), std::end(PROGRAM_FOLDERS), installedIn))
        return std::nullopt;
    return folder.parent_path() / SHARED_DATA / DATA_NAME;
}

}  // namespace

StartPlace StartPlace::OfThisProcess()
{
    // A path that cannot be read comes back empty instead of throwing; for the program,
    // InstalledData then gives no folder.
    std::error_code ignored;
    return {std::filesystem::current_path(ignored), std::filesystem::read_symlink(RUNNING_PROGRAM, ignored),
            [](const char* name) -> const char* { return std::getenv(name); }};
}

std::vector<std::filesystem::path> DataFolders(const StartPlace& place)
{
    std::vector<std::filesystem::path> folders = {place.current};
    if (const auto dataHome = UserDataHome(place))
        folders.push_back(*dataHome / DATA_NAME);
    if (const auto installed = InstalledData(place.program))
        folders.push_back(*installed);
    return folders;
}

std::optional<std::filesystem::path> FindDataFolder(const StartPlace& place, std::string_view marker)
{
    const std::filesystem::path relative = NativePath(marker);
    for (const std::filesystem::path& folder : DataFolders(place)) {
        // With an error code, a folder that is missing or cannot be entered counts as lacking the
        // marker, and the search goes on instead of throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(folder / relative, ignored))
            return folder;
    }
    return std::nullopt;
}

bool EnterDataFolder(std::string_view marker)
{
    const StartPlace place = StartPlace::OfThisProcess();
    const auto folder = FindDataFolder(place, marker);
    if (!folder)
        return false;
    // Stays clear when the folder is already the current one, so that case succeeds without a
    // change.
    std::error_code failed;
    if (*folder != place.current)
        std::filesystem::current_path(*folder, failed);
    return !failed;
}
