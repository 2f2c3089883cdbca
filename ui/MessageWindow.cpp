// The message window and its operations: showing, changing and clearing the text, placing the
// window, its timer, the busy pointer and the clicks that pause play.
#include "ui/MessageWindow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "core/Text.h"
#include "core/WaitLimit.h"
#include "game/ErrorCode.h"
#include "platform/WindowSystem.h"
#include "ui/PausePlay.h"

namespace avix {

namespace {

constexpr int kLabelLeft = 60, kLabelTop = 60; // twips inside the window

QColor activeTitleColour() { return QApplication::palette().color(QPalette::Active, QPalette::Highlight); }

QString labelText(const QString& message)
{
    return QStringLiteral("   ") + QString::fromStdString(withLineFeeds(message.toStdString()));
}

// Where the menu bar of a main window ends (0 for a window without one): a message drawn inside
// the window stays below it.
int menuBottom(const QWidget& window)
{
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    const QWidget* menu = main ? main->menuWidget() : nullptr;
    return menu && menu->isVisible() ? menu->geometry().bottom() + 1 : 0;
}

} // namespace

// --- Construction --------------------------------------------------------------------------

// Where the window system lets the program place its windows, the message window is a small
// window of its own above the main window; elsewhere it is drawn inside the main window, in the
// same corner, so that it is neither placed elsewhere nor given the keyboard.
MessageWindow::MessageWindow(WindowSystem& windows, QWidget* owner)
    : QWidget(owner, windows.placesWindows() || !owner
                         ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                         : Qt::Widget)
    , windows_(windows)
    , owner_(owner)
{
    setObjectName(QStringLiteral("waitwin"));
    // A message must never take the keyboard from the board: the space bar pauses there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);

    txtmessage = new QLabel(this);
    txtmessage->setObjectName(QStringLiteral("txtmessage"));
    txtmessage->setTextFormat(Qt::PlainText);
    txtmessage->move(pixelsFromTwips(kLabelLeft), pixelsFromTwips(kLabelTop));
    QPalette text = txtmessage->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    txtmessage->setPalette(text);
    txtmessage->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(0);
    // A coarse timer may tick 5 % early or late; the move window keeps to its wait time.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &MessageWindow::timer1Timer);
}

MessageWindow::~MessageWindow() { setBusy(false); }

// --- Operations ----------------------------------------------------------------------------

void MessageWindow::showIt(const QString& message, QWidget* callingForm, std::optional<float> time)
{
    try {
        setBusy(true);
        load();
        screenPlacement_ = callingForm == nullptr;
        if (callingForm && !callingForm->isWindow()) {
            windows_.messageBox(owner_, "Error, form parameter sent is NOT a form object.", "Check parameters",
                                MessageStyle::Critical);
            return;
        }
        callingForm_ = callingForm;
        txtmessage->setText(labelText(message));
        positionIt();
        show();
        raise();
        if (!time) {
            Timer1->setInterval(0);
        } else {
            waitSeconds_ = *time;
            if (waitSeconds_ > 0) {
                // Round to the nearest millisecond, an exact half to the even neighbour.
                const double interval = std::nearbyint(double(waitSeconds_) * 1000.0);
                if (interval > kLongestWaitMs)
                    throw std::out_of_range("Invalid property value");
                Timer1->setInterval(static_cast<int>(interval));
            }
        }
        // An interval of 0 never ticks: the window then stays until it is cleared.
        if (Timer1->interval() > 0)
            Timer1->start();
        else
            Timer1->stop();
    } catch (const std::exception& error) {
        reportError(error.what(), true);
    }
}

void MessageWindow::changeIt(const QString& message)
{
    try {
        const QString text = labelText(message);
        if (text == txtmessage->text())
            return;
        txtmessage->setText(text);
        positionIt();
        if (isVisible())
            repaint();
    } catch (const std::exception& error) {
        reportError(error.what(), false);
    }
}

void MessageWindow::clearIt()
{
    try {
        unload();
        setBusy(false);
    } catch (const std::exception& error) {
        reportError(error.what(), true);
    }
}

// Sizes the window around its label and puts it inside the calling window's top-right corner,
// or 1000 twips down against the screen's right edge.
void MessageWindow::positionIt()
{
    txtmessage->adjustSize();
    const int width = 6 * kLabelLeft + twipsFromPixels(txtmessage->width());
    const int height = 4 * kLabelTop + twipsFromPixels(txtmessage->height());
    int left = 0, top = 0;
    if (!isWindow()) {
        // Drawn inside the main window: in its top-right corner, whatever window called.
        // The frame's corner in the window's own terms: on Wayland the window's place on the
        // screen is not known, only its frame around it.
        const QRect frame = owner_->frameGeometry(), inner = owner_->geometry();
        const QPoint corner(frame.left() + frame.width() - inner.left(), frame.top() - inner.top());
        top = std::max(twipsFromPixels(menuBottom(*owner_)), twipsFromPixels(corner.y()) + 425);
        left = std::max(0, twipsFromPixels(corner.x()) - width - 100);
    } else if (screenPlacement_ || !callingForm_) {
        QScreen* screen = owner_ && owner_->screen() ? owner_->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
        top = twipsFromPixels(area.top()) + 1000;
        left = twipsFromPixels(area.left() + area.width()) - width - 100;
    } else {
        const QRect frame = callingForm_->frameGeometry();
        top = twipsFromPixels(frame.top()) + 425;
        left = twipsFromPixels(frame.left()) + twipsFromPixels(frame.width()) - width - 100;
    }
    setGeometry(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height));
}

// --- Loading and the pointer -----------------------------------------------------------------

void MessageWindow::load()
{
    if (loaded_)
        return;
    // A freshly loaded window starts from its design: no interval, the title-bar colour.
    loaded_ = true;
    Timer1->stop();
    Timer1->setInterval(0);
    setBackground(activeTitleColour());
}

void MessageWindow::unload()
{
    Timer1->stop();
    hide();
    loaded_ = false;
}

// The override cursor is a stack: push once, pop once.
void MessageWindow::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void MessageWindow::setBackground(const QColor& colour)
{
    QPalette background = palette();
    background.setColor(QPalette::Window, colour);
    setPalette(background);
}

void MessageWindow::reportError(const char* description, bool continuing)
{
    windows_.messageBox(owner_, unexpectedErrorText(kMessageWindowError, description, continuing), "",
                        MessageStyle::Plain);
}

// --- Events --------------------------------------------------------------------------------

void MessageWindow::timer1Timer()
{
    setBusy(false);
    unload();
}

void MessageWindow::txtmessageClick()
{
    setBackground(QColor(255, 0, 0));
    pausePlay();
    // The timer may have closed the window during the pause; it then stays closed.
    if (loaded_)
        setBackground(activeTitleColour());
}

void MessageWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        pausePlay();
}

void MessageWindow::pausePlay()
{
    if (pause_)
        pause_();
    else
        avix::pausePlay(windows_, owner_);
}

// Some window systems activate every window they show; the keyboard goes back to the owner.
void MessageWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && owner_)
        owner_->activateWindow();
}

bool MessageWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtmessage && event->type() == QEvent::MouseButtonPress)
        return true; // the release that follows makes the click
    if (watched == txtmessage && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && txtmessage->rect().contains(mouse->position().toPoint()))
            txtmessageClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace avix
