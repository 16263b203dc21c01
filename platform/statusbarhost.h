#pragma once

#include <string_view>

// A window with a status bar that board views may write to: the main window.
// A board view forwards its status texts only to a top-level window of this kind.
class StatusBarHost {
public:
    virtual void SetStatusText(int pane, std::string_view text) = 0;

protected:
    ~StatusBarHost() = default;
};
