// Announcing and finding network games through Avahi's client library, on the window's thread.
// Everything an announcement carries comes from the network: each field is checked and cut to
// size before it is shown, and no more than a bounded number of announcements is followed.
#include "platform/AvahiDiscovery.h"

#include <net/if.h>

#include <algorithm>
#include <utility>

#include <QList>

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/address.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

namespace avix {

namespace {

constexpr int kNameCharacters = 8;     // a player's name, as everywhere in the game
constexpr int kHostCharacters = 63;    // a computer's name: one DNS label
constexpr int kServiceNameBytes = 63;  // the longest service name DNS-SD allows
constexpr int kLargestBoardSide = 999; // as the wire's board line
constexpr int kRenamings = 10;         // alternative names tried after a name clash

// Text from the network as it may be shown: valid UTF-8 only, no control or format character,
// trimmed, at most `characters` characters.
QString shownText(const std::string& bytes, int characters)
{
    QList<uint> kept;
    for (const uint code : QString::fromUtf8(bytes).toUcs4()) {
        const QChar::Category category = QChar::category(static_cast<char32_t>(code));
        if (code != 0xFFFD && category != QChar::Other_Control && category != QChar::Other_Format)
            kept << code;
    }
    const QList<uint> letters = QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size())
                                    .trimmed()
                                    .toUcs4()
                                    .mid(0, characters);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(letters.constData()), letters.size()).trimmed();
}

// A whole number from 1 to `largest` written in plain digits; 0 for anything else.
int smallNumber(const std::string& text, int largest)
{
    if (text.empty() || text.size() > 4
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int number = std::stoi(text);
    return number >= 1 && number <= largest ? number : 0;
}

// The value of `key` in a TXT record, or an empty text.
std::string txtValue(AvahiStringList* txt, const char* key)
{
    AvahiStringList* entry = avahi_string_list_find(txt, key);
    char* name = nullptr;
    char* value = nullptr;
    size_t size = 0;
    if (!entry || avahi_string_list_get_pair(entry, &name, &value, &size) != 0)
        return {};
    std::string found = value ? std::string(value, size) : std::string();
    avahi_free(name);
    avahi_free(value);
    return found;
}

// The address as the joiner types it; an IPv6 link-local one carries its interface.
QString addressText(const AvahiAddress& address, AvahiIfIndex interface)
{
    char text[AVAHI_ADDRESS_STR_MAX] = {};
    avahi_address_snprint(text, sizeof text, &address);
    QString shown = QString::fromLatin1(text);
    char name[IF_NAMESIZE] = {};
    const bool linkLocal = address.proto == AVAHI_PROTO_INET6 && address.data.ipv6.address[0] == 0xfe
                           && (address.data.ipv6.address[1] & 0xc0) == 0x80;
    if (linkLocal && interface >= 0 && if_indextoname(static_cast<unsigned>(interface), name))
        shown += QLatin1Char('%') + QString::fromLatin1(name);
    return shown;
}

// The service's name: "PLAYER on HOST", cut to what DNS-SD takes without splitting a letter.
std::string serviceNameFor(const QString& player, const QString& host)
{
    QString name = QStringLiteral("%1 on %2").arg(player, host);
    while (name.toUtf8().size() > kServiceNameBytes)
        name.chop(1);
    return name.toUtf8().toStdString();
}

} // namespace

// The library calls these with its own types; each hands the event to the discovery.
struct AvahiDiscovery::Callbacks {
    static void client(AvahiClient* client, AvahiClientState state, void* self)
    {
        static_cast<AvahiDiscovery*>(self)->clientChanged(client, state);
    }
    static void group(AvahiEntryGroup*, AvahiEntryGroupState state, void* self)
    {
        static_cast<AvahiDiscovery*>(self)->groupChanged(state);
    }
    static void browser(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
                        const char* name, const char*, const char* domain, AvahiLookupResultFlags, void* self)
    {
        auto* discovery = static_cast<AvahiDiscovery*>(self);
        if (event == AVAHI_BROWSER_FAILURE) {
            discovery->dropBrowser();
            discovery->tellFoundGames();
            return;
        }
        if (!name || !domain || (event != AVAHI_BROWSER_NEW && event != AVAHI_BROWSER_REMOVE))
            return;
        const InstanceKey key{interface, protocol, name, domain};
        if (event == AVAHI_BROWSER_NEW)
            discovery->serviceAppeared(key);
        else
            discovery->serviceWent(key);
    }
    static void resolver(AvahiServiceResolver* resolver, AvahiIfIndex interface, AvahiProtocol,
                         AvahiResolverEvent event, const char* name, const char*, const char*, const char* hostName,
                         const AvahiAddress* address, uint16_t port, AvahiStringList* txt, AvahiLookupResultFlags,
                         void* self)
    {
        auto* discovery = static_cast<AvahiDiscovery*>(self);
        if (event != AVAHI_RESOLVER_FOUND || !address || !name || port == 0) {
            discovery->serviceResolved(resolver, std::nullopt, false);
            return;
        }
        FoundGame game;
        game.serviceName = QString::fromUtf8(name);
        QString host = shownText(hostName ? hostName : "", kHostCharacters + 6);
        if (host.endsWith(QStringLiteral(".local")))
            host.chop(6);
        game.hostName = host.left(kHostCharacters);
        game.player = shownText(txtValue(txt, "player"), kNameCharacters);
        game.rows = smallNumber(txtValue(txt, "rows"), kLargestBoardSide);
        game.cols = smallNumber(txtValue(txt, "cols"), kLargestBoardSide);
        game.version = smallNumber(txtValue(txt, "version"), 9999);
        game.address = addressText(*address, interface);
        game.port = port;
        discovery->serviceResolved(resolver, std::move(game), address->proto == AVAHI_PROTO_INET);
    }
};

AvahiDiscovery::AvahiDiscovery(int version) : version_(version)
{
    int error = 0;
    AvahiClient* client = avahi_client_new(poll_.api(), AvahiClientFlags{}, &Callbacks::client, this, &error);
    if (!client) {
        failed_ = true;
        failure_ = avahi_strerror(error);
        return;
    }
    client_ = client;
}

AvahiDiscovery::~AvahiDiscovery()
{
    dropBrowser();
    if (group_)
        avahi_entry_group_free(group_);
    if (client_)
        avahi_client_free(client_);
}

bool AvahiDiscovery::available() const { return client_ && !failed_; }

bool AvahiDiscovery::running() const
{
    return available() && avahi_client_get_state(client_) == AVAHI_CLIENT_S_RUNNING;
}

// ---------------------------------------------------------------------------------------------
// The client

void AvahiDiscovery::clientChanged(AvahiClient* client, int state)
{
    client_ = client; // the first call comes before avahi_client_new() has returned
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        if (announcement_)
            publish();
        if (changed_ && !browser_)
            startBrowser();
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        // The daemon renames this computer; the service is announced again once it runs.
        if (group_)
            avahi_entry_group_reset(group_);
        break;
    case AVAHI_CLIENT_FAILURE:
        failed_ = true;
        failure_ = avahi_strerror(avahi_client_errno(client));
        dropBrowser();
        tellFoundGames();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Announcing

void AvahiDiscovery::announce(const QString& hostName, const QString& playerName, int rows, int cols,
                              std::uint16_t port)
{
    announcement_ = Announcement{hostName, playerName, rows, cols, port};
    serviceName_ = serviceNameFor(playerName, hostName);
    if (running())
        publish();
}

void AvahiDiscovery::withdraw()
{
    announcement_.reset();
    if (group_)
        avahi_entry_group_reset(group_);
}

void AvahiDiscovery::publish()
{
    if (!group_)
        group_ = avahi_entry_group_new(client_, &Callbacks::group, this);
    if (!group_)
        return;
    avahi_entry_group_reset(group_);
    const Announcement& a = *announcement_;
    AvahiStringList* txt = avahi_string_list_new(nullptr, nullptr);
    txt = avahi_string_list_add_pair(txt, "version", std::to_string(version_).c_str());
    txt = avahi_string_list_add_pair(txt, "player", a.playerName.toUtf8().constData());
    txt = avahi_string_list_add_pair(txt, "rows", std::to_string(a.rows).c_str());
    txt = avahi_string_list_add_pair(txt, "cols", std::to_string(a.cols).c_str());
    for (int attempt = 0; attempt <= kRenamings; ++attempt) {
        const int added = avahi_entry_group_add_service_strlst(group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                               AvahiPublishFlags{}, serviceName_.c_str(), kServiceType,
                                                               nullptr, nullptr, a.port, txt);
        if (added != AVAHI_ERR_COLLISION) {
            if (added == AVAHI_OK)
                avahi_entry_group_commit(group_);
            break;
        }
        char* other = avahi_alternative_service_name(serviceName_.c_str());
        serviceName_ = other;
        avahi_free(other);
    }
    avahi_string_list_free(txt);
}

void AvahiDiscovery::groupChanged(int state)
{
    // Another computer took the name meanwhile: the next one ("Ann on kitchen #2") is tried.
    if (state != AVAHI_ENTRY_GROUP_COLLISION || !announcement_)
        return;
    char* other = avahi_alternative_service_name(serviceName_.c_str());
    serviceName_ = other;
    avahi_free(other);
    publish();
}

// ---------------------------------------------------------------------------------------------
// Browsing

void AvahiDiscovery::browse(FoundGamesChanged changed)
{
    stopBrowsing();
    changed_ = std::move(changed);
    if (running())
        startBrowser();
}

void AvahiDiscovery::stopBrowsing()
{
    dropBrowser();
    changed_ = nullptr;
    told_.reset();
}

void AvahiDiscovery::startBrowser()
{
    browser_ = avahi_service_browser_new(client_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, kServiceType, nullptr,
                                         AvahiLookupFlags{}, &Callbacks::browser, this);
}

void AvahiDiscovery::dropBrowser()
{
    for (auto& [key, instance] : instances_)
        if (instance.resolver)
            avahi_service_resolver_free(instance.resolver);
    instances_.clear();
    if (browser_)
        avahi_service_browser_free(browser_);
    browser_ = nullptr;
}

void AvahiDiscovery::serviceAppeared(const InstanceKey& key)
{
    if (instances_.count(key) || instances_.size() >= kMostFollowed)
        return;
    const auto& [interface, protocol, name, domain] = key;
    AvahiServiceResolver* resolver = avahi_service_resolver_new(client_, interface, protocol, name.c_str(),
                                                                kServiceType, domain.c_str(), AVAHI_PROTO_UNSPEC,
                                                                AvahiLookupFlags{}, &Callbacks::resolver, this);
    if (resolver)
        instances_[key].resolver = resolver;
}

void AvahiDiscovery::serviceWent(const InstanceKey& key)
{
    const auto found = instances_.find(key);
    if (found == instances_.end())
        return;
    if (found->second.resolver)
        avahi_service_resolver_free(found->second.resolver);
    instances_.erase(found);
    tellFoundGames();
}

void AvahiDiscovery::serviceResolved(AvahiServiceResolver* resolver, std::optional<FoundGame> game, bool ipv4)
{
    avahi_service_resolver_free(resolver);
    for (auto& [key, instance] : instances_) {
        if (instance.resolver != resolver)
            continue;
        instance.resolver = nullptr;
        instance.game = std::move(game);
        instance.ipv4 = ipv4;
        break;
    }
    tellFoundGames();
}

// One row a service, however many interfaces and protocols it was seen on: an IPv4 address
// where one is known, which needs no interface to be typed.
void AvahiDiscovery::tellFoundGames()
{
    std::map<QString, std::pair<FoundGame, bool>> byName;
    for (const auto& [key, instance] : instances_) {
        if (!instance.game)
            continue;
        const auto known = byName.find(instance.game->serviceName);
        if (known == byName.end() || (instance.ipv4 && !known->second.second))
            byName[instance.game->serviceName] = {*instance.game, instance.ipv4};
    }
    std::vector<FoundGame> games;
    for (const auto& [name, entry] : byName)
        games.push_back(entry.first);
    if (!changed_ || (told_ && *told_ == games))
        return;
    told_ = games;
    changed_(games);
}

} // namespace avix
