#pragma once

#include "workfolder.h"

#include <cstdint>
#include <string>
#include <string_view>

// A work folder whose names are raw bytes, so that a file can be named in any
// encoding, and which holds files of every odd kind.
class HostileFolder {
public:
    HostileFolder() = default;
    HostileFolder(const HostileFolder&) = delete;
    HostileFolder& operator=(const HostileFolder&) = delete;
    ~HostileFolder();

    // Paths relative to the folder, with slashes.
    void Write(const std::string& name, std::string_view bytes) const;
    // `size` bytes: `head`, then `filler` repeated, written in blocks.
    void WriteLarge(const std::string& name, std::string_view head, char filler, std::uint64_t size) const;
    void MakeFolder(const std::string& name) const;
    void MakePipe(const std::string& name) const;
    void Link(const std::string& name, const std::string& target) const;  // a symbolic link
    void Remove(const std::string& name) const;

private:
    std::string Full(const std::string& name) const;

    WorkFolder work;
};
