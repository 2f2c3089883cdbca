// One network game's connection from this side, host or joiner: the hello, the names, the board,
// every placement checked against a position of its own, the heartbeat and the limits.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Scheduler.h"
#include "protocol/NetworkLink.h"
#include "protocol/NetworkProtocol.h"
#include "rules/Position.h"

namespace avix::network {

// The host is Player 1 and moves first; the joiner is Player 2.
enum class Role { Host, Joiner };

// How a game over the network ended before its board was full.
enum class EndKind {
    Resigned, // the peer ended the game (a close): the score as it stands
    Refused,  // the peer refused a line of this side's, or the connection itself
    Faulted,  // the peer sent a line this side refused; the refusal was sent
    Lost,     // the connection went without a word, or fell silent for too long
};

struct SessionEnd {
    EndKind kind = EndKind::Lost;
    // What the player is told; empty for a resign.
    std::string message;
    // The refusal sent or received, for Refused and Faulted.
    std::optional<Refusal> reason;
    // For Faulted: the line refused as it may be printed (shownLine) and what was wrong with it.
    std::string line, detail;
};

// What the session tells the game. Each is called from a step of the session's own (a line
// arriving, a timer), never from inside one of the session's inputs; the game may destroy the
// session from inside any of them.
class SessionEvents {
public:
    virtual ~SessionEvents() = default;
    // Both names are known. The host then sizes its board and calls chooseBoard().
    virtual void joined(const std::string& peerName) = 0;
    // The game begins on a board of rows x cols, Player 1 (the host) on turn.
    virtual void started(const std::string& peerName, int rows, int cols) = 0;
    // The peer placed a letter, checked against the session's position and applied there.
    virtual void peerPlaced(Move move) = 0;
    // The connection has ended before the board was full; nothing more comes.
    virtual void ended(const SessionEnd& end) = 0;
};

// The waits, in milliseconds.
struct SessionTimes {
    int helloWithin = 10000; // a peer with no valid hello by then is refused ("silent")
    int pingEvery = 5000;    // a ping goes out this often from the hello on
    int lostAfter = 15000;   // no line at all for this long: the connection is lost
    int floodWindow = 1000;  // more than floodLines lines within this long is a flood
    int floodLines = 100;
};

struct SessionSetup {
    Role role = Role::Host;
    std::string ownName; // cut and trimmed as any name; an empty one stops start()
    // The host's own game code, or the code the joiner was given: four digits.
    std::string code;
    SessionTimes times;
};

// What an input of the game's came to.
enum class SessionAnswer {
    Done,
    NotNow,     // not at this stage (not started, not this side's turn, over)
    NotAllowed, // a bad name or code, a board out of range, a move the position does not take
};

// Its waits are real waits: the scheduler must keep time (a scheduler that runs every wait at
// once would ping without end).
class NetworkSession {
public:
    NetworkSession(SessionSetup setup, std::unique_ptr<NetworkLink> link, Scheduler& scheduler, SessionEvents& events);
    // Cancels its waits and closes the link without a word (resign() first says goodbye).
    ~NetworkSession();
    NetworkSession(const NetworkSession&) = delete;
    NetworkSession& operator=(const NetworkSession&) = delete;

    // Sends the hello and the name and starts the waits. NotAllowed for an empty name or a code
    // that is not four digits.
    SessionAnswer start();
    // The host's board once joined() has come: sends it, and the game starts (started() follows
    // as a step of its own).
    SessionAnswer chooseBoard(int rows, int cols);
    // This side's own placement, in turn; sent and applied to the session's position.
    SessionAnswer place(Move move);
    // Ends the game from this side: sends "resign" and closes.
    SessionAnswer resign();

    Role role() const { return setup_.role; }
    Player ownPlayer() const { return setup_.role == Role::Host ? Player::One : Player::Two; }
    // The peer's name once its name line has come, else empty.
    const std::string& peerName() const { return peerName_; }
    // The game as the session has checked it (the empty board before it starts).
    const Position& position() const { return position_; }
    bool playing() const { return stage_ == Stage::Playing; }
    // The connection has ended: a resign, a refusal, a loss, or a full board.
    bool over() const { return stage_ == Stage::Over; }

private:
    enum class Stage { AwaitHello, AwaitName, AwaitBoardChoice, AwaitBoard, Playing, Over };

    void lineArrived(const std::string& line);
    void linkClosed();
    void take(const Message& message, const std::string& line);
    void takeHello(const Hello& hello, const std::string& line);
    void takeName(const Name& name);
    void takeBoard(const BoardSize& board);
    void takePlace(const Place& place, const std::string& line);
    bool flooded();
    void send(const Message& message);
    void announceStart();
    void refuse(Refusal reason, const std::string& line, std::string detail);
    void finish(SessionEnd end);
    void closeQuietly();
    void helloMissing();
    void heartbeat();
    void silenceTooLong();
    Scheduler::Ticket later(int milliseconds, void (NetworkSession::*step)());
    std::string shownPeer() const;

    SessionSetup setup_;
    std::unique_ptr<NetworkLink> link_;
    Scheduler& scheduler_;
    SessionEvents& events_;
    Position position_;
    Stage stage_ = Stage::AwaitHello;
    bool startedHere_ = false; // start() has sent the hello
    bool linkGone_ = false;
    std::string peerName_;
    Scheduler::Ticket helloTimer_ = 0, pingTimer_ = 0, lostTimer_ = 0;
    int recentLines_ = 0; // lines within the last flood window
    // Every step the session asks for holds this weakly, so that none outlives the session.
    std::shared_ptr<NetworkSession*> self_;
};

// A connection that came while the host already has its joiner: "refused full", then closed,
// with no session of its own.
void turnAway(NetworkLink& link);

} // namespace avix::network
