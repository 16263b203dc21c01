#pragma once

#include "avahiqtpoll.h"
#include "lantable.h"

#include <QList>
#include <QObject>
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <map>
#include <tuple>

// Lists the tables announced on the LAN through the system's DNS-SD daemon.
// Each is resolved and kept resolved, so a change of its free seats comes as
// it is announced. Without a daemon nothing is found and nothing is said; a
// daemon that starts later is used then.
class LanBrowse : public QObject {
    Q_OBJECT

public:
    explicit LanBrowse(QObject* parent = nullptr);
    ~LanBrowse() override;

    void Start();
    // What is found now, by name.
    QList<LanTable> Tables() const;

signals:
    // A table is new on the LAN, or what it announces changed.
    void Found(const LanTable& table);
    void Lost(const LanTable& table);

private:
    // A service is seen once per interface and protocol it is announced on.
    using Sighting = std::tuple<AvahiIfIndex, AvahiProtocol, QByteArray>;
    struct Resolved {
        AvahiServiceResolver* resolver = nullptr;
        LanTable table;
        bool known = false;
        bool ipv4 = false;
    };

    static void OnClient(AvahiClient* client, AvahiClientState state, void* self);
    static void OnBrowse(AvahiServiceBrowser* browser, AvahiIfIndex interface, AvahiProtocol protocol,
                         AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                         AvahiLookupResultFlags flags, void* self);
    static void OnResolve(AvahiServiceResolver* resolver, AvahiIfIndex interface, AvahiProtocol protocol,
                          AvahiResolverEvent event, const char* name, const char* type, const char* domain,
                          const char* host, const AvahiAddress* address, uint16_t port, AvahiStringList* txt,
                          AvahiLookupResultFlags flags, void* self);
    void Connect();
    void Disconnect();
    void Forget(const Sighting& sighting);
    // The table of one name from all its sightings, an IPv4 one first.
    bool Merged(const QByteArray& name, LanTable& table) const;

    AvahiQtPoll poll;
    AvahiClient* client = nullptr;
    AvahiServiceBrowser* browser = nullptr;
    std::map<Sighting, Resolved> sightings;
    std::map<QByteArray, LanTable> tables;
};
