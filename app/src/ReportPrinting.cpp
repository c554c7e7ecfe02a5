#include "ReportPrinting.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace pelgo::app {

namespace {

constexpr int kWaitMs = 60000;

std::function<bool(QPrinter&)>& printerChooser()
{
    static std::function<bool(QPrinter&)> chooser;
    return chooser;
}

std::function<QString()>& pdfFileChooser()
{
    static std::function<QString()> chooser;
    return chooser;
}
constexpr int kPageWidth = 800; // CSS pixels: the 645-pixel page with its margins

// Runs the event loop until `done` is set or the wait is over.
void waitFor(const bool& done)
{
    QEventLoop loop;
    QTimer poll;
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start(20);
    if (!done)
        loop.exec();
}

// Loads the file into the page; "" or a message.
QString load(QWebEnginePage& page, const QString& pageFile)
{
    if (!QFileInfo(pageFile).isReadable())
        return QStringLiteral("%1: cannot be read").arg(pageFile);
    bool done = false;
    bool ok = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &page, [&](bool success) {
        ok = success;
        done = true;
    });
    page.load(QUrl::fromLocalFile(QFileInfo(pageFile).absoluteFilePath()));
    waitFor(done);
    return ok ? QString() : QStringLiteral("%1: the page did not load").arg(pageFile);
}

} // namespace

QPageLayout reportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

bool choosePrinter(QPrinter& printer, QWidget* parent)
{
    if (printerChooser())
        return printerChooser()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString choosePdfFile(QWidget* parent, const QString& title, const QString& filter)
{
    QString file = pdfFileChooser() ? pdfFileChooser()()
                                    : QFileDialog::getSaveFileName(parent, title, QDir::homePath(), filter);
    if (!file.isEmpty() && !file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    return file;
}

void setPrinterChooser(std::function<bool(QPrinter&)> chooser) { printerChooser() = std::move(chooser); }
void setPdfFileChooser(std::function<QString()> chooser) { pdfFileChooser() = std::move(chooser); }

QString writePdfOfPage(const QString& pageFile, const QString& pdfFile)
{
    QWebEnginePage page;
    if (QString failure = load(page, pageFile); !failure.isEmpty())
        return failure;
    bool done = false;
    bool ok = false;
    QObject::connect(&page, &QWebEnginePage::pdfPrintingFinished, &page, [&](const QString&, bool success) {
        ok = success;
        done = true;
    });
    page.printToPdf(pdfFile, reportPageLayout());
    waitFor(done);
    return ok ? QString() : QStringLiteral("%1: cannot be written").arg(pdfFile);
}

QString writePictureOfPage(const QString& pageFile, const QString& pngFile)
{
    QWebEngineView view;
    view.resize(kPageWidth, 600);
    view.show();
    if (QString failure = load(*view.page(), pageFile); !failure.isEmpty())
        return failure;
    bool done = false;
    int height = 600;
    view.page()->runJavaScript(QStringLiteral("document.documentElement.scrollHeight"), [&](const QVariant& value) {
        height = std::max(value.toInt(), 100);
        done = true;
    });
    waitFor(done);
    view.resize(kPageWidth, std::min(height, 16000));
    // Let the view lay out and paint at its new size.
    bool painted = false;
    QTimer::singleShot(800, &view, [&] { painted = true; });
    waitFor(painted);
    if (!view.grab().save(pngFile))
        return QStringLiteral("%1: cannot be written").arg(pngFile);
    return {};
}

} // namespace pelgo::app
