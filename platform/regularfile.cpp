/*
 * Opens a path for reading only when it leads to a regular file, then reads it in blocks up to the
 * caller's limit. Open checks the path, opens it, checks the opened file and restores blocking
 * mode; a step that fails ends in Refuse. The descriptor, -1 while nothing is open, is the state
 * shared by the methods, and a second Read goes on where the first stopped.
 */
#include "regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Why a file of this kind is not read, or NONE when it may be.
RegularFile::Refusal KindRefusal(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return RegularFile::Refusal::FOLDER;
    if (!S_ISREG(status.st_mode))
        return RegularFile::Refusal::NOT_REGULAR;
    return RegularFile::Refusal::NONE;
}

RegularFile::Refusal ErrorRefusal(int error)
{
    switch (error) {
    case ELOOP: return RegularFile::Refusal::LINK_LOOP;
    case EACCES:
    case EPERM: return RegularFile::Refusal::NO_PERMISSION;
    default: return RegularFile::Refusal::CANNOT_OPEN;
    }
}

}  // namespace

RegularFile::~RegularFile()
{
    Close();
}

bool RegularFile::Open(const std::string& path)
{
    Close();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // Kept now, since lstat may set errno itself.
        const int error = errno;
        // A link whose target is gone reads like a missing file; say what it is.
        struct stat link {};
        if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return Refuse(Refusal::DANGLING_LINK, error);
        return Refuse(ErrorRefusal(error), error);
    }
    if (const Refusal kind = KindRefusal(status); kind != Refusal::NONE)
        return Refuse(kind, 0);
    descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return Refuse(ErrorRefusal(errno), errno);
    if (::fstat(descriptor, &status) != 0)
        return Refuse(Refusal::CANNOT_OPEN, errno);
    // `status` now describes the file actually opened, which a change of the path can no longer
    // affect.
    if (const Refusal kind = KindRefusal(status); kind != Refusal::NONE)
        return Refuse(kind, 0);
    // F_SETFL replaces the whole set of status flags, so the current ones are fetched and only
    // O_NONBLOCK is cleared.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return Refuse(Refusal::CANNOT_OPEN, errno);
    size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

bool RegularFile::Refuse(Refusal reason, int error)
{
    // Close resets `why` and `systemError`, so it has to run before they are set; `error` was
    // passed by value and survives it.
    Close();
    why = reason;
    systemError = error;
    return false;
}

void RegularFile::Close()
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    why = Refusal::NONE;
    systemError = 0;
    size = 0;
}

bool RegularFile::Read(std::string& bytes, std::size_t limit)
{
    bytes.clear();
    if (descriptor < 0) {
        systemError = EBADF;
        return false;
    }
    constexpr std::size_t BLOCK = 1 << 16;
    // The size is only a hint for the allocation; a file that has grown since is still read up to
    // `limit`.
    bytes.reserve(std::size_t(std::min<std::uint64_t>(size, limit)));
    while (bytes.size() < limit) {
        const std::size_t had = bytes.size();
        // With a limit of 100000 the first request is for 65536 bytes and, if that is filled, the
        // second for 34464.
        const std::size_t want = std::min(BLOCK, limit - had);
        bytes.resize(had + want);
        const ssize_t got = ::read(descriptor, bytes.data() + had, want);
        const int error = errno;
        if (got <= 0) {
            // Cuts off the room that got no bytes, so an end, an interruption or an error leaves
            // only what was read.
            bytes.resize(had);
            if (got == 0)
                return true;
            if (error == EINTR)
                continue;
            systemError = error;
            return false;
        }
        bytes.resize(had + std::size_t(got));
    }
    return true;
}

int RegularFile::Release()
{
    const int released = descriptor;
    // With the descriptor already -1, Close resets the other fields without closing the file
    // handed over.
    descriptor = -1;
    Close();
    return released;
}

const char* RefusalText(RegularFile::Refusal why)
{
    switch (why) {
    case RegularFile::Refusal::NONE: return "";
    case RegularFile::Refusal::FOLDER: return "is a folder";
    case RegularFile::Refusal::LINK_LOOP: return "is a loop of symbolic links";
    case RegularFile::Refusal::DANGLING_LINK: return "is a symbolic link to a file that does not exist";
    case RegularFile::Refusal::NO_PERMISSION: return "may not be read: no permission";
    case RegularFile::Refusal::NOT_REGULAR: return "is not a regular file";
    case RegularFile::Refusal::CANNOT_OPEN: break;
    }
    return "cannot be opened";
}
