// The players dialog (frmPlayers): who plays, their names, the computer's level and how its
// moves are announced; returns the choice, and writes the names and wait time to avix.cfg on OK.
#pragma once

#include <array>

#include <QDialog>
#include <QStringList>

#include "game/GameState.h"
#include "settings/ConfigSchema.h"
#include "ui/NameBox.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace avix {

namespace settings {
class SettingsStore;
}

class PlayersDialog : public QDialog {
    Q_OBJECT
public:
    // How many remembered names the dialog keeps.
    static constexpr int kRememberedNames = settings::kSavedNames;
    static constexpr int kNameLength = ::avix::kNameLength;

    // Reads the wait time and the remembered names; OK saves them. The level and the watch
    // mode start as the game has them, and their buttons show them.
    PlayersDialog(const GameState& state, settings::SettingsStore& store, QWidget* owner);

    // What the player chose: read it after the dialog has closed, whichever way it closed.
    const PlayersChoice& choice() const { return choice_; }

    // SavedPlayerNames: the remembered names, oldest first.
    const QStringList& savedPlayerNames() const { return savedPlayerNames_; }

private:
    void buildControls();
    void formLoad();
    void option1Click(int index);
    void command1Click();
    void centerForm();
    // The difficulty button that stands for `level`.
    QRadioButton* levelOption(Level level) const;
    static void showNote(QLabel* note, const QString& text);

    PlayersChoice choice_;
    settings::SettingsStore& store_;
    QStringList savedPlayerNames_;
    float waitInUse_ = 0; // the game's wait time, kept when the hidden box holds no number

    std::array<QGroupBox*, 2> Frame1_{};
    std::array<QRadioButton*, 6> Option1_{};
    std::array<QLabel*, 2> Label2_{};
    std::array<QComboBox*, 2> Combo1_{};
    QPushButton* Command1_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QRadioButton* Option3_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLineEdit* WaitTimer_ = nullptr;
    QLabel* nameNote_ = nullptr; // which letter a name box refused
    QLabel* waitNote_ = nullptr; // what the wait box takes, after OK refused its text
};

} // namespace avix
