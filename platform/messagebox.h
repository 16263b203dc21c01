#pragma once

#include <functional>
#include <string_view>

enum class MessageIcon { None, Stop };

// A modal message box with an OK button. The core only asks for one; the game
// installs the hook that shows it, and until then nothing is shown.
using MessageBoxHook = std::function<void(std::string_view text, std::string_view caption, MessageIcon icon)>;

void SetMessageBoxHook(MessageBoxHook hook);
void ShowMessageBox(std::string_view text, std::string_view caption, MessageIcon icon);
