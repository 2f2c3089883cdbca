// The settings dialog (frmOpts, "Game Options"): piece set, grid and player colours and the
// computer-move wait time, shown live in a sample and saved to avix.cfg.
#pragma once

#include <array>
#include <optional>

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace avix {

class SampleBoard;
namespace settings {
class SettingsStore;
}

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Loads the pictures from `programFolder` and the options from avix.cfg.
    SettingsDialog(settings::SettingsStore& store, const QString& programFolder, QWidget* owner);

    // The wait time for computer moves as saved, in seconds ready for use; nothing when the
    // dialog closed without saving.
    const std::optional<float>& savedWaitTime() const { return savedWaitTime_; }

    // A choice, a scroll bar or the wait time has changed since the dialog opened.
    bool changed() const { return changed_; }
    const SampleBoard& sample() const { return *picSample_; }

private:
    // The six piece sets in the order of their option buttons.
    static constexpr int kSets = 6;

    void buildControls();
    void buildPieceSets();
    void buildGridColours();
    void buildPlayerColours(int player);
    void buildWaitTime();
    void buildSample();
    void connectEvents();

    void formLoad();
    void option1Click(int index);
    void setGridSample();
    void setP1Sample();
    void setP2Sample();
    void markChanged();
    void cmdSaveClick();
    void centerForm();

    std::optional<float> savedWaitTime_;
    settings::SettingsStore& store_;
    QString folder_;
    bool changed_ = false;

    QGroupBox* Frame1_ = nullptr;
    std::array<QRadioButton*, kSets> Option1_{};
    std::array<QLabel*, 2 * kSets> Picture_{}; // Picture1 to Picture12
    QGroupBox* Frame4_ = nullptr;
    std::array<QRadioButton*, 2> optGridTitle_{};
    QScrollBar* hscrGridColour_ = nullptr;
    QScrollBar* HScrP1Line_ = nullptr;
    QScrollBar* HScrP1Back_ = nullptr;
    QScrollBar* HScrP2Line_ = nullptr;
    QScrollBar* HScrP2Back_ = nullptr;
    QLineEdit* WaitTimer_ = nullptr;
    QLabel* waitNote_ = nullptr; // what the wait box takes, after Save refused its text
    SampleBoard* picSample_ = nullptr;
    QLabel* lblPlayer1_Score_ = nullptr;
    QLabel* lblPlayer2_Score_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
};

} // namespace avix
