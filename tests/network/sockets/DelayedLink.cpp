// The delayed link between two namespaces, and the relay that delays it where netem is missing.
#include "network/sockets/DelayedLink.h"

#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <sstream>
#include <utility>
#include <vector>

namespace avix::test {

std::string runCommand(const std::string& command, int* status)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return "cannot start: " + command;
    }
    std::array<char, 512> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe))
        output += chunk.data();
    const int raw = pclose(pipe);
    if (status)
        *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

namespace {

bool run(const std::string& command, std::string* failure)
{
    int status = 0;
    const std::string output = runCommand(command, &status);
    if (status != 0 && failure && failure->empty())
        *failure = command + ": " + output;
    return status == 0;
}

int openTunnel(const std::string& name)
{
    const int fd = ::open("/dev/net/tun", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    ifreq request{};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
    if (ioctl(fd, TUNSETIFF, &request) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Namespaces of an earlier run that was killed before it could remove them: "avd" PID "x" N, with
// nothing of that process left.
void removeStaleNamespaces()
{
    std::istringstream names(runCommand("ip netns list"));
    std::string ignored;
    for (std::string line; std::getline(names, line);) {
        const std::string name = line.substr(0, line.find(' '));
        const std::size_t x = name.find('x');
        if (name.rfind("avd", 0) != 0 || x == std::string::npos || x <= 3)
            continue;
        const std::string pid = name.substr(3, x - 3);
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (::kill(std::stoi(pid), 0) != 0 && errno == ESRCH)
            run("ip netns del " + name, &ignored);
    }
}

} // namespace

std::optional<std::string> DelayedLink::whyNot()
{
    if (geteuid() != 0)
        return "the namespaces need root, and this test runs as an ordinary user";
    int status = 0;
    runCommand("ip -V", &status);
    if (status != 0)
        return "the ip command (iproute2) is not there";
    return std::nullopt;
}

DelayedLink::DelayedLink(std::chrono::milliseconds delay) : delay_(delay)
{
    removeStaleNamespaces();
    static std::atomic<int> made{0};
    // Unique per process and per link: several runs may make theirs at once.
    base_ = "avd" + std::to_string(getpid()) + "x" + std::to_string(made++);
    names_[0] = base_ + "h";
    names_[1] = base_ + "j";
    if (!makeNamespaces() || (!tryNetem() && !tryRelay())) {
        if (failure_.empty())
            failure_ = "the delayed link could not be made";
        removeAll();
    }
}

DelayedLink::~DelayedLink() { removeAll(); }

bool DelayedLink::makeNamespaces()
{
    for (const std::string& name : names_)
        if (!run("ip netns add " + name, &failure_) || !run("ip -n " + name + " link set lo up", &failure_))
            return false;
    return true;
}

bool DelayedLink::tryNetem()
{
    const std::string ends[2] = {base_ + "a", base_ + "b"};
    const std::string addresses[2] = {kHostAddress, kJoinAddress};
    const std::string ms = std::to_string(delay_.count()) + "ms";
    std::string ignored;
    if (!run("ip link add " + ends[0] + " type veth peer name " + ends[1], &failure_))
        return false;
    for (int side = 0; side < 2; ++side) {
        const std::string in = "ip -n " + names_[side] + " ";
        if (!run("ip link set " + ends[side] + " netns " + names_[side], &failure_)
            || !run(in + "addr add " + addresses[side] + "/24 dev " + ends[side], &failure_)
            || !run(in + "link set " + ends[side] + " up", &failure_))
            return false;
        if (!run("tc -n " + names_[side] + " qdisc add dev " + ends[side] + " root netem delay " + ms, &ignored)) {
            // No netem in this kernel: the veth pair goes with the namespaces, the relay is tried.
            run("ip -n " + names_[side] + " link del " + ends[side], &ignored);
            return false;
        }
    }
    how_ = "netem";
    return true;
}

bool DelayedLink::tryRelay()
{
    const std::string ends[2] = {base_ + "a", base_ + "b"};
    const std::string addresses[2] = {kHostAddress, kJoinAddress};
    for (int side = 0; side < 2; ++side) {
        tunnels_[side] = openTunnel(ends[side]);
        if (tunnels_[side] < 0) {
            failure_ = "neither netem nor TUN devices can be used here";
            return false;
        }
        const std::string in = "ip -n " + names_[side] + " ";
        if (!run("ip link set " + ends[side] + " netns " + names_[side], &failure_)
            || !run(in + "addr add " + addresses[side] + " peer " + addresses[1 - side] + " dev " + ends[side],
                    &failure_)
            || !run(in + "link set " + ends[side] + " up", &failure_))
            return false;
    }
    if (pipe2(stopPipe_, O_CLOEXEC) != 0) {
        failure_ = "no pipe for the relay";
        return false;
    }
    failure_.clear();
    how_ = "relay";
    relay_ = std::thread([this] { relay(); });
    return true;
}

// Each packet one tunnel gives is written into the other once its delay has passed.
void DelayedLink::relay()
{
    using Clock = std::chrono::steady_clock;
    struct Held {
        Clock::time_point due;
        int to;
        std::vector<char> bytes;
    };
    std::deque<Held> held; // in the order read, so in the order due
    std::vector<char> buffer(65536);
    for (;;) {
        int wait = 50;
        if (!held.empty()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(held.front().due - Clock::now());
            wait = static_cast<int>(std::clamp<long long>(left.count(), 0, 50));
        }
        pollfd fds[3] = {{tunnels_[0], POLLIN, 0}, {tunnels_[1], POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 3, wait) < 0 && errno != EINTR)
            return;
        if (fds[2].revents)
            return;
        for (int side = 0; side < 2; ++side) {
            // Bounded: a tunnel gives at most a few hundred packets before its queue is empty.
            for (int packets = 0; packets < 1000 && (fds[side].revents & POLLIN); ++packets) {
                const ssize_t got = ::read(tunnels_[side], buffer.data(), buffer.size());
                if (got <= 0)
                    break;
                held.push_back({Clock::now() + delay_, tunnels_[1 - side], {buffer.begin(), buffer.begin() + got}});
            }
        }
        while (!held.empty() && held.front().due <= Clock::now()) {
            [[maybe_unused]] const ssize_t put = ::write(held.front().to, held.front().bytes.data(),
                                                         held.front().bytes.size());
            held.pop_front();
        }
    }
}

void DelayedLink::removeAll()
{
    if (relay_.joinable()) {
        [[maybe_unused]] const ssize_t put = ::write(stopPipe_[1], "x", 1);
        relay_.join();
    }
    for (int& fd : stopPipe_)
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
    for (int& fd : tunnels_)
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
    std::string ignored;
    for (const std::string& name : names_)
        run("ip netns del " + name + " 2>/dev/null", &ignored);
    run("ip link del " + base_ + "a 2>/dev/null", &ignored);
}

} // namespace avix::test
