/*
 * Keeps a live list of the tables on the LAN by driving Avahi in steps: a running client opens a
 * browser, a service the browser reports gets a resolver, and the resolver's answers fill in a
 * sighting. Sightings are kept per interface, protocol and name, and Merged folds them into one
 * entry per name in `tables`. Found and Lost go out when that merged entry changes or goes, so
 * listeners see one table however many interfaces carry it.
 */
#include "lanbrowse.h"

#include "invite.h"

#include <avahi-common/address.h>
#include <avahi-common/domain.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

#include <algorithm>
#include <cctype>

namespace {

// A TXT value, or empty when the key is missing.
QByteArray TxtValue(AvahiStringList* txt, const char* key)
{
    AvahiStringList* item = avahi_string_list_find(txt, key);
    char* value = nullptr;
    size_t size = 0;
    // A key without a value leaves `value` null and counts as missing. What Avahi hands out is a
    // copy that has to be freed here.
    if (item == nullptr || avahi_string_list_get_pair(item, nullptr, &value, &size) != AVAHI_OK || value == nullptr)
        return {};
    QByteArray bytes(value, qsizetype(size));
    avahi_free(value);
    return bytes;
}

// What another machine sends is shown only as plain text of bounded length.
QString ShownText(const QByteArray& bytes, int maxBytes)
{
    // The byte cut can split a UTF-8 character; what is left of it decodes to the replacement
    // character, which is removed below. simplified() runs first so that a line break between two
    // words becomes a space instead of vanishing.
    QString text = QString::fromUtf8(bytes.left(maxBytes)).simplified();
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter; });
    return text;
}

// A missing, unreadable or out-of-range count reads as 0: "3" gives 3, while "5" and "-1" give 0.
int FreeSeats(const QByteArray& value)
{
    bool number = false;
    const int seats = value.toInt(&number);
    return number && seats >= 0 && seats <= LanTable::MAX_FREE_SEATS ? seats : 0;
}

// Only a whole SHA-256 in hex is a fingerprint; anything else pins nothing and is dropped.
QString Fingerprint(const QByteArray& value)
{
    const QByteArray hex = value.toLower();
    const bool digits = std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(uchar(c)) != 0; });
    // The length check also refuses an empty value, for which all_of is true.
    return digits && hex.size() == qsizetype(Invite::FINGERPRINT_DIGITS) ? QString::fromLatin1(hex) : QString();
}

}  // namespace

LanBrowse::LanBrowse(QObject* parent) : QObject(parent) {}

LanBrowse::~LanBrowse()
{
    Disconnect();
}

void LanBrowse::Start()
{
    if (client == nullptr)
        Connect();
}

QList<LanTable> LanBrowse::Tables() const
{
    QList<LanTable> found;
    for (const auto& [name, table] : tables)
        found.append(table);
    return found;
}

void LanBrowse::Connect()
{
    int error = 0;
    client = avahi_client_new(poll.Api(), AVAHI_CLIENT_NO_FAIL, &LanBrowse::OnClient, this, &error);
}

// Resolvers and browser are freed before the client, as freeing it frees them too. `tables` is
// left alone, for OnClient still has to report its entries lost.
void LanBrowse::Disconnect()
{
    for (auto& [sighting, resolved] : sightings)
        if (resolved.resolver != nullptr)
            avahi_service_resolver_free(resolved.resolver);
    sightings.clear();
    if (browser != nullptr)
        avahi_service_browser_free(browser);
    if (client != nullptr)
        avahi_client_free(client);
    browser = nullptr;
    client = nullptr;
}

void LanBrowse::OnClient(AvahiClient* running, AvahiClientState state, void* self)
{
    auto* browse = static_cast<LanBrowse*>(self);
    if (state == AVAHI_CLIENT_S_RUNNING && browse->browser == nullptr) {
        browse->browser = avahi_service_browser_new(running, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                    LanTable::SERVICE_TYPE, nullptr, AvahiLookupFlags(0),
                                                    &LanBrowse::OnBrowse, browse);
    } else if (state == AVAHI_CLIENT_FAILURE && avahi_client_errno(running) == AVAHI_ERR_DISCONNECTED) {
        // The daemon went away, and with it what it found; wait for it to come back.
        browse->Disconnect();
        // The list is emptied before the signals go out, so a slot that calls Tables() no longer
        // finds the lost tables.
        const std::map<QByteArray, LanTable> gone = std::move(browse->tables);
        browse->tables.clear();
        for (const auto& [name, table] : gone)
            emit browse->Lost(table);
        browse->Connect();
    }
}

void LanBrowse::OnBrowse(AvahiServiceBrowser* browser, AvahiIfIndex interface, AvahiProtocol protocol,
                         AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                         AvahiLookupResultFlags, void* self)
{
    auto* browse = static_cast<LanBrowse*>(self);
    const Sighting sighting{interface, protocol, QByteArray(name)};
    // A repeated NEW for the same sighting is ignored: a second resolver would overwrite the
    // pointer to the first, which could then not be freed.
    if (event == AVAHI_BROWSER_NEW && browse->sightings.count(sighting) == 0) {
        // Kept open, the resolver tells every later change of the service.
        AvahiServiceResolver* resolver =
            avahi_service_resolver_new(avahi_service_browser_get_client(browser), interface, protocol, name, type,
                                       domain, AVAHI_PROTO_UNSPEC, AvahiLookupFlags(0), &LanBrowse::OnResolve, browse);
        if (resolver != nullptr)
            browse->sightings[sighting].resolver = resolver;
    } else if (event == AVAHI_BROWSER_REMOVE) {
        browse->Forget(sighting);
    }
}

void LanBrowse::OnResolve(AvahiServiceResolver*, AvahiIfIndex interface, AvahiProtocol protocol,
                          AvahiResolverEvent event, const char* name, const char*, const char*, const char* host,
                          const AvahiAddress* address, uint16_t port, AvahiStringList* txt, AvahiLookupResultFlags,
                          void* self)
{
    auto* browse = static_cast<LanBrowse*>(self);
    const auto found = browse->sightings.find(Sighting{interface, protocol, QByteArray(name)});
    if (found == browse->sightings.end() || event != AVAHI_RESOLVER_FOUND || address == nullptr)
        return;
    LanTable& table = found->second.table;
    table.service = ShownText(name, LanTable::MAX_NAME_BYTES);
    const QString shownName = ShownText(TxtValue(txt, "name"), LanTable::MAX_NAME_BYTES);
    table.name = shownName.isEmpty() ? table.service : shownName;
    table.table = ShownText(TxtValue(txt, "table"), int(Invite::MAX_TABLE));
    table.host = ShownText(host, AVAHI_DOMAIN_NAME_MAX);
    char text[AVAHI_ADDRESS_STR_MAX] = {};
    avahi_address_snprint(text, sizeof text, address);
    table.address = QString::fromLatin1(text);
    table.port = port;
    table.freeSeats = FreeSeats(TxtValue(txt, "free"));
    table.fingerprint = Fingerprint(TxtValue(txt, "fp"));
    found->second.known = true;
    found->second.ipv4 = address->proto == AVAHI_PROTO_INET;
    LanTable merged;
    // The raw name is the key; the cleaned text is only for show. operator[] makes a blank entry
    // for a new name, which differs from the merged table, so Found goes out for it too.
    if (browse->Merged(QByteArray(name), merged) && browse->tables[QByteArray(name)] != merged) {
        browse->tables[QByteArray(name)] = merged;
        emit browse->Found(merged);
    }
}

void LanBrowse::Forget(const Sighting& sighting)
{
    const auto found = sightings.find(sighting);
    if (found == sightings.end())
        return;
    avahi_service_resolver_free(found->second.resolver);
    sightings.erase(found);
    // `name` refers into `sighting` and is read after the erase, so callers must not pass the
    // map's own key.
    const QByteArray& name = std::get<2>(sighting);
    LanTable merged;
    if (Merged(name, merged)) {
        if (tables[name] != merged) {
            tables[name] = merged;
            emit Found(merged);
        }
    } else if (const auto known = tables.find(name); known != tables.end()) {
        // Copied, because the signal needs the table after its entry is erased. A name that never
        // resolved has no entry here and causes no Lost.
        const LanTable gone = known->second;
        tables.erase(known);
        emit Lost(gone);
    }
}

bool LanBrowse::Merged(const QByteArray& name, LanTable& table) const
{
    bool any = false;
    for (const auto& [sighting, resolved] : sightings) {
        if (std::get<2>(sighting) != name || !resolved.known)
            continue;
        // The first known sighting is taken, then an IPv4 one replaces it: with interface 2 on
        // IPv6 and 3 on IPv4, 3 wins. Among several IPv4 ones the last in key order stays.
        if (!any || resolved.ipv4)
            table = resolved.table;
        any = true;
    }
    return any;
}
