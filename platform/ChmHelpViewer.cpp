// Shows a compiled help file in a Qt window; pages, style sheets and pictures come through a chm: scheme.
#include "platform/ChmHelpViewer.h"

#include <QAction>
#include <QDesktopServices>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

#include "platform/ChmArchive.h"

namespace avix {

namespace {

const QString kScheme = QStringLiteral("chm");

QUrl urlOf(const std::string& local)
{
    const QString text = QString::fromStdString(local);
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(QString::fromStdString(ChmArchive::normalise(ChmArchive::withoutFragment(local))));
    if (const qsizetype hash = text.indexOf(QLatin1Char('#')); hash >= 0)
        url.setFragment(text.mid(hash + 1));
    return url;
}

// ---------------------------------------------------------------------------------------------
// The page view: every resource a page names is looked up in the open help file
// ---------------------------------------------------------------------------------------------
class ChmBrowser : public QTextBrowser {
public:
    explicit ChmBrowser(QWidget* parent) : QTextBrowser(parent)
    {
        // Links are followed here, so a link out of the file goes to the desktop's browser
        // instead of loading an empty page.
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { follow(link); });
    }

    void setArchive(std::shared_ptr<ChmArchive> archive) { archive_ = std::move(archive); }

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (url.scheme() != kScheme || !archive_)
            return {};
        const std::optional<std::string> data = archive_->read(url.path().toStdString());
        if (data)
            return QByteArray(data->data(), static_cast<qsizetype>(data->size()));
        if (type == QTextDocument::HtmlResource)
            return QStringLiteral("<p>This page is not in the help file: %1</p>").arg(url.path().toHtmlEscaped());
        return {};
    }

private:
    void follow(const QUrl& link)
    {
        const QUrl url = link.isRelative() ? source().resolved(link) : link;
        if (url.scheme() == kScheme)
            setSource(url);
        else
            QDesktopServices::openUrl(url);
    }

    std::shared_ptr<ChmArchive> archive_;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------------------------
struct ChmHelpViewer::Window {
    QWidget widget;
    QTreeWidget* tree = nullptr;
    ChmBrowser* browser = nullptr;
};

ChmHelpViewer::ChmHelpViewer() = default;
ChmHelpViewer::~ChmHelpViewer() = default;

QWidget* ChmHelpViewer::window() const { return window_ ? &window_->widget : nullptr; }
QTextBrowser* ChmHelpViewer::pages() const { return window_ ? window_->browser : nullptr; }
QTreeWidget* ChmHelpViewer::contentsTree() const { return window_ ? window_->tree : nullptr; }
QString ChmHelpViewer::problem() const { return problem_; }

void ChmHelpViewer::showContents(const std::string& helpFile)
{
    if (!window_) {
        window_ = std::make_unique<Window>();
        QWidget& w = window_->widget;
        w.resize(780, 560);
        auto* layout = new QVBoxLayout(&w);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* tools = new QToolBar(&w);
        auto* splitter = new QSplitter(&w);
        window_->tree = new QTreeWidget(splitter);
        window_->tree->setHeaderHidden(true);
        window_->browser = new ChmBrowser(splitter);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({230, 550});
        layout->addWidget(tools);
        layout->addWidget(splitter);

        ChmBrowser* browser = window_->browser;
        QAction* back = tools->addAction(QStringLiteral("Back"), browser, &QTextBrowser::backward);
        QAction* forward = tools->addAction(QStringLiteral("Forward"), browser, &QTextBrowser::forward);
        tools->addAction(QStringLiteral("Contents"), browser, [this] {
            if (archive_)
                window_->browser->setSource(urlOf(archive_->defaultTopic()));
        });
        back->setEnabled(false);
        forward->setEnabled(false);
        QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
        QObject::connect(browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

        auto open = [browser](QTreeWidgetItem* item) {
            const QString local = item ? item->data(0, Qt::UserRole).toString() : QString();
            if (!local.isEmpty())
                browser->setSource(urlOf(local.toStdString()));
        };
        QObject::connect(window_->tree, &QTreeWidget::itemClicked, browser, open);
        QObject::connect(window_->tree, &QTreeWidget::itemActivated, browser, open);
        // Keep the entry of the page on show selected, whichever way the page was reached.
        QObject::connect(browser, &QTextBrowser::sourceChanged, window_->tree, [this](const QUrl& url) {
            QTreeWidget* tree = window_->tree;
            const QSignalBlocker quiet(tree);
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                if (urlOf((*it)->data(0, Qt::UserRole).toString().toStdString()).path() == url.path()) {
                    tree->setCurrentItem(*it);
                    return;
                }
            }
            tree->clearSelection();
        });
    }

    ChmArchive::OpenResult result = ChmArchive::OpenResult::Missing;
    archive_ = ChmArchive::open(helpFile, &result);
    if (helpFile.empty())
        showProblem(QStringLiteral("No help file was named."), helpFile);
    else if (result == ChmArchive::OpenResult::Missing)
        showProblem(QStringLiteral("The help file was not found."), helpFile);
    else if (result == ChmArchive::OpenResult::Damaged)
        showProblem(QStringLiteral("The help file is damaged or is not a compiled help file."), helpFile);
    else
        fillContents();

    QWidget& w = window_->widget;
    w.show();
    w.raise();
    w.activateWindow();
}

// ---------------------------------------------------------------------------------------------
// What the window shows
// ---------------------------------------------------------------------------------------------
void ChmHelpViewer::showProblem(const QString& headline, const std::string& helpFile)
{
    const QString file = QString::fromStdString(helpFile);
    problem_ = file.isEmpty() ? headline : headline + QLatin1Char(' ') + file;
    window_->widget.setWindowTitle(QStringLiteral("Help"));
    window_->tree->clear();
    window_->tree->hide();
    window_->browser->setArchive(nullptr);
    window_->browser->setHtml(QStringLiteral("<h3>%1</h3><p>%2</p>").arg(headline.toHtmlEscaped(), file.toHtmlEscaped()));
    window_->browser->clearHistory();
}

void ChmHelpViewer::fillContents()
{
    problem_.clear();
    QTreeWidget* tree = window_->tree;
    tree->clear();
    // Each entry hangs under the last entry one level up; a jump of several levels stays one down.
    std::vector<QTreeWidgetItem*> parents;
    for (const ChmContentsEntry& entry : archive_->contents()) {
        const std::size_t depth = std::min<std::size_t>(static_cast<std::size_t>(entry.depth), parents.size());
        parents.resize(depth);
        auto* item = parents.empty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdString(entry.name));
        item->setData(0, Qt::UserRole, QString::fromStdString(entry.local));
        parents.push_back(item);
    }
    tree->expandAll();
    tree->show();
    window_->widget.setWindowTitle(QString::fromStdString(archive_->title()));
    ChmBrowser* browser = window_->browser;
    browser->setArchive(archive_);
    const std::string topic = archive_->defaultTopic();
    if (topic.empty()) {
        browser->setHtml(QStringLiteral("<p>The help file has no pages to show.</p>"));
    } else {
        // The file may have changed since the page was last shown, so the same page loads again.
        const QUrl url = urlOf(topic);
        if (browser->source() == url)
            browser->reload();
        else
            browser->setSource(url);
    }
    browser->clearHistory();
}

} // namespace avix
