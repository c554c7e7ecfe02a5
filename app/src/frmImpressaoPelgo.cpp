#include "frmImpressaoPelgo.h"

#include "AppText.h"
#include "ImageButton.h"
#include "Messages.h"
#include "ReportPrinting.h"

#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Report.h"
#include "pelgo/wizard/Router.h"

#include <QFileInfo>
#include <QPrinter>
#include <QUrl>
#include <QWebEngineView>

#include <stdexcept>

namespace pelgo::app {

namespace {

constexpr QRect kBrowser(2, 0, 772, 494); // 30, 0 twips; above the button frame

QString pageFile() { return QString::fromStdString(wizard::printablePagePath().string()); }

} // namespace

frmImpressaoPelgo::frmImpressaoPelgo(frmMDI& mdi, int number)
    : WizardScreen(mdi, number),
      FormChamador_(static_cast<std::int16_t>(wizard::route(number).reportCaller)),
      WebBrowser1_(new QWebEngineView(this))
{
    setObjectName(QStringLiteral("frmImpressaoPelgo"));
    WebBrowser1_->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1_->setGeometry(kBrowser);
    WebBrowser1_->raise();
    addButton(QStringLiteral("impImprimir"), ButtonPlace::Left, [this] { printPage(); });
    addButton(QStringLiteral("imgbtPdf"), ButtonPlace::Left, [this] { savePdf(); });
    addStandardButtons(true, false, false);

    // window.print() of the page's print link.
    connect(WebBrowser1_, &QWebEngineView::printRequested, this, [this] { guarded([this] { printPage(); }); });
    connect(WebBrowser1_, &QWebEngineView::printFinished, this, [this](bool ok) {
        printer_.reset();
        emit printed(ok);
    });
    connect(WebBrowser1_->page(), &QWebEnginePage::pdfPrintingFinished, this, [this](const QString& file, bool ok) {
        if (!ok)
            mostraMensagem(this, pdfFailure_ + QStringLiteral("\n\n") + file);
        emit pdfWritten(file, ok);
    });
}

frmImpressaoPelgo::~frmImpressaoPelgo() = default;

void frmImpressaoPelgo::fillScreen()
{
    const wizard::ReportTexts texts(pelgo().Idioma());
    setPicture(button(QStringLiteral("imgbtVoltar")), texts.get("BOTOES", "BTVOLTAR"));
    setPicture(button(QStringLiteral("impImprimir")), texts.get("BOTOES", "BTIMPRIMIR"));
    setPicture(button(QStringLiteral("imgbtPdf")), texts.get("BOTOES", "BTPDF"));
    pdfFailure_ = qs(texts.get("IMPRESSAO_PELGO", "MPDFNAOGRAVADO"));
    pageFailure_ = qs(texts.get("IMPRESSAO_PELGO", "MPAGINANAOGRAVADA"));
    showPage();
}

void frmImpressaoPelgo::showPage()
{
    if (FormChamador_ == wizard::screens::Results) {
        const std::string failure = wizard::writeReport(pelgo(), wizard::printablePagePath());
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
    if (caller == FormChamador_ || caller == 0)
        return;
    // The same screen asked for by another caller: that caller's page.
    FormChamador_ = caller;
    guarded([this] { showPage(); });
}

void frmImpressaoPelgo::printPage()
{
    if (printer_)
        return; // still printing
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(reportPageLayout());
    if (!choosePrinter(*printer, this))
        return;
    printer_ = std::move(printer);
    WebBrowser1_->print(printer_.get());
}

void frmImpressaoPelgo::savePdf()
{
    const wizard::ReportTexts texts(pelgo().Idioma());
    const QString file =
        choosePdfFile(this, qs(texts.get("IMPRESSAO_PELGO", "TSALVARPDF")), qs(texts.get("IMPRESSAO_PELGO", "TFILTROPDF")));
    if (file.isEmpty())
        return;
    WebBrowser1_->page()->printToPdf(file, reportPageLayout());
}

} // namespace pelgo::app
