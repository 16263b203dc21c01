#pragma once

#include <QString>

#include <string>
#include <string_view>

// The player's results of every game, one line a game, in the data folder
// ($XDG_DATA_HOME/tessera/results). A line is added and flushed to the disk at
// once, so a crash loses at most the line being written; only Clear rewrites
// the file. On failure `why` is the system's reason.
class ResultsFile {
public:
    ResultsFile();
    explicit ResultsFile(QString path);

    static QString StandardPath();
    const QString& Path() const { return path; }

    // Adds one line and its line end, on a line of its own; false when the
    // file cannot be written, and then the file is as it was.
    bool Append(std::string_view line) const;
    bool Append(std::string_view line, std::string& why) const;
    // The whole file; empty when there is none.
    std::string Content() const;
    // Leaves the file empty, replaced whole or not at all.
    bool Clear() const;
    bool Clear(std::string& why) const;

private:
    QString path;
};
