// An option button whose caption wraps onto further lines inside a tall control.
#pragma once

#include <QRadioButton>

namespace avix {

class WrappingRadioButton : public QRadioButton {
    Q_OBJECT
public:
    WrappingRadioButton(const QString& text, QWidget* parent);

    // Where the caption is drawn: the control, less the indicator and its spacing.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole control takes the click, as the caption's lines lie outside the indicator's row.
    bool hitButton(const QPoint& pos) const override;
};

} // namespace avix
