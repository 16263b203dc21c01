#include "textfile.h"

#include <algorithm>

TextFile::~TextFile()
{
    Close();
}

bool TextFile::Open(std::string_view path)
{
    Close();
    file = std::fopen(NativePath(path).c_str(), "rb");
    return file != nullptr;
}

void TextFile::Close()
{
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
}

bool TextFile::ReadLine(std::string& buffer, std::size_t limit)
{
    if (file == nullptr || limit == 0)
        return false;
    std::string line;
    while (line.size() < limit) {
        int c = std::getc(file);
        if (c == EOF)
            break;
        if (c == '\r') {
            // Text mode: CR LF is one line feed; a lone CR is kept.
            int following = std::getc(file);
            if (following == '\n')
                c = '\n';
            else if (following != EOF)
                std::ungetc(following, file);
        }
        line.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
    }
    if (line.empty())
        return false;
    buffer = std::move(line);
    return true;
}

std::string NativePath(std::string_view path)
{
    std::string native(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::optional<std::int32_t> ParseNumber(std::string_view line)
{
    constexpr std::uint64_t LIMIT = 0xFFFFFFFFu;
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < line.size() && blank(line[i]))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    if (i >= line.size() || line[i] < '0' || line[i] > '9')
        return std::nullopt;
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + std::uint64_t(line[i] - '0');
        if (value > LIMIT) {
            overflow = true;
            value = LIMIT;
        }
    }
    // Like the C library's unsigned conversion: out of range gives the largest
    // value, a minus sign negates in unsigned arithmetic.
    std::uint32_t result = static_cast<std::uint32_t>(value);
    if (negative && !overflow)
        result = 0u - result;
    return static_cast<std::int32_t>(result);
}
