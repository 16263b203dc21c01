#pragma once

#include <QString>

#include <string>
#include <string_view>

// The player's results of every game, one line a game, in the data folder
// ($XDG_DATA_HOME/tessera/results). A line is added and flushed at once, so a
// crash loses at most the line being written; only Clear rewrites the file.
class ResultsFile {
public:
    ResultsFile();
    explicit ResultsFile(QString path);

    static QString StandardPath();
    const QString& Path() const { return path; }

    // Adds one line and its line end; false when the file cannot be written.
    bool Append(std::string_view line) const;
    // The whole file; empty when there is none.
    std::string Content() const;
    // Leaves the file empty, replaced whole or not at all.
    bool Clear() const;

private:
    QString path;
};
