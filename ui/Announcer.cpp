// The announcement line: a one-pixel notification that screen readers hear each time it shows.
#include "ui/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace avix {

namespace {

// A notification (not plain text) is what screen readers speak when it appears.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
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
    hide();
    setText(sentence);
    show();
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    emit announced(sentence);
}

QString Announcer::placement(const QString& name, Letter letter, int row, int column)
{
    return QStringLiteral("%1 places %2 in row %3, column %4.")
        .arg(name, letter == Letter::S ? QStringLiteral("S") : QStringLiteral("O"))
        .arg(row + 1)
        .arg(column + 1);
}

QString Announcer::match(const QString& name, int score)
{
    return QStringLiteral("Match for %1, who has %2.").arg(name).arg(score);
}

} // namespace avix
