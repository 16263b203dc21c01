#pragma once

#include <optional>
#include <string>
#include <string_view>

// An invitation to a table on another machine, as a link one player sends
// another: tessera://HOST:PORT/TABLE?seat=N&token=T&fp=HEX. A seat's invite
// carries the seat and its token; a spectator's has neither. The fingerprint
// is that of the server's self-signed certificate, which the joining side pins.
// Nothing in a link is trusted: every field is bounded and checked here.
struct Invite {
    static constexpr std::string_view SCHEME = "tessera";
    static constexpr std::size_t MAX_LENGTH = 1024;
    static constexpr std::size_t MAX_HOST = 253;
    static constexpr std::size_t MAX_TABLE = 64;
    static constexpr int MAX_SEAT = 4;
    static constexpr std::size_t TOKEN_DIGITS = 32;        // 128 bits in hex
    static constexpr std::size_t FINGERPRINT_DIGITS = 64;  // SHA-256 in hex

    // Why a link is not an invite.
    enum class Refusal {
        TooLong,
        NotTessera,
        BadHost,
        BadPort,
        BadTable,
        BadSeat,
        BadToken,
        BadFingerprint,
        SeatWithoutToken,
        TokenWithoutSeat,
        RepeatedField,
        BadQuery,
    };

    std::string host;  // a name, a dotted IPv4 address or an IPv6 address without brackets
    int port = 0;
    std::string table;        // decoded
    int seat = 0;             // 1..MAX_SEAT; 0 for a spectator
    std::string token;        // lowercase hex; empty for a spectator
    std::string fingerprint;  // lowercase hex; empty when the server's certificate needs no pin

    bool IsSpectator() const { return seat == 0; }
    // The link, percent-encoded where the fields need it; Parse gives this invite back.
    std::string Format() const;
    bool operator==(const Invite&) const = default;

    // Whether `text` starts as an invite does, so that a command line can tell one from a file.
    static bool LooksLikeInvite(std::string_view text);
    // The invite in `text`, or none with `why` set.
    static std::optional<Invite> Parse(std::string_view text, Refusal& why);
    // The reason in a sentence, in English, for the terminal and the logs.
    static std::string_view Explain(Refusal why);
};
