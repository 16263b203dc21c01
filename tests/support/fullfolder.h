#pragma once

#include <sys/resource.h>

#include <csignal>
#include <string>

// A folder in which no file can grow, in one of two ways: a small file system
// of its own (a tmpfs, where this process may mount one) filled to the last
// byte, or the process's file size limit, as `ulimit -f` sets it, lowered to
// nothing. Files are written there as usual until Fill().
class FullFolder {
public:
    enum class Way { FullFileSystem, SizeLimit };

    // `path` is an empty folder that exists.
    FullFolder(std::string path, Way way);
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;
    ~FullFolder();

    // Why the folder cannot be had here (no right to mount); empty when it can.
    const std::string& Unavailable() const { return unavailable; }
    // From now on no write there goes through but, on a file system, one of
    // at most `room` bytes: the room left for a small file, a lock file say.
    void Fill(std::size_t room = 0);
    // The reason a write then fails with, as the system words it.
    std::string Reason() const;

    // A small file system mounted read-only on `path`; false, with the reason,
    // when this process may not mount one.
    static bool MountReadOnly(const std::string& path, std::string& why);
    static void Unmount(const std::string& path);

private:
    std::string path;
    Way way;
    std::string unavailable;
    bool mounted = false;
    bool limited = false;
    struct rlimit previousLimit {};
    void (*previousHandler)(int) = SIG_DFL;
};

const char* NameOf(FullFolder::Way way);
