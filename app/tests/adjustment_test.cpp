// Steps 7 and 8 and the energy-saving dialog through their widgets: a value
// outside the bounds is refused with its message and stays selected; an
// accepted one re-sizes step 6 from it, with the figures the command-line
// tool gives for the same case; the dialog's edge cases.

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/SizedCases.h"
#include "pelgo/test/WizardDriver.h"

#include "pelgo/sizing/ResultJson.h"
#include "kit/AppText.h"
#include "kit/ImageButton.h"
#include "screens/frmCalculoEconomia.h"
#include "screens/frmEtapa6.h"

#include "pelgo/Numbers.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Conversions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>

using namespace pelgo::app;
using nlohmann::json;
using pelgo::app::test::press;

namespace {

// Replaces the text of a box the way a user does: select all, type.
void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

std::string catalogueText(const std::string& section, const std::string& tag)
{
    pelgo::clsPelgo_Geral catalogue;
    catalogue.CarregaXML("ENG", section);
    return catalogue.GetTextosPelgo(tag);
}

QString shown(double value)
{
    return qs(pelgo::wizard::shown(value));
}

} // namespace

class AdjustmentTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frmMDI> mdi;
    pelgo::size::CaseResult pump;

    WizardScreen* screen(int number) { return mdi->router().screen(number); }

    // Step 6 on the pump case, then its button towards step 7 or 8.
    WizardScreen* openAdjustment(int step)
    {
        test::openOnRecord(*mdi, pump.record, 6);
        auto* red = screen(6)->findChild<ImageButton*>(QStringLiteral("imgbtRed(%1)").arg(step - 7));
        red->click();
        test::settle();
        return screen(step);
    }

    static QLineEdit* entry(WizardScreen* adjustment)
    {
        return adjustment->findChild<QLineEdit*>(adjustment->number() == 7 ? QStringLiteral("txtNovoPedestalTensao")
                                                                           : QStringLiteral("txtNovaLimitacaoCorrente"));
    }

private slots:
    void initTestCase()
    {
        pump = test::sizedExample("pump");
        QCOMPARE(int(pump.outcome), int(pelgo::size::Outcome::Sized));
    }

    void init()
    {
        mdi = std::make_unique<frmMDI>();
        mdi->show();
    }

    void cleanup()
    {
        mdi.reset();
        test::settle();
    }

    void showsTheLeastValueOfTheSearch()
    {
        WizardScreen* pedestal = openAdjustment(7);
        QVERIFY(pedestal && pedestal->isVisible());
        QVERIFY(screen(6) == nullptr);
        QCOMPARE(pedestal->findChild<QLabel*>(QStringLiteral("lblPedestalMinimo"))->text(),
                 shown(pump.record.PedestalMinimo()) + QStringLiteral(" %"));
        press(pedestal, "imgbtCancelar");
        test::settle();
        WizardScreen* limit = openAdjustment(8);
        QVERIFY(limit);
        QCOMPARE(limit->findChild<QLabel*>(QStringLiteral("lblLimitacaoCorrenteMinima"))->text(),
                 shown(pump.record.LimitacaoCorrenteMinima()) + QStringLiteral(" %"));
    }

    void refusedValuesStayWithTheirMessage_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const double pedestal = pump.record.PedestalMinimo();
        const double limit = pump.record.LimitacaoCorrenteMinima();
        const std::string ratio = pump.record.CorrenteRotorBloqueado(); // "7.6 pu"
        const double greatest = pelgo::regionalValue(ratio.substr(0, ratio.size() - 3)) * 100;
        QTest::newRow("pedestal below the least")
            << 7 << shown(pedestal - 1)
            << qs(catalogueText("CONSISTEETAPA7", "MF_MINIMOACEITAVEL") + " ") + shown(pedestal) + " %.";
        QTest::newRow("pedestal above 99")
            << 7 << QStringLiteral("99.5") << qs(catalogueText("CONSISTEETAPA7", "MF_MAXIMOACEITAVEL90"));
        QTest::newRow("pedestal not a number")
            << 7 << QStringLiteral("half") << qs(catalogueText("CONSISTEETAPA7", "MN_NOVOPEDESTALTENSAO"));
        QTest::newRow("pedestal empty")
            << 7 << QString() << qs(catalogueText("CONSISTEETAPA7", "MP_NOVOPEDESTALTENSAO"));
        QTest::newRow("limit below the least")
            << 8 << shown(limit - 1)
            << qs(catalogueText("CONSISTEETAPA8", "MF_MINIMOACEITAVEL") + " ") + shown(limit) + " %.";
        QTest::newRow("limit above the locked-rotor current")
            << 8 << shown(greatest + 1)
            << qs(catalogueText("CONSISTEETAPA8", "MF_MAXIMOACEITAVEL") + " ") + shown(greatest) + " %.";
    }

    void refusedValuesStayWithTheirMessage()
    {
        QFETCH(int, step);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        WizardScreen* adjustment = openAdjustment(step);
        QVERIFY(adjustment);
        QLineEdit* box = entry(adjustment);
        type(box, typed);
        press(adjustment, "imgbtCalcular");
        test::settle();
        QCOMPARE(screen(step), adjustment);
        QVERIFY(adjustment->isVisible());
        QCOMPARE(adjustment->findChild<QTextEdit*>(QStringLiteral("rtbMensagem"))->toPlainText(), message);
        QCOMPARE(adjustment->focusWidget(), box);
        QCOMPARE(box->selectedText(), box->text());
        QCOMPARE(mdi->pelgo().NovoPedestalTensao(), 0.0);
        QCOMPARE(mdi->pelgo().NovaLimitacaoCorrente(), 0.0);
    }

    // An accepted value is stored, step 6 sizes again from it and shows what
    // pelgo-size gives for the same case with that value.
    void acceptedValueResizesStepSix_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("value");
        QTest::newRow("pedestal at its least") << 7 << pump.record.PedestalMinimo();
        QTest::newRow("pedestal 99") << 7 << 99.0;
        QTest::newRow("pedestal in between") << 7 << pump.record.PedestalMinimo() + 10;
        QTest::newRow("limit in between") << 8 << pump.record.LimitacaoCorrenteMinima() + 50;
    }

    void acceptedValueResizesStepSix()
    {
        QFETCH(int, step);
        QFETCH(double, value);
        WizardScreen* adjustment = openAdjustment(step);
        QVERIFY(adjustment);
        type(entry(adjustment), shown(value));
        press(adjustment, "imgbtCalcular");
        test::settle();
        QVERIFY(screen(step) == nullptr);
        QCOMPARE(step == 7 ? mdi->pelgo().NovoPedestalTensao() : mdi->pelgo().NovaLimitacaoCorrente(), value);
        auto* results = qobject_cast<frmEtapa6*>(screen(6));
        QVERIFY(results && results->isVisible());

        json withValue = test::exampleCase("pump");
        withValue[step == 7 ? "pedestal" : "current_limit"] = value;
        const json tool = pelgo::size::resultJson(pelgo::size::runCase(withValue));
        QVERIFY(tool["ok"].get<bool>());
        const int section = step - 7;
        const json& method = tool["results"][section == 0 ? "voltage_ramp" : "current_limit"];
        const QString setting = results->findChild<QLabel*>(QStringLiteral("lblPedestalTencao(%1)").arg(section))->text();
        QCOMPARE(setting, shown(method["setting_percent"].get<double>()) + QStringLiteral(" %"));
        QVERIFY(method["setting_percent"].get<double>() >= value);
        QCOMPARE(results->findChild<QLabel*>(QStringLiteral("lblModelo(%1)").arg(section))->text(),
                 qs(method["model"].get<std::string>()));
        // The least value stays the one of the automatic search.
        QCOMPARE(mdi->pelgo().PedestalMinimo(), pump.record.PedestalMinimo());
        QCOMPARE(mdi->pelgo().LimitacaoCorrenteMinima(), pump.record.LimitacaoCorrenteMinima());
    }

    void cancelSizesAgainUnchanged()
    {
        WizardScreen* adjustment = openAdjustment(8);
        QVERIFY(adjustment);
        type(entry(adjustment), QStringLiteral("600"));
        press(adjustment, "imgbtCancelar");
        test::settle();
        QVERIFY(screen(8) == nullptr);
        QCOMPARE(mdi->pelgo().NovaLimitacaoCorrente(), 0.0);
        QVERIFY(screen(6) && screen(6)->isVisible());
        QCOMPARE(screen(6)->findChild<QLabel*>(QStringLiteral("lblPedestalTencao(1)"))->text(),
                 qs(pump.currentLimit.settingText()));
    }

    void energySavingEdgeCases_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("refused"); // the selected field, "" when accepted
        QTest::newRow("24 h, 366 days") << "24" << "366" << "0.1" << "";
        QTest::newRow("24.5 h") << "24.5" << "250" << "0.1" << "txtHorasOperacaoDia";
        QTest::newRow("367 days") << "8" << "367" << "0.1" << "txtNrDiasOperacaoAno";
        QTest::newRow("-1 h") << "-1" << "250" << "0.1" << "txtHorasOperacaoDia";
        QTest::newRow("-1 days") << "8" << "-1" << "0.1" << "txtNrDiasOperacaoAno";
        QTest::newRow("-1 price") << "8" << "250" << "-1" << "txtCustoKW";
        QTest::newRow("price not a number") << "8" << "250" << "cheap" << "txtCustoKW";
        QTest::newRow("price beyond any number") << "24" << "366" << "1e308" << "txtCustoKW";
    }

    void energySavingEdgeCases()
    {
        QFETCH(QString, hours);
        QFETCH(QString, days);
        QFETCH(QString, price);
        QFETCH(QString, refused);
        frmCalculoEconomia dialog(nullptr, QStringLiteral("ENG"), QStringLiteral("U"));
        QVERIFY(dialog.loaded());
        dialog.setDiferencaPotenciaDissipada(0.208);
        dialog.show();
        auto* hoursBox = dialog.findChild<QLineEdit*>(QStringLiteral("txtHorasOperacaoDia"));
        auto* daysBox = dialog.findChild<QLineEdit*>(QStringLiteral("txtNrDiasOperacaoAno"));
        auto* priceBox = dialog.findChild<QLineEdit*>(QStringLiteral("txtCustoKW"));
        auto* invalid = dialog.findChild<QLabel*>(QStringLiteral("lblTValoresInvalidos"));
        auto* energy = dialog.findChild<QLabel*>(QStringLiteral("lblEconomiaAnualKwh"));
        auto* money = dialog.findChild<QLabel*>(QStringLiteral("lblEconomiaAnualValor"));

        // A first, valid calculation: its result must not outlive a refused one.
        type(hoursBox, QStringLiteral("8"));
        type(daysBox, QStringLiteral("250"));
        type(priceBox, QStringLiteral("0.1"));
        press(&dialog, "imgbtCalcular");
        QVERIFY(!energy->isHidden());
        QCOMPARE(energy->text(), QStringLiteral("416"));
        QCOMPARE(money->text(), QStringLiteral("$ 41.60"));

        type(hoursBox, hours);
        type(daysBox, days);
        type(priceBox, price);
        press(&dialog, "imgbtCalcular");
        if (refused.isEmpty()) {
            QVERIFY(invalid->isHidden());
            QVERIFY(!energy->isHidden() && !money->isHidden());
            QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("lblResultado"))->isHidden());
            QVERIFY(!energy->text().isEmpty() && !energy->text().contains(QStringLiteral("nan")));
            return;
        }
        QVERIFY(!invalid->isHidden());
        QCOMPARE(invalid->text(), qs(catalogueText("CALCULO_ECONOMIA", "TINVALIDO")));
        QVERIFY(energy->isHidden() && money->isHidden());
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("lblResultado"))->isHidden());
        auto* field = dialog.findChild<QLineEdit*>(refused);
        QCOMPARE(dialog.focusWidget(), field);
        QCOMPARE(field->selectedText(), field->text());
    }
};

PELGO_SHELL_TEST_MAIN(AdjustmentTest)
#include "adjustment_test.moc"
