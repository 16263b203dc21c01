#pragma once

#include <QString>

#include <string_view>

// Map names and the rules text come from files written on Windows in code
// page 1251 or on Linux in UTF-8: valid UTF-8 is read as UTF-8, anything else
// as Windows-1251.
QString DecodeText(std::string_view bytes);
