/*
 * Makes writes in a folder fail for lack of room, by mounting a tiny tmpfs in the constructor or
 * by lowering the process's file size limit in Fill(). A refused mount is kept as text, not
 * thrown, so Unavailable() is to be read before Fill(). The destructor undoes whichever of the two
 * took effect.
 */
#include "fullfolder.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr const char* FILE_SYSTEM = "tmpfs";
constexpr const char* SMALL = "size=256k,mode=0777";
constexpr const char* FILLER = "/filler";
constexpr std::size_t CHUNK = 4096;

bool Mount(const std::string& path, unsigned long flags, std::string& why)
{
    if (::mount("tessera-test", path.c_str(), FILE_SYSTEM, flags, SMALL) == 0)
        return true;
    why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    return false;
}

}  // namespace

FullFolder::FullFolder(std::string folder, Way kind) : path(std::move(folder)), way(kind)
{
    if (way == Way::FullFileSystem)
        mounted = Mount(path, MS_NOSUID | MS_NODEV, unavailable);
}

FullFolder::~FullFolder()
{
    if (limited) {
        ::setrlimit(RLIMIT_FSIZE, &previousLimit);
        // Comes after the limit is restored, so no write in between meets a limit of 0 with the
        // old handler.
        std::signal(SIGXFSZ, previousHandler);
    }
    if (mounted)
        Unmount(path);
}

void FullFolder::Fill(std::size_t room)
{
    if (way == Way::SizeLimit) {
        ::getrlimit(RLIMIT_FSIZE, &previousLimit);
        // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, the
        // write fails with EFBIG.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit drops; an unprivileged process could not raise a lowered hard limit
        // again.
        const struct rlimit none = {0, previousLimit.rlim_max};
        limited = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
        return;
    }
    const std::string filler = path + FILLER;
    const int descriptor = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const std::vector<char> zeros(CHUNK);
    // Smaller and smaller pieces, down to a single byte, until none fits.
    for (std::size_t piece = CHUNK; piece > 0 && descriptor >= 0; piece /= 2)
        while (::write(descriptor, zeros.data(), piece) == ssize_t(piece)) {
        }
    if (descriptor < 0)
        return;
    const off_t size = ::lseek(descriptor, 0, SEEK_END);
    // The min keeps the new length from going negative: size 4096 with room 10000 gives 0.
    if (room > 0 && ::ftruncate(descriptor, size - std::min(size, off_t(room))) != 0)
        std::perror("cannot make room on the full file system");
    ::close(descriptor);
}

std::string FullFolder::Reason() const
{
    return std::strerror(way == Way::SizeLimit ? EFBIG : ENOSPC);
}

bool FullFolder::MountReadOnly(const std::string& path, std::string& why)
{
    return Mount(path, MS_RDONLY | MS_NOSUID | MS_NODEV, why);
}

void FullFolder::Unmount(const std::string& path)
{
    ::umount2(path.c_str(), MNT_DETACH);
}

const char* NameOf(FullFolder::Way way)
{
    return way == FullFolder::Way::SizeLimit ? "SizeLimit" : "FullFileSystem";
}
