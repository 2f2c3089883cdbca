// The platform layer: the random sequence every run starts with, the message boxes on Qt, and the
// display platform chosen under Wayland.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/DisplayPlatform.h"
#include "core/LcgRandom.h"
#include "platform/QtMessages.h"
#include "platform/QtWindowSystem.h"

namespace avix {
namespace {

// AVIX_DEBUG=1, or rules of the player's own, bring Qt's messages back; anything else keeps them off.
TEST(QtMessagesTest, QtsMessagesAreQuietUnlessAskedFor)
{
    const struct {
        const char *debug, *rules, *rulesFile;
        bool quiet;
    } cases[] = {
        {nullptr, nullptr, nullptr, true},
        {"0", nullptr, nullptr, true},
        {"", "", "", true},
        {"yes", nullptr, nullptr, true},
        {"1", nullptr, nullptr, false},
        {nullptr, "qt.*=true", nullptr, false},
        {nullptr, nullptr, "/etc/rules", false},
        {"0", "qt.multimedia*=true", nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtMessagesQuieted(c.debug, c.rules, c.rulesFile), c.quiet)
            << (c.debug ? c.debug : "-") << " " << (c.rules ? c.rules : "-") << " "
            << (c.rulesFile ? c.rulesFile : "-");
}

TEST(LcgRandomTest, StartsEveryRunWithTheSameClassicSequence)
{
    LcgRandom random;
    const float expected[] = {0.7055475f, 0.533424f, 0.5795186f, 0.2895625f, 0.301948f};
    for (float value : expected)
        EXPECT_NEAR(random.next(), value, 1e-7f);
    LcgRandom again;
    EXPECT_NEAR(again.next(), expected[0], 1e-7f);
}

TEST(LcgRandomTest, StaysInsideTheUnitInterval)
{
    LcgRandom random;
    float lowest = 1, highest = 0;
    for (int i = 0; i < 1 << 16; ++i) {
        const float value = random.next();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(highest, 1.0f);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

// Opens a real box and answers it from a timer, reading what the player would see.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool selectable = false; // its text can be selected with the mouse, to copy
};

SeenBox showAndAnswer(const std::string& text, const std::string& title, MessageStyle style)
{
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                bool(box->textInteractionFlags() & Qt::TextSelectableByMouse)};
        box->button(QMessageBox::Ok)->click();
    });
    QtWindowSystem().messageBox(nullptr, text, title, style);
    return seen;
}

TEST(QtWindowSystemTest, ShowsEachStyleWithOneOkButtonAndTheProgramsTitle)
{
    const std::pair<MessageStyle, QMessageBox::Icon> styles[] = {{MessageStyle::Plain, QMessageBox::NoIcon},
                                                                 {MessageStyle::Critical, QMessageBox::Critical},
                                                                 {MessageStyle::Question, QMessageBox::Question},
                                                                 {MessageStyle::Exclamation, QMessageBox::Warning},
                                                                 {MessageStyle::Information, QMessageBox::Information}};
    for (const auto& [style, icon] : styles) {
        const SeenBox seen = showAndAnswer("one\r\ntwo <b>", "", style);
        EXPECT_EQ(seen.title, "Avix");
        EXPECT_EQ(seen.icon, icon);
        EXPECT_TRUE(seen.selectable);
        EXPECT_EQ(seen.buttons, 1);
        EXPECT_EQ(seen.text, "one\ntwo <b>");
    }
    EXPECT_EQ(showAndAnswer("x", "Play is Paused", MessageStyle::Information).title, "Play is Paused");
}

} // namespace
} // namespace avix

// --- The display platform under Wayland -------------------------------------------------------

TEST(DisplayPlatformTest, RunsThroughXWaylandOnlyWhenItIsThereAndNothingWasChosen)
{
    struct Case {
        const char* chosen;  // QT_QPA_PLATFORM before, nullptr for unset
        const char* wayland; // WAYLAND_DISPLAY
        const char* x11;     // DISPLAY
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "wayland-0", ":0", "xcb"},
        {nullptr, "wayland-0", nullptr, nullptr},
        {nullptr, nullptr, ":0", nullptr},
        {"wayland", "wayland-0", ":0", "wayland"},
    };
    const QByteArray saved[3] = {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")};
    const auto set = [](const char* name, const char* value) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    };
    for (const Case& c : cases) {
        set("QT_QPA_PLATFORM", c.chosen);
        set("WAYLAND_DISPLAY", c.wayland);
        set("DISPLAY", c.x11);
        avix::preferXWaylandForPlacement();
        if (c.expected)
            EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.expected));
        else
            EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
    }
    const char* names[3] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"};
    for (int i = 0; i < 3; ++i)
        set(names[i], saved[i].isNull() ? nullptr : saved[i].constData());
}
