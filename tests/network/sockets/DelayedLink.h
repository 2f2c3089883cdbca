// Two network namespaces made for a test, joined by a link that holds every packet 200 ms each
// way: a veth pair with netem where the kernel has it, otherwise a TUN device in each namespace
// with a relay of the test's own between them. Everything it made goes with it, whatever happens.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace avix::test {

class DelayedLink {
public:
    // Makes the namespaces and the link, or says why it cannot be made here (not root, no `ip`,
    // no network namespaces, neither netem nor TUN devices).
    static std::optional<std::string> whyNot();
    explicit DelayedLink(std::chrono::milliseconds delay);
    ~DelayedLink();
    DelayedLink(const DelayedLink&) = delete;
    DelayedLink& operator=(const DelayedLink&) = delete;

    // Empty when the link is up; otherwise why it is not (and nothing of it is left).
    const std::string& failure() const { return failure_; }
    const std::string& hostNamespace() const { return names_[0]; }
    const std::string& joinNamespace() const { return names_[1]; }
    static constexpr const char* kHostAddress = "10.231.0.1";
    static constexpr const char* kJoinAddress = "10.231.0.2";
    // How the delay is made: "netem" or "relay".
    const std::string& how() const { return how_; }

private:
    bool makeNamespaces();
    bool tryNetem();
    bool tryRelay();
    void relay();
    void removeAll();

    std::chrono::milliseconds delay_;
    std::string base_;
    std::string names_[2];
    std::string failure_;
    std::string how_;
    int tunnels_[2] = {-1, -1};
    int stopPipe_[2] = {-1, -1};
    std::thread relay_;
};

// Runs a command line through the shell, its output to the returned text; the exit status in `status`.
std::string runCommand(const std::string& command, int* status = nullptr);

} // namespace avix::test
