// The help file as the build makes it, its reader, and the help viewer's window, good file or bad.
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/ChmArchive.h"
#include "platform/ChmHelpViewer.h"
#include "platform/NullShell.h"
#include "support/TempFolder.h"

using avix::ChmArchive;
using avix::ChmContentsEntry;
using avix::ChmHelpViewer;
using avix::NullShell;

namespace {

std::string builtHelpFile() { return std::string(AVIX_PROGRAM_DIR) + "/avix.chm"; }

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

bool isPage(const std::string& name) { return name.ends_with(".html") || name.ends_with(".htm"); }

// A link's target inside the file, resolved against the folder of the page that holds it.
std::string resolveAgainst(const std::string& page, const std::string& link)
{
    const std::string folder = page.substr(0, page.rfind('/') + 1);
    return ChmArchive::normalise(folder + ChmArchive::withoutFragment(link));
}

// ---------------------------------------------------------------------------------------------
// The built help file
// ---------------------------------------------------------------------------------------------
class BuiltHelpFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ChmArchive::OpenResult result{};
        archive = ChmArchive::open(builtHelpFile(), &result);
        ASSERT_NE(archive, nullptr) << builtHelpFile() << " did not open, result " << static_cast<int>(result);
    }
    std::unique_ptr<ChmArchive> archive;
};

TEST_F(BuiltHelpFile, ContentsListEveryPageAndNothingElse)
{
    std::set<std::string> pages;
    for (const std::string& file : archive->files())
        if (isPage(file))
            pages.insert(file);
    std::set<std::string> listed;
    for (const ChmContentsEntry& entry : archive->contents())
        listed.insert(ChmArchive::normalise(ChmArchive::withoutFragment(entry.local)));

    EXPECT_GE(pages.size(), 9u);
    EXPECT_EQ(listed, pages);
    EXPECT_EQ(archive->defaultTopic(), "index.html");
    EXPECT_EQ(archive->title(), "Avix Help");
}

TEST_F(BuiltHelpFile, EveryLinkAndPictureInsideEveryPageResolves)
{
    static const QRegularExpression target(QStringLiteral(R"re((href|src)\s*=\s*"([^"]*)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
    int links = 0, pictures = 0;
    for (const std::string& page : archive->files()) {
        if (!isPage(page))
            continue;
        const std::optional<std::string> html = archive->read(page);
        ASSERT_TRUE(html) << page;
        for (const QRegularExpressionMatch& m : target.globalMatch(QString::fromStdString(*html))) {
            const std::string link = m.captured(2).toStdString();
            if (link.empty() || link[0] == '#' || link.find(':') != std::string::npos)
                continue; // an anchor on the same page, or an address outside the file
            const std::string inside = resolveAgainst(page, link);
            EXPECT_TRUE(archive->contains(inside)) << page << " names " << link;
            if (m.captured(1).compare(QStringLiteral("src"), Qt::CaseInsensitive) == 0) {
                ++pictures;
                const std::optional<std::string> data = archive->read(inside);
                EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(data.value_or(""))).isNull()) << link;
            } else {
                ++links;
            }
        }
    }
    EXPECT_GE(links, 30);
    EXPECT_GE(pictures, 7);
}

// The network page tells how to host and join and what the messages of a network game mean.
TEST_F(BuiltHelpFile, TheNetworkPageTellsHowToHostJoinAndWhatALostConnectionDoes)
{
    const std::optional<std::string> page = archive->read("network.html");
    ASSERT_TRUE(page);
    for (const char* said : {"Start Hosting", "Waiting for a player ...", "game code", "Join",
                             "Games on this network cannot be found here: type the host's address.",
                             "firewall", "port", "The game code is wrong.", "This game already has two players.",
                             "The connection to NAME was lost.", "<b>Undo</b>, <b>Redo</b> and <b>Hint</b> are off"})
        EXPECT_NE(page->find(said), std::string::npos) << said;
    bool listed = false;
    for (const ChmContentsEntry& entry : archive->contents())
        listed = listed || entry.local == "network.html";
    EXPECT_TRUE(listed);
}

// ---------------------------------------------------------------------------------------------
// Reading contents files and paths
// ---------------------------------------------------------------------------------------------
TEST(ChmContents, ReadsNestedEntriesAndSkipsEverythingElse)
{
    const char* hhc = R"(<HTML><BODY>
<OBJECT type="text/site properties"><param name="ImageType" value="Folder"></OBJECT>
<!-- <UL><LI><OBJECT type="text/sitemap"><param name="Name" value="commented out"></OBJECT> -->
<ul>
  <li><object type="text/sitemap"><param name="Name" value="Rules &amp; tips"><param name="Local" value="rules.html"></object>
  <UL>
    <LI><OBJECT type='text/sitemap'><PARAM NAME='Name' VALUE='Scoring'><PARAM name=Local value=sub/score.html#lines></OBJECT>
    <UL><LI><OBJECT type="text/sitemap"><param name="Name" value="Deeper"><param name="Local" value="deep.html"></OBJECT></UL>
  </UL>
  <LI><OBJECT type="text/sitemap"><param name="Local" value="files.html"><param name="Name" value="Files"></OBJECT>
</ul></BODY></HTML>)";
    const std::vector<ChmContentsEntry> expected{
        {"Rules & tips", "rules.html", 0},
        {"Scoring", "sub/score.html#lines", 1},
        {"Deeper", "deep.html", 2},
        {"Files", "files.html", 0},
    };
    EXPECT_EQ(ChmArchive::parseContents(hhc), expected);
}

TEST(ChmContents, UnclosedTagsAndEmptyTextGiveNoEntries)
{
    for (const char* broken :
         {"", "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"x", "<<<>>>", "<ul></ul></ul></ul>"})
        EXPECT_TRUE(ChmArchive::parseContents(broken).empty()) << broken;
}

TEST(ChmPath, FoldsLinksIntoNamesInsideTheFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {"index.html", "/index.html"},
        {"/a/./b/../c.png", "/a/c.png"},
        {"pics\\s.png", "/pics/s.png"},
        {"../../up.html", "/up.html"},
        {"avix.chm::/toc.hhc", "/toc.hhc"},
        {"/#SYSTEM", "/#SYSTEM"},
        {"", "/"},
    };
    for (const auto& [link, name] : cases)
        EXPECT_EQ(ChmArchive::normalise(link), name) << link;
    EXPECT_EQ(ChmArchive::withoutFragment("scoring.html#eight"), "scoring.html");
    EXPECT_EQ(ChmArchive::withoutFragment("page.html?x=1"), "page.html");
}

// ---------------------------------------------------------------------------------------------
// The viewer's window
// ---------------------------------------------------------------------------------------------
QTreeWidgetItem* entryNamed(QTreeWidget* tree, const QString& name)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A document keeps a picture as the bytes it was given or as the image it decoded them into.
QImage imageOf(const QVariant& resource)
{
    if (resource.userType() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.userType() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return QImage::fromData(resource.toByteArray());
}

TEST(ChmHelpViewerTest, OpensAtTheContentsAndFollowsEntriesAndLinks)
{
    NullShell shell;
    ChmHelpViewer viewer(shell);
    viewer.showContents(builtHelpFile(), nullptr);
    ASSERT_NE(viewer.window(), nullptr);
    QTextBrowser* pages = viewer.pages();
    QTreeWidget* tree = viewer.contentsTree();
    EXPECT_TRUE(viewer.problem().isEmpty()) << viewer.problem().toStdString();
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_EQ(viewer.window()->windowTitle(), "Avix Help");
    EXPECT_EQ(pages->source().path(), "/index.html");
    EXPECT_TRUE(pages->toPlainText().contains("Avix is a game of letters"));
    EXPECT_EQ(tree->topLevelItemCount(), 5);

    QTreeWidgetItem* scoring = entryNamed(tree, "Scoring");
    ASSERT_NE(scoring, nullptr);
    EXPECT_EQ(scoring->parent(), entryNamed(tree, "How to play"));
    tree->scrollToItem(scoring);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(scoring).center());
    EXPECT_EQ(pages->source().path(), "/scoring.html");
    EXPECT_TRUE(pages->toPlainText().contains("Every direction counts"));
    const QVariant picture = pages->document()->resource(QTextDocument::ImageResource, QUrl("match-eight.png"));
    EXPECT_FALSE(imageOf(picture).isNull()) << picture.typeName();

    emit pages->anchorClicked(QUrl("letters.html#top"));
    EXPECT_EQ(pages->source().path(), "/letters.html");
    EXPECT_EQ(tree->currentItem(), entryNamed(tree, "The letter buttons and mouse-button mode"));
    pages->backward();
    EXPECT_EQ(pages->source().path(), "/scoring.html");
}

// A page may name anything; the document must never be left to read a name by itself.
TEST(ChmHelpViewerTest, ReadsNothingButTheHelpFile)
{
    avix::test::TempFolder folder;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.file("local.png"))));
    writeBytes(folder.file("local.html"), "<p>a local page</p>");
    NullShell shell;
    ChmHelpViewer viewer(shell);
    viewer.showContents(builtHelpFile(), nullptr);
    QTextDocument* document = viewer.pages()->document();

    const struct {
        QTextDocument::ResourceType type;
        QUrl url;
    } outside[] = {
        {QTextDocument::ImageResource, QUrl::fromLocalFile(QString::fromStdString(folder.file("local.png")))},
        {QTextDocument::HtmlResource, QUrl::fromLocalFile(QString::fromStdString(folder.file("local.html")))},
        {QTextDocument::StyleSheetResource, QUrl::fromLocalFile(QString::fromStdString(folder.file("local.html")))},
        {QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/qt-project.org/styles/commonstyle/images/up-16.png"))},
        {QTextDocument::ImageResource, QUrl(QStringLiteral("https://example.org/picture.png"))},
    };
    for (const auto& o : outside) {
        const QVariant resource = document->resource(o.type, o.url);
        if (o.type == QTextDocument::ImageResource) {
            // A picture that shows nothing: no picture at all would send Qt to the disk for it.
            const QImage image = imageOf(resource);
            EXPECT_EQ(image.size(), QSize(1, 1)) << o.url.toString().toStdString();
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << o.url.toString().toStdString();
        } else {
            EXPECT_TRUE(resource.toByteArray().isEmpty()) << o.url.toString().toStdString();
        }
    }
    // Pictures of the file itself still come.
    EXPECT_FALSE(imageOf(document->resource(QTextDocument::ImageResource, QUrl("match-eight.png"))).isNull());
}

TEST(ChmHelpViewerTest, OnlyWebAndMailLinksLeaveAndOnlyToTheShell)
{
    NullShell shell;
    ChmHelpViewer viewer(shell);
    viewer.showContents(builtHelpFile(), nullptr);
    QTextBrowser* pages = viewer.pages();
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/x", "data:text/html,<p>x",
                             "smb://server/share", "vbscript:run"}) {
        emit pages->anchorClicked(QUrl(QString::fromLatin1(link)));
        EXPECT_EQ(pages->source().path(), "/index.html") << link;
    }
    EXPECT_TRUE(shell.opened.empty());

    for (const char* link : {"https://example.org/avix?x=1#y", "http://example.org/", "mailto:someone@example.org"})
        emit pages->anchorClicked(QUrl(QString::fromLatin1(link)));
    const std::vector<std::string> expected{"https://example.org/avix?x=1#y", "http://example.org/",
                                            "mailto:someone@example.org"};
    EXPECT_EQ(shell.opened, expected);
    EXPECT_EQ(pages->source().path(), "/index.html");
}

TEST(ChmHelpViewerTest, ClosesWithEscapeAndWithControlW)
{
    NullShell shell;
    ChmHelpViewer viewer(shell);
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL | Qt::Key_W)}) {
        for (const bool inContents : {false, true}) {
            viewer.showContents(builtHelpFile(), nullptr);
            QWidget* window = viewer.window();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            QWidget* target = inContents ? static_cast<QWidget*>(viewer.contentsTree()) : viewer.pages();
            target->setFocus();
            QTest::keyClick(target, key.key(), key.keyboardModifiers());
            EXPECT_FALSE(window->isVisible())
                << QKeySequence(key).toString().toStdString() << (inContents ? " in the contents" : " in the page");
        }
    }
}

TEST(ChmHelpViewerTest, ShowsEveryContentsEntryWhole)
{
    NullShell shell;
    ChmHelpViewer viewer(shell);
    viewer.showContents(builtHelpFile(), nullptr);
    QTreeWidget* tree = viewer.contentsTree();
    const QFontMetrics metrics(tree->font());
    int entries = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++entries) {
        const QRect shown = tree->visualItemRect(*it);
        const QString text = (*it)->text(0);
        EXPECT_GE(shown.width(), metrics.horizontalAdvance(text)) << text.toStdString();
        EXPECT_LE(shown.right(), tree->viewport()->width()) << text.toStdString();
    }
    EXPECT_GE(entries, 9);
}

struct BadFile {
    const char* name;
    std::function<std::string(const avix::test::TempFolder&)> make; // gives the path to open
    const char* message;
};
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class BadHelpFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadHelpFile, ShowsTheViewersOwnMessageInItsWindow)
{
    avix::test::TempFolder folder;
    const std::string path = GetParam().make(folder);
    NullShell shell;
    ChmHelpViewer viewer(shell);
    viewer.showContents(path, nullptr);

    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_TRUE(viewer.problem().startsWith(GetParam().message)) << viewer.problem().toStdString();
    EXPECT_TRUE(viewer.pages()->toPlainText().contains(GetParam().message));
    EXPECT_FALSE(viewer.contentsTree()->isVisible());

    // Once the file is good again the same window shows it.
    viewer.showContents(builtHelpFile(), nullptr);
    EXPECT_TRUE(viewer.problem().isEmpty());
    EXPECT_TRUE(viewer.pages()->toPlainText().contains("Avix is a game of letters"));
}

std::string writeCutCopy(const avix::test::TempFolder& folder, std::size_t length)
{
    writeBytes(folder.file("avix.chm"), fileBytes(builtHelpFile()).substr(0, length));
    return folder.file("avix.chm");
}

INSTANTIATE_TEST_SUITE_P(
    MissingOrDamaged, BadHelpFile,
    ::testing::Values(
        BadFile{"NoName", [](const auto&) { return std::string(); }, "No help file was named."},
        BadFile{"Missing", [](const auto& f) { return f.file("avix.chm"); }, "The help file was not found."},
        BadFile{"Empty",
                [](const auto& f) {
                    writeBytes(f.file("avix.chm"), "");
                    return f.file("avix.chm");
                },
                "The help file is damaged"},
        BadFile{"NotHelp",
                [](const auto& f) {
                    writeBytes(f.file("avix.chm"), "<html>not compiled</html>");
                    return f.file("avix.chm");
                },
                "The help file is damaged"},
        BadFile{"Truncated", [](const auto& f) { return writeCutCopy(f, 600); }, "The help file is damaged"},
        // Cut after its directory, chmlib opens the file and then reads no page of it.
        BadFile{"CutInItsPages", [](const auto& f) { return writeCutCopy(f, fileBytes(builtHelpFile()).size() / 2); },
                "The help file is damaged"},
        BadFile{"OneByteShort", [](const auto& f) { return writeCutCopy(f, fileBytes(builtHelpFile()).size() - 1); },
                "The help file is damaged"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Where the help window opens
// ---------------------------------------------------------------------------------------------
struct PlaceCase {
    const char* behaviour;
    QRect overFrame, area;
    QSize preferred;
    QRect expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.behaviour; }

class HelpWindowPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HelpWindowPlace, IsCentredOverTheWindowInsideTheFreeArea)
{
    const PlaceCase& c = GetParam();
    const QMargins frame(4, 24, 4, 4);
    EXPECT_EQ(ChmHelpViewer::placeOver(c.overFrame, frame, c.area, c.preferred), c.expected);
}

// The frame adds 8 x 28 to the size inside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpWindowPlace,
    ::testing::Values(PlaceCase{"CentredOverAWindowInTheMiddle", QRect(800, 400, 400, 300), QRect(0, 0, 1920, 1050),
                                QSize(780, 560), QRect(606, 256, 788, 588)},
                      PlaceCase{"KeptInsideWhenTheWindowIsAtTheTopLeft", QRect(0, 30, 300, 200),
                                QRect(0, 30, 1920, 1050), QSize(780, 560), QRect(0, 30, 788, 588)},
                      PlaceCase{"KeptInsideWhenTheWindowIsAtTheBottomRight", QRect(1700, 900, 220, 180),
                                QRect(0, 0, 1920, 1080), QSize(780, 560), QRect(1132, 492, 788, 588)},
                      PlaceCase{"ShrunkToASmallScreen", QRect(100, 100, 400, 300), QRect(0, 0, 640, 480),
                                QSize(780, 560), QRect(0, 0, 640, 480)},
                      PlaceCase{"OnASecondScreenToTheRight", QRect(2400, 300, 500, 400), QRect(1920, 0, 1280, 1024),
                                QSize(780, 560), QRect(2256, 206, 788, 588)}),
    [](const auto& info) { return std::string(info.param.behaviour); });

TEST(ChmHelpViewerTest, OpensOverTheGamesWindowAndStaysWhereItIsMovedWhileOpen)
{
    QWidget game;
    game.setGeometry(1500, 900, 400, 300);
    game.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&game));
    NullShell shell;
    ChmHelpViewer viewer(shell);
    viewer.showContents(builtHelpFile(), &game);
    QWidget* help = viewer.window();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    const QRect area = game.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(help->frameGeometry())) << "inside the free area";
    EXPECT_LE((help->frameGeometry().center() - game.frameGeometry().center()).manhattanLength(), 2);

    help->move(100, 100);
    const QPoint moved = help->pos();
    viewer.showContents(builtHelpFile(), &game);
    EXPECT_EQ(help->pos(), moved);
}

} // namespace
