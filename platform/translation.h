#pragma once

#include <functional>
#include <string>

// Marks a text that the game shows for the translation tools, which file it
// under `scope`; the text itself stays as written. The same macro as Qt's,
// so the tools find it below Qt too.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// The GUI-free layers write their texts in the game's own language and ask
// for them here; the window installs the hook that gives them in the
// player's language. Without a hook, and for a text it does not know, the
// text is its own translation. Both are UTF-8.
using TranslationHook = std::function<std::string(const char* scope, const char* text)>;

void SetTranslationHook(TranslationHook hook);
std::string Translate(const char* scope, const char* text);
