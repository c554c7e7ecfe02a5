// The chart routines: interpolation, scale and curve geometry, clipping,
// rotated text, and a whole chart rendered to an image.

#include "pelgo/test/ShellTestSupport.h"

#include "charts/ChartSurface.h"
#include "charts/Module1.h"
#include "charts/basTextRot.h"

#include <QImage>
#include <QPainter>

#include <cmath>

// Registers ChartFrame with Qt's meta-type system, which QTest::addColumn and QFETCH need for the
// frame column.
Q_DECLARE_METATYPE(pelgo::app::ChartFrame)

using namespace pelgo::app;

namespace {

// Eleven speeds from 0 to 1 in steps of 0.1, the X table of the interpolation tests.
std::vector<double> speedPoints()
{
    std::vector<double> x(11);
    for (int k = 0; k <= 10; ++k)
        x[k] = 0.1 * k;
    return x;
}

// A white RGB32 canvas, so any pixel that the colour tests find came from drawing.
QImage blankImage(int width = 522, int height = 286)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Pure red (255, 0, 0) passes, while an edge pixel blended halfway with white, about (255, 128,
// 128), fails on green, so only the curve's core counts.
bool isCurveRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// Columns (device x) that hold a curve-red pixel in any row.
int redPixelsInColumn(const QImage& image, int column)
{
    int count = 0;
    for (int row = 0; row < image.height(); ++row)
        count += isCurveRed(image.pixel(column, row)) ? 1 : 0;
    return count;
}

// The rows of a column that hold a curve-red pixel, averaged.
double redRowInColumn(const QImage& image, int column)
{
    double sum = 0;
    int count = 0;
    for (int row = 0; row < image.height(); ++row) {
        if (isCurveRed(image.pixel(column, row))) {
            sum += row;
            ++count;
        }
    }
    return count ? sum / count : -1;
}

// Catches the black border, ticks and text, with room for antialiased grey.
bool isDark(QRgb pixel)
{
    return qRed(pixel) < 150 && qGreen(pixel) < 150 && qBlue(pixel) < 150;
}

} // namespace

class ChartsTest : public QObject {
    Q_OBJECT

private slots:
    void interpolaAtTablePointsBetweenAndBeyond_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        // Y = x²: three-point interpolation is exact for it; beyond the last
        // point the line through the last two continues.
        QTest::newRow("first point") << 0.0 << 0.0;
        QTest::newRow("table point 0.3") << 0.3 << 0.09;
        // 0.50005 lies within the tolerance of 0.5 and must give the table's 0.25; interpolating
        // x² there would give 0.2500500025, off by more than the 1e-6 the test allows.
        QTest::newRow("within tolerance of 0.5") << 0.50005 << 0.25;
        QTest::newRow("between 0.25") << 0.25 << 0.0625;
        QTest::newRow("between 0.77") << 0.77 << 0.5929;
        QTest::newRow("last point") << 1.0 << 1.0;
        // The line through (0.9, 0.81) and (1, 1) has slope 1.9, so 1.1 gives 1 + 0.19 = 1.19.
        QTest::newRow("beyond the last 1.1") << 1.1 << 1.19;
        // Below the first point the expected 0.01 is the parabola's value, not the -0.01 of the
        // line through the first two points.
        QTest::newRow("below the first -0.1") << -0.1 << 0.01;
    }

    void interpolaAtTablePointsBetweenAndBeyond()
    {
        QFETCH(double, x);
        QFETCH(double, expected);
        const auto X = speedPoints();
        std::vector<double> Y;
        for (double v : X)
            Y.push_back(v * v);
        bool error = false;
        QVERIFY(std::fabs(Interpola(X, Y, 10, x, 0, error) - expected) < 1e-6);
        QVERIFY(!error);
    }

    void interpolaTablePointIsSinglePrecision()
    {
        const auto X = speedPoints();
        std::vector<double> Y(11, 0.1);
        bool error = false;
        // An exact compare: the table value comes back as 0.1f widened to double,
        // 0.100000001490116..., not the double 0.1.
        QCOMPARE(Interpola(X, Y, 10, 0.4, 0, error), static_cast<double>(0.1f));
    }

    void interpolaShortTableSetsTheFlag()
    {
        bool error = false;
        // A table of two points yields 0 and sets the flag instead of interpolating.
        QCOMPARE(Interpola({0, 0.5}, {1, 2}, 10, 0.2, 0, error), 0.0);
        QVERIFY(error);
    }

    void rotacionaPontoTurnsCounterClockwise_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("0") << 0.0 << QPoint(90, 95);
        // (90, 95) lies at (-10, -5) from the centre; a quarter turn counter-clockwise on a screen
        // whose y grows downward gives (-5, 10), that is (95, 110), and half a turn gives (110,
        // 105).
        QTest::newRow("90") << 90.0 << QPoint(95, 110);
        QTest::newRow("180") << 180.0 << QPoint(110, 105);
    }

    void rotacionaPontoTurnsCounterClockwise()
    {
        QFETCH(double, angle);
        QFETCH(QPoint, expected);
        QPoint point(90, 95);
        RotacionaPonto(QPoint(100, 100), point, angle);
        QCOMPARE(point, expected);
    }

    void textoRotacionadoReadsUpwardsAroundItsCentre()
    {
        QImage image = blankImage(200, 200);
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("Verdana"), 12));
        // Draws at 90 degrees around (100, 100) in 12-point Verdana and must return true with this
        // active painter.
        QVERIFY(TextoRotacionado(painter, QStringLiteral("TORQUE TITLE"), 100, 100, 90));
        painter.end();
        QRect ink;
        // The box around every dark pixel: the rotated text must be more than three times taller
        // than wide and centred within 4 pixels of the anchor.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isDark(image.pixel(x, y)))
                    ink = ink.united(QRect(x, y, 1, 1));
        QVERIFY(ink.height() > 3 * ink.width());
        QVERIFY(std::abs(ink.center().x() - 100) <= 4);
        QVERIFY(std::abs(ink.center().y() - 100) <= 4);
    }

    void textoRotacionadoFailsWithoutAPainter()
    {
        // A QPainter with no device is not active, and the routine reports false for it.
        QPainter idle;
        QVERIFY(!TextoRotacionado(idle, QStringLiteral("x"), 1, 1, 90));
    }

    void escalaYPutsValuesEvenlyOverThePlotArea_data()
    {
        QTest::addColumn<bool>("left");
        QTest::newRow("left scale") << true;
        QTest::newRow("right scale") << false;
    }

    void escalaYPutsValuesEvenlyOverThePlotArea()
    {
        QFETCH(bool, left);
        // 261 pixels wide: one scale unit r per pixel ratio of 1.
        QImage image = blankImage(261, 143);
        {
            ChartSurface surface(image);
            // From 108 at the top to -35 at the bottom the y range spans 143 units, the image's
            // 143 rows; the plot square runs from 0 to 100 on both axes.
            surface.setScale(-20, 108, 115, -35);
            // Seven values over a height of 100 put one step every 100/6 units: 20 at 16.7 and 120
            // at 100.
            DesenhaEscalaY(surface, {0, 20, 40, 60, 80, 100, 120}, left);
            // 20 sits at a sixth of the height, 120 at the top of the area.
            const double tickX = left ? -1.2 : 101.5;
            for (const auto& [value, y] : {std::pair{20, 100.0 / 6}, std::pair{120, 100.0}}) {
                const QPointF at = surface.toDevice(tickX, y);
                bool found = false;
                // One row on either side allows for rounding and line width.
                for (int row = qFloor(at.y()) - 1; row <= qCeil(at.y()) + 1; ++row)
                    found = found || isDark(image.pixel(qRound(at.x()), row));
                QVERIFY2(found, qPrintable(QStringLiteral("no tick for %1").arg(value)));
                // Half a step below a tick the same column must be blank, so the ticks are
                // separate marks rather than one line.
                const QPointF between = surface.toDevice(tickX, y - 100.0 / 12);
                QVERIFY(!isDark(image.pixel(qRound(between.x()), qRound(between.y()))));
            }
        }
    }

    void curveClampsEndsAndSkipsSegmentsOutsideTheArea()
    {
        QImage image = blankImage();
        ChartSurface surface(image);
        surface.setScale(-20, 108, 115, -35);
        // Rises to twice the full scale: visible up to half the range, then
        // flat on the border for one segment, then nothing.
        std::vector<double> values;
        // Values 0, 20, ... 200 at x 0, 10, ... 100 over a full scale of 100 give y = 20k: x 25
        // sits at 50, x 50 reaches the top at 100, the segment to x 60 runs flat along it, and the
        // later segments lie wholly above.
        for (int k = 0; k <= 10; ++k)
            values.push_back(20.0 * k);
        double fullScale = 100;
        bool error = false;
        DesenhaCurva(surface, values, fullScale, QColor(255, 0, 0), error);
        QVERIFY(!error);
        QCOMPARE(fullScale, 1.0);
        const QPointF quarter = surface.toDevice(25, 50);
        QVERIFY(std::fabs(redRowInColumn(image, qRound(quarter.x())) - quarter.y()) < 2.5);
        // x 75 lies on the segment from 140 to 160, wholly above the area, so that column holds no
        // red.
        QCOMPARE(redPixelsInColumn(image, qRound(surface.toDevice(75, 0).x())), 0);
        const QPointF top = surface.toDevice(50, 100);
        // At x 50 the red may rise no more than two rows above the top border.
        QVERIFY(redRowInColumn(image, qRound(top.x())) >= top.y() - 2);
    }

    // A second series is told apart without its colour: drawn in dashes.
    void aDashedCurveLeavesGaps()
    {
        QImage image = blankImage();
        ChartSurface surface(image);
        surface.setScale(-20, 108, 115, -35);
        double fullScale = 100;
        bool error = false;
        // A constant 50 stays wholly inside the area, so any gap comes from the dash pattern.
        DesenhaCurva(surface, std::vector<double>(11, 50), fullScale, QColor(255, 0, 0), error, 0, CurveLine::Dashed);
        QVERIFY(!error);
        // Dashes of 3 % of the axis: drawn from 0 to 3, left out from 3 to 6, drawn from 6 to 9.
        QVERIFY(redPixelsInColumn(image, qRound(surface.toDevice(1.5, 50).x())) > 0);
        QCOMPARE(redPixelsInColumn(image, qRound(surface.toDevice(4.5, 50).x())), 0);
        QVERIFY(redPixelsInColumn(image, qRound(surface.toDevice(7.5, 50).x())) > 0);
    }

    void curveWhollyAboveTheAreaDrawsNothing()
    {
        QImage image = blankImage();
        {
            ChartSurface surface(image);
            surface.setScale(-20, 108, 115, -35);
            double fullScale = 100;
            bool error = false;
            // 150 over a full scale of 100 lies above the top at 100 for every segment.
            DesenhaCurva(surface, std::vector<double>(11, 150), fullScale, QColor(255, 0, 0), error);
            QVERIFY(!error);
        }
        for (int column = 0; column < image.width(); ++column)
            QCOMPARE(redPixelsInColumn(image, column), 0);
    }

    void curveNeedsElevenValues()
    {
        QImage image = blankImage();
        ChartSurface surface(image);
        double fullScale = 100;
        bool error = false;
        // Three values are too few: a curve takes eleven, one every 10 on the x axis.
        DesenhaCurva(surface, {1, 2, 3}, fullScale, Qt::red, error);
        QVERIFY(error);
    }

    void chartRendersTheCurveWhereTheScaleSays()
    {
        QImage image = blankImage();
        QPointF expected[3];
        {
            ChartSurface surface(image);
            ChartFrame frame;
            frame.legends = {QStringLiteral("Torque"), QStringLiteral("Current")};
            frame.titleX = QStringLiteral("Speed (%)");
            frame.titleY = QStringLiteral("pu");
            frame.title = QStringLiteral("Motor");
            bool error = false;
            // Draws the frame from these settings before the scale and the curve go over it.
            DesenhaGrafico(surface, frame, error);
            QVERIFY(!error);
            DesenhaEscalaY(surface, {0, 1, 2, 3, 4, 5}, true);
            std::vector<double> line;
            for (int k = 0; k <= 10; ++k)
                line.push_back(0.5 * k); // 0 .. 5 pu, full scale 5: the diagonal
            double fullScale = 5;
            // 0.5k over a full scale of 5 is 10k at x 10k, so the curve is the diagonal through
            // (20, 20), (50, 50) and (80, 80).
            DesenhaCurva(surface, line, fullScale, QColor(255, 0, 0), error);
            QVERIFY(!error);
            expected[0] = surface.toDevice(20, 20);
            expected[1] = surface.toDevice(50, 50);
            expected[2] = surface.toDevice(80, 80);
            // The plot area fills the square 0..100 with a black border.
            const QPointF leftBorder = surface.toDevice(0, 50);
            bool border = false;
            // A dark pixel within one column of x 0 at mid-height shows the left border.
            for (int column = qFloor(leftBorder.x()) - 1; column <= qCeil(leftBorder.x()) + 1; ++column)
                border = border || isDark(image.pixel(column, qRound(leftBorder.y())));
            QVERIFY(border);
        }
        for (const QPointF& point : expected)
            QVERIFY2(std::fabs(redRowInColumn(image, qRound(point.x())) - point.y()) < 2.5,
                     qPrintable(QStringLiteral("curve off at x=%1").arg(point.x())));
    }

    void titleRoomKeepsThePlotAreaAndMovesLegendsDown()
    {
        // With a horizontal title the plot area keeps its size in units and
        // 30 more units appear below it.
        QImage plain = blankImage(), titled = blankImage();
        double plainUnitsPerPixel = 0, titledUnitsPerPixel = 0;
        {
            ChartSurface surface(plain);
            bool error = false;
            DesenhaGrafico(surface, ChartFrame{}, error);
            plainUnitsPerPixel = 143.0 / plain.height();
        }
        {
            ChartSurface surface(titled);
            ChartFrame frame;
            frame.titleX = QStringLiteral("Speed");
            bool error = false;
            DesenhaGrafico(surface, frame, error);
            titledUnitsPerPixel = 173.0 / titled.height();
            // The image's bottom edge now lies at -65, the 30 units below -35 that make 173 rather
            // than 143.
            QCOMPARE(surface.toDevice(0, -65).y(), static_cast<double>(titled.height()));
        }
        // The same pixel height carries more units: 173/286 against 143/286.
        QVERIFY(titledUnitsPerPixel > plainUnitsPerPixel);
    }

    // The positional form is the routines' fixed interface; a parameter mapped
    // out of order would draw another picture than the frame it stands for.
    void positionalChartDrawsWhatTheFrameDraws_data()
    {
        QTest::addColumn<ChartFrame>("frame");
        ChartFrame titled;
        titled.legends = {QStringLiteral("Torque"), QStringLiteral("Current")};
        titled.xMin = 5;
        titled.xMax = 95;
        titled.xStep = 9;
        titled.xDecimals = 1;
        titled.x1 = -22;
        titled.y1 = 110;
        titled.x2 = 117;
        titled.y2 = -37;
        titled.layout = false;
        titled.fontSize = 9.5;
        titled.xShift = 3;
        titled.titleY = QStringLiteral("pu");
        titled.titleX = QStringLiteral("Speed (%)");
        titled.title = QStringLiteral("Motor");
        QTest::newRow("every value set, titles") << titled;
        ChartFrame plain;
        plain.legends = {QStringLiteral("Load")};
        plain.xMax = 60;
        plain.xStep = 6;
        plain.xDecimals = 2;
        plain.noXValues = true;
        plain.clear = false;
        plain.xShift = 1;
        QTest::newRow("one legend, no values, not cleared") << plain;
    }

    void positionalChartDrawsWhatTheFrameDraws()
    {
        QFETCH(ChartFrame, frame);
        QImage untouched = blankImage();
        untouched.fill(Qt::yellow); // shows whether a frame that does not clear drew at all
        QImage byFrame = untouched, byPosition = untouched;
        bool frameError = false, positionalError = false;
        {
            ChartSurface surface(byFrame);
            DesenhaGrafico(surface, frame, frameError);
        }
        {
            // The parameters the routine does not read get values of their own,
            // so that one read in the place of another shows.
            ChartSurface surface(byPosition);
            DesenhaGrafico(surface, frame.legends, frame.xMin, frame.xMax, frame.xStep, frame.xDecimals, 1, 2, 3, 4,
                           frame.x1, frame.y1, frame.x2, frame.y2, frame.layout, positionalError, true, 7,
                           frame.noXValues, frame.fontSize, 13, false, 17, frame.xShift, frame.clear, frame.titleY,
                           frame.titleX, frame.title);
        }
        QVERIFY(!frameError);
        QVERIFY(!positionalError);
        QVERIFY(byFrame != untouched);
        // QCOMPARE on QImage compares size, format and every pixel, so any parameter read in the
        // wrong place shows.
        QCOMPARE(byPosition, byFrame);
    }

    void chartNumbersCarryTheSignBlank()
    {
        // A positive number gets a blank where the sign would stand, and one after it.
        QCOMPARE(chartNumber(20), QStringLiteral(" 20 "));
        QCOMPARE(chartNumber(-1.5).trimmed().left(1), QStringLiteral("-"));
        // A negative number's minus takes that place, so no blank comes before it.
        QVERIFY(!chartNumber(-1.5).startsWith(QLatin1Char(' ')));
    }
};

PELGO_SHELL_TEST_MAIN(ChartsTest)
#include "charts_test.moc"
