// Finding network games through the desktop's Avahi daemon (DNS-SD over multicast DNS): the host
// announces a `_avix._tcp` service whose TXT record names the player, the board and the version,
// and the joiner browses for such services and resolves each to an address and port.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/NetworkDiscovery.h"
#include "platform/QtAvahiPoll.h"

struct AvahiClient;
struct AvahiEntryGroup;
struct AvahiServiceBrowser;
struct AvahiServiceResolver;
struct AvahiStringList;

namespace avix {

class AvahiDiscovery : public NetworkDiscovery {
public:
    // The service type every copy announces and browses for.
    static constexpr const char* kServiceType = "_avix._tcp";
    // At most this many announcements are followed at once; more from the network are ignored.
    static constexpr std::size_t kMostFollowed = 64;

    // Connects to the daemon at once, through the system bus. `version` is the network game's
    // version, announced in the TXT record.
    explicit AvahiDiscovery(int version);
    ~AvahiDiscovery() override;
    AvahiDiscovery(const AvahiDiscovery&) = delete;
    AvahiDiscovery& operator=(const AvahiDiscovery&) = delete;

    // False when the daemon could not be reached (none runs, or no system bus), or left since.
    bool available() const override;
    void announce(const QString& hostName, const QString& playerName, int rows, int cols, std::uint16_t port) override;
    void withdraw() override;
    void browse(FoundGamesChanged changed) override;
    void stopBrowsing() override;

    // The daemon's answer to the connection, for a message ("Daemon not running"); empty when
    // connected.
    const std::string& failure() const { return failure_; }

private:
    struct Announcement {
        QString hostName;
        QString playerName;
        int rows = 0;
        int cols = 0;
        std::uint16_t port = 0;
    };
    // One announcement on one interface and protocol, as the browser reports it.
    using InstanceKey = std::tuple<int, int, std::string, std::string>; // interface, protocol, name, domain
    struct Instance {
        AvahiServiceResolver* resolver = nullptr; // while its address is being looked up
        std::optional<FoundGame> game;            // once it is known
        bool ipv4 = false;
    };
    // The library's callbacks, which hand each event to the members below.
    struct Callbacks;
    friend struct Callbacks;

    void clientChanged(AvahiClient* client, int state);
    void groupChanged(int state);
    void serviceAppeared(const InstanceKey& key);
    void serviceWent(const InstanceKey& key);
    void serviceResolved(AvahiServiceResolver* resolver, std::optional<FoundGame> game, bool ipv4);

    bool running() const;
    void publish();
    void startBrowser();
    void dropBrowser();
    void tellFoundGames();

    int version_;
    QtAvahiPoll poll_;
    AvahiClient* client_ = nullptr;
    bool failed_ = false;
    std::string failure_;

    std::optional<Announcement> announcement_;
    std::string serviceName_;
    AvahiEntryGroup* group_ = nullptr;

    FoundGamesChanged changed_;
    AvahiServiceBrowser* browser_ = nullptr;
    std::map<InstanceKey, Instance> instances_;
    std::optional<std::vector<FoundGame>> told_;
};

} // namespace avix
