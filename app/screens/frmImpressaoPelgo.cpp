/*
 * Shows the printable report page in a browser view, which is created when the screen loads, and
 * offers printing and PDF export of that page. FormChamador_ holds the calling screen taken from
 * the router table. It decides whether showPage writes the report anew (from the results screen)
 * or only checks that the caller's page file exists, and it is also the back target. PDF export is
 * asynchronous: setWriting marks the screen busy until the engine's callback arrives, and the
 * destructor clears that state if the screen is destroyed first.
 */
#include "frmImpressaoPelgo.h"

#include "kit/AppText.h"
#include "kit/ImageButton.h"
#include "kit/Messages.h"
#include "kit/ReportPrinting.h"
#include "kit/ShellTexts.h"
#include "kit/WebPart.h"

#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Report.h"
#include "pelgo/wizard/Router.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <stdexcept>

namespace pelgo::app {

namespace {

constexpr QRect kBrowser(2, 0, 772, 494); // 30, 0 twips; above the button frame

QString pageFile() { return QString::fromStdString(wizard::printablePagePath().string()); }

} // namespace

frmImpressaoPelgo::frmImpressaoPelgo(ScreenHost& host, int number)
    : WizardScreen(host, number),
      FormChamador_(static_cast<std::int16_t>(wizard::route(number).reportCaller))
{
    setObjectName(QStringLiteral("frmImpressaoPelgo"));
    addButton(QStringLiteral("impImprimir"), ButtonPlace::Left, [this] { printPage(); });
    addButton(QStringLiteral("imgbtPdf"), ButtonPlace::Left, [this] { savePdf(); });
    addStandardButtons(true, false, false);
}

frmImpressaoPelgo::~frmImpressaoPelgo()
{
    // Pops the override cursor that setWriting(true) pushed. Without this, a busy cursor would
    // outlive the screen.
    setWriting(false); // the screen went before the engine answered
}

QWidget* frmImpressaoPelgo::browser() const
{
    return WebBrowser1_ ? WebBrowser1_->widget() : nullptr;
}

// At load rather than in the constructor: a browser library that cannot be
// loaded is then a message and the caller stays.
void frmImpressaoPelgo::createBrowser()
{
    // Loading the screen again reuses the existing view, so the screen never holds more than one
    // browser.
    if (WebBrowser1_)
        return;
    BrowserView::Handlers handlers;
    // A print link inside the page runs the same printPage as the print button.
    handlers.printRequested = [this] { guarded([this] { printPage(); }); };
    handlers.printFinished = [this](bool ok) { emit printed(ok); };
    WebBrowser1_ = webPart().createView(this, std::move(handlers));
    WebBrowser1_->widget()->setGeometry(kBrowser);
    WebBrowser1_->widget()->raise();
    WebBrowser1_->widget()->show();
}

void frmImpressaoPelgo::fillScreen()
{
    const wizard::ReportTexts texts(pelgo().Idioma());
    setPicture(button(QStringLiteral("imgbtVoltar")), texts.get("BOTOES", "BTVOLTAR"));
    setPicture(button(QStringLiteral("impImprimir")), texts.get("BOTOES", "BTIMPRIMIR"));
    setPicture(button(QStringLiteral("imgbtPdf")), texts.get("BOTOES", "BTPDF"));
    // Both failure messages are kept for later: showPage and the PDF callback run after this
    // point.
    pdfFailure_ = qs(texts.get("IMPRESSAO_PELGO", "MPDFNAOGRAVADO"));
    pageFailure_ = qs(texts.get("IMPRESSAO_PELGO", "MPAGINANAOGRAVADA"));
    // The browser must exist before showPage, which sets its URL.
    createBrowser();
    showPage();
}

void frmImpressaoPelgo::showPage()
{
    // Only the results screen has the report written here. The other callers wrote the page
    // themselves, so only its presence is checked.
    if (FormChamador_ == wizard::screens::Results) {
        const std::string failure =
            wizard::writeReport(pelgo(), wizard::printablePagePath(), wizard::PictureLinks::Carried);
        // A non-empty string from writeReport is the failure. It is thrown with the localised
        // message, and the page is not shown.
        if (!failure.empty())
            throw std::runtime_error(ss(pageFailure_) + "\n\n" + failure);
    } else if (!QFileInfo::exists(pageFile())) {
        throw std::runtime_error(ss(pageFailure_) + "\n\n" + ss(pageFile()));
    }
    WebBrowser1_->setUrl(QUrl::fromLocalFile(pageFile()));
}

void frmImpressaoPelgo::openedAs(int number)
{
    const auto caller = static_cast<std::int16_t>(wizard::route(number).reportCaller);
    // If the same caller opens the screen again, or the number has no report caller (0), the page
    // already shown stays.
    if (caller == FormChamador_ || caller == 0)
        return;
    // The same screen asked for by another caller: that caller's page.
    FormChamador_ = caller;
    // showPage throws when the page cannot be written or found, so the call goes through guarded.
    guarded([this] { showPage(); });
}

void frmImpressaoPelgo::printPage()
{
    WebBrowser1_->printWithDialog(reportPageLayout(), this);
}

void frmImpressaoPelgo::savePdf()
{
    const wizard::ReportTexts texts(pelgo().Idioma());
    const QString file =
        choosePdfFile(this, qs(texts.get("IMPRESSAO_PELGO", "TSALVARPDF")), qs(texts.get("IMPRESSAO_PELGO", "TFILTROPDF")));
    // An empty file name means the file dialog was cancelled, and nothing is written.
    if (file.isEmpty())
        return;
    // Busy until the engine has handed the PDF over; it is written like every other file.
    setWriting(true);
    // The callback holds a QPointer. If the screen is destroyed before the PDF arrives, the
    // callback does nothing, and the destructor has already cleared the busy state.
    WebBrowser1_->printToPdf(reportPageLayout(), [screen = QPointer<frmImpressaoPelgo>(this), file](const QByteArray& pdf) {
        if (!screen)
            return;
        screen->setWriting(false);
        // An empty PDF counts as a failure, with the file name as its text. Otherwise the text
        // returned by writeFileOf decides, and an empty text means success.
        const QString failure = pdf.isEmpty() ? file : writeFileOf(file, pdf);
        if (!failure.isEmpty())
            mostraMensagem(screen, screen->pdfFailure_ + QStringLiteral("\n\n") + failure);
        else
            screen->tellSaved(file);
        // Emitted on both outcomes; ok tells which one it was.
        emit screen->pdfWritten(file, failure.isEmpty());
    });
}

void frmImpressaoPelgo::setWriting(bool writing)
{
    // A call that repeats the current state is ignored. This keeps the override cursors balanced:
    // each push is matched by exactly one pop.
    if (writing == writing_)
        return;
    writing_ = writing;
    if (writing)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
    // A button that cannot be found by its name is skipped.
    for (const char* name : {"imgbtPdf", "impImprimir"})
        if (ImageButton* control = button(QLatin1String(name)))
            control->setEnabled(!writing);
}

void frmImpressaoPelgo::tellSaved(const QString& file)
{
    // A notice that does not wait for an answer: the work goes on.
    auto* notice = new QMessageBox(QMessageBox::Information, window()->windowTitle(),
                                   shellText(idioma(), "FPDFSALVO", QStringLiteral("The report was saved to %1."))
                                       .arg(QDir::toNativeSeparators(file)),
                                   QMessageBox::Ok, window());
    notice->setObjectName(QStringLiteral("pdfSavedNotice"));
    notice->setTextFormat(Qt::PlainText);
    // The box deletes itself when closed, since nothing else keeps the pointer. open() shows it
    // without blocking the screen.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}

} // namespace pelgo::app
