// The wizard's look comes from a style, not a style sheet: the looks widgets
// ask for by property, the room text boxes leave for their text, and the
// drawing caches that must not grow as screens come and go.

#include "pelgo/test/WizardDriver.h"

#include "kit/Palette.h"
#include "kit/TextRoles.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

#include <malloc.h>

// Registering TextRole lets it serve as a QTest data column (addColumn<TextRole>).
Q_DECLARE_METATYPE(pelgo::app::TextRole)

namespace pelgo::app::test {

class StyleTest : public QObject {
    Q_OBJECT

    // The contrast ratio of two opaque colours (relative luminance, sRGB).
    static double contrast(const QColor& a, const QColor& b)
    {
        // Each channel from redF()/greenF()/blueF() lies in 0..1 and is made linear before
        // weighting. Green counts most and blue least. White gives 1.0 and black gives 0.0.
        const auto luminance = [](const QColor& colour) {
            const auto linear = [](double channel) {
                return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
        };
        // Taking the larger luminance as the numerator makes the ratio the same for either
        // argument order and never less than 1.
        const double lighter = std::max(luminance(a), luminance(b));
        const double darker = std::min(luminance(a), luminance(b));
        // For white on black: (1.0 + 0.05) / (0.0 + 0.05) = 21, the highest possible ratio. Two
        // equal colours give 1.
        return (lighter + 0.05) / (darker + 0.05);
    }

private slots:
    void coloursStandOutFromWhatTheyStandOn_data()
    {
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("least");
        // Text 4.5:1; the edge of a field and the focus marks 3:1.
        QTest::newRow("subtitle on white") << palette::faint << palette::white << 4.5;
        QTest::newRow("date and notes on the page") << palette::note << palette::page << 4.5;
        QTest::newRow("notes beside the charts") << palette::note << palette::pictureBack << 4.5;
        QTest::newRow("captions on white") << palette::caption << palette::white << 4.5;
        QTest::newRow("field border on white") << palette::fieldBorder << palette::white << 3.0;
        QTest::newRow("focused field border") << palette::accent << palette::white << 3.0;
        QTest::newRow("focus ring on the page") << palette::focusRing << palette::page << 3.0;
        QTest::newRow("focus ring on a light button") << palette::focusRing << palette::white << 3.0;
        QTest::newRow("inner ring on a primary button") << palette::white << palette::accent << 3.0;
    }
    void coloursStandOutFromWhatTheyStandOn()
    {
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(double, least);
        // On failure the message names both colours and the ratio they actually reach, so it shows
        // how far short the pair falls.
        QVERIFY2(contrast(foreground, background) >= least,
                 qPrintable(QStringLiteral("%1 on %2: %3").arg(foreground.name(), background.name()).arg(contrast(foreground, background))));
    }

    void labelsTakeTheLookTheirNameOrPropertyAsksFor_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("points"); // 0: the application's size
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // With no name and no property, the label must keep the application font and the plain
        // text colour.
        QTest::newRow("plain") << QString() << QString() << palette::text << 0.0 << false << false;
        QTest::newRow("heading") << QString() << "heading" << palette::heading << 12.75 << true << true;
        QTest::newRow("subheading") << QString() << "subheading" << palette::heading << 9.75 << true << false;
        QTest::newRow("note") << QString() << "note" << palette::heading << 6.75 << true << false;
        QTest::newRow("prompt") << QString() << "prompt" << palette::heading << 9.75 << true << false;
        // These last two rows pick the look by object name rather than by a property.
        QTest::newRow("message caption") << "lblTMensagem" << QString() << palette::muted << 0.0 << true << false;
        QTest::newRow("subtitle") << "lblSubPelgo" << QString() << palette::faint << 0.0 << false << false;
    }
    void labelsTakeTheLookTheirNameOrPropertyAsksFor()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, property);
        QFETCH(QColor, colour);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QWidget parent;
        auto* label = new QLabel(QStringLiteral("Text"), &parent);
        label->setObjectName(objectName);
        // The property name goes to setProperty as Latin-1 bytes with the value true. An empty
        // column sets nothing.
        if (!property.isEmpty())
            label->setProperty(property.toLatin1().constData(), true);
        // The label is never shown, so ensurePolished is what makes the style apply its palette
        // and font before they are read.
        label->ensurePolished();
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        // A points value of 0 stands for the application's own font size.
        QCOMPARE(label->font().pointSizeF(), points > 0 ? points : QApplication::font().pointSizeF());
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().italic(), italic);
    }

    void textRolesTakeTheirColourAndSize_data()
    {
        QTest::addColumn<TextRole>("role");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("heading") << TextRole::Heading << palette::heading << 12.75 << true;
        QTest::newRow("card title") << TextRole::CardTitle << palette::heading << 9.75 << true;
        QTest::newRow("group title") << TextRole::GroupTitle << palette::muted << 8.25 << true;
        QTest::newRow("caption") << TextRole::Caption << palette::caption << 8.25 << false;
        QTest::newRow("value") << TextRole::Value << palette::text << 8.25 << true;
        QTest::newRow("small caption") << TextRole::SmallCaption << palette::caption << 7.5 << false;
        QTest::newRow("small value") << TextRole::SmallValue << palette::text << 7.5 << true;
        QTest::newRow("key value") << TextRole::KeyValue << palette::text << 11.0 << true;
        QTest::newRow("secondary") << TextRole::Secondary << palette::note << 8.25 << false;
        QTest::newRow("link") << TextRole::Link << palette::accent << 8.25 << false;
        QTest::newRow("alert") << TextRole::Alert << palette::alert << 8.25 << true;
    }
    void textRolesTakeTheirColourAndSize()
    {
        QFETCH(TextRole, role);
        QFETCH(QColor, colour);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QWidget parent;
        QLabel* label = roleLabel(&parent, QStringLiteral("lblValue"), role);
        label->ensurePolished();
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QCOMPARE(label->font().pointSizeF(), points);
        QCOMPARE(label->font().bold(), bold);
        // Only the Link role may be underlined; every other role must not be.
        QCOMPARE(label->font().underline(), role == TextRole::Link);
    }

    void textBoxesLeaveTheirPaddingAroundTheText_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QMargins>("inset"); // border and padding
        // With no property set, the card inset applies. For the 120×26 box below, the room
        // expected is QRect(9, 4, 102, 18).
        QTest::newRow("on a card") << QString() << QMargins(9, 4, 9, 4);
        QTest::newRow("in a row of fields") << "field" << QMargins(7, 2, 7, 2);
        QTest::newRow("in a curve table") << "grid" << QMargins(4, 2, 4, 2);
    }
    void textBoxesLeaveTheirPaddingAroundTheText()
    {
        QFETCH(QString, property);
        QFETCH(QMargins, inset);
        QLineEdit edit;
        if (!property.isEmpty())
            edit.setProperty(property.toLatin1().constData(), true);
        // A fixed size gives the box a definite rect for the expected room to be computed from.
        edit.resize(120, 26);
        const QRect room = textRoomOf(edit);
        QCOMPARE(room, edit.rect().marginsRemoved(inset));
    }

    // Every screen's message area has its own text colour, so its own palette;
    // its scroll bar must still be drawn from the cache the previous screens
    // filled, or each new screen adds entries that are never used again (too
    // small to count against the cache's limit, so never dropped either).
    void scrollBarsOfNewTextAreasReuseTheCachedDrawing()
    {
        // Each call builds and destroys a whole window with a new message area, standing in for
        // one screen coming and going. Ten lines in a 40-pixel-high box force the vertical scroll
        // bar to appear.
        const auto showMessageArea = [] {
            QWidget window;
            window.resize(300, 100);
            auto* messages = new QTextEdit(&window);
            messages->setObjectName(QStringLiteral("rtbMensagem"));
            messages->setGeometry(0, 0, 300, 40);
            messages->setPlainText(QStringLiteral("line\n").repeated(10));
            window.show();
            // Settling and then grabbing makes the window actually paint, so the scroll bar is
            // drawn through the style's cache.
            settle();
            (void)window.grab();
            return messages->verticalScrollBar()->isVisible();
        };
        // Ten warm-up screens fill the caches and first-time allocations before anything is
        // measured. They also prove the scroll bar really shows, so the measurement covers its
        // drawing.
        for (int screen = 0; screen < 10; ++screen)
            QVERIFY(showMessageArea());
        // uordblks is the number of bytes malloc currently has in use, so the difference between
        // the two readings is what the 300 screens kept.
        const std::size_t heapBefore = mallinfo2().uordblks;
        for (int screen = 0; screen < 300; ++screen)
            showMessageArea();
        const std::size_t heapAfter = mallinfo2().uordblks;
        // Kept entries took about 4 kB a screen; what is left is the allocator's noise.
        QVERIFY2(heapAfter < heapBefore + 128 * 1024, qPrintable(QString::number((heapAfter - heapBefore) / 1024)));
    }

    // The title shrinks in 0.75 pt steps down to 9 pt until it fits before the
    // subtitle; however few sizes are tried, the one chosen is the largest that fits.
    void titleTakesTheLargestStepThatFits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("POR") << QStringLiteral("POR");
        QTest::newRow("ENG") << QStringLiteral("ENG");
        QTest::newRow("ESP") << QStringLiteral("ESP");
    }
    void titleTakesTheLargestStepThatFits()
    {
        QFETCH(QString, language);
        WizardDriver wizard;
        auto* screen = qobject_cast<frmInicio*>(wizard.screen(-1));
        QVERIFY(screen);
        // Languages are found by the code stored as item data, and findData returns -1 when a code
        // is missing.
        const int index = screen->idiomas()->findData(language);
        QVERIFY(index >= 0);
        screen->idiomas()->setCurrentIndex(index);
        settle();
        const auto* title = screen->findChild<QLabel*>(QStringLiteral("lblPelgo"));
        const auto* mark = screen->findChild<QLabel*>(QStringLiteral("lblregis"));
        const auto* subtitle = screen->findChild<QLabel*>(QStringLiteral("lblSubPelgo"));
        QVERIFY(title && mark && subtitle);
        constexpr int kGap = 12; // the title never runs up to the subtitle
        // The room is the distance from the title's left edge to the subtitle's, less the mark's
        // width, a fixed 3 * 2 and the gap.
        const int room = subtitle->x() - title->x() - mark->width() - 3 * 2 - kGap;
        // 14.25 and 0.75 are exact binary fractions, so the steps land exactly on 14.25, 13.5, …
        // 9.75, 9.0. If 12.75 is the first size that fits, the loop breaks there. If even 9.75 is
        // too wide, expected drops to 9 and the loop ends without measuring it, so 9 is the floor.
        double expected = 14.25;
        for (QFont font = title->font(); expected > 9; expected -= 0.75) {
            font.setPointSizeF(expected);
            if (QFontMetrics(font).horizontalAdvance(title->text()) <= room)
                break;
        }
        QCOMPARE(title->font().pointSizeF(), expected);
        // The mark sits just after the title, so its right edge plus the gap must not reach the
        // subtitle.
        QVERIFY(mark->geometry().right() + kGap <= subtitle->x());
    }

    // A style sheet anywhere brings back per-widget palettes (and the style
    // sheet's own bookkeeping for every widget it polishes).
    void noScreenOfThePathUsesAStyleSheet()
    {
        // The application must have no style sheet before any screen exists, or every widget would
        // be polished through it.
        QVERIFY(qApp->styleSheet().isEmpty());
        WizardDriver wizard;
        QVERIFY(wizard.startAt1(QStringLiteral("ENG"), QStringLiteral("IEC")));
        QComboBox* powers = wizard.list(QStringLiteral("cmbPotenciaNominal"));
        QVERIFY(powers && powers->count() > 10);
        // Index 10 needs more than ten entries, which the check above guarantees.
        QVERIFY(wizard.choose(QStringLiteral("cmbPotenciaNominal"), powers->itemText(10)));
        // Each of the five steps must land on the next screen, screen(step + 1). A failure prints
        // the wizard's message, which says why it did not advance.
        for (int step = 1; step <= 5; ++step) {
            wizard.forward();
            QVERIFY2(wizard.shown() == wizard.screen(step + 1), qPrintable(wizard.message()));
        }
        // allWidgets covers every widget that still exists after the path, hidden ones included,
        // not only what is on screen.
        for (const QWidget* widget : QApplication::allWidgets())
            QVERIFY2(widget->styleSheet().isEmpty(), qPrintable(widget->objectName()));
    }
};

} // namespace pelgo::app::test

PELGO_SHELL_TEST_MAIN(pelgo::app::test::StyleTest)
#include "style_test.moc"
