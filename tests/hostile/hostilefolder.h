#pragma once

#include <QTemporaryDir>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// A fresh temporary folder, made the current directory for the life of the
// object, with a "map" folder inside. Names are raw bytes, so that a file can
// be named in any encoding.
class HostileFolder {
public:
    HostileFolder();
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

    QTemporaryDir folder;
    QString previous;
};
