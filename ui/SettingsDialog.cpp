// The settings dialog (frmOpts, "Game Options"): piece set, grid and player colours and the
// computer-move wait time, shown live in a sample and saved to avix.cfg.
#include "ui/SettingsDialog.h"

#include <optional>

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "settings/Appearance.h"
#include "settings/ConfigAccess.h"
#include "settings/ConfigRecord.h"
#include "settings/SettingsStore.h"
#include "ui/ColourScrollBar.h"
#include "ui/Colours.h"
#include "ui/DialogGeometry.h"
#include "ui/FileText.h"
#include "ui/PaddedLineEdit.h"
#include "ui/SampleBoard.h"
#include "ui/ShownControls.h"
#include "ui/WaitText.h"
#include "core/WaitLimit.h"

namespace avix {

namespace {

struct SetChoice {
    const char* caption;
    settings::PieceSetId set; // the pictures follow from it as they do on the board
};
constexpr std::array<SetChoice, 6> kSetChoices{{{"Maple", settings::PieceSetId::Map},
                                                {"Purple", settings::PieceSetId::Pur},
                                                {"Red", settings::PieceSetId::Red},
                                                {"Gray 1", settings::PieceSetId::Gray},
                                                {"Gray 2", settings::PieceSetId::Grey},
                                                {"Green", settings::PieceSetId::Green}}};
constexpr std::array<int, 12> kPictureLefts{120, 540, 1020, 1440, 1920, 2340, 2820, 3240, 3720, 4140, 4620, 5040};

constexpr int kClientWidth = 5745;
constexpr int kClientHeight = 5295;

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

QColor paletteQColour(int index) { return colourFromValue(settings::paletteColour(index)); }

template <typename Control>
Control* placed(Control* control, const QString& name, int left, int top, int width, int height)
{
    control->setObjectName(name);
    placeInTwips(*control, left, top, width, height);
    return control;
}

QScrollBar* paletteScrollBar(QWidget* parent, const QString& name, const QString& what, int left, int top, int width)
{
    return placed(new ColourScrollBar(what, parent), name, left, top, width, 285);
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height)
{
    auto* label = placed(new QLabel(text, parent), name, left, top, width, height);
    label->setWordWrap(true);
    return label;
}

} // namespace

SettingsDialog::SettingsDialog(settings::SettingsStore& store, const QString& programFolder, QWidget* owner)
    : QDialog(owner)
    , store_(store)
    , folder_(programFolder)
{
    setObjectName(QStringLiteral("frmOpts"));
    setWindowTitle(QStringLiteral("Game Options"));
    setFont(dialogFont());
    showScreenReadersOnlyShownControls();
    buildControls();
    connectEvents();
    formLoad();
    centerForm();
}

// ---------------------------------------------------------------------------------------------
// Controls, as designed

void SettingsDialog::buildControls()
{
    setFixedSize(pixelsFromTwips(kClientWidth), pixelsFromTwips(kClientHeight));
    // The rectangle round the sample lies beneath everything drawn in it.
    auto* shape = placed(new QFrame(this), "Shape1", 3060, 60, 2535, 1545);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    markDecoration(*shape);

    buildPieceSets();
    buildGridColours();
    buildPlayerColours(1);
    buildPlayerColours(2);
    buildWaitTime();
    buildSample();

    cmdCancel_ = placed(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel", 3270, 4680, 1125, 405);
    cmdSave_ = placed(new QPushButton(QStringLiteral("&OK"), this), "cmdSave", 4440, 4680, 1125, 405);
    // Return saves from wherever the focus is; only on Cancel itself does it cancel. Left to
    // itself the dialog would make the first button, the hidden Cancel, its default.
    cmdSave_->setDefault(true);

    // Tab goes as the eye reads: the grid colours at the top, the piece sets, each player's
    // colours, the wait time, then the buttons.
    QWidget* order[] = {optGridTitle_[1], hscrGridColour_, optGridTitle_[0], Option1_[0], Option1_[1], Option1_[2],
                        Option1_[3],      Option1_[4],     Option1_[5],      HScrP1Line_, HScrP1Back_, HScrP2Line_,
                        HScrP2Back_,      WaitTimer_,      cmdCancel_,       cmdSave_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void SettingsDialog::buildPieceSets()
{
    Frame1_ = placed(new QGroupBox(QStringLiteral("Select a piece set"), this), "Frame1", 150, 1620, 5445, 1005);
    for (int i = 0; i < kSets; ++i) {
        const QString caption = QString::fromLatin1(kSetChoices[i].caption);
        Option1_[i] = placed(new QRadioButton(caption, Frame1_), QStringLiteral("Option1(%1)").arg(i), 105 + 900 * i,
                             645, 855, 255);
        Option1_[i]->setAccessibleName(caption + QStringLiteral(" pieces"));
    }
    // The pictures show what their option's name says.
    for (int p = 0; p < 2 * kSets; ++p) {
        Picture_[p] = placed(new QLabel(Frame1_), QStringLiteral("Picture%1").arg(p + 1), kPictureLefts[p], 300, 300,
                             300);
        Picture_[p]->setFrameStyle(QFrame::NoFrame);
        markDecoration(*Picture_[p]);
    }
}

void SettingsDialog::buildGridColours()
{
    Frame4_ = placed(new QGroupBox(QStringLiteral("Grid line colours"), this), "Frame4", 150, 420, 2145, 1095);
    optGridTitle_[1] = placed(new QRadioButton(Frame4_), "optGridTitle(1)", 90, 270, 255, 285);
    optGridTitle_[0] = placed(new QRadioButton(QStringLiteral("Current 'Active Title Bar'"), Frame4_),
                              "optGridTitle(0)", 90, 660, 2055, 255);
    hscrGridColour_ = paletteScrollBar(Frame4_, "hscrGridColour", QStringLiteral("Grid colour"), 360, 270, 1665);
    optGridTitle_[1]->setAccessibleName(QStringLiteral("Grid lines in the chosen grid colour"));
}

void SettingsDialog::buildPlayerColours(int player)
{
    const bool first = player == 1;
    auto* frame = placed(new QGroupBox(QStringLiteral("Player %1 colours").arg(player), this),
                         first ? "Frame2" : "Frame3", first ? 390 : 2850, 2760, 2500, 1635);
    caption(frame, first ? "Label2" : "Label5", QStringLiteral("Player name text"), 255, 270, 2000, 225);
    // The longer caption takes two lines between the two scroll bars.
    caption(frame, first ? "Label4" : "Label3", QStringLiteral("Score line and text background"), 255, 825, 2000, 390);
    QScrollBar* line = paletteScrollBar(frame, first ? "HScrP1Line" : "HScrP2Line",
                                        QStringLiteral("Player %1 name text colour").arg(player), 255, 510, 2000);
    QScrollBar* back = paletteScrollBar(frame, first ? "HScrP1Back" : "HScrP2Back",
                                        QStringLiteral("Player %1 score line and background colour").arg(player), 255,
                                        1230, 2000);
    (first ? HScrP1Line_ : HScrP2Line_) = line;
    (first ? HScrP1Back_ : HScrP2Back_) = back;
}

void SettingsDialog::buildWaitTime()
{
    auto* frame = placed(new QGroupBox(this), "Frame5", 390, 4410, 2475, 735);
    frame->setAccessibleName(QStringLiteral("On Computer's Turn"));
    caption(frame, "Label8", QStringLiteral("On Computer's Turn"), 120, 165, 1620, 225);
    caption(frame, "Label7", QStringLiteral("Wait window Sec."), 120, 420, 1620, 225);
    WaitTimer_ = placed(new PaddedLineEdit(frame), "WaitTimer", 1770, 240, 405, 315);
    WaitTimer_->setValidator(new StorableTextValidator(WaitTimer_));
    WaitTimer_->setAccessibleName(QStringLiteral("Seconds the window shows each computer move"));
    // What the box takes, shown when Save refused its text, in the line above the buttons.
    waitNote_ = placed(new QLabel(this), "lblWaitNote", 2880, 4410, 2715, 255);
    waitNote_->hide();
    connect(WaitTimer_, &QLineEdit::textEdited, waitNote_, &QLabel::hide);
}

void SettingsDialog::buildSample()
{
    picSample_ = placed(new SampleBoard(this), "picSample", 3450, 570, 1730, 920);
    picSample_->setAccessibleName(QStringLiteral("Sample of the board in the chosen pieces and colours"));
    const auto scoreLabel = [this](const char* name, const QString& text, int left) {
        auto* label = placed(new QLabel(text, this), name, left, 150, 735, 345);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        return label;
    };
    lblPlayer1_Score_ = scoreLabel("lblPlayer1_Score", QStringLiteral("P1: 99"), 3450);
    lblPlayer2_Score_ = scoreLabel("lblPlayer2_Score", QStringLiteral("P2: 99"), 4440);
    for (const auto& [name, left] : {std::pair{"Label1", 3150}, std::pair{"Label6", 5340}}) {
        // Narrow enough that the words of "S A M P L E" stand one letter to a line.
        QLabel* side = caption(this, name, QStringLiteral("S A M P L E"), left, 240, 195, 1275);
        side->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        markDecoration(*side);
    }
}

void SettingsDialog::connectEvents()
{
    for (int i = 0; i < kSets; ++i)
        connect(Option1_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                option1Click(i);
        });
    for (QRadioButton* option : optGridTitle_)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                setGridSample();
        });
    const auto gridMoved = [this] {
        setGridSample();
        optGridTitle_[1]->setChecked(true);
    };
    connect(hscrGridColour_, &QScrollBar::valueChanged, this, gridMoved);
    connect(hscrGridColour_, &QScrollBar::sliderMoved, this, gridMoved);
    for (QScrollBar* bar : {HScrP1Line_, HScrP1Back_}) {
        connect(bar, &QScrollBar::valueChanged, this, &SettingsDialog::setP1Sample);
        connect(bar, &QScrollBar::sliderMoved, this, &SettingsDialog::setP1Sample);
    }
    for (QScrollBar* bar : {HScrP2Line_, HScrP2Back_}) {
        connect(bar, &QScrollBar::valueChanged, this, &SettingsDialog::setP2Sample);
        connect(bar, &QScrollBar::sliderMoved, this, &SettingsDialog::setP2Sample);
    }
    connect(WaitTimer_, &QLineEdit::textChanged, this, &SettingsDialog::markChanged);
    connect(cmdSave_, &QPushButton::clicked, this, &SettingsDialog::cmdSaveClick);
    connect(cmdCancel_, &QPushButton::clicked, this, &SettingsDialog::reject);
}

// ---------------------------------------------------------------------------------------------
// Load and save

void SettingsDialog::formLoad()
{
    const QDir folder(folder_);
    for (int i = 0; i < kSets; ++i) {
        const settings::PieceSet* set = &settings::pieceSet(kSetChoices[i].set);
        const qreal ratio = devicePixelRatioF();
        Picture_[2 * i]->setPixmap(SampleBoard::piecePicture(
            folder.filePath(QString::fromLatin1(set->sFile.data(), set->sFile.size())), ratio));
        Picture_[2 * i + 1]->setPixmap(SampleBoard::piecePicture(
            folder.filePath(QString::fromLatin1(set->oFile.data(), set->oFile.size())), ratio));
    }

    const settings::Options options = settings::readOptions(store_.open());
    for (int i = 0; i < kSets; ++i)
        if (options.pieceSet == &settings::pieceSet(kSetChoices[i].set))
            Option1_[i]->setChecked(true);

    if (options.gridActiveTitle) {
        optGridTitle_[0]->setChecked(true);
    } else {
        optGridTitle_[1]->setChecked(true);
        hscrGridColour_->setValue(options.gridColour);
    }
    setGridSample();

    HScrP1Line_->setValue(options.player1Text);
    HScrP1Back_->setValue(options.player1Back);
    HScrP2Line_->setValue(options.player2Text);
    HScrP2Back_->setValue(options.player2Back);

    WaitTimer_->setText(textFromFile(options.waitText));
    WaitTimer_->setCursorPosition(0); // the number, not the spaces after it, in the narrow box
    setP1Sample();
    setP2Sample();

    // The steps above marked the dialog changed through their events; it opens unchanged.
    cmdSave_->setText(QStringLiteral("&OK"));
    cmdCancel_->hide();
    changed_ = false;
    // The keyboard starts on the chosen piece set, or the first when none is chosen.
    QRadioButton* chosenSet = Option1_[0];
    for (QRadioButton* option : Option1_)
        if (option->isChecked())
            chosenSet = option;
    chosenSet->setFocus(Qt::OtherFocusReason);
}

void SettingsDialog::cmdSaveClick()
{
    // A wait that is no number is refused: nothing is stored and the dialog stays open.
    const std::optional<QString> waitText = storableWaitText(WaitTimer_->text(), locale());
    if (!waitText) {
        waitNote_->setText(waitTextNote(locale()));
        waitNote_->show();
        WaitTimer_->setFocus(Qt::OtherFocusReason);
        WaitTimer_->selectAll();
        return;
    }
    settings::Options options;
    for (int i = 0; i < kSets; ++i)
        if (Option1_[i]->isChecked())
            options.pieceSet = &settings::pieceSet(kSetChoices[i].set);
    options.gridActiveTitle = optGridTitle_[0]->isChecked();
    options.gridColour = hscrGridColour_->value();
    options.player1Text = HScrP1Line_->value();
    options.player1Back = HScrP1Back_->value();
    options.player2Text = HScrP2Line_->value();
    options.player2Back = HScrP2Back_->value();
    options.waitText = utf8(*waitText);
    // Only these records are written, on top of the file as it is at this moment.
    store_.update([&options](settings::RecordFile& file) { settings::writeOptions(file, options); });

    // Stored as typed but for the decimal separator; a word after the number reads as nothing.
    savedWaitTime_ = waitTimeForUse(settings::leadingNumber(options.waitText));
    accept();
}

// ---------------------------------------------------------------------------------------------
// Events and the sample

void SettingsDialog::option1Click(int index)
{
    const settings::PieceSet* set = &settings::pieceSet(kSetChoices[index].set);
    const QDir folder(folder_);
    picSample_->setPieces(folder.filePath(QString::fromLatin1(set->sFile.data(), set->sFile.size())),
                          folder.filePath(QString::fromLatin1(set->oFile.data(), set->oFile.size())));
    markChanged();
}

void SettingsDialog::setGridSample()
{
    picSample_->setGridColour(optGridTitle_[0]->isChecked() ? colourFromValue(kActiveTitleColour)
                                                            : paletteQColour(hscrGridColour_->value()));
    markChanged();
}

namespace {

void paintScore(QLabel& label, const QColor& text, const QColor& back)
{
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Window, back);
    label.setPalette(colours);
}

} // namespace

void SettingsDialog::setP1Sample()
{
    paintScore(*lblPlayer1_Score_, paletteQColour(HScrP1Line_->value()), paletteQColour(HScrP1Back_->value()));
    picSample_->setMatchColours(paletteQColour(HScrP1Back_->value()), picSample_->player2LineColour());
    markChanged();
}

void SettingsDialog::setP2Sample()
{
    paintScore(*lblPlayer2_Score_, paletteQColour(HScrP2Line_->value()), paletteQColour(HScrP2Back_->value()));
    picSample_->setMatchColours(picSample_->player1LineColour(), paletteQColour(HScrP2Back_->value()));
    markChanged();
}

void SettingsDialog::markChanged()
{
    changed_ = true;
    cmdSave_->setText(QStringLiteral("&Save"));
    cmdCancel_->show();
}

void SettingsDialog::centerForm() { centreOnScreen(*this); }

} // namespace avix
