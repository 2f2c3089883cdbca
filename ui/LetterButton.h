// A letter button (picChooseLetter): a real button that shows a piece picture on the mover's
// colour, takes Tab, and is pressed with the mouse, Space or Return. It is checked, and drawn
// pressed, while its letter is the chosen one, which the game decides: a press alone does not
// check it.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace avix {

class LetterButton : public QAbstractButton {
    Q_OBJECT
public:
    // Width of the pressed edge a checked button is drawn with, in pixels.
    static constexpr int kBevel = 2;

    explicit LetterButton(QWidget* parent = nullptr);

    // The name screen readers hear ("Letter S"), with ", selected" while the button is checked.
    void setLetterName(const QString& name);

    void setPixmap(const QPixmap& picture);
    QPixmap pixmap() const { return picture_; }
    void clear() { setPixmap({}); }
    // The single-line border the mouse-button picture carries.
    void setBorder(bool single);
    bool hasBorder() const { return border_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override {}

private:
    void nameForCheck();

    QString letterName_;
    QPixmap picture_;
    bool border_ = false;
};

} // namespace avix
