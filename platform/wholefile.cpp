/*
 * Replaces files whole, appends lines, and deals with the temporary files this involves. WriteFile
 * is the core of both replacing writers: it resolves a link, fills a temporary file in the same
 * folder, flushes it, renames it over the destination and flushes the folder. That order matters,
 * because the new name must not appear before the bytes behind it are on the disk. TemporaryName
 * and IsTemporaryName share one alphabet and length, so names made here are recognized when
 * leftovers are removed.
 */
#include "wholefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

namespace {

constexpr std::string_view TEMPORARY_LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t TEMPORARY_LENGTH = 6;
constexpr int TEMPORARY_TRIES = 100;
constexpr mode_t NEW_FILE_MODE = 0666;  // less the umask, as any new file
constexpr mode_t PRIVATE_FILE_MODE = 0600;

// Returns false so that a caller can record the reason and fail in one statement.
bool Failed(int error, std::string& why)
{
    why = std::strerror(error);
    return false;
}

bool WriteAll(int descriptor, std::string_view bytes)
{
    // A write may take only part of the bytes; the loop drops that part and goes on with the rest.
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the callers that report
            // it.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// A link is written through: the file it names is the one replaced.
std::string Destination(const std::string& path)
{
    std::error_code failed;
    if (!std::filesystem::is_symlink(path, failed))
        return path;
    // A link whose target is missing has no canonical path; `path` itself is then used, and the
    // rename replaces the link.
    const std::filesystem::path target = std::filesystem::canonical(path, failed);
    return failed ? path : target.string();
}

// A new file beside `path`, made for this write only; -1 with errno set when none can be made.
int CreateTemporary(const std::string& path, mode_t mode, std::string& temporary)
{
    for (int attempt = 0; attempt < TEMPORARY_TRIES; ++attempt) {
        temporary = TemporaryName(path);
        // O_EXCL refuses a name already taken, even by a link. Only that case draws another name;
        // any other error ends the search at once.
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// The new name is already in place; a folder that cannot be flushed only
// leaves the rename to the system's own time.
void FlushFolder(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// A private file is made 0600 and set so at once, as the umask may leave
// less; any other keeps the permissions the old file had.
bool WriteFile(const std::string& path, std::string_view bytes, bool secret, std::string& why)
{
    const std::string destination = Destination(path);
    std::string temporary;
    const int descriptor = CreateTemporary(destination, secret ? PRIVATE_FILE_MODE : NEW_FILE_MODE, temporary);
    if (descriptor < 0)
        return Failed(errno, why);
    struct stat old {};
    // Without an old file the stat fails and the mode left by the umask stands; an old file with
    // mode 0640 gives the new one 0640.
    bool written = secret ? ::fchmod(descriptor, PRIVATE_FILE_MODE) == 0
                          : ::stat(destination.c_str(), &old) != 0 || ::fchmod(descriptor, old.st_mode & 07777) == 0;
    written = written && WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // Saved before close can change errno; a later failure replaces it only if all steps before
    // had succeeded, so the first error is the one reported.
    int error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    // Both names are in one folder, so the rename swaps the file in one step and readers see
    // either the old content or the new.
    if (written && ::rename(temporary.c_str(), destination.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return Failed(error, why);
    }
    FlushFolder(destination);
    return true;
}

}  // namespace

std::string TemporaryName(const std::string& path)
{
    std::random_device entropy;
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> letter(0, TEMPORARY_LETTERS.size() - 1);
    std::string name = path + '.';
    for (std::size_t i = 0; i < TEMPORARY_LENGTH; ++i)
        name += TEMPORARY_LETTERS[letter(entropy)];
    return name;
}

std::string WriteFailureReason(const std::string& path, std::string_view bytes)
{
    const std::string probe = TemporaryName(path);
    std::string why;
    // The probe goes through the full write, flush and rename, so it meets the errors a real write
    // would; `why` stays empty on success.
    if (WriteWholeFile(probe, bytes, why))
        ::unlink(probe.c_str());
    return why;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& why)
{
    return WriteFile(path, bytes, false, why);
}

bool WritePrivateFile(const std::string& path, std::string_view bytes, std::string& why)
{
    return WriteFile(path, bytes, true, why);
}

bool AppendLine(const std::string& path, std::string_view line, std::string& why)
{
    // Opened for reading too, because the last byte is checked below.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, NEW_FILE_MODE);
    if (descriptor < 0)
        return Failed(errno, why);
    struct stat status {};
    int error = 0;
    if (::fstat(descriptor, &status) != 0)
        error = errno;
    else if (S_ISDIR(status.st_mode))
        error = EISDIR;
    else if (!S_ISREG(status.st_mode))
        error = EINVAL;
    // This initial value stands for an empty file, which needs no line end first.
    char last = '\n';
    if (error == 0 && status.st_size > 0 && ::pread(descriptor, &last, 1, status.st_size - 1) != 1)
        error = errno != 0 ? errno : EIO;
    if (error == 0) {
        // After a file ending in "abc", the line "x" is written as "\nx\n"; after "abc\n" it is
        // "x\n".
        std::string text = last == '\n' ? std::string() : std::string(1, '\n');
        text.append(line).push_back('\n');
        if (!WriteAll(descriptor, text) || ::fsync(descriptor) != 0) {
            error = errno;
            // A line cut short would glue the next one to it.
            if (::ftruncate(descriptor, status.st_size) != 0)
                error = errno;
        }
    }
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    return error == 0 || Failed(error, why);
}

bool UsableFolder(const std::string& folder, std::string& why)
{
    std::filesystem::path place = folder;
    for (;;) {
        struct stat status {};
        if (::stat(place.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode))
                return Failed(ENOTDIR, why);
            // Making a file in a folder takes both write and search permission.
            return ::access(place.c_str(), W_OK | X_OK) == 0 || Failed(errno, why);
        }
        // Only a missing place moves the search up: for /a/b/c with just /a present, /a is judged.
        // At the root no relative part is left, which ends the loop.
        if (errno != ENOENT || !place.has_relative_path())
            return Failed(errno, why);
        place = place.parent_path();
    }
}

bool IsTemporaryName(std::string_view name, std::string_view& final)
{
    // "map.aB3xY9" passes and gives "map"; ".aB3xY9" does not, as nothing stands before the dot.
    // `final` is a view into `name` and is left untouched on false.
    if (name.size() <= TEMPORARY_LENGTH + 1 || name[name.size() - TEMPORARY_LENGTH - 1] != '.')
        return false;
    const std::string_view letters = name.substr(name.size() - TEMPORARY_LENGTH);
    if (letters.find_first_not_of(TEMPORARY_LETTERS) != std::string_view::npos)
        return false;
    final = name.substr(0, name.size() - TEMPORARY_LENGTH - 1);
    return true;
}

void RemoveStaleTemporaries(const std::string& folder, const std::function<bool(std::string_view name)>& ours,
                            std::chrono::seconds age)
{
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    const std::time_t before = std::time(nullptr) - age.count();
    while (const dirent* entry = ::readdir(listing)) {
        if (!ours(entry->d_name))
            continue;
        const std::string path = folder + '/' + entry->d_name;
        struct stat status {};
        // lstat looks at the entry itself, so a symbolic link is left in place whatever it points
        // to.
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_mtime <= before)
            ::unlink(path.c_str());
    }
    ::closedir(listing);
}

void LetOversizedWritesFail()
{
    // With the signal ignored, write returns EFBIG, which WriteAll reports like other errors. The
    // setting holds for the whole process.
    std::signal(SIGXFSZ, SIG_IGN);
}
