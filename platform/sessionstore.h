#pragma once

#include <string>
#include <string_view>

// Where a game session keeps what it keeps: the results of games, a line
// each, and the unfinished game, as a record. The window's store writes files
// of its data folder, and tells its own failures.
class SessionStore {
public:
    // One game's results line, without its line end.
    virtual void AppendResult(std::string_view line) = 0;
    // Keeps the record of the unfinished game in place of the one kept before;
    // false when it could not.
    virtual bool Keep(const std::string& record) = 0;
    // The kept game goes: it ended, or another starts.
    virtual void DropKept() = 0;

protected:
    ~SessionStore() = default;
};
