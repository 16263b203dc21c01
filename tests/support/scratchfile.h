#pragma once

#include <string>
#include <string_view>

// A file of this process in the temporary folder, removed with the object.
class ScratchFile {
public:
    explicit ScratchFile(std::string_view stem);  // the name is stem, process id, ".map"
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile();

    const std::string& Path() const { return path; }
    void Write(std::string_view bytes) const;  // replaces the whole content
    void Remove() const;

private:
    std::string path;
};
