/*
 * Publishes one table through Avahi and keeps it published across name clashes and daemon
 * restarts. Announce stores what is wanted and connects; the client callback calls Register once
 * the daemon runs, and the group callback reports success or picks another name. `wanted` outlives
 * a lost connection so that OnClient can publish again, while `registered` decides whether
 * Register adds the service or only updates its TXT record.
 */
#include "lanannounce.h"

#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

namespace {

constexpr const char* DEFAULT_NAME = "Tessera";
constexpr const char* TXT_VERSION = "txtvers=1";
constexpr int MAX_RENAMES = 100;

// At most one label's bytes, cut between characters.
QByteArray ServiceName(const QString& name)
{
    QString cut = name.simplified();
    if (cut.isEmpty())
        cut = QString::fromLatin1(DEFAULT_NAME);
    // The limit is in UTF-8 bytes, but the cut is made in the UTF-16 string: 32 times "é" is 64
    // bytes, so one goes and 62 bytes remain. A surrogate pair goes as a whole, since half of one
    // is no character.
    while (cut.toUtf8().size() > LanTable::MAX_NAME_BYTES)
        cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
    return cut.toUtf8();
}

// The caller owns the list and must free it. Each add returns the new head, which has to replace
// the old pointer. An empty table or fingerprint leaves its key out.
AvahiStringList* Txt(const LanTable& table)
{
    AvahiStringList* txt = avahi_string_list_new(TXT_VERSION, nullptr);
    txt = avahi_string_list_add_pair(txt, "name", ServiceName(table.name).constData());
    if (!table.table.isEmpty())
        txt = avahi_string_list_add_pair(txt, "table", table.table.toUtf8().constData());
    if (!table.fingerprint.isEmpty())
        txt = avahi_string_list_add_pair(txt, "fp", table.fingerprint.toLatin1().constData());
    return avahi_string_list_add_printf(txt, "free=%d", table.freeSeats);
}

}  // namespace

LanAnnounce::LanAnnounce(QObject* parent) : QObject(parent) {}

LanAnnounce::~LanAnnounce()
{
    Disconnect();
}

void LanAnnounce::Announce(const LanTable& table)
{
    // The name is compared with the one asked for last, not with serviceName, so a name changed by
    // a clash survives an update of the free seats alone.
    const bool renamed = !wanted || ServiceName(table.name) != ServiceName(announced.name) ||
                         table.port != announced.port || table.table != announced.table;
    if (renamed)
        serviceName = ServiceName(table.name);
    announced = table;
    wanted = true;
    if (client == nullptr) {
        Connect();
        return;
    }
    // A changed name or port cannot go out as a TXT update: the group is emptied and the service
    // added anew.
    if (renamed && group != nullptr) {
        avahi_entry_group_reset(group);
        registered = false;
    }
    if (avahi_client_get_state(client) == AVAHI_CLIENT_S_RUNNING)
        Register(client);
}

void LanAnnounce::Withdraw()
{
    wanted = false;
    Disconnect();
}

// A daemon that is not there yet is waited for.
void LanAnnounce::Connect()
{
    int error = 0;
    // Avahi may call OnClient from inside this call, before `client` is set, so the callback
    // registers with the client it is handed.
    client = avahi_client_new(poll.Api(), AVAHI_CLIENT_NO_FAIL, &LanAnnounce::OnClient, this, &error);
}

// The group goes before the client, because freeing a client frees its groups too. The null
// pointers let this run again, as when Withdraw is followed by the destructor.
void LanAnnounce::Disconnect()
{
    if (group != nullptr)
        avahi_entry_group_free(group);
    if (client != nullptr)
        avahi_client_free(client);
    group = nullptr;
    client = nullptr;
    registered = false;
}

// The first time the service is added; later, only its TXT record changes.
// A name this daemon already serves is taken at once; another machine's
// claim to it comes later, as a collision of the group.
void LanAnnounce::Register(AvahiClient* running)
{
    if (group == nullptr)
        group = avahi_entry_group_new(running, &LanAnnounce::OnGroup, this);
    if (group == nullptr)
        return;
    AvahiStringList* txt = Txt(announced);
    if (registered) {
        avahi_entry_group_update_service_txt_strlst(group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                                                    serviceName.constData(), LanTable::SERVICE_TYPE, nullptr, txt);
    } else {
        int added = AVAHI_ERR_COLLISION;
        for (int attempt = 0; attempt < MAX_RENAMES && added == AVAHI_ERR_COLLISION; ++attempt) {
            if (attempt > 0)
                Rename();
            added = avahi_entry_group_add_service_strlst(group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                         AvahiPublishFlags(0), serviceName.constData(),
                                                         LanTable::SERVICE_TYPE, nullptr, nullptr, announced.port, txt);
        }
        registered = added == AVAHI_OK && avahi_entry_group_commit(group) == AVAHI_OK;
    }
    avahi_string_list_free(txt);
}

void LanAnnounce::Rename()
{
    char* other = avahi_alternative_service_name(serviceName.constData());
    serviceName = other;
    avahi_free(other);
}

void LanAnnounce::OnClient(AvahiClient* running, AvahiClientState state, void* self)
{
    auto* announce = static_cast<LanAnnounce*>(self);
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        if (announce->wanted)
            announce->Register(running);
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        // The host's own name is being settled; the service comes again after it.
        if (announce->group != nullptr)
            avahi_entry_group_reset(announce->group);
        announce->registered = false;
        break;
    case AVAHI_CLIENT_FAILURE:
        // The daemon went away: wait for it to come back.
        if (avahi_client_errno(running) == AVAHI_ERR_DISCONNECTED) {
            announce->Disconnect();
            if (announce->wanted)
                announce->Connect();
        }
        break;
    case AVAHI_CLIENT_CONNECTING: break;
    }
}

void LanAnnounce::OnGroup(AvahiEntryGroup*, AvahiEntryGroupState state, void* self)
{
    auto* announce = static_cast<LanAnnounce*>(self);
    if (state == AVAHI_ENTRY_GROUP_ESTABLISHED) {
        emit announce->Announced(QString::fromUtf8(announce->serviceName));
    } else if (state == AVAHI_ENTRY_GROUP_COLLISION) {
        // The group still holds the entry under the clashing name. It must be emptied and
        // `registered` cleared, or Register would only update the TXT record.
        announce->Rename();
        avahi_entry_group_reset(announce->group);
        announce->registered = false;
        announce->Register(avahi_entry_group_get_client(announce->group));
    }
}
