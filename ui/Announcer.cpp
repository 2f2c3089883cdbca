// The announcement line: a one-pixel notification that screen readers hear each time it shows.
#include "ui/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace avix {

namespace {

// A notification (not plain text) is what screen readers speak when it appears. Its text is
// the latest sentence; each new one also travels whole in the event that inserts it, because a
// screen reader that asks for the text later may find the next sentence there already.
class AnnouncerAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AnnouncerAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return sentence();
        return QAccessibleWidget::text(t);
    }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return sentence().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(sentence().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QString sentence() const { return static_cast<QLabel*>(widget())->text(); }
};

QAccessibleInterface* announcerFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()) && object && object->isWidgetType())
        return new AnnouncerAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("lblAnnouncement"));
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(1, 1);
    hide();
}

void Announcer::announce(const QString& sentence)
{
    const QString before = text();
    hide();
    setText(sentence); // tells screen readers of the new name
    if (!before.isEmpty()) {
        QAccessibleTextRemoveEvent removed(this, 0, before);
        QAccessible::updateAccessibility(&removed);
    }
    QAccessibleTextInsertEvent inserted(this, 0, sentence);
    QAccessible::updateAccessibility(&inserted);
    show();
    emit announced(sentence);
}

QString Announcer::placement(const QString& name, Letter letter, int row, int column)
{
    return QStringLiteral("%1 places %2 in row %3, column %4.")
        .arg(name, letter == Letter::S ? QStringLiteral("S") : QStringLiteral("O"))
        .arg(row + 1)
        .arg(column + 1);
}

QString Announcer::match(const QString& name, int lines, int score)
{
    if (lines == 1)
        return QStringLiteral("Match for %1, who has %2.").arg(name).arg(score);
    return QStringLiteral("%1 matches for %2, who has %3.").arg(lines).arg(name).arg(score);
}

} // namespace avix
