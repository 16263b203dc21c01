#pragma once

#include "keptgame.h"
#include "sessionstore.h"
#include "writefailures.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

// The window's files: the session's store in the data folder (the results
// file, and the window's kept game under its lock) with what could not be
// written told once, and the record files the player opens and saves.
class FileStore : public SessionStore {
    Q_DECLARE_TR_FUNCTIONS(FileStore)

public:
    // A results file that cannot be written loses the line, never the game.
    void AppendResult(std::string_view line) override;
    bool Keep(const std::string& record) override;
    void DropKept() override;

    // Owns the newest kept game no running window owns whose record `take`
    // takes; a file that does not read, or that `take` refuses, is set aside.
    bool Resume(const std::function<bool(const std::string& record)>& take);
    // At start: an unusable data folder is told, once, with what will not be
    // kept; temporary files a killed write left there, or beside the settings
    // file `settingsPath`, go.
    void CheckDataFolder(const QString& settingsPath);
    WriteFailures& Failures() { return failures; }

    // A record file read whole, refused with the reason when it is no regular
    // file or larger than a record may be.
    static bool ReadRecord(const QString& path, std::string& record, QString& why);
    // Whole or not at all: the file is replaced only once every byte is on
    // the disk; a record larger than a record may be is not written.
    static bool WriteRecord(const QString& path, const std::string& record, QString& why);

private:
    WriteFailures failures;  // what the player was told could not be written
    KeptGame kept;           // where this window keeps its unfinished game
};
