/*
 * Reads invite links into their parts, writes them back, and words the reasons for a refusal.
 * Parse works from left to right on a shrinking view of the text: scheme, host, port, table, then
 * the query fields, and the first part that fails sets the reason and ends it. The table and the
 * query values are checked after decoding, so escaped text meets the same length and content
 * tests. Format takes its fields as they are and checks none of them.
 */
#include "invite.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace {

constexpr std::string_view SEPARATOR = "://";
constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
constexpr std::string_view UPPER_HEX_DIGITS = "0123456789ABCDEF";
constexpr std::size_t MAX_LABEL = 63;
constexpr int MAX_PORT = 65535;
constexpr std::size_t MAX_PORT_DIGITS = 5;
constexpr std::size_t MAX_IPV6_TEXT = 45;  // INET6_ADDRSTRLEN less its terminator

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
    return lowered;
}

// `start` must already be in lowercase, as only `text` is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && Lowered(text.substr(0, start.size())) == start;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c)
{
    return IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'z');
}

bool IsHex(char c)
{
    return HEX_DIGITS.find(Lower(c)) != std::string_view::npos;
}

bool IsUnreserved(char c)
{
    return IsLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// A name's labels are letters, digits and inner hyphens; a name whose last
// label is all digits is meant as an IPv4 address and must be a whole one.
bool IsHostName(std::string_view host)
{
    if (host.empty() || host.size() > Invite::MAX_HOST)
        return false;
    std::string_view rest = host;
    std::string_view last;
    while (!rest.empty()) {
        const std::size_t dot = rest.find('.');
        const std::string_view label = rest.substr(0, dot);
        if (label.empty() || label.size() > MAX_LABEL || label.front() == '-' || label.back() == '-')
            return false;
        if (!std::all_of(label.begin(), label.end(), [](char c) { return IsLetterOrDigit(c) || c == '-'; }))
            return false;
        last = label;
        // A single dot at the end leaves nothing more to read and is allowed; two in a row give an
        // empty label, which is refused.
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    if (std::all_of(last.begin(), last.end(), IsDigit)) {
        in_addr address{};
        return ::inet_pton(AF_INET, std::string(host).c_str(), &address) == 1;
    }
    return true;
}

bool IsIpv6(std::string_view host)
{
    if (host.empty() || host.size() > MAX_IPV6_TEXT)
        return false;
    in6_addr address{};
    return ::inet_pton(AF_INET6, std::string(host).c_str(), &address) == 1;
}

// Decodes %XX; false on a broken escape or a character outside `allowed`.
template <typename Allowed>
bool PercentDecode(std::string_view text, Allowed allowed, std::string& decoded)
{
    decoded.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            // `allowed` judges only characters written plainly; an escape may give any byte, so
            // the decoded text still needs its own check.
            if (!allowed(text[i]))
                return false;
            decoded += text[i];
            continue;
        }
        // Both digits must be there: for "%4" at the end, i + 2 equals the size and the escape is
        // refused.
        if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2]))
            return false;
        // "%2F" gives 2 * 16 + 15 = 47, a slash.
        decoded += char(HEX_DIGITS.find(Lower(text[i + 1])) * 16 + HEX_DIGITS.find(Lower(text[i + 2])));
        i += 2;
    }
    return true;
}

std::string PercentEncode(std::string_view text)
{
    std::string encoded;
    for (const char c : text) {
        if (IsUnreserved(c)) {
            encoded += c;
            continue;
        }
        // Unsigned, because a negative char shifted right would index outside the digits.
        const auto byte = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += UPPER_HEX_DIGITS[byte >> 4];
        encoded += UPPER_HEX_DIGITS[byte & 0xf];
    }
    return encoded;
}

// Well-formed UTF-8 without control characters: a table's name is shown as it is.
bool IsShowableText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x20 || lead == 0x7f)
            return false;
        std::size_t length = 1;
        char32_t code = lead;
        if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0xe0) {
            length = 3;
            code = lead & 0x0f;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            code = lead & 0x1f;
        } else if (lead >= 0x80) {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            // Each following byte adds six bits: C3 A9 gives 3 * 64 + 41 = 233, U+00E9.
            code = (code << 6) | (next & 0x3f);
        }
        // Indexed by length, this holds the smallest code point that needs that many bytes. E0 80
        // AF decodes to 0x2F, below 0x800, so this overlong slash is refused. Surrogates and the
        // controls U+0080 to U+009F are refused as well.
        constexpr std::array<char32_t, 5> SMALLEST = {0, 0, 0x80, 0x800, 0x10000};
        if (code < SMALLEST[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ||
            (code >= 0x80 && code < 0xa0))
            return false;
        i += length;
    }
    return true;
}

bool IsHexOfLength(std::string_view text, std::size_t length)
{
    return text.size() == length && std::all_of(text.begin(), text.end(), IsHex);
}

std::optional<Invite> Refuse(Invite::Refusal reason, Invite::Refusal& why)
{
    why = reason;
    return std::nullopt;
}

}  // namespace

bool Invite::LooksLikeInvite(std::string_view text)
{
    return StartsWithNoCase(text, std::string(SCHEME) + ':');
}

std::optional<Invite> Invite::Parse(std::string_view text, Refusal& why)
{
    if (text.size() > MAX_LENGTH)
        return Refuse(Refusal::TooLong, why);
    const std::string start = std::string(SCHEME) + std::string(SEPARATOR);
    if (!StartsWithNoCase(text, start))
        return Refuse(Refusal::NotTessera, why);
    std::string_view rest = text.substr(start.size());
    Invite invite;

    // HOST:PORT, an IPv6 host in brackets.
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        // In "[::1]:80" the bracket closes at 4, so the host is the 3 characters from 1. The
        // colons inside it are why the brackets are needed: the other branch ends a host at its
        // first colon.
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos || !IsIpv6(rest.substr(1, close - 1)))
            return Refuse(Refusal::BadHost, why);
        host = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        if (rest.empty() || rest.front() != ':')
            return Refuse(Refusal::BadPort, why);
    } else {
        // Stopping at '/', '?' and '#' as well gives a good host without a port the reason BadPort
        // rather than BadHost.
        const std::size_t colon = rest.find_first_of(":/?#");
        host = rest.substr(0, colon);
        if (!IsHostName(host))
            return Refuse(Refusal::BadHost, why);
        rest.remove_prefix(host.size());
        if (rest.empty() || rest.front() != ':')
            return Refuse(Refusal::BadPort, why);
    }
    invite.host = Lowered(host);
    rest.remove_prefix(1);
    const std::string_view port = rest.substr(0, rest.find('/'));
    // from_chars takes a leading minus and stops quietly at the first character that is no digit,
    // so the checks ask for digits alone and a read to the end. 70000 has five digits and falls to
    // the range check.
    const auto [end, failed] = std::from_chars(port.data(), port.data() + port.size(), invite.port);
    if (port.empty() || port.size() > MAX_PORT_DIGITS || !std::all_of(port.begin(), port.end(), IsDigit) ||
        failed != std::errc() || end != port.data() + port.size() || invite.port < 1 || invite.port > MAX_PORT)
        return Refuse(Refusal::BadPort, why);
    rest.remove_prefix(port.size());

    // /TABLE, one segment.
    if (rest.empty())
        return Refuse(Refusal::BadTable, why);
    // The port ended at a slash or at the end of the text, so what is left here starts with the
    // slash.
    rest.remove_prefix(1);
    const std::size_t question = rest.find('?');
    // A plain slash in the table is refused, since it is not unreserved, but "%2F" decodes to one
    // and passes. The size limit counts decoded bytes.
    if (!PercentDecode(rest.substr(0, question), IsUnreserved, invite.table) || invite.table.empty() ||
        invite.table.size() > MAX_TABLE || !IsShowableText(invite.table))
        return Refuse(Refusal::BadTable, why);
    if (question == std::string_view::npos)
        return invite;

    // ?seat=N&token=T&fp=HEX, in any order; fields of later versions are passed over.
    std::string_view query = rest.substr(question + 1);
    bool seen[3] = {false, false, false};
    for (;;) {
        // An empty pair has no '=' and is refused, so a bare '?' and an '&' at the end or doubled
        // are malformed.
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t equals = pair.find('=');
        std::string key;
        std::string value;
        // A '+' stays a plus here and does not become a space.
        const auto inQuery = [](char c) { return IsUnreserved(c) || c == '+' || c == ',' || c == ':'; };
        if (equals == std::string_view::npos || equals == 0 || !PercentDecode(pair.substr(0, equals), inQuery, key) ||
            !PercentDecode(pair.substr(equals + 1), inQuery, value))
            return Refuse(Refusal::BadQuery, why);
        // The number is also the index into `seen`. An unknown key gives -1 and may repeat, but
        // its escapes must still be sound.
        const int field = key == "seat" ? 0 : key == "token" ? 1 : key == "fp" ? 2 : -1;
        if (field >= 0) {
            if (seen[field])
                return Refuse(Refusal::RepeatedField, why);
            seen[field] = true;
        }
        if (field == 0) {
            // The size test allows one character, so "01" and "12" are refused.
            if (value.size() != 1 || value[0] < '1' || value[0] > char('0' + MAX_SEAT))
                return Refuse(Refusal::BadSeat, why);
            invite.seat = value[0] - '0';
        } else if (field == 1) {
            if (!IsHexOfLength(value, TOKEN_DIGITS))
                return Refuse(Refusal::BadToken, why);
            invite.token = Lowered(value);
        } else if (field == 2) {
            if (!IsHexOfLength(value, FINGERPRINT_DIGITS))
                return Refuse(Refusal::BadFingerprint, why);
            invite.fingerprint = Lowered(value);
        }
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    // Waits until the loop ends, because the fields may come in any order.
    if (seen[0] && !seen[1])
        return Refuse(Refusal::SeatWithoutToken, why);
    if (seen[1] && !seen[0])
        return Refuse(Refusal::TokenWithoutSeat, why);
    return invite;
}

std::string Invite::Format() const
{
    std::string link = std::string(SCHEME) + std::string(SEPARATOR);
    // Of the hosts Parse takes, only an IPv6 address has a colon; without brackets its end could
    // not be told from the port.
    link += host.find(':') == std::string::npos ? host : '[' + host + ']';
    link += ':' + std::to_string(port) + '/' + PercentEncode(table);
    // The first field takes '?' and later ones '&', so the fingerprint's separator depends on
    // whether a seat was written before it.
    char separator = '?';
    if (!IsSpectator()) {
        link += "?seat=" + std::to_string(seat) + "&token=" + token;
        separator = '&';
    }
    if (!fingerprint.empty())
        link += separator + std::string("fp=") + fingerprint;
    return link;
}

std::string_view Invite::Explain(Refusal why)
{
    switch (why) {
    case Refusal::TooLong: return "the link is too long for an invite";
    case Refusal::NotTessera: return "the link is not a tessera:// invite";
    case Refusal::BadHost: return "the invite names no usable host";
    case Refusal::BadPort: return "the invite has no port from 1 to 65535";
    case Refusal::BadTable: return "the invite names no usable table";
    case Refusal::BadSeat: return "the invite's seat is not a number from 1 to 4";
    case Refusal::BadToken: return "the invite's seat token is not 32 hexadecimal digits";
    case Refusal::BadFingerprint: return "the invite's certificate fingerprint is not 64 hexadecimal digits";
    case Refusal::SeatWithoutToken: return "the invite names a seat without its token";
    case Refusal::TokenWithoutSeat: return "the invite has a seat token but no seat";
    case Refusal::RepeatedField: return "the invite gives a field twice";
    case Refusal::BadQuery: return "the invite's fields after '?' are malformed";
    }
    // Reached only by a value that names none of the cases above.
    return "the invite is malformed";
}
