#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file opened for reading only when its path names a regular file, and never
// waited on: opening a pipe for reading waits for a writer, and a device may
// wait for ever. The path is checked, opened without blocking, and the file
// opened is checked again in case the path changed in between; reads then
// block as usual.
class RegularFile {
public:
    enum class Refusal { NONE, FOLDER, LINK_LOOP, DANGLING_LINK, NO_PERMISSION, NOT_REGULAR, CANNOT_OPEN };

    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // On failure Why() says why, and SystemError() gives the system's error
    // number when the system said no.
    bool Open(const std::string& path);
    void Close();
    Refusal Why() const { return why; }
    int SystemError() const { return systemError; }
    // The file's size when it was opened.
    std::uint64_t Size() const { return size; }
    // Reads on to the end of the file, at most `limit` bytes, into `bytes`;
    // false on a read error, with SystemError() saying which.
    bool Read(std::string& bytes, std::size_t limit);
    // Hands the open file's descriptor over to the caller, who closes it.
    int Release();

private:
    bool Refuse(Refusal reason, int error);

    int descriptor = -1;
    Refusal why = Refusal::NONE;
    int systemError = 0;
    std::uint64_t size = 0;
};

// The refusal in a few English words, as they follow a file's name in the
// tools' messages: "is a folder".
const char* RefusalText(RegularFile::Refusal why);
