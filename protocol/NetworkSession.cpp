// The network game's connection step by step: what each side sends, what it takes from the
// other in each stage, and the waits that end a silent or flooding peer.
#include "protocol/NetworkSession.h"

#include <utility>

namespace avix::network {

namespace {

bool isCode(std::string_view code)
{
    return code.size() == kCodeDigits && code.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

NetworkSession::NetworkSession(SessionSetup setup, std::unique_ptr<NetworkLink> link, Scheduler& scheduler,
                               SessionEvents& events)
    : setup_(std::move(setup))
    , link_(std::move(link))
    , scheduler_(scheduler)
    , events_(events)
    , self_(std::make_shared<NetworkSession*>(this))
{
    const std::weak_ptr<NetworkSession*> self = self_;
    link_->setHandlers(
        [self](const std::string& line) {
            if (const auto session = self.lock())
                (*session)->lineArrived(line);
        },
        [self](const std::string&) {
            if (const auto session = self.lock())
                (*session)->linkClosed();
        });
}

NetworkSession::~NetworkSession()
{
    self_.reset();
    if (stage_ != Stage::Over)
        closeQuietly();
}

SessionAnswer NetworkSession::start()
{
    if (startedHere_ || stage_ == Stage::Over)
        return SessionAnswer::NotNow;
    if (cleanName(setup_.ownName).empty() || !isCode(setup_.code))
        return SessionAnswer::NotAllowed;
    startedHere_ = true;
    send(Hello{kNetworkVersion, setup_.code});
    send(Name{setup_.ownName});
    if (stage_ == Stage::AwaitHello)
        helloTimer_ = later(setup_.times.helloWithin, &NetworkSession::helloMissing);
    pingTimer_ = later(setup_.times.pingEvery, &NetworkSession::heartbeat);
    lostTimer_ = later(setup_.times.lostAfter, &NetworkSession::silenceTooLong);
    return SessionAnswer::Done;
}

SessionAnswer NetworkSession::chooseBoard(int rows, int cols)
{
    if (setup_.role != Role::Host || stage_ != Stage::AwaitBoardChoice)
        return SessionAnswer::NotNow;
    if (rows < 1 || cols < 1 || rows > kLargestNetworkSide || cols > kLargestNetworkSide)
        return SessionAnswer::NotAllowed;
    send(BoardSize{rows, cols});
    position_ = Position(rows, cols);
    stage_ = Stage::Playing;
    later(0, &NetworkSession::announceStart);
    return SessionAnswer::Done;
}

SessionAnswer NetworkSession::place(Move move)
{
    if (stage_ != Stage::Playing || position_.toMove() != ownPlayer())
        return SessionAnswer::NotNow;
    if (!position_.legal(move))
        return SessionAnswer::NotAllowed;
    send(Place{position_.rowOf(move.square) + 1, position_.colOf(move.square) + 1, move.letter});
    if (position_.apply(move).boardFull)
        closeQuietly();
    return SessionAnswer::Done;
}

SessionAnswer NetworkSession::resign()
{
    if (stage_ == Stage::Over)
        return SessionAnswer::NotNow;
    send(Resign{});
    closeQuietly();
    return SessionAnswer::Done;
}

void NetworkSession::lineArrived(const std::string& line)
{
    if (stage_ == Stage::Over)
        return;
    if (flooded()) {
        refuse(Refusal::Flood, line,
               "more than " + std::to_string(setup_.times.floodLines) + " lines within "
                   + std::to_string(setup_.times.floodWindow) + " ms");
        return;
    }
    scheduler_.cancel(lostTimer_);
    lostTimer_ = later(setup_.times.lostAfter, &NetworkSession::silenceTooLong);
    const Parsed parsed = parse(line);
    if (const auto* badLine = std::get_if<BadLine>(&parsed))
        refuse(badLine->reason, line, badLine->detail);
    else
        take(std::get<Message>(parsed), line);
}

void NetworkSession::linkClosed()
{
    linkGone_ = true;
    if (stage_ != Stage::Over)
        finish({EndKind::Lost, lostMessage(shownPeer()), std::nullopt, {}, {}});
}

void NetworkSession::take(const Message& message, const std::string& line)
{
    if (const auto* refused = std::get_if<Refused>(&message))
        return finish({EndKind::Refused, refusalMessage(refused->reason), refused->reason, {}, {}});
    if (std::holds_alternative<Resign>(message))
        return finish({EndKind::Resigned, {}, std::nullopt, {}, {}});
    const bool helloDue = stage_ == Stage::AwaitHello;
    if (const auto* hello = std::get_if<Hello>(&message); hello && helloDue)
        return takeHello(*hello, line);
    if (std::holds_alternative<Ping>(message) && !helloDue)
        return;
    if (const auto* name = std::get_if<Name>(&message); name && stage_ == Stage::AwaitName)
        return takeName(*name);
    const auto* board = std::get_if<BoardSize>(&message);
    if (board && setup_.role == Role::Joiner && stage_ == Stage::AwaitBoard)
        return takeBoard(*board);
    if (const auto* place = std::get_if<Place>(&message); place && stage_ == Stage::Playing)
        return takePlace(*place, line);
    refuse(Refusal::Order, line, "the line is out of order");
}

void NetworkSession::takeHello(const Hello& hello, const std::string& line)
{
    if (hello.version != kNetworkVersion)
        return refuse(Refusal::Version, line, "this game speaks version " + std::to_string(kNetworkVersion));
    if (setup_.role == Role::Host && hello.code != setup_.code)
        return refuse(Refusal::Code, line, "the game code is another");
    scheduler_.cancel(helloTimer_);
    helloTimer_ = 0;
    stage_ = Stage::AwaitName;
}

void NetworkSession::takeName(const Name& name)
{
    peerName_ = name.name;
    stage_ = setup_.role == Role::Host ? Stage::AwaitBoardChoice : Stage::AwaitBoard;
    events_.joined(peerName_);
}

void NetworkSession::takeBoard(const BoardSize& board)
{
    position_ = Position(board.rows, board.cols);
    stage_ = Stage::Playing;
    announceStart();
}

void NetworkSession::announceStart()
{
    if (stage_ == Stage::Playing)
        events_.started(peerName_, position_.rows(), position_.cols());
}

void NetworkSession::takePlace(const Place& place, const std::string& line)
{
    if (position_.toMove() == ownPlayer())
        return refuse(Refusal::Turn, line, "it is not the sender's turn");
    if (!position_.onBoard(place.row - 1, place.col - 1))
        return refuse(Refusal::Square, line, "the square is not on the board");
    const Move move{position_.index(place.row - 1, place.col - 1), place.letter};
    if (position_.at(move.square) != Letter::None)
        return refuse(Refusal::Occupied, line, "the square is taken");
    if (position_.apply(move).boardFull)
        closeQuietly();
    events_.peerPlaced(move);
}

bool NetworkSession::flooded()
{
    ++recentLines_;
    const std::weak_ptr<NetworkSession*> self = self_;
    scheduler_.after(setup_.times.floodWindow, [self] {
        if (const auto session = self.lock())
            --(*session)->recentLines_;
    });
    return recentLines_ > setup_.times.floodLines;
}

void NetworkSession::send(const Message& message) { link_->send(format(message)); }

void NetworkSession::refuse(Refusal reason, const std::string& line, std::string detail)
{
    send(Refused{reason});
    finish({EndKind::Faulted, refusalMessage(reason), reason, shownLine(line), std::move(detail)});
}

// The last thing any step of the session does: the game may destroy the session from inside.
void NetworkSession::finish(SessionEnd end)
{
    closeQuietly();
    events_.ended(end);
}

void NetworkSession::closeQuietly()
{
    stage_ = Stage::Over;
    for (Scheduler::Ticket* timer : {&helloTimer_, &pingTimer_, &lostTimer_}) {
        scheduler_.cancel(*timer);
        *timer = 0;
    }
    if (!linkGone_)
        link_->close();
    linkGone_ = true;
}

void NetworkSession::helloMissing()
{
    helloTimer_ = 0;
    refuse(Refusal::Silent, {}, "no hello within " + std::to_string(setup_.times.helloWithin) + " ms");
}

void NetworkSession::heartbeat()
{
    send(Ping{});
    pingTimer_ = later(setup_.times.pingEvery, &NetworkSession::heartbeat);
}

void NetworkSession::silenceTooLong()
{
    lostTimer_ = 0;
    finish({EndKind::Lost, lostMessage(shownPeer()), std::nullopt, {}, {}});
}

Scheduler::Ticket NetworkSession::later(int milliseconds, void (NetworkSession::*step)())
{
    const std::weak_ptr<NetworkSession*> self = self_;
    return scheduler_.after(milliseconds, [self, step] {
        if (const auto session = self.lock())
            ((*session)->*step)();
    });
}

std::string NetworkSession::shownPeer() const
{
    if (!peerName_.empty())
        return peerName_;
    const std::string address = link_->peerAddress();
    return address.empty() ? "the other computer" : address;
}

void turnAway(NetworkLink& link)
{
    link.send(format(Refused{Refusal::Full}));
    link.close();
}

} // namespace avix::network
