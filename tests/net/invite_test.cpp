#include "net/invite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 32 hex digits in lower case, the form in which Parse returns a token whatever case the link
// used.
const std::string TOKEN = "0123456789abcdef0123456789abcdef";
// 64 hex digits, the length of a SHA-256 fingerprint.
const std::string FINGERPRINT = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

// The token is not a parameter: every invite built here carries TOKEN.
Invite Seat(std::string host, int port, std::string table, int seat, std::string fingerprint = {})
{
    Invite invite;
    invite.host = std::move(host);
    invite.port = port;
    invite.table = std::move(table);
    invite.seat = seat;
    invite.token = TOKEN;
    invite.fingerprint = std::move(fingerprint);
    return invite;
}

// A spectator's invite has seat 0 and no token. Seat 0 stands for no seat and cannot be written in
// a link, where seat=0 is refused.
Invite Spectator(std::string host, int port, std::string table, std::string fingerprint = {})
{
    Invite invite = Seat(std::move(host), port, std::move(table), 0, std::move(fingerprint));
    invite.token.clear();
    return invite;
}

struct Accepted {
    std::string link;
    Invite invite;
};

TEST(Invite, ReadsEveryFieldOfTheLinksItAccepts)
{
    // Fields may come in any order, as the link with the token before the seat shows. The brackets
    // around an IPv6 address belong to the link and not to the host, so "[::1]" is expected as
    // "::1". Ports are tried at both ends of their range, 1 and 65535.
    const std::vector<Accepted> cases = {
        {"tessera://example.org:7420/t1?seat=2&token=" + TOKEN, Seat("example.org", 7420, "t1", 2)},
        {"tessera://192.168.1.20:1/t1?seat=1&token=" + TOKEN + "&fp=" + FINGERPRINT,
         Seat("192.168.1.20", 1, "t1", 1, FINGERPRINT)},
        {"tessera://[fe80::1:2]:65535/t1?token=" + TOKEN + "&seat=4", Seat("fe80::1:2", 65535, "t1", 4)},
        {"tessera://[::1]:7420/lobby", Spectator("::1", 7420, "lobby")},
        {"tessera://host:7420/lobby?fp=" + FINGERPRINT, Spectator("host", 7420, "lobby", FINGERPRINT)},
        // The scheme, host and hex digits in any case; what they stand for, in one.
        {"TESSERA://Game-Box.LOCAL:7420/t1?seat=3&token=" + std::string("0123456789ABCDEF0123456789ABCDEF"),
         Seat("game-box.local", 7420, "t1", 3)},
        // A table's name percent-encoded, Cyrillic and spaces included.
        {"tessera://host:7420/%D0%A1%D1%82%D0%BE%D0%BB%20%E2%84%961", Spectator("host", 7420, "Стол №1")},
        // Fields a later version adds are passed over.
        {"tessera://host:7420/t1?v=2&seat=1&token=" + TOKEN + "&name=x%2By", Seat("host", 7420, "t1", 1)},
    };
    for (const Accepted& c : cases) {
        Invite::Refusal why{};
        const std::optional<Invite> invite = Invite::Parse(c.link, why);
        // Stops the test here on a refusal, since the lines below dereference the optional.
        ASSERT_TRUE(invite) << c.link << ": " << Invite::Explain(why);
        EXPECT_EQ(*invite, c.invite) << c.link;
        EXPECT_EQ(invite->IsSpectator(), c.invite.token.empty()) << c.link;
    }
}

TEST(Invite, WritesLinksThatReadBackAsTheSameInvite)
{
    // Format writes one fixed order, seat, token, then fp, and puts brackets around a host with
    // colons. Characters that would split the link are escaped in the table's name: "a b/c?d&e#f"
    // becomes "a%20b%2Fc%3Fd%26e%23f", so the slash and the question mark cannot be taken for
    // separators when it is read back.
    const std::vector<std::pair<Invite, std::string>> cases = {
        {Seat("example.org", 7420, "t1", 2), "tessera://example.org:7420/t1?seat=2&token=" + TOKEN},
        {Seat("fe80::1", 7420, "t1", 1, FINGERPRINT),
         "tessera://[fe80::1]:7420/t1?seat=1&token=" + TOKEN + "&fp=" + FINGERPRINT},
        {Spectator("10.0.0.1", 80, "a b/c?d&e#f"), "tessera://10.0.0.1:80/a%20b%2Fc%3Fd%26e%23f"},
        {Spectator("host", 7420, "Стол", FINGERPRINT),
         "tessera://host:7420/%D0%A1%D1%82%D0%BE%D0%BB?fp=" + FINGERPRINT},
    };
    for (const auto& [invite, link] : cases) {
        EXPECT_EQ(invite.Format(), link);
        Invite::Refusal why{};
        // Equal text does not show that the link can be read, so it is parsed again and compared
        // with the invite it came from.
        const std::optional<Invite> back = Invite::Parse(invite.Format(), why);
        ASSERT_TRUE(back) << link << ": " << Invite::Explain(why);
        EXPECT_EQ(*back, invite) << link;
    }
}

struct Refused {
    std::string link;
    Invite::Refusal why;
};

// The reason depends on where parsing stops, so each link should break one rule and keep those
// checked before it. The same character can give different reasons: '#' after the table is
// BadTable, but after the query it is BadQuery.
TEST(Invite, RefusesMalformedAndHostileLinksWithTheirReason)
{
    using R = Invite::Refusal;
    // A valid query to which the cases append one fault; substr(1) takes off its '?' where a case
    // needs the bare fields.
    const std::string seat = "?seat=1&token=" + TOKEN;
    // Lengths and ranges are probed just past their edges: port 0 and 65536, seat 0 and 5, a token
    // of 31 and 33 digits, a fingerprint of 62. The port of twenty nines does not fit in 64 bits,
    // so it must be refused and not wrap round. Leading zeros are refused although the value would
    // be in range, as in port 007420 and seat 01. An escape must be complete and decode to valid
    // UTF-8 without control characters. The first link is MAX_LENGTH plus the 20 characters before
    // its table.
    const std::vector<Refused> cases = {
        {"tessera://host:7420/" + std::string(Invite::MAX_LENGTH, 'a'), R::TooLong},
        {"http://host:7420/t1", R::NotTessera},
        {"tessera:host:7420/t1", R::NotTessera},
        {"", R::NotTessera},
        {"tessera://:7420/t1", R::BadHost},
        {"tessera://user@host:7420/t1", R::BadHost},
        {"tessera://ho_st:7420/t1", R::BadHost},
        {"tessera://-host:7420/t1", R::BadHost},
        {"tessera://a..b:7420/t1", R::BadHost},
        {"tessera://" + std::string(64, 'a') + ".org:7420/t1", R::BadHost},
        {"tessera://h%6Fst:7420/t1", R::BadHost},
        {"tessera://хост:7420/t1", R::BadHost},
        {"tessera://256.1.1.1:7420/t1", R::BadHost},
        {"tessera://1.2.3:7420/t1", R::BadHost},
        {"tessera://[::1:7420/t1", R::BadHost},
        {"tessera://[::g]:7420/t1", R::BadHost},
        {"tessera://[1.2.3.4]:7420/t1", R::BadHost},
        {"tessera://[fe80::1%25eth0]:7420/t1", R::BadHost},
        {"tessera://::1:7420/t1", R::BadHost},
        {"tessera://host/t1", R::BadPort},
        {"tessera://[::1]/t1", R::BadPort},
        {"tessera://host:/t1", R::BadPort},
        {"tessera://host:0/t1", R::BadPort},
        {"tessera://host:65536/t1", R::BadPort},
        {"tessera://host:007420/t1", R::BadPort},
        {"tessera://host:+742/t1", R::BadPort},
        {"tessera://host:99999999999999999999/t1", R::BadPort},
        {"tessera://host:74a0/t1", R::BadPort},
        {"tessera://host:7420", R::BadTable},
        {"tessera://host:7420/", R::BadTable},
        {"tessera://host:7420/?fp=" + FINGERPRINT, R::BadTable},
        {"tessera://host:7420/a/b", R::BadTable},
        {"tessera://host:7420/a b", R::BadTable},
        {"tessera://host:7420/t1#x", R::BadTable},
        {"tessera://host:7420/%", R::BadTable},
        {"tessera://host:7420/%4", R::BadTable},
        {"tessera://host:7420/%zz", R::BadTable},
        {"tessera://host:7420/a%00b", R::BadTable},
        {"tessera://host:7420/a%0Ab", R::BadTable},
        {"tessera://host:7420/%C0%AF", R::BadTable},     // an overlong '/'
        {"tessera://host:7420/%ED%A0%80", R::BadTable},  // a lone surrogate
        {"tessera://host:7420/%D0", R::BadTable},        // a cut character
        {"tessera://host:7420/" + std::string(Invite::MAX_TABLE + 1, 'a'), R::BadTable},
        {"tessera://host:7420/t1?seat=0&token=" + TOKEN, R::BadSeat},
        {"tessera://host:7420/t1?seat=5&token=" + TOKEN, R::BadSeat},
        {"tessera://host:7420/t1?seat=01&token=" + TOKEN, R::BadSeat},
        {"tessera://host:7420/t1?seat=&token=" + TOKEN, R::BadSeat},
        {"tessera://host:7420/t1?seat=-1&token=" + TOKEN, R::BadSeat},
        {"tessera://host:7420/t1?seat=1&token=" + TOKEN.substr(1), R::BadToken},
        {"tessera://host:7420/t1?seat=1&token=" + TOKEN + "0", R::BadToken},
        {"tessera://host:7420/t1?seat=1&token=" + TOKEN.substr(1) + "g", R::BadToken},
        {"tessera://host:7420/t1" + seat + "&fp=" + FINGERPRINT.substr(2), R::BadFingerprint},
        {"tessera://host:7420/t1?fp=" + FINGERPRINT.substr(1) + "z", R::BadFingerprint},
        {"tessera://host:7420/t1?fp=00:11:22", R::BadFingerprint},
        {"tessera://host:7420/t1?seat=1", R::SeatWithoutToken},
        {"tessera://host:7420/t1?token=" + TOKEN, R::TokenWithoutSeat},
        {"tessera://host:7420/t1" + seat + "&seat=2", R::RepeatedField},
        {"tessera://host:7420/t1" + seat + "&token=" + TOKEN, R::RepeatedField},
        {"tessera://host:7420/t1?fp=" + FINGERPRINT + "&fp=" + FINGERPRINT, R::RepeatedField},
        {"tessera://host:7420/t1?", R::BadQuery},
        {"tessera://host:7420/t1" + seat + "&", R::BadQuery},
        {"tessera://host:7420/t1?&" + seat.substr(1), R::BadQuery},
        {"tessera://host:7420/t1?seat", R::BadQuery},
        {"tessera://host:7420/t1?=1", R::BadQuery},
        {"tessera://host:7420/t1" + seat + "#frag", R::BadQuery},
        {"tessera://host:7420/t1?seat=1&token=" + TOKEN + "&x=a b", R::BadQuery},
        {"tessera://host:7420/t1?x=%g0", R::BadQuery},
    };
    for (const Refused& c : cases) {
        // Fresh for each case, so a reason left by the link before cannot satisfy the check.
        Invite::Refusal why{};
        const std::optional<Invite> invite = Invite::Parse(c.link, why);
        // GoogleTest evaluates the streamed message only when the check fails, that is when invite
        // holds a value, so the dereference is valid there.
        EXPECT_FALSE(invite) << c.link << " reads as " << invite->Format();
        // As numbers, the two reasons are readable in a failure message; Explain adds the words.
        EXPECT_EQ(int(why), int(c.why)) << c.link << ": " << Invite::Explain(why);
    }
}

// The scheme and its colon at the very start decide, in any case of letters. "Tessera:broken"
// therefore counts as an invite although Parse would refuse it, while a path with "tessera:"
// further in is a file name, and so is text shorter than the prefix.
TEST(Invite, TellsAnInviteFromAFileName)
{
    EXPECT_TRUE(Invite::LooksLikeInvite("tessera://host:1/t"));
    EXPECT_TRUE(Invite::LooksLikeInvite("Tessera:broken"));
    EXPECT_FALSE(Invite::LooksLikeInvite("tessera.map"));
    EXPECT_FALSE(Invite::LooksLikeInvite("games/tessera:1.tessera"));
    EXPECT_FALSE(Invite::LooksLikeInvite("tesser"));
}

}  // namespace
