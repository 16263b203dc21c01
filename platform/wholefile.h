#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

// The one way the game and its tools write their files. A file is written
// beside its place under a temporary name (its own name, a dot and six
// letters or digits), every byte and the flush to the disk checked, and only
// then takes the old file's place: on any failure the old file stays whole.
// On failure `why` is the system's reason, in its language.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& why);

// As WriteWholeFile, for a secret such as a private key: the file is the
// owner's alone (mode 0600) from its first byte, whatever the umask or the
// permissions of the file it replaces.
bool WritePrivateFile(const std::string& path, std::string_view bytes, std::string& why);

// A name for a temporary file of `path`, beside it; no file of that name is made.
std::string TemporaryName(const std::string& path);

// Writes `bytes` beside `path` under a temporary name and removes it again:
// the system's reason a write there fails, or empty when it does not.
std::string WriteFailureReason(const std::string& path, std::string_view bytes);

// Adds `line` and its line end to the file, made when missing. A file whose
// last line has no line end gets one first, so a cut line never swallows the
// new one; a failed append takes back what it wrote.
bool AppendLine(const std::string& path, std::string_view line, std::string& why);

// Whether files can be made in `folder`: it is a folder the process may write
// in, or it is missing and the nearest folder that exists above it is one.
bool UsableFolder(const std::string& folder, std::string& why);

// Whether `name` is the name of a temporary file of WriteWholeFile or of
// Qt's QSaveFile, and then `final` is the name of the file it was for.
bool IsTemporaryName(std::string_view name, std::string_view& final);

// Removes the files a kill during a write left in `folder`: regular files
// whose name `ours` claims as a temporary one and that nothing has written to
// for `age`, so that another window's write in progress is left alone.
void RemoveStaleTemporaries(const std::string& folder, const std::function<bool(std::string_view name)>& ours,
                            std::chrono::seconds age);

// A write beyond the size limit of the process (ulimit -f) fails as any other
// write does, instead of ending the process with SIGXFSZ.
void LetOversizedWritesFail();
