/*
 * Builds and clears a tree of odd files for tests, going through the standard library and system
 * calls with raw byte paths. Each operation joins its name to the encoded work folder path in
 * Full, so bytes that are no UTF-8 reach the file system unchanged.
 */
#include "hostilefolder.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr std::size_t BLOCK = 1 << 20;
constexpr mode_t PIPE_MODE = 0644;

}  // namespace

HostileFolder::~HostileFolder()
{
    // The toolkit cannot remove names that are no UTF-8; take them all first.
    std::error_code ignored;
    // The overload with an error code reports a failure there instead of throwing, which would end
    // the program from a destructor. The work member is destroyed only after this body.
    std::filesystem::remove_all(Full("map"), ignored);
}

std::string HostileFolder::Full(const std::string& name) const
{
    return QFile::encodeName(work.Path()).toStdString() + "/" + name;
}

void HostileFolder::Write(const std::string& name, std::string_view bytes) const
{
    std::ofstream out(Full(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void HostileFolder::WriteLarge(const std::string& name, std::string_view head, char filler, std::uint64_t size) const
{
    std::ofstream out(Full(name), std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    const std::vector<char> block(BLOCK, filler);
    // A 4-byte head and a size of 1048580 take exactly one full block. A head as long as the size
    // or longer gets no filler and is not cut.
    for (std::uint64_t written = head.size(); written < size;) {
        const std::uint64_t chunk = std::min<std::uint64_t>(BLOCK, size - written);
        out.write(block.data(), static_cast<std::streamsize>(chunk));
        written += chunk;
    }
}

void HostileFolder::MakeFolder(const std::string& name) const
{
    std::filesystem::create_directory(Full(name));
}

void HostileFolder::MakePipe(const std::string& name) const
{
    ::mkfifo(Full(name).c_str(), PIPE_MODE);
}

void HostileFolder::Link(const std::string& name, const std::string& target) const
{
    // The target is stored as given, without Full, so a relative one resolves from the link's own
    // folder.
    std::filesystem::create_symlink(target, Full(name));
}

void HostileFolder::Remove(const std::string& name) const
{
    std::filesystem::remove(Full(name));
}
