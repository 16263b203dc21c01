// Feeds arbitrary bytes as an invitation link. A link that reads must give an
// invite within its bounds that writes out as a link reading back to the same
// invite and the same text; a link that is refused must say why.

#include "net/invite.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const std::string& what, std::string_view link)
{
    // The link is raw input with no terminating zero, so its length goes along with it. The abort
    // that follows is what libFuzzer records as a failing input.
    std::fprintf(stderr, "invite fuzz: %s: %.*s\n", what.c_str(), int(link.size()), link.data());
    std::abort();
}

// The length must match exactly, and capital hex digits are refused.
bool IsLowerHex(const std::string& text, std::size_t length)
{
    return text.size() == length && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

void CheckBounds(const Invite& invite, std::string_view link)
{
    if (invite.host.empty() || invite.host.size() > Invite::MAX_HOST)
        Fail("a host out of bounds", link);
    if (invite.port < 1 || invite.port > 65535)
        Fail("a port out of bounds", link);
    if (invite.table.empty() || invite.table.size() > Invite::MAX_TABLE)
        Fail("a table out of bounds", link);
    if (invite.seat < 0 || invite.seat > Invite::MAX_SEAT)
        Fail("a seat out of bounds", link);
    // A spectator's invite must carry no token at all, while one for a player's seat needs the
    // full number of digits.
    if (invite.IsSpectator() ? !invite.token.empty() : !IsLowerHex(invite.token, Invite::TOKEN_DIGITS))
        Fail("a token that does not fit the seat", link);
    // The fingerprint may be left out, but one that is given has to be complete.
    if (!invite.fingerprint.empty() && !IsLowerHex(invite.fingerprint, Invite::FINGERPRINT_DIGITS))
        Fail("a malformed fingerprint", link);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view link(reinterpret_cast<const char*>(data), size);
    Invite::Refusal why{};
    const std::optional<Invite> invite = Invite::Parse(link, why);
    if (!invite) {
        // A refusal is an ordinary outcome for arbitrary bytes; it fails the run only when its
        // explanation is empty.
        if (Invite::Explain(why).empty())
            Fail("a refusal without a reason", link);
        return 0;
    }
    if (!Invite::LooksLikeInvite(link))
        Fail("an invite the command line would take for a file", link);
    CheckBounds(*invite, link);
    const std::string written = invite->Format();
    // The first parse succeeded, so `why` is free to take the reason for this second one.
    const std::optional<Invite> again = Invite::Parse(written, why);
    if (!again)
        Fail("the written link is refused: " + std::string(Invite::Explain(why)) + ": " + written, link);
    if (!(*again == *invite))
        Fail("the written link reads as another invite: " + written, link);
    // The second text is compared with the first written one, not with the input, so a link may be
    // spelled differently from how Format writes it as long as the written form stays stable.
    if (again->Format() != written)
        Fail("the written link changes when written again: " + written, link);
    return 0;
}
