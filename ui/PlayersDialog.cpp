// The players dialog (frmPlayers): who plays, their names, the computer's level and how its
// moves are announced, returned as the player's choice; names and wait time saved on OK.
#include "ui/PlayersDialog.h"

#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "game/GameState.h"
#include "settings/ConfigAccess.h"
#include "settings/ConfigRecord.h"
#include "settings/SettingsStore.h"
#include "ui/DialogGeometry.h"
#include "ui/FileText.h"
#include "ui/NameBox.h"
#include "ui/ShownControls.h"
#include "ui/WaitText.h"
#include "core/WaitLimit.h"
#include "ui/WrappingRadioButton.h"

namespace avix {

namespace {

// The dialog's width takes in the right-hand column only against the computer. The widths are
// the window's outer ones; the fixed frame takes 60 twips on either side.
constexpr int kWidthAgainstComputer = 5670;
constexpr int kWidthTwoPlayers = 2835;
constexpr int kFrameAllowance = 120;
// The Expert's option adds 510 twips to the difficulty frame, and the dialog grows with it.
constexpr int kClientHeight = 4155;

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

template <typename Control>
Control* placed(Control* control, const QString& name, int left, int top, int width, int height)
{
    control->setObjectName(name);
    placeInTwips(*control, left, top, width, height);
    return control;
}

} // namespace

PlayersDialog::PlayersDialog(const GameState& state, settings::SettingsStore& store, QWidget* owner)
    : QDialog(owner)
    , store_(store)
{
    choice_.level = state.level;
    choice_.watchComputer = state.watchComputer;
    waitInUse_ = state.waitWindowTime;
    setObjectName(QStringLiteral("frmPlayers"));
    setWindowTitle(QStringLiteral("Players"));
    setFont(dialogFont());
    showScreenReadersOnlyShownControls();
    buildControls();
    formLoad();
    centerForm();
    // The first thing a player does here is type a name.
    Combo1_[0]->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Controls, as designed

void PlayersDialog::buildControls()
{
    setFixedSize(pixelsFromTwips(kWidthAgainstComputer - kFrameAllowance), pixelsFromTwips(kClientHeight));

    Frame1_[0] = placed(new QGroupBox(QStringLiteral("# of Players"), this), "Frame1(0)", 210, 105, 2220, 960);
    Option1_[0] = placed(new QRadioButton(QStringLiteral("Play the Computer"), Frame1_[0]), "Option1(0)", 210, 315,
                         1905, 225);
    Option1_[1] = placed(new QRadioButton(QStringLiteral("2 Players"), Frame1_[0]), "Option1(1)", 210, 630, 1905, 225);

    // Room for a line or two of note under the name boxes and under OK.
    nameNote_ = placed(new QLabel(this), "lblNameNote", 105, 2220, 2520, 390);
    waitNote_ = placed(new QLabel(this), "lblWaitNote", 105, 3240, 2520, 600);
    for (QLabel* note : {nameNote_, waitNote_}) {
        note->setWordWrap(true);
        note->hide();
    }
    for (int i = 0; i < 2; ++i) {
        const int top = i == 0 ? 1418 : 1950;
        Label2_[i] = placed(new QLabel(QStringLiteral("Player %1").arg(i + 1), this),
                            QStringLiteral("Label2(%1)").arg(i), 105, top, 750, 225);
        Combo1_[i] = placed(new QComboBox(this), QStringLiteral("Combo1(%1)").arg(i), 945, i == 0 ? 1365 : 1890, 1380,
                            315);
        // A typed name joins the list only on OK.
        makeNameBox(*Combo1_[i], [this](const QString& note) { showNote(nameNote_, note); });
        Combo1_[i]->setAccessibleName(QStringLiteral("Player %1 name").arg(i + 1));
    }
    Label2_[1]->hide();
    Combo1_[1]->hide();

    Command1_ = placed(new QPushButton(QStringLiteral("&OK"), this), "Command1", 735, 2625, 1170, 540);

    Frame1_[1] = placed(new QGroupBox(QStringLiteral("Difficulty Level "), this), "Frame1(1)", 2730, 105, 2535, 2535);
    Option1_[4] = placed(new WrappingRadioButton(QStringLiteral("Computer always finds available matches"), Frame1_[1]),
                         "Option1(4)", 105, 315, 2265, 465);
    Option1_[2] = placed(
        new WrappingRadioButton(QStringLiteral("Computer will quit finding matches 33% of the time"), Frame1_[1]),
        "Option1(2)", 105, 825, 2265, 465);
    Option1_[3] = placed(
        new WrappingRadioButton(QStringLiteral("Computer will quit finding matches 50% of the time"), Frame1_[1]),
        "Option1(3)", 105, 1335, 2265, 465);
    Option1_[5] = placed(new WrappingRadioButton(QStringLiteral("Computer plans ahead (Expert)"), Frame1_[1]),
                         "Option1(5)", 105, 1845, 2265, 465);

    Frame2_ = placed(new QGroupBox(QStringLiteral(" Watch Computer's moves "), this), "Frame2", 2730, 2685, 2535, 1245);
    Option2_ = placed(new QRadioButton(QStringLiteral("Message box"), Frame2_), "Option2", 210, 270, 1575, 465);
    Option3_ = placed(new QRadioButton(QStringLiteral("Window"), Frame2_), "Option3", 210, 720, 915, 375);
    Label1_ = placed(new QLabel(QStringLiteral("Sec."), Frame2_), "Label1", 1440, 810, 375, 255);
    WaitTimer_ = placed(new QLineEdit(Frame2_), "WaitTimer", 1860, 750, 405, 315);
    WaitTimer_->setValidator(new StorableTextValidator(WaitTimer_));
    connect(WaitTimer_, &QLineEdit::textEdited, waitNote_, &QLabel::hide);
    WaitTimer_->setAccessibleName(QStringLiteral("Seconds the window shows each computer move"));

    // The dialog opens on what the game will play: at a run's first Start the computer that
    // always finds its matches, announced in the window; later the level and the announcing
    // the game holds from the game before.
    Option1_[0]->setChecked(true);
    levelOption(choice_.level)->setChecked(true);
    (choice_.watchComputer ? Option2_ : Option3_)->setChecked(true);

    // This state is set before the handlers are connected: opening the dialog changes neither
    // the difficulty nor the watch mode.
    for (int i = 0; i < static_cast<int>(Option1_.size()); ++i)
        connect(Option1_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                option1Click(i);
        });
    connect(Option2_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            choice_.watchComputer = true;
    });
    connect(Option3_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            choice_.watchComputer = false;
    });
    connect(Command1_, &QPushButton::clicked, this, &PlayersDialog::command1Click);
}

// ---------------------------------------------------------------------------------------------
// Events

void PlayersDialog::formLoad()
{
    const settings::RecordFile file = store_.open();
    WaitTimer_->setText(textFromFile(file.read(settings::Record::WaitTime).valueText()));
    savedPlayerNames_ = rememberedNames(file);
    for (QComboBox* combo : Combo1_)
        offerNames(*combo, savedPlayerNames_);
}

void PlayersDialog::option1Click(int index)
{
    switch (index) {
    case 0:
    case 1: {
        const bool twoPlayers = index == 1;
        setFixedWidth(pixelsFromTwips((twoPlayers ? kWidthTwoPlayers : kWidthAgainstComputer) - kFrameAllowance));
        Label2_[1]->setVisible(twoPlayers);
        Combo1_[1]->setVisible(twoPlayers);
        centerForm();
        break;
    }
    case 2: choice_.level = Level::Low; break;
    case 3: choice_.level = Level::Medium; break;
    case 4: choice_.level = Level::High; break;
    case 5: choice_.level = Level::Expert; break;
    default: break;
    }
}

void PlayersDialog::command1Click()
{
    const bool twoPlayers = !Combo1_[1]->isHidden();

    // A wait that is no number is refused while its box is shown: nothing is stored and the
    // dialog stays open. Two players never see the box; an unreadable one then stays as it was.
    const std::optional<QString> waitText = storableWaitText(WaitTimer_->text(), locale());
    if (!waitText && !twoPlayers) {
        showNote(waitNote_, waitTextNote(locale()));
        WaitTimer_->setFocus(Qt::OtherFocusReason);
        WaitTimer_->selectAll();
        return;
    }
    const std::optional<double> seconds =
        waitText ? std::optional(settings::leadingNumber(utf8(*waitText))) : std::nullopt;
    choice_.waitWindowTime = seconds ? waitTimeForUse(*seconds) : waitInUse_;

    const QString typed1 = withoutOuterSpaces(Combo1_[0]->currentText());
    const QString player1 = keptName(typed1.isEmpty() ? defaultName() : typed1);
    const QString player2 = twoPlayers ? keptName(Combo1_[1]->currentText()) : QStringLiteral("Computer");
    choice_.player1Name = utf8(player1);
    choice_.player2Name = utf8(player2);

    // The names are added to those the file holds now: another copy may have remembered some
    // since this dialog opened.
    std::vector<std::string> typed{utf8(player1)};
    if (twoPlayers)
        typed.push_back(utf8(player2));
    std::vector<std::string> remembered;
    store_.update([&](settings::RecordFile& file) {
        if (seconds)
            settings::writeWaitSeconds(file, static_cast<float>(*seconds));
        remembered = settings::rememberNames(file, typed);
    });
    savedPlayerNames_.clear();
    for (const std::string& name : remembered)
        savedPlayerNames_ << QString::fromStdString(name);

    choice_.twoPlayers = twoPlayers;
    choice_.confirmed = true;
    accept();
}

QRadioButton* PlayersDialog::levelOption(Level level) const
{
    switch (level) {
    case Level::Low: return Option1_[2];
    case Level::Medium: return Option1_[3];
    case Level::Expert: return Option1_[5];
    case Level::High: break;
    }
    return Option1_[4];
}

void PlayersDialog::centerForm() { centreOnScreen(*this); }

void PlayersDialog::showNote(QLabel* note, const QString& text)
{
    note->setText(text);
    note->show();
}

} // namespace avix
