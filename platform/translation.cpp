/*
 * Sends each text through one hook shared by the whole process, or returns it unchanged while none
 * is set.
 */
#include "translation.h"

#include <utility>

namespace {

TranslationHook& Hook()
{
    static TranslationHook hook;
    return hook;
}

}  // namespace

void SetTranslationHook(TranslationHook hook)
{
    Hook() = std::move(hook);
}

std::string Translate(const char* scope, const char* text)
{
    if (Hook())
        return Hook()(scope, text);
    return text;
}
