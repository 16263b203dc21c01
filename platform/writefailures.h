#pragma once

#include <QString>
#include <vector>

// The files the game keeps by itself (the kept game, the results, the
// settings) that could not be written, told to the player once: a failure
// with the reason already told for the same folder, or in a folder told as
// unusable, says nothing more until a file there has been written since.
class WriteFailures {
public:
    // Shows `message` unless this failure was told.
    void Failed(const QString& path, const QString& reason, const QString& message);
    void FolderFailed(const QString& folder, const QString& message);
    // A file there was written: the folder can be written again.
    void Written(const QString& path);

private:
    struct Told {
        QString folder;
        QString reason;  // empty: any reason, the folder itself failed
    };

    void Tell(const QString& message);

    std::vector<Told> told;
};
