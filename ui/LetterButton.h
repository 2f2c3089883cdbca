// A letter button (picChooseLetter): a real button that shows a piece picture on the mover's
// colour, takes Tab, and is pressed with the mouse, Space or Return.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace avix {

class LetterButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit LetterButton(QWidget* parent = nullptr);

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

private:
    QPixmap picture_;
    bool border_ = false;
};

} // namespace avix
