// The board on its own: which square a press anywhere in a cell reaches, where the focus frame
// goes, what a partial repaint draws, the markers and the names screen readers are given.
#include <climits>
#include <fstream>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/WindowSystem.h"
#include "settings/Appearance.h"
#include "settings/DefaultSettings.h"
#include "settings/RecordFile.h"
#include "support/CaseNames.h"
#include "support/Contrast.h"
#include "support/ManyLines.h"
#include "support/PaintWatch.h"
#include "support/TempFolder.h"
#include "ui/BoardAccessible.h"
#include "ui/BoardNavigation.h"
#include "ui/BoardWidget.h"

namespace avix::test {
namespace {

constexpr int kRows = 7, kCols = 11;

QColor paletteQColor(int index)
{
    const auto v = static_cast<std::uint32_t>(settings::paletteColour(index));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// A 7 x 11 board at the size the window gives it: 400-twip cells, 30 twips more across, 50 down.
class BoardWidgetTest : public ::testing::Test {
protected:
    BoardWidget board;
    void SetUp() override
    {
        board.resize(pixelsFromTwips(kCols * 400 + 30), pixelsFromTwips(kRows * 400 + 50));
        board.setGrid(kRows, kCols, QColor(128, 128, 128));
    }
    QImage painted(const QRegion& area = {})
    {
        QImage image(board.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        // The area's corner lands on the image's corner unless it is placed where it belongs.
        const QRegion source = area.isEmpty() ? QRegion(board.rect()) : area;
        board.render(&image, source.boundingRect().topLeft(), source);
        return image;
    }
};

// Cell (1, 2) runs from pixel 53 (800 twips) to 79 across and from 27 (400 twips) to 52 down;
// its square (57..76, 30..49) fills only part of it.
struct PressCase {
    const char* where;
    QPoint point;
    int square;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.where; }

class PressPointTest : public BoardWidgetTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressPointTest, APressAnywhereInACellReachesItsSquare)
{
    EXPECT_EQ(board.squareAt(GetParam().point), GetParam().square) << GetParam().where;
}

INSTANTIATE_TEST_SUITE_P(
    CellAndNeighbours, PressPointTest,
    ::testing::Values(PressCase{"centre", {66, 40}, 13}, PressCase{"top-left corner, on the grid lines", {53, 27}, 13},
                      PressCase{"bottom-right corner", {79, 52}, 13}, PressCase{"gap left of the square", {54, 40}, 13},
                      PressCase{"gap above the square", {66, 28}, 13},
                      PressCase{"gap right of the square", {78, 40}, 13},
                      PressCase{"gap below the square", {66, 51}, 13},
                      PressCase{"left neighbour's last column", {52, 40}, 12},
                      PressCase{"upper neighbour's last row", {66, 26}, 2}, PressCase{"right neighbour", {80, 40}, 14},
                      PressCase{"lower neighbour", {66, 53}, 24}, PressCase{"diagonal neighbour up-left", {52, 26}, 1},
                      PressCase{"diagonal neighbour down-right", {80, 53}, 25},
                      PressCase{"last column's margin", {294, 10}, 10}, PressCase{"last row's margin", {5, 189}, 66},
                      PressCase{"right of the board", {295, 10}, -1}, PressCase{"below the board", {5, 190}, -1},
                      PressCase{"left of the board", {-1, 10}, -1}, PressCase{"first square's gap", {0, 0}, 0}),
    [](const auto& info) { return test::caseName(info.param.where); });

struct StepCase {
    int from;
    BoardStep step;
    int to;
};
// "From13Left": the cell the step starts from and the key's step.
std::string stepCaseName(const StepCase& c)
{
    constexpr const char* kSteps[] = {"Left", "Right", "Up", "Down", "RowStart", "RowEnd", "ColumnTop", "ColumnBottom"};
    const std::string from = c.from < 0 ? "Minus" + std::to_string(-c.from) : std::to_string(c.from);
    return "From" + from + kSteps[static_cast<int>(c.step)];
}
void PrintTo(const StepCase& c, std::ostream* os) { *os << stepCaseName(c) << " to " << c.to; }

class FocusStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FocusStepTest, KeysMoveTheFocusFrameAndStopAtTheEdges)
{
    EXPECT_EQ(stepCell(GetParam().from, GetParam().step, kRows, kCols), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(SevenByEleven, FocusStepTest,
                         ::testing::Values(StepCase{13, BoardStep::Left, 12}, StepCase{13, BoardStep::Right, 14},
                                           StepCase{13, BoardStep::Up, 2}, StepCase{13, BoardStep::Down, 24},
                                           StepCase{11, BoardStep::Left, 11}, StepCase{10, BoardStep::Right, 10},
                                           StepCase{5, BoardStep::Up, 5}, StepCase{70, BoardStep::Down, 70},
                                           StepCase{76, BoardStep::Right, 76}, StepCase{13, BoardStep::RowStart, 11},
                                           StepCase{13, BoardStep::RowEnd, 21}, StepCase{13, BoardStep::ColumnTop, 2},
                                           StepCase{13, BoardStep::ColumnBottom, 68},
                                           StepCase{0, BoardStep::ColumnBottom, 66}, StepCase{-4, BoardStep::Right, 0},
                                           StepCase{77, BoardStep::Left, 0}),
                         [](const auto& info) { return stepCaseName(info.param); });

TEST_F(BoardWidgetTest, ArrowKeysMoveTheCurrentCellAndLetterKeysActOnIt)
{
    board.show();
    board.setFocus();
    std::vector<std::pair<int, Letter>> typed;
    int placed = -1;
    QObject::connect(&board, &BoardWidget::letterKeyPressed, [&](int i, Letter l) { typed.emplace_back(i, l); });
    QObject::connect(&board, &BoardWidget::placeKeyPressed, [&](int i) { placed = i; });
    QTest::keyClick(&board, Qt::Key_Right);
    QTest::keyClick(&board, Qt::Key_Down);
    QTest::keyClick(&board, Qt::Key_S);
    QTest::keyClick(&board, Qt::Key_End);
    QTest::keyClick(&board, Qt::Key_O);
    QTest::keyClick(&board, Qt::Key_PageDown);
    QTest::keyClick(&board, Qt::Key_S, Qt::ControlModifier); // a shortcut, not a letter
    QTest::keyClick(&board, Qt::Key_Return);
    EXPECT_EQ(typed, (std::vector<std::pair<int, Letter>>{{12, Letter::S}, {21, Letter::O}}));
    EXPECT_EQ(placed, 76);

    bool held = true;
    board.setInputHeld([&] { return held; });
    QTest::keyClick(&board, Qt::Key_Home);
    QTest::keyClick(&board, Qt::Key_S);
    EXPECT_EQ(board.currentCell(), 76);
    EXPECT_EQ(typed.size(), 2u);
}

TEST_F(BoardWidgetTest, ARepaintOfOneCellDrawsTheLinesThatCrossItFromElsewhere)
{
    const QColor red(255, 0, 0);
    // Down-right from the centre of (0, 0) to the centre of (2, 2): it only passes through (1, 1).
    board.addMatchLine({200, 200, 1000, 1000}, red);
    const QRect middle = board.cellRect(kCols + 1);
    const QImage image = painted(QRegion(middle));
    EXPECT_EQ(image.pixelColor(middle.center()), red);
    // A repaint far away leaves the line alone (the image keeps its fill there).
    const QImage elsewhere = painted(QRegion(board.cellRect(5 * kCols + 8)));
    EXPECT_EQ(elsewhere.pixelColor(middle.center()), QColor(Qt::magenta));
    EXPECT_EQ(board.matchLineCount(), 1);
}

// A region of two rectangles (the top of a cell and, narrower, its bottom) is painted a
// rectangle at a time: a line crossing both is drawn once in each, as the whole board draws it.
TEST_F(BoardWidgetTest, ARegionOfTwoAreasPaintsEachAsTheWholeBoardDoes)
{
    board.addMatchLine({200, 200, 1000, 1000}, QColor(255, 0, 0));
    const QRect cell = board.cellRect(kCols + 1);
    const QRect top(cell.left() - 6, cell.top(), cell.width() + 6, cell.height() / 2);
    const QRect bottom(cell.left(), top.bottom() + 1, cell.width() - 4, cell.bottom() - top.bottom());
    const QRegion both = QRegion(top) + QRegion(bottom);
    ASSERT_EQ(both.rectCount(), 2);
    const QImage whole = painted();
    const QImage parts = painted(both);
    for (const QRect& area : both)
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ASSERT_EQ(parts.pixelColor(x, y), whole.pixelColor(x, y)) << "at " << x << "," << y;
}

// A frame round one cell: gaining or losing the keyboard repaints that cell, not the board.
TEST_F(BoardWidgetTest, GainingOrLosingTheKeyboardRepaintsOnlyTheFramedCell)
{
    board.show();
    board.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    board.setCurrentCell(13);
    QCoreApplication::processEvents();
    PaintWatch watch(board, nullptr);
    board.clearFocus();
    QCoreApplication::processEvents();
    board.setFocus();
    QCoreApplication::processEvents();
    ASSERT_GE(watch.paints, 1);
    EXPECT_TRUE(watch.region.subtracted(QRegion(board.cellRect(13))).isEmpty())
        << "painted " << watch.region.boundingRect().width() << "x" << watch.region.boundingRect().height();
}

// A paint device that draws nothing and counts the lines, paths and shapes it is asked to draw.
class StrokeCounter : public QPaintDevice {
public:
    explicit StrokeCounter(QSize size) : size_(size) {}
    int strokes() const { return engine_.strokes; }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        int strokes = 0;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return User; }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawLines(const QLine*, int count) override { strokes += count; }
        void drawLines(const QLineF*, int count) override { strokes += count; }
        void drawPath(const QPainterPath&) override { ++strokes; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++strokes; }
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override { ++strokes; }
    };
    QSize size_;
    mutable Engine engine_;
};

// A square repainted on a board crowded with lines strokes the few lines near it, not every line
// of the board (the benchmark BoardRepaint times it).
TEST(BoardRepaintTest, OneSquaresRepaintStrokesOnlyTheLinesNearIt)
{
    BoardWidget big;
    big.resize(pixelsFromTwips(144 * 400 + 30), pixelsFromTwips(78 * 400 + 50));
    big.setGrid(78, 144, QColor(128, 128, 128));
    fillWithMatchLines(big, 14000);
    const QRect square = big.squareRect(39 * 144 + 72);
    StrokeCounter counter(square.size());
    big.render(&counter, QPoint(), QRegion(square));
    // Lines reach a square from at most its eight neighbours, in four directions, two colours
    // on top of each other at the most, and the grid adds a few strokes.
    EXPECT_GT(counter.strokes(), 0);
    EXPECT_LT(counter.strokes(), 200);
}

TEST_F(BoardWidgetTest, TheLastMoveKeepsAThinFrameInTheMoversColourUntilTheNext)
{
    const QColor blue(0, 0, 128);
    board.setLastMove(13, blue);
    const QRect square = board.squareRect(13);
    EXPECT_EQ(painted().pixelColor(square.topLeft() + QPoint(1, 1)), blue);
    board.setLastMove(14, blue);
    const QImage after = painted();
    EXPECT_EQ(after.pixelColor(square.topLeft() + QPoint(1, 1)), BoardWidget::kBackground);
    EXPECT_EQ(after.pixelColor(board.squareRect(14).topLeft() + QPoint(1, 1)), blue);
}

// Red pieces under a red player's frame: a black or white hairline inside it stands out.
TEST_F(BoardWidgetTest, TheLastMovesFrameHasAHairlineThatStandsApartFromItsColour)
{
    const struct {
        QColor mover, edge;
    } cases[] = {{QColor(255, 0, 0), Qt::black},
                 {QColor(0, 0, 128), Qt::white},
                 {QColor(255, 255, 0), Qt::black},
                 {QColor(0, 0, 0), Qt::white}};
    for (const auto& c : cases) {
        board.setLastMove(13, c.mover);
        const QImage image = painted();
        const QRect square = board.squareRect(13);
        EXPECT_EQ(image.pixelColor(square.topLeft() + QPoint(1, 1)), c.mover) << c.mover.name().toStdString();
        EXPECT_EQ(image.pixelColor(square.topLeft() + QPoint(square.width() / 2, 2)), c.edge)
            << c.mover.name().toStdString();
    }
}

TEST_F(BoardWidgetTest, TheFocusFrameStandsOutOnEveryColourTheSettingsOffer)
{
    board.show();
    board.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    board.setCurrentCell(13);
    for (int index = 0; index < 16; ++index) {
        const QColor colour = paletteQColor(index);
        board.setGrid(kRows, kCols, colour);
        board.setCurrentCell(13);
        board.setLastMove(13, colour);
        const QRect cell = board.cellRect(13);
        const QImage image = painted();
        const QColor outer = image.pixelColor(cell.left() + 1, cell.center().y());
        const QColor inner = image.pixelColor(cell.left() + 2, cell.center().y());
        // Beside the grid line, beside the last move's frame and over the board: one ring reads.
        for (const QColor& next : {colour, BoardWidget::kBackground})
            EXPECT_GE(std::max(contrastRatio(outer, next), contrastRatio(inner, next)), 3.0)
                << "palette colour " << index;
    }
}

TEST_F(BoardWidgetTest, CellsAreNamedByRowColumnAndLetter)
{
    EXPECT_EQ(boardCellName(2, 4, Letter::S), "Row 3, column 5, S");
    EXPECT_EQ(boardCellName(0, 0, Letter::O), "Row 1, column 1, O");
    EXPECT_EQ(boardCellName(6, 10, Letter::None), "Row 7, column 11, empty");

    std::vector<Letter> letters(kRows * kCols, Letter::None);
    board.setLetterSource([&](int i) { return letters[i]; });
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&board);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), kRows);
    EXPECT_EQ(table->tableInterface()->columnCount(), kCols);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(2, 4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(table->indexOfChild(cell), 2 * kCols + 4);
    EXPECT_EQ(cell->text(QAccessible::Name), "Row 3, column 5, empty");
    letters[2 * kCols + 4] = Letter::S;
    EXPECT_EQ(cell->text(QAccessible::Name), "Row 3, column 5, S");
}

} // namespace
} // namespace avix::test

namespace avix::test {
namespace {

QColor fromValue(std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The colours the installed avix.cfg gives: match lines in each player's label colour.
TEST(ShippedColoursTest, BothPlayersLinesStandOutOnTheBoardAndFromEachOther)
{
    TempFolder folder;
    {
        std::ofstream out(folder.file("avix.cfg"), std::ios::binary);
        out << settings::defaultFileBytes();
    }
    const settings::Appearance look = settings::readAppearance(settings::RecordFile::open(folder.file("avix.cfg")));
    const QColor line1 = fromValue(look.player1Back), line2 = fromValue(look.player2Back);
    EXPECT_GE(contrastRatio(line1, BoardWidget::kBackground), 3.0);
    EXPECT_GE(contrastRatio(line2, BoardWidget::kBackground), 3.0);
    EXPECT_GE(labDistance(line1, line2), 50.0);
    // The names and scores on those colours read as text should.
    EXPECT_GE(contrastRatio(fromValue(look.player1Text), line1), 4.5);
    EXPECT_GE(contrastRatio(fromValue(look.player2Text), line2), 4.5);
}

} // namespace
} // namespace avix::test
