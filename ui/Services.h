// The platform services the main window works through, made once by the application (or a test).
#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace avix {

class WindowSystem;
class MediaService;
class HelpViewer;
class Shell;
class Random;
class Clock;
class Scheduler;
class NetworkDiscovery;

struct Services {
    WindowSystem& windows;
    MediaService& media;
    HelpViewer& help;
    Shell& shell;
    Random& random;
    Clock& clock;
    Scheduler& scheduler;   // paces the game's steps on the window's thread
    QString programFolder;  // where the pictures, the sounds, the help file and the default avix.cfg lie
    QString settingsFolder; // where the player's avix.cfg is kept
    // Makes what announces hosted network games and finds others on the local network, when a
    // network game is first asked for; none: games cannot be found, only joined by address.
    std::function<std::unique_ptr<NetworkDiscovery>()> makeDiscovery;
};

} // namespace avix
