#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Windows-1251, in which the maps of Windows days are written, and UTF-8, in
// which game records and the desktop are: the one to the other and back.

// The character of one Windows-1251 byte; U+FFFD for 0x98, which has none.
char16_t FromCp1251(unsigned char byte);
std::string Cp1251ToUtf8(std::string_view bytes);
// None when the text holds a character Windows-1251 lacks or is not UTF-8.
std::optional<std::string> Utf8ToCp1251(std::string_view text);
// Well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool IsUtf8(std::string_view bytes);
// How many bytes from the start are well-formed UTF-8.
std::size_t Utf8Prefix(std::string_view bytes);
