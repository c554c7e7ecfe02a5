// The language and opening screens, the help viewer and the message dialog,
// on the shipped data (and on changed copies of it).

#include "pelgo/test/ShellTestSupport.h"

#include "kit/ImageButton.h"
#include "kit/frmDialog.h"
#include "kit/frmHelp.h"
#include "screens/frmInicio.h"
#include "shell/frmFundo.h"
#include "shell/frmMDI.h"

#include "pelgo/clsPelgo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

using namespace pelgo::app;
using test::settle;

// Every test builds its own main window, through startWizard or directly, and cleanup destroys it
// afterwards, so no screen, record or language carries over from one test to the next.
class InicioTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frmMDI> mdi;

    // qobject_cast gives null once the screen at position -1 is gone or is not a frmInicio, which
    // is how the tests see that the language screen has closed after forward.
    frmInicio* inicio() { return qobject_cast<frmInicio*>(mdi->router().screen(-1)); }
    // The label is looked up by object name and its text is read at once, so the name must match a
    // QLabel child of the language screen exactly.
    QString caption(const char* name) { return inicio()->findChild<QLabel*>(QLatin1String(name))->text(); }
    // Reads the picture file of the named ImageButton, so the tests can check that each button's
    // image carries the suffix of the chosen language, such as _eng, _por or _esp.
    QString picture(WizardScreen* screen, const char* name)
    {
        return screen->findChild<ImageButton*>(QLatin1String(name))->pictureFile();
    }
    // This is the current item's data, a code such as "BR" or "U", and not the name the list
    // shows, such as "Brasil".
    QString market() { return inicio()->mercados()->currentData().toString(); }

    // The window is shown before start so that the isVisible checks can hold. A failed QVERIFY
    // here returns only from this helper, and the calling test goes on.
    void startWizard()
    {
        mdi = std::make_unique<frmMDI>();
        mdi->show();
        mdi->start();
        QVERIFY(inicio() && inicio()->isVisible());
    }

    // settle comes after the click so that the checks which follow see the screen that forward
    // leads to.
    void pressForward()
    {
        inicio()->findChild<ImageButton*>(QStringLiteral("imgbtAvancar"))->click();
        settle();
    }

private slots:
    // Qt Test calls this after each test function. The main window is destroyed here and not in
    // each test.
    void cleanup()
    {
        mdi.reset();
        settle();
    }

    // With the shipped data, index 1 of the language list is English and its default market is
    // "U".
    void startsWithTheSecondLanguageAndItsDefaultMarket()
    {
        startWizard();
        QCOMPARE(inicio()->idiomas()->currentIndex(), 1);
        QCOMPARE(inicio()->idiomas()->currentText(), QStringLiteral("English"));
        QCOMPARE(mdi->windowTitle(), QString::fromUtf8("Pelgo – Soft-Starter Sizing"));
        QCOMPARE(caption("lblPelgo"), mdi->windowTitle());
        QCOMPARE(caption("lblTIdioma"), QStringLiteral("Language"));
        QCOMPARE(market(), QStringLiteral("U"));
        QCOMPARE(picture(inicio(), "imgbtAvancar"), QStringLiteral("bt_avancar_eng.png"));
        // The prompt in three languages is there before any choice.
        QCOMPARE(caption("Label3"), QStringLiteral("Choose your language"));
    }

    // Index 0 is Portuguese. Every caption, button picture and the market list change as soon as
    // the index changes, with no forward needed.
    void changingTheLanguageSwitchesEverythingAtOnce()
    {
        startWizard();
        // The ® label's x position is taken before the switch so that the move it makes can be
        // compared afterwards.
        const int regisBefore = inicio()->findChild<QLabel*>(QStringLiteral("lblregis"))->x();
        inicio()->idiomas()->setCurrentIndex(0);
        const QString title = QString::fromUtf8("Pelgo – Dimensionamento de soft-starters");
        QCOMPARE(mdi->windowTitle(), title);
        QCOMPARE(caption("lblPelgo"), title);
        QCOMPARE(caption("lblTIdioma"), QStringLiteral("Idioma"));
        QCOMPARE(caption("lblTMercado"), QStringLiteral("Mercado"));
        QCOMPARE(picture(inicio(), "imgbtAjuda"), QStringLiteral("bt_ajuda_por.png"));
        QCOMPARE(picture(inicio(), "imgbtAvancar"), QStringLiteral("bt_avancar_por.png"));
        QCOMPARE(inicio()->mercados()->itemText(0), QStringLiteral("Brasil"));
        QCOMPARE(market(), QStringLiteral("BR"));
        // The longer title moves the ® mark right.
        QVERIFY(inicio()->findChild<QLabel*>(QStringLiteral("lblregis"))->x() > regisBefore);
        // The record learns the language only on forward.
        QCOMPARE(mdi->pelgo().Idioma(), std::string());
    }

    // Index 2 is Spanish. Forward writes the language, the market and its standard into the
    // record, removes the language screen and shows the opening screen at position 0.
    void forwardStoresTheChoiceAndOpensTheOpeningPage()
    {
        startWizard();
        inicio()->idiomas()->setCurrentIndex(2);
        QCOMPARE(market(), QStringLiteral("LA"));
        pressForward();
        QCOMPARE(mdi->pelgo().Idioma(), std::string("ESP"));
        QCOMPARE(mdi->pelgo().Mercado(), std::string("LA"));
        QCOMPARE(mdi->pelgo().Norma(), std::string("IEC"));
        // Position -1 no longer holds a frmInicio, so the language screen has been removed and is
        // not just hidden.
        QVERIFY(inicio() == nullptr);
        WizardScreen* opening = mdi->router().screen(0);
        QVERIFY(opening && opening->isVisible());
        QVERIFY(opening->findChild<QTextEdit*>(QStringLiteral("rtbVantagens"))->toPlainText().startsWith(
            QString::fromUtf8("» ")));
        QVERIFY(opening->findChild<QTextEdit*>(QStringLiteral("rtfFinalidade"))->toPlainText().endsWith(
            QLatin1Char(':')));
        QVERIFY(!opening->findChild<QTextEdit*>(QStringLiteral("rtfCopyright"))->toPlainText().isEmpty());
        QCOMPARE(picture(opening, "imgAcessar"), QStringLiteral("bt_acessar_esp.png"));

        // The access button replaces the opening screen with step 1. Position 0 becomes empty and
        // position 1 is shown.
        opening->findChild<ImageButton*>(QStringLiteral("imgAcessar"))->click();
        settle();
        QVERIFY(mdi->router().screen(0) == nullptr);
        QVERIFY(mdi->router().screen(1) && mdi->router().screen(1)->isVisible());
    }

    // The default market in the copied data names a code that is not in the list. Forward then
    // does nothing: no message, the same screen, and an unchanged record.
    void missingDefaultMarketCannotGoForward()
    {
        test::DataCopy data;
        // The edit applies only to the copy held by data, which lasts for this test alone.
        QVERIFY(data.edit("Padrao_Idioma.xml", "<ENG cd_mercado=\"U\"", "<ENG cd_mercado=\"XX\""));
        test::MessageRecorder recorder;
        startWizard();
        // The list has entries, but none is selected, because the default code matched none of
        // them.
        QCOMPARE(inicio()->mercados()->currentIndex(), -1);
        QVERIFY(inicio()->mercados()->count() > 0);
        pressForward();
        QVERIFY(inicio() && inicio()->isVisible());
        QVERIFY(recorder.messages.isEmpty());
        QCOMPARE(mdi->pelgo().Idioma(), std::string());
    }

    // Renaming the U element leaves market U with no standard. Forward then shows one message
    // naming the file and the market, and it stores no market.
    void marketWithoutStandardSaysErr1()
    {
        test::DataCopy data;
        QVERIFY(data.edit("Padrao_Mercado.xml", "<U ds_norma=", "<Unused ds_norma="));
        test::MessageRecorder recorder;
        startWizard();
        QCOMPARE(market(), QStringLiteral("U"));
        pressForward();
        // The fixed "err 1", and which file and market are at fault.
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY(recorder.messages.first().startsWith(QStringLiteral("err 1")));
        QVERIFY(recorder.messages.first().contains(QStringLiteral("Padrao_Mercado.xml: U")));
        QVERIFY(inicio() && inicio()->isVisible());
        QCOMPARE(mdi->pelgo().Mercado(), std::string());
    }

    // Only the catalogue message is checked, which is why the window is started without being
    // shown. The message has to name both the file and the missing tag.
    void brokenCatalogueIsAMessageNotACrash()
    {
        test::DataCopy data;
        QVERIFY(data.edit("Textos_pagina_pelgo.xml", "<TIDIOMA ds_texto=\"Language\"", "<TIDIOMA_GONE ds_texto=\"\""));
        test::MessageRecorder recorder;
        mdi = std::make_unique<frmMDI>();
        mdi->start();
        settle();
        QVERIFY(!recorder.messages.isEmpty());
        QVERIFY(recorder.messages[0].contains(QStringLiteral("Textos_pagina_pelgo.xml")));
        QVERIFY(recorder.messages[0].contains(QStringLiteral("TIDIOMA")));
    }

    // The help page's file name follows the language in the list at the moment of the click, and
    // it is not the language stored in the record.
    void helpFollowsTheListLanguageAndHidesOnLeaving()
    {
#ifdef PELGO_SANITIZED
        QSKIP("the embedded browser does not run under the sanitizers");
#endif
        startWizard();
        inicio()->idiomas()->setCurrentIndex(2);
        inicio()->findChild<ImageButton*>(QStringLiteral("imgbtAjuda"))->click();
        QVERIFY(mdi->hasHelp());
        // A reference to help that the main window owns. It stays valid while mdi lives, and the
        // second click reuses it.
        frmHelp& help = mdi->help();
        QVERIFY(help.isVisible());
        QVERIFY(help.page().toLocalFile().endsWith(QStringLiteral("/help/Ajuda_Inicial_ESP.htm")));
        QVERIFY(QFile::exists(help.page().toLocalFile()));

        // Working on the screen behind hides the help; it stays loaded.
        QApplication::setActiveWindow(mdi.get());
        // Giving focus to a control on the screen behind is what counts as working there. The QTRY
        // check below waits while events run until the help window hides.
        inicio()->mercados()->setFocus();
        settle();
        QTRY_VERIFY(!help.isVisible());

        inicio()->idiomas()->setCurrentIndex(0);
        inicio()->findChild<ImageButton*>(QStringLiteral("imgbtAjuda"))->click();
        QVERIFY(help.isVisible());
        QVERIFY(help.page().toLocalFile().endsWith(QStringLiteral("/help/Ajuda_Inicial_POR.htm")));
    }

    // The dialog stands alone, with no main window. exec() blocks, so a zero-delay timer clicks OK
    // from inside exec's own event loop, and exec then returns Accepted.
    void dialogShowsTheMessageUntilOk()
    {
        frmDialog dialog;
        dialog.setMessage(QStringLiteral("Pelgo"), QStringLiteral("No soft-starter fits this start."));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Pelgo"));
        QCOMPARE(dialog.message()->toPlainText(), QStringLiteral("No soft-starter fits this start."));
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.okButton()->click(); });
        QCOMPARE(dialog.exec(), static_cast<int>(QDialog::Accepted));
    }
};

PELGO_SHELL_TEST_MAIN(InicioTest)
#include "inicio_test.moc"
