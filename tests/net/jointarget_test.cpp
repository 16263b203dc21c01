/*
 * Checks how JoinTarget::FromUrl turns an address into what a client needs to connect. A table of
 * short addresses covers acceptance and the wording of refusals; one full address then has each of
 * its parts compared.
 */
#include "net/jointarget.h"

#include <gtest/gtest.h>

namespace {

const std::string TOKEN(32, 'a');
// 31 zero bytes and then 0xff, so a conversion that stopped at a zero byte would lose the end.
const std::string FINGERPRINT = std::string(62, '0') + "ff";

}  // namespace

// An address is read by the invite's rules: what they refuse is refused with
// the reason, and what they take arrives whole, the fingerprint as bytes.
TEST(JoinTarget, ReadsAnAddressByTheInvitesRules)
{
    struct Case {
        std::string url;
        std::string reason;  // empty: taken
    };
    // Different faults can share a message: port 0 reads like a wrong scheme, and a name of 65
    // characters like a missing one.
    const Case cases[] = {
        {"tessera://h:1/t", ""},
        {"tessera://h:1/t?seat=4&token=" + TOKEN, ""},
        {"http://h:1/t", "not a tessera://HOST:PORT/TABLE address"},
        {"tessera://h:0/t", "not a tessera://HOST:PORT/TABLE address"},
        {"tessera://h:1/", "the address names no table"},
        {"tessera://h:1/" + std::string(65, 't'), "the address names no table"},
        {"tessera://h:1/t?seat=5&token=" + TOKEN, "the invite's seat is not a number from 1 to 4"},
        {"tessera://h:1/t?seat=1&token=0", "the invite's seat token is not 32 hexadecimal digits"},
        {"tessera://h:1/t?seat=1", "the invite names a seat without its token"},
        {"tessera://h:1/t?fp=12", "the invite's certificate fingerprint is not 64 hexadecimal digits"},
    };
    for (const Case& c : cases) {
        QString why;
        const std::optional<JoinTarget> target = JoinTarget::FromUrl(QString::fromStdString(c.url), why);
        EXPECT_EQ(target.has_value(), c.reason.empty()) << c.url;
        // Only the start of the message is fixed; for an accepted address the text is not looked
        // at.
        EXPECT_TRUE(c.reason.empty() || why.startsWith(QString::fromStdString(c.reason)))
            << c.url << ": " << why.toStdString();
    }

    QString why;
    const std::optional<JoinTarget> target = JoinTarget::FromUrl(
        QString::fromStdString("tessera://[::1]:4000/t%20a?seat=2&token=" + TOKEN + "&fp=" + FINGERPRINT), why);
    ASSERT_TRUE(target) << why.toStdString();
    EXPECT_EQ(target->host, "::1");
    EXPECT_EQ(target->port, 4000);
    EXPECT_EQ(target->table, "t a");
    EXPECT_EQ(target->seat, 2);
    EXPECT_EQ(target->token.toStdString(), TOKEN);
    // Held as raw bytes, hence the conversion back to hex.
    EXPECT_EQ(target->fingerprint.toHex().toStdString(), FINGERPRINT);
    // The IPv6 brackets, dropped from host, return here, while table, seat and token stay out of
    // the socket's address.
    EXPECT_EQ(target->SocketUrl().toString(), "wss://[::1]:4000/");
}
