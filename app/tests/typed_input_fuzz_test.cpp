// Generated text typed into every text box of steps 2, 3, 4, 7 and 8 and of
// the energy-saving dialog, under the C locale and a decimal-comma one. Each
// input is typed into one box (the others keep the values the screen loaded),
// then the screen's forward button runs its checks. Either the screen refuses
// with its message and gives that box the focus, or it accepts, and then the
// value it kept lies within the field's bounds.
//
// The seed is fixed; PELGO_FUZZ_SEED and PELGO_FUZZ_COUNT (inputs in all,
// shared by the boxes and the two locales) choose others for a longer run.

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/SizedCases.h"
#include "pelgo/test/WizardDriver.h"

#include "kit/ImageButton.h"
#include "screens/base/WizardScreen.h"
#include "screens/frmCalculoEconomia.h"

#include "pelgo/Numbers.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/FieldLimits.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <vector>

using namespace pelgo::app;
namespace limits = pelgo::wizard::limits;

namespace {

// The largest finite double. Unbounded boxes use plus and minus this as their bounds, and
// nearBound treats an upper bound this large as having no edge to aim at.
constexpr double kAnyFinite = std::numeric_limits<double>::max();

// Gives the fallback when the variable is unset or empty. Otherwise the text is read as a base-ten
// number, so text with no leading digits gives 0: PELGO_FUZZ_COUNT=abc runs no inputs at all.
std::uint64_t environmentNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    return std::strtoull(text, nullptr, 10);
}


// Texts a user might type into a number box: numbers around the bounds in
// every written form, and text that is no number at all.
class TypedInputs {
public:
    // Every text comes from this one engine. A given seed replays the same inputs with the same
    // standard library, as long as the boxes are visited in the same order.
    explicit TypedInputs(std::uint64_t seed)
        : random_(seed)
    {
    }

    // Draws one of six kinds with equal chance. Only the near-bound kinds (1, 3 and the default)
    // use the field's bounds. The fixed list, any number and noise ignore them.
    QString next(double least, double greatest)
    {
        switch (pick(6)) {
        case 0: return fixed();
        case 1: return written(nearBound(least, greatest));
        case 2: return written(anyNumber());
        case 3: return decorated(written(nearBound(least, greatest)));
        case 4: return noise();
        default: return spliced(written(nearBound(least, greatest)));
        }
    }

private:
    // A uniform draw from 0 to n - 1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool coin() { return pick(2) == 0; }

    QString fixed()
    {
        // Built once: the empty text, blanks, a lone sign or separator, spelled-out non-finite
        // values, exponents that overflow or underflow a double, a hexadecimal form, grouped
        // thousands in several styles, digits and signs from other scripts, control and line-break
        // characters, markup, format directives, and very long numbers.
        static const QStringList texts = {
            QString(), QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("\t"), QStringLiteral("-"),
            QStringLiteral("+"), QStringLiteral("."), QStringLiteral(","), QStringLiteral("e"), QStringLiteral("1e"),
            QStringLiteral("nan"), QStringLiteral("NaN"), QStringLiteral("-nan"), QStringLiteral("inf"),
            QStringLiteral("-inf"), QStringLiteral("Infinity"), QStringLiteral("1e308"), QStringLiteral("1e309"),
            QStringLiteral("-1e309"), QStringLiteral("1e-320"), QStringLiteral("1e-400"), QStringLiteral("0x10"),
            QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("00000000000000000000001"),
            QStringLiteral("1,000.5"), QStringLiteral("1.000,5"), QStringLiteral("1 000"), QStringLiteral("1'000"),
            QStringLiteral("++1"), QStringLiteral("--1"), QStringLiteral("1-"), QStringLiteral("1..2"),
            QStringLiteral("1,,2"), QStringLiteral("½"), QStringLiteral("١٢٣"), QStringLiteral("１２"),
            QStringLiteral("二"), QStringLiteral("Ⅻ"), QStringLiteral("µ"), QStringLiteral("\u00a01"),
            QStringLiteral("1\u2009000"), QStringLiteral("\u200b1"), QStringLiteral("—1"), QStringLiteral("−1"),
            QStringLiteral("\U0001F600"), QString(QChar(0x01)), QStringLiteral("1\n2"), QStringLiteral("<b>1</b>"),
            QStringLiteral("%1"), QStringLiteral("%s%n"), QStringLiteral("' OR 1=1"), QString(4000, QLatin1Char('9')),
            QStringLiteral("0.") + QString(600, QLatin1Char('0')) + QStringLiteral("1"),
            QString(300, QLatin1Char('x')),
        };
        return texts[pick(static_cast<int>(texts.size()))];
    }

    // Picks the lower or upper bound by a coin toss. The steps 0.004, 0.005 and 0.006 lie just
    // under, on and just over half a hundredth, where a value rounded to two decimals changes. For
    // example, a bound of 0.8 with step 0.005 gives 0.805 or 0.795.
    double nearBound(double least, double greatest)
    {
        const double bound = coin() ? least : greatest;
        // Only the upper bound can reach kAnyFinite. A lower bound of -kAnyFinite passes through,
        // and adding a step that small leaves it unchanged.
        if (bound >= kAnyFinite)
            return anyNumber();
        static const double steps[] = {0, 1e-9, 1e-6, 0.001, 0.004, 0.005, 0.006, 0.01, 0.1, 0.5, 1};
        const double step = steps[pick(static_cast<int>(std::size(steps)))];
        // One time in three the bound itself. Otherwise the bound moved up or down by the chosen
        // step.
        return pick(3) == 0 ? bound : bound + (coin() ? step : -step);
    }

    // A mantissa in [0, 10) scaled by 10^-12 through 10^12, so magnitudes run from 0 to just under
    // 1e13. One in four is negative. For example, exponent -3 with mantissa 4.2 gives 0.0042.
    double anyNumber()
    {
        const int exponent = std::uniform_int_distribution<int>(-12, 12)(random_);
        const double mantissa = std::uniform_real_distribution<double>(0, 10)(random_);
        return (pick(4) == 0 ? -1 : 1) * mantissa * std::pow(10.0, exponent);
    }

    // A number in one of the ways people write it: either decimal separator,
    // grouped thousands, an exponent, few or many decimals.
    QString written(double value)
    {
        QString text;
        switch (pick(4)) {
        // Fixed notation with 0 to 7 decimals. Scientific notation below uses 0 to 5 decimals, and
        // 'g' with 17 significant digits writes the full precision of a double.
        case 0: text = QString::number(value, 'f', pick(8)); break;
        case 1: text = QString::number(value, 'e', pick(6)); break;
        case 2: text = QString::number(value, 'g', 17); break;
        default: text = QString::number(value, 'f', 2); break;
        }
        // Half the texts swap every point for a comma. This happens before grouping, so a comma
        // may end up as both group and decimal separator: "1234.5" can become "1,234,5".
        if (coin())
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        if (pick(5) == 0)
            text = grouped(text);
        // Only texts that carry an exponent letter change here.
        if (pick(6) == 0)
            text.replace(QLatin1Char('e'), QLatin1Char('E'));
        return text;
    }

    // The whole part grouped by threes with "." or "," (or a blank).
    QString grouped(const QString& number)
    {
        // Scans the leading run of digits and minus signs. An exponent form such as "1.5e+03"
        // stops at the point, so its one-digit whole part is left as it is.
        static const QChar separators[] = {QLatin1Char('.'), QLatin1Char(','), QLatin1Char(' ')};
        const QChar separator = separators[pick(3)];
        int end = 0;
        while (end < number.size() && (number[end].isDigit() || number[end] == QLatin1Char('-')))
            ++end;
        QString whole = number.left(end);
        // Inserts a separator every three digits counted from the right and stops before the first
        // digit, which sits after a minus sign when there is one. For example, "-1234567,5"
        // becomes "-1.234.567,5", and "-123" gets no separator.
        for (int at = whole.size() - 3; at > (whole.startsWith(QLatin1Char('-')) ? 1 : 0); at -= 3)
            whole.insert(at, separator);
        return whole + number.mid(end);
    }

    // Each side independently gets an affix half the time. For example, "0.81" may become "+0.81
    // pu" or "$0.81e-2". A leading "-" on an already negative number gives "--".
    QString decorated(const QString& number)
    {
        static const QStringList before = {QStringLiteral(" "), QStringLiteral("+"), QStringLiteral("-"),
                                           QStringLiteral("\t"), QStringLiteral("0"), QStringLiteral("$")};
        static const QStringList after = {QStringLiteral(" "), QStringLiteral("%"), QStringLiteral(" pu"),
                                          QStringLiteral("e2"), QStringLiteral("e-2"), QStringLiteral("0"),
                                          QStringLiteral(".")};
        return (coin() ? before[pick(static_cast<int>(before.size()))] : QString()) + number
            + (coin() ? after[pick(static_cast<int>(after.size()))] : QString());
    }

    QString noise()
    {
        // One text in ten is long, 200 to 2199 characters. The rest have 1 to 12 characters.
        const int length = pick(10) == 0 ? 200 + pick(2000) : 1 + pick(12);
        QString text;
        for (int i = 0; i < length; ++i) {
            switch (pick(5)) {
            // Printable ASCII from 0x20 to 0x7e. The cases below give digits, control codes 0x00
            // to 0x1f, single code units from 0xa0 to 0x209f (all below the surrogate range), and
            // the separator, sign and exponent characters.
            case 0: text += QChar(static_cast<char16_t>(0x20 + pick(0x5f))); break;
            case 1: text += QChar(static_cast<char16_t>('0' + pick(10))); break;
            case 2: text += QChar(static_cast<char16_t>(pick(0x20))); break;
            case 3: text += QChar(static_cast<char16_t>(0xa0 + pick(0x2000))); break;
            default: text += QStringLiteral(".,-+eE ")[pick(7)]; break;
            }
        }
        return text;
    }

    // A number with one character put in, taken out or doubled.
    QString spliced(QString text)
    {
        // An empty text would make pick(0) draw from the empty range 0 to -1, so it is returned
        // unchanged.
        if (text.isEmpty())
            return text;
        // Picks a position within the text. The cases then put a separator, sign, exponent letter
        // or blank before it, delete the character there, or double it. For example, doubling
        // position 1 of "0.85" gives "0..85".
        const int at = pick(static_cast<int>(text.size()));
        switch (pick(3)) {
        case 0: text.insert(at, QStringLiteral(".,e- ")[pick(5)]); break;
        case 1: text.remove(at, 1); break;
        default: text.insert(at, text[at]); break;
        }
        return text;
    }

    // Shared by every draw, so adding or reordering a draw changes every text that follows it.
    std::mt19937_64 random_;
};

// One text box and what it may keep.
struct Field {
    QString box;
    // Inclusive bounds that an accepted value must lie within. See within().
    double least;
    double greatest;
    // The value the sizing record keeps from it, when it keeps one as a number.
    std::function<std::optional<double>(const pelgo::clsPelgo&)> recorded;
};

// The top of the current limit: the locked-rotor current ("6.8 pu") in percent,
// to the hundredth the message shows.
double lockedRotorCurrentPercent(const pelgo::clsPelgo& record)
{
    // Reads a text such as "6.8 pu", drops "pu", trims it and reads the number. 6.8 gives 680 +
    // 0.005 = 680.005, so a kept 680.004, which the message shows as 680.00, still counts as
    // within.
    QString text = QString::fromStdString(record.CorrenteRotorBloqueado());
    text.remove(QStringLiteral("pu"));
    return pelgo::regionalValue(text.trimmed().toStdString()) * 100 + 0.005;
}

// For boxes whose stored number is not compared with the typed one.
std::optional<double> noRecord(const pelgo::clsPelgo&)
{
    return std::nullopt;
}

// A screen with its boxes: how to open it and which button goes forward.
struct Screen {
    // The step number. It opens the screen, picks its forward button and chooses the screen that
    // forward would lead to.
    int number;
    std::vector<Field> fields;
};

// The shares of count among n boxes, the first ones taking the remainder.
std::uint64_t share(std::uint64_t count, std::size_t n, std::size_t index)
{
    // For example, count 10 over 4 boxes: 10/4 = 2 with remainder 2, so boxes 0 and 1 take 3 each
    // and boxes 2 and 3 take 2 each, which adds up to 10.
    return count / n + (index < count % n ? 1 : 0);
}

} // namespace

// initTestCase sets the seed, the count and the sized pump case once. Each locale slot then runs
// fuzzAll against that same record.
class TypedInputFuzzTest : public QObject {
    Q_OBJECT

    pelgo::size::CaseResult pump;
    std::uint64_t seed = 0;
    std::uint64_t count = 0;

    // Steps 7 and 8 take their bounds from the sized pump record, so this must run after
    // initTestCase. The steps hold 5, 25, 14, 1 and 1 boxes: 46 in all.
    std::vector<Screen> screens() const
    {
        // No bounds and no record check. txtCorrenteNominal below is also unbounded but does
        // compare its stored value.
        const auto unbounded = [](const char* box) { return Field{QLatin1String(box), -kAnyFinite, kAnyFinite, noRecord}; };
        Screen step2{2,
                     {{QStringLiteral("txtFatorPotencia"), limits::kPowerFactor.least, limits::kPowerFactor.greatest, noRecord},
                      {QStringLiteral("txtRendimento"), limits::kEfficiency.least, limits::kEfficiency.greatest, noRecord},
                      {QStringLiteral("txtCorrenteNominal"), -kAnyFinite, kAnyFinite,
                       [](const pelgo::clsPelgo& r) { return std::optional(r.CorrenteNominal()); }},
                      {QStringLiteral("txtTempoRotorBloqueado"), limits::kLockedRotorTime.least,
                       limits::kLockedRotorTime.greatest,
                       [](const pelgo::clsPelgo& r) { return std::optional(r.TempoRotorBloqueado()); }},
                      unbounded("txtMomentoInerciaJ")}};
        Screen step3{3,
                     {{QStringLiteral("txtConjugadoRotorBloqueado"), limits::kLockedRotorTorque.least,
                       limits::kLockedRotorTorque.greatest, noRecord},
                      {QStringLiteral("txtConjugadoMaximo"), limits::kBreakdownTorque.least,
                       limits::kBreakdownTorque.greatest, noRecord},
                      {QStringLiteral("txtCorrenteRotorBloqueado"), limits::kLockedRotorCurrent.least,
                       limits::kLockedRotorCurrent.greatest, noRecord}}};
        // Indices 0 through 10, eleven of each name.
        for (int i = 0; i <= 10; ++i) {
            step3.fields.push_back(unbounded(qPrintable(QStringLiteral("txtCCN(%1)").arg(i))));
            step3.fields.push_back(unbounded(qPrintable(QStringLiteral("txtIIN(%1)").arg(i))));
        }
        Screen step4{4,
                     {unbounded("txtInerciaEixoMotor"), unbounded("txtIntervaloPartidas"),
                      {QStringLiteral("txtFatorUtilizacao"), limits::kDutyFactor.least, limits::kDutyFactor.greatest,
                       [](const pelgo::clsPelgo& r) { return std::optional(r.FatorUtilizacao()); }}}};
        for (int k = 0; k <= 10; ++k)
            step4.fields.push_back(unbounded(qPrintable(QStringLiteral("fltCCN(%1)").arg(k))));
        // Step 7 runs from the record's least pedestal up to the fixed greatest one. Step 8 runs
        // from the record's least current limit up to the locked-rotor current in percent.
        const pelgo::clsPelgo& record = pump.record;
        Screen step7{7,
                     {{QStringLiteral("txtNovoPedestalTensao"), record.PedestalMinimo(), limits::kGreatestPedestal,
                       [](const pelgo::clsPelgo& r) { return std::optional(r.NovoPedestalTensao()); }}}};
        Screen step8{8,
                     {{QStringLiteral("txtNovaLimitacaoCorrente"), record.LimitacaoCorrenteMinima(),
                       lockedRotorCurrentPercent(record),
                       [](const pelgo::clsPelgo& r) { return std::optional(r.NovaLimitacaoCorrente()); }}}};
        return {step2, step3, step4, step7, step8};
    }

    static std::size_t boxCount(const std::vector<Screen>& all)
    {
        // Must match the three entries of the dialog's field table in fuzzEnergySaving. With the
        // 46 step boxes that makes 49, so the default 5000 inputs per locale split as 103 for the
        // first two boxes and 102 for each of the rest.
        std::size_t n = 3; // the energy-saving dialog
        for (const Screen& screen : all)
            n += screen.fields.size();
        return n;
    }

    // Types text into a box as a user does (select all, type over), leaving
    // the focus in it.
    static void typeOver(QLineEdit* box, const QString& text)
    {
        // Focus first, so that the later click on the forward button takes the focus from this box
        // and runs its leave handler. Typing over the full selection replaces the old text, and
        // the Delete key's effect clears it when there is nothing to type.
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            box->del();
        else
            box->insert(text);
    }

    // Types back what the boxes showed at load, in screen order (a box may
    // rewrite the ones after it when the focus leaves it).
    static void restore(WizardScreen* screen, const std::vector<std::pair<QString, QString>>& originals)
    {
        // Skips boxes that already match, so no handler runs for them. Each box's names come from
        // the list gathered at load, where every box was found.
        for (const auto& [name, text] : originals) {
            auto* box = screen->findChild<QLineEdit*>(name);
            if (box->text() == text)
                continue;
            typeOver(box, text);
            // Leaving the box here runs its handler before the next box is typed, in the same
            // order a user would follow.
            box->clearFocus();
        }
    }

    // Rejects NaN and both infinities. Both bounds are inclusive: within(24, 0, 24) holds.
    static bool within(double value, double least, double greatest)
    {
        return std::isfinite(value) && value >= least && value <= greatest;
    }

    // Every box of every step screen, inputsPerBox(i) inputs each.
    void fuzzSteps(TypedInputs& inputs, std::uint64_t total, std::size_t& boxIndex, std::size_t boxes)
    {
        const std::vector<Screen> all = screens();
        for (const Screen& tested : all) {
            // A fresh main window for each screen, active so that focus-leave handlers run.
            frmMDI mdi;
            mdi.show();
            // Leaving a box runs its handler only in the active window.
            mdi.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&mdi));
            // The next screen is never opened: an accepted forward leaves the
            // record written and the screen hidden (or, for 7 and 8, gone).
            const int next = tested.number <= 5 ? tested.number + 1 : 6;
            mdi.router().registerScreen(next, [](ScreenHost&, int) -> WizardScreen* { return nullptr; });
            // Collects any message box shown. A refusal must come only through the screen's own
            // message area.
            test::MessageRecorder boxes_shown;
            // What the boxes show when the screen opens on the record.
            std::vector<std::pair<QString, QString>> originals;
            {
                // Opened once only to read what each box shows on load, then unloaded and settled
                // before the timed runs.
                WizardScreen* opened = test::openOnRecord(mdi, pump.record, tested.number);
                QVERIFY(opened);
                for (const Field& field : tested.fields)
                    originals.emplace_back(field.box, opened->findChild<QLineEdit*>(field.box)->text());
                mdi.router().unload(opened);
                test::settle();
            }
            for (const Field& field : tested.fields) {
                // boxIndex runs on across every screen and into the dialog, so the shares add up
                // to the locale's total.
                const std::uint64_t n = share(total, boxes, boxIndex++);
                WizardScreen* screen = nullptr;
                for (std::uint64_t i = 0; i < n; ++i) {
                    // Opened lazily. It is reopened after an accepted forward on step 7 or 8,
                    // where the screen goes away.
                    if (!screen) {
                        screen = test::openOnRecord(mdi, pump.record, tested.number);
                        QVERIFY(screen);
                    }
                    auto* box = screen->findChild<QLineEdit*>(field.box);
                    QVERIFY2(box, qPrintable(field.box));
                    // Steps 7 and 8 go forward through imgbtCalcular. The other steps use
                    // imgbtAvancar.
                    auto* forward = screen->findChild<ImageButton*>(
                        tested.number >= 7 ? QStringLiteral("imgbtCalcular") : QStringLiteral("imgbtAvancar"));
                    const QString typed = inputs.next(field.least, field.greatest);
                    typeOver(box, typed);
                    // Checks and reports what the box actually holds, not the generated text.
                    const QString kept = box->text();
                    // Focus moves to the button before the click, as a user's click would, so the
                    // box's leave handler runs before the checks.
                    forward->setFocus();
                    forward->click();
                    // Built only when a check fails. It holds the first 80 characters and the seed
                    // needed to replay the run.
                    const auto context = [&] {
                        return QStringLiteral("step %1, %2, typed \"%3\" (seed %4)")
                            .arg(QString::number(tested.number), field.box, kept.left(80), QString::number(seed));
                    };
                    // A screen still shown means the forward was refused. It must explain in
                    // rtbMensagem, point the focus at the very box typed into, and show no message
                    // box.
                    if (screen->isVisible()) {
                        const QString message = screen->findChild<QTextEdit*>(QStringLiteral("rtbMensagem"))->toPlainText();
                        QVERIFY2(!message.isEmpty(), qPrintable(context() + QStringLiteral(": refused without a message")));
                        QVERIFY2(screen->focusWidget() == box,
                                 qPrintable(context() + QStringLiteral(": the message is about another field: ") + message));
                        QVERIFY2(boxes_shown.messages.isEmpty(),
                                 qPrintable(context() + QStringLiteral(": ") + boxes_shown.messages.join(QLatin1Char('|'))));
                        // Keeps the same screen open for the next input, with the original texts
                        // back in its boxes.
                        restore(screen, originals);
                        continue;
                    }
                    // An accepted text must read as a number in the regional form and lie within
                    // the field's bounds.
                    const std::optional<double> value = pelgo::parseRegional(kept.toStdString());
                    QVERIFY2(value, qPrintable(context() + QStringLiteral(": accepted text that is no number")));
                    QVERIFY2(within(*value, field.least, field.greatest),
                             qPrintable(context() + QStringLiteral(": accepted outside the bounds")));
                    // When the record keeps the value, it must equal the parsed text exactly and
                    // also lie within bounds.
                    if (const auto stored = field.recorded(mdi.pelgo()))
                        QVERIFY2(within(*stored, field.least, field.greatest) && *stored == *value,
                                 qPrintable(context() + QStringLiteral(": the record keeps %1").arg(*stored)));
                    if (tested.number >= 7) {
                        test::settle();
                        screen = nullptr; // gone; opened afresh on the sized record
                        continue;
                    }
                    // Steps up to 5 only hide on acceptance, so the same screen is shown again and
                    // its texts restored.
                    screen->show();
                    restore(screen, originals);
                }
                // A step 7 or 8 screen left open by a final refusal is unloaded, so the next field
                // opens its own.
                if (screen && tested.number >= 7) {
                    mdi.router().unload(screen);
                    test::settle();
                }
            }
        }
    }

    void fuzzEnergySaving(TypedInputs& inputs, std::uint64_t total, std::size_t& boxIndex, std::size_t boxes)
    {
        pelgo::clsPelgo_Geral catalogue;
        // The dialog's texts are loaded in the same language the dialog is given, so the refusal
        // label can be compared word for word.
        catalogue.CarregaXML("ENG", "CALCULO_ECONOMIA");
        const QString invalidText = QString::fromStdString(catalogue.GetTextosPelgo("TINVALIDO"));
        frmCalculoEconomia dialog(nullptr, QStringLiteral("ENG"), QStringLiteral("IEC"));
        QVERIFY(dialog.loaded());
        dialog.setDiferencaPotenciaDissipada(0.208);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // For each box: the valid text it returns to after every input, and its inclusive upper
        // bound. The lower bound is 0 for all three.
        const struct {
            const char* box;
            const char* valid;
            double greatest;
        } fields[] = {{"txtHorasOperacaoDia", "8", 24}, {"txtNrDiasOperacaoAno", "250", 366}, {"txtCustoKW", "0", kAnyFinite}};
        auto* invalid = dialog.findChild<QLabel*>(QStringLiteral("lblTValoresInvalidos"));
        auto* energy = dialog.findChild<QLabel*>(QStringLiteral("lblEconomiaAnualKwh"));
        auto* calculate = dialog.findChild<ImageButton*>(QStringLiteral("imgbtCalcular"));
        // Every box holds a valid text before fuzzing, so a refusal can only come from the box
        // under test.
        for (const auto& field : fields)
            typeOver(dialog.findChild<QLineEdit*>(QLatin1String(field.box)), QLatin1String(field.valid));
        for (const auto& field : fields) {
            auto* box = dialog.findChild<QLineEdit*>(QLatin1String(field.box));
            const std::uint64_t n = share(total, boxes, boxIndex++);
            for (std::uint64_t i = 0; i < n; ++i) {
                const QString typed = inputs.next(0, field.greatest);
                typeOver(box, typed);
                const QString kept = box->text();
                calculate->click();
                const QString context =
                    QStringLiteral("energy saving, %1, typed \"%2\" (seed %3)")
                        .arg(QLatin1String(field.box), kept.left(80), QString::number(seed));
                // A shown label means a refusal. It must carry the catalogue's text, focus the
                // tested box and hide any result.
                if (!invalid->isHidden()) {
                    QVERIFY2(invalid->text() == invalidText, qPrintable(context));
                    QVERIFY2(dialog.focusWidget() == box, qPrintable(context + QStringLiteral(": another field refused")));
                    QVERIFY2(energy->isHidden(), qPrintable(context + QStringLiteral(": a result beside the refusal")));
                } else {
                    // On acceptance the kept text must read as a number from 0 to the box's bound,
                    // and the result must be shown with no NaN or infinity in it.
                    const std::optional<double> value = pelgo::parseRegional(kept.toStdString());
                    QVERIFY2(value && within(*value, 0, field.greatest),
                             qPrintable(context + QStringLiteral(": accepted outside the bounds")));
                    QVERIFY2(!energy->isHidden() && !energy->text().isEmpty(), qPrintable(context));
                    QVERIFY2(!energy->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive)
                                 && !energy->text().contains(QStringLiteral("inf"), Qt::CaseInsensitive),
                             qPrintable(context + QStringLiteral(": result ") + energy->text()));
                }
                // Restoring the valid text before the next input keeps every other input testing
                // this box alone.
                typeOver(box, QLatin1String(field.valid));
            }
        }
    }

    void fuzzAll(const char* localeName)
    {
        // The guard sets the locale for this run only.
        test::LocaleGuard locale(localeName);
        const std::vector<Screen> all = screens();
        const std::size_t boxes = boxCount(all);
        // Each locale takes half the inputs.
        const std::uint64_t total = count / 2;
        // The C locale uses the seed and the other locale uses seed + 1, so the two runs draw
        // different texts.
        TypedInputs inputs(seed + (std::string(localeName) == "C" ? 0 : 1));
        std::size_t boxIndex = 0;
        fuzzSteps(inputs, total, boxIndex, boxes);
        // A failed QVERIFY inside fuzzSteps returns only from fuzzSteps, so this check stops the
        // dialog run after a failure.
        if (QTest::currentTestFailed())
            return;
        fuzzEnergySaving(inputs, total, boxIndex, boxes);
    }

private slots:
    void initTestCase()
    {
        // Defaults are seed 19 and 10000 inputs, shared by both locales.
        seed = environmentNumber("PELGO_FUZZ_SEED", 19);
        count = environmentNumber("PELGO_FUZZ_COUNT", 10000);
        qInfo("seed %llu, %llu inputs", static_cast<unsigned long long>(seed), static_cast<unsigned long long>(count));
        pump = test::sizedExample("pump");
        // The pump record's least pedestal is step 7's lower bound, and this requires it to be
        // above zero.
        QVERIFY(pump.record.PedestalMinimo() > 0);
    }

    void underTheCLocale() { fuzzAll("C"); }
    void underADecimalCommaLocale() { fuzzAll("pt_BR.UTF-8"); }
};

PELGO_SHELL_TEST_MAIN(TypedInputFuzzTest)
#include "typed_input_fuzz_test.moc"
