#pragma once

#include "avahiqtpoll.h"
#include "lantable.h"

#include <QObject>
#include <avahi-client/client.h>
#include <avahi-client/publish.h>

// Announces the table a player hosts as a _tessera._tcp service through the
// system's DNS-SD daemon, its name and free seats in the TXT record. Nothing
// is announced before Announce. Without a daemon nothing is said and nothing
// fails: the table is announced once one starts.
class LanAnnounce : public QObject {
    Q_OBJECT

public:
    explicit LanAnnounce(QObject* parent = nullptr);
    ~LanAnnounce() override;

    // Announces `table` (its host and address aside), or changes what is announced.
    void Announce(const LanTable& table);
    void Withdraw();

signals:
    // The table is on the LAN under `name`, another than its own when that was taken.
    void Announced(const QString& name);

private:
    static void OnClient(AvahiClient* client, AvahiClientState state, void* self);
    static void OnGroup(AvahiEntryGroup* group, AvahiEntryGroupState state, void* self);
    void Connect();
    void Register(AvahiClient* client);
    void Rename();
    void Disconnect();

    AvahiQtPoll poll;
    AvahiClient* client = nullptr;
    AvahiEntryGroup* group = nullptr;
    LanTable announced;
    QByteArray serviceName;  // the name in use, renamed on a clash
    bool wanted = false;
    bool registered = false;
};
