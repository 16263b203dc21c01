#include "textfile.h"

#include "regularfile.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

TextFile::~TextFile()
{
    Close();
}

bool TextFile::Open(std::string_view path)
{
    Close();
    RegularFile regular;
    if (!regular.Open(NativePath(path))) {
        openError = RefusalText(regular.Why());
        return false;
    }
    return Open(regular);
}

bool TextFile::Open(RegularFile& opened)
{
    Close();
    const int descriptor = opened.Release();
    file = ::fdopen(descriptor, "rb");
    if (file == nullptr) {
        ::close(descriptor);
        openError = RefusalText(RegularFile::Refusal::CANNOT_OPEN);
        return false;
    }
    open = true;
    return true;
}

void TextFile::OpenBytes(std::string_view bytes)
{
    Close();
    open = true;
    next = bytes.data();
    end = next + bytes.size();
}

void TextFile::Close()
{
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    open = false;
    openError.clear();
    next = end = nullptr;
}

bool TextFile::Fill()
{
    if (next != end)
        return true;
    if (file == nullptr)
        return false;
    const std::size_t read = std::fread(block.data(), 1, block.size(), file);
    next = block.data();
    end = next + read;
    return read > 0;
}

// Takes whole runs of bytes up to the next CR or LF at once: the loader reads
// every map the fuzzer makes up, and byte by byte this was most of its time.
bool TextFile::ReadLine(std::string& buffer, std::size_t limit)
{
    // With a byte to read the line cannot come out empty, so only then is the
    // buffer replaced.
    if (!open || limit == 0 || !Fill())
        return false;
    buffer.clear();
    while (buffer.size() < limit && Fill()) {
        const std::size_t room = std::min(limit - buffer.size(), std::size_t(end - next));
        const char* stop = next + room;
        const char* feed = static_cast<const char*>(std::memchr(next, '\n', room));
        const char* run = feed != nullptr ? feed : stop;
        const char* cr = static_cast<const char*>(std::memchr(next, '\r', std::size_t(run - next)));
        if (cr != nullptr)
            run = cr;
        buffer.append(next, run);
        next = run;
        if (run == stop)
            continue;
        ++next;
        if (*run == '\n') {
            buffer.push_back('\n');
            break;
        }
        // Text mode: CR LF is one line feed; a lone CR is kept.
        if (Fill() && *next == '\n') {
            ++next;
            buffer.push_back('\n');
            break;
        }
        buffer.push_back('\r');
    }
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
