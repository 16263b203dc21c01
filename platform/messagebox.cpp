/*
 * Passes message box requests to one hook shared by the whole process, and drops them while it is
 * empty.
 */
#include "messagebox.h"

#include <utility>

namespace {

MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    Hook() = std::move(hook);
}

void ShowMessageBox(std::string_view text, std::string_view caption, MessageIcon icon)
{
    if (Hook())
        Hook()(text, caption, icon);
}
