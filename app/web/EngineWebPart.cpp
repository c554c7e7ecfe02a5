// libpelgo_web.so: the embedded browser behind the WebPart interface, the
// only code of the wizard that links the browser engine.

#include "WebPart.h"

#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

namespace pelgo::app {

namespace {

constexpr int kWaitMs = 60000;
constexpr int kPageWidth = 800; // CSS pixels: the 645-pixel page with its margins

std::function<bool(QPrinter&)>& printerChooser()
{
    static std::function<bool(QPrinter&)> chooser;
    return chooser;
}

bool choosePrinter(QPrinter& printer, QWidget* parent)
{
    if (printerChooser())
        return printerChooser()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

class EngineView final : public QWebEngineView, public BrowserView {
public:
    EngineView(QWidget* parent, Handlers handlers)
        : QWebEngineView(parent), handlers_(std::move(handlers))
    {
        setObjectName(QStringLiteral("WebBrowser1"));
        connect(this, &QWebEngineView::titleChanged, this, [this](const QString& title) {
            if (handlers_.titleChanged)
                handlers_.titleChanged(title);
        });
        connect(this, &QWebEngineView::printRequested, this, [this] {
            if (handlers_.printRequested)
                handlers_.printRequested();
        });
        connect(this, &QWebEngineView::printFinished, this, [this](bool ok) {
            printer_.reset();
            if (handlers_.printFinished)
                handlers_.printFinished(ok);
        });
        connect(page(), &QWebEnginePage::pdfPrintingFinished, this, [this](const QString& file, bool ok) {
            if (handlers_.pdfFinished)
                handlers_.pdfFinished(file, ok);
        });
    }

    QWidget* widget() override { return this; }
    void setUrl(const QUrl& url) override { QWebEngineView::setUrl(url); }
    bool printWithDialog(const QPageLayout& layout, QWidget* dialogParent) override
    {
        if (printer_)
            return false; // still printing
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPageLayout(layout);
        if (!choosePrinter(*printer, dialogParent))
            return false;
        printer_ = std::move(printer); // alive until the view has printed
        QWebEngineView::print(printer_.get());
        return true;
    }
    void printToPdf(const QString& file, const QPageLayout& layout) override { page()->printToPdf(file, layout); }

private:
    Handlers handlers_;
    std::unique_ptr<QPrinter> printer_;
};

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

class EngineWebPart final : public WebPart {
public:
    BrowserView* createView(QWidget* parent, BrowserView::Handlers handlers) override
    {
        return new EngineView(parent, std::move(handlers));
    }

    QString writePdfOfPage(const QString& pageFile, const QString& pdfFile, const QPageLayout& layout) override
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
        page.printToPdf(pdfFile, layout);
        waitFor(done);
        return ok ? QString() : QStringLiteral("%1: cannot be written").arg(pdfFile);
    }

    QString writePictureOfPage(const QString& pageFile, const QString& pngFile) override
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

    void setPrinterChooser(std::function<bool(QPrinter&)> chooser) override { printerChooser() = std::move(chooser); }
};

} // namespace

} // namespace pelgo::app

extern "C" Q_DECL_EXPORT pelgo::app::WebPart* pelgo_web_part()
{
    static pelgo::app::EngineWebPart part;
    return &part;
}
