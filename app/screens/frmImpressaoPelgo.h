#pragma once

// The report screen: shows the printable page (printablePagePath) in an
// embedded view. Opened from the results screen (router 15) it first writes the full
// sizing report; from the parameter screens (16, 17) it shows the page they
// wrote. Back returns to the caller, which was only hidden. The page's print
// link and the print button open the print dialog; "Save as PDF" prints the
// page to a file the user picks.

#include "screens/base/WizardScreen.h"

#include <QString>

#include <cstdint>
#include <memory>


namespace pelgo::app {

class BrowserView;

class frmImpressaoPelgo : public WizardScreen {
    Q_OBJECT
public:
    frmImpressaoPelgo(ScreenHost& host, int number);
    ~frmImpressaoPelgo() override;

    // The screen that asked for the report: 6, 9 or 10.
    std::int16_t FormChamador() const { return FormChamador_; }
    // The page view (created when the screen loads; nullptr before).
    QWidget* browser() const;

    void openedAs(int number) override;

    // The print dialog, then the page to the chosen printer.
    void printPage();
    // The file dialog, then the page as PDF to the chosen file.
    void savePdf();

signals:
    void printed(bool ok);
    void pdfWritten(const QString& file, bool ok);

protected:
    void fillScreen() override;
    int backTarget() const override { return FormChamador_; }
    int fallBackTarget() const override { return FormChamador_; }
    QString helpPage() const override { return {}; }

private:
    void createBrowser();
    void showPage();
    // A busy cursor and the print and PDF buttons off while a PDF is made.
    void setWriting(bool writing);
    // A short notice naming the PDF written.
    void tellSaved(const QString& file);

    std::int16_t FormChamador_;
    BrowserView* WebBrowser1_ = nullptr;
    QString pdfFailure_;
    bool writing_ = false; // a PDF is being made
    QString pageFailure_;
};

} // namespace pelgo::app
