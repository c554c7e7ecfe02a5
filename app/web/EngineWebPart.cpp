// libpelgo_web.so: the embedded browser behind the WebPart interface, the
// only code of the wizard that links the browser engine.

#include "kit/WebPart.h"

#include <QBuffer>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <memory>

namespace pelgo::app {

namespace {

constexpr int kWaitMs = 60000;
// A long project at the printer's resolution on a busy machine.
constexpr std::chrono::minutes kLongestPrint{5};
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

// What a page of the program's own files may load: the page and, from local
// files, what shows it (pictures, style sheets, fonts); never a script's own
// request for a file (a page cannot read other files through script), and
// nothing from the network.
class LocalResourcesOnly final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (url.scheme() == QLatin1String("data"))
            return;
        switch (info.resourceType()) {
        case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
        case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
        case QWebEngineUrlRequestInfo::ResourceTypeImage:
        case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
        case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
            info.block(!url.isLocalFile());
            return;
        default:
            info.block(true);
        }
    }
};

// The printable pages' print link ("javascript:window.print( );") works
// although the pages' own script stays off: a script of the program, in a
// world of its own the page cannot reach, prints on a click on it.
const char* const kPrintLink =
    "document.addEventListener('click', function (event) {"
    "  var link = event.target.closest ? event.target.closest(\"a[href^='javascript:window.print']\") : null;"
    "  if (link) { event.preventDefault(); window.print(); }"
    "}, true);";

// What a view shows.
enum class Pages {
    Local,     // files of their own folder (help pages, a page of pelgo-report): their pictures are local files
    Printable, // the printable pages, which carry their pictures and print through their link
};

// A page of the program's own files: it may go to other local files (the
// help pages link each other) but not to the network, and its own script
// never runs. Local content reads file URLs only where its pictures and style
// sheet are files beside it (the engine loads no local picture otherwise);
// LocalResourcesOnly keeps what it may load to those.
class LocalPage final : public QWebEnginePage {
public:
    LocalPage(QObject* parent, Pages pages) : QWebEnginePage(parent)
    {
        QWebEngineSettings* s = settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, pages == Pages::Local);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        // A child: it outlives the page's own teardown, which may still ask it.
        setUrlRequestInterceptor(new LocalResourcesOnly(this));
        if (pages == Pages::Printable) {
            QWebEngineScript printLink;
            printLink.setName(QStringLiteral("printLink"));
            printLink.setWorldId(QWebEngineScript::ApplicationWorld);
            printLink.setInjectionPoint(QWebEngineScript::DocumentReady);
            printLink.setSourceCode(QString::fromLatin1(kPrintLink));
            scripts().insert(printLink);
        }
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return url.isLocalFile(); }
};

class EngineView final : public QWebEngineView, public BrowserView {
public:
    EngineView(QWidget* parent, Handlers handlers)
        : QWebEngineView(parent), handlers_(std::move(handlers))
    {
        setObjectName(QStringLiteral("WebBrowser1"));
        // The view that handles the print link shows the printable pages.
        setPage(new LocalPage(this, handlers_.printRequested ? Pages::Printable : Pages::Local));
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
    }

    // The engine draws the pages onto the printer on a thread of its own, so
    // a view closed mid-print (the window quit, the screen deleted) waits for
    // it instead of pulling the printer from under that thread. The owner is
    // being torn down: it hears nothing more.
    ~EngineView() override
    {
        if (!printer_)
            return;
        handlers_ = {};
        QEventLoop loop;
        connect(this, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kLongestPrint, &loop, &QEventLoop::quit);
        loop.exec();
        if (printer_)
            (void)printer_.release(); // still in use: left to the engine rather than freed under it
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
    void printToPdf(const QPageLayout& layout, std::function<void(const QByteArray&)> done) override
    {
        page()->printToPdf([done = std::move(done)](const QByteArray& pdf) { done(pdf); }, layout);
    }

private:
    Handlers handlers_;
    std::unique_ptr<QPrinter> printer_;
};

// Runs the event loop until `done` is set or the wait is over.
void waitFor(const bool& done, std::chrono::milliseconds wait = std::chrono::milliseconds(kWaitMs))
{
    QEventLoop loop;
    QTimer poll;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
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

    QByteArray pdfOfPage(const QString& pageFile, const QPageLayout& layout, QString& failure) override
    {
        LocalPage page(nullptr, Pages::Local);
        if (failure = load(page, pageFile); !failure.isEmpty())
            return {};
        bool done = false;
        QByteArray pdf;
        page.printToPdf(
            [&](const QByteArray& bytes) {
                pdf = bytes;
                done = true;
            },
            layout);
        waitFor(done);
        if (pdf.isEmpty())
            failure = QStringLiteral("%1: no PDF could be made of the page").arg(pageFile);
        return pdf;
    }

    QByteArray pictureOfPage(const QString& pageFile, QString& failure) override
    {
        QWebEngineView view;
        view.setPage(new LocalPage(&view, Pages::Local));
        view.resize(kPageWidth, 600);
        view.show();
        if (failure = load(*view.page(), pageFile); !failure.isEmpty())
            return {};
        // The page's height, asked in a world of the program's own: the
        // page's script stays off.
        bool done = false;
        int height = 600;
        view.page()->runJavaScript(QStringLiteral("document.documentElement.scrollHeight"),
                                   QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
                                       height = std::max(value.toInt(), 100);
                                       done = true;
                                   });
        waitFor(done);
        view.resize(kPageWidth, std::min(height, 16000));
        // Let the view lay out and paint at its new size.
        bool painted = false;
        QTimer::singleShot(800, &view, [&] { painted = true; });
        waitFor(painted);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!view.grab().save(&buffer, "PNG") || png.isEmpty())
            failure = QStringLiteral("%1: no picture could be made of the page").arg(pageFile);
        return png;
    }

    QString printPage(const QString& pageFile, const QPageLayout& layout, QWidget* dialogParent,
                      const std::function<void()>& started, bool& cancelled) override
    {
        cancelled = false;
        bool done = false;
        bool printed = false;
        BrowserView::Handlers handlers;
        handlers.printRequested = [] {}; // a printable page: it carries its pictures
        handlers.printFinished = [&](bool ok) {
            printed = ok;
            done = true;
        };
        // Never shown, but laid out as a window would be: the engine prints what a view holds.
        EngineView view(nullptr, std::move(handlers));
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(kPageWidth, 600);
        view.show();
        if (QString failure = load(*view.page(), pageFile); !failure.isEmpty())
            return failure;
        if (!view.printWithDialog(layout, dialogParent)) {
            cancelled = true;
            return {};
        }
        if (started)
            started();
        waitFor(done, kLongestPrint);
        if (!done)
            return QStringLiteral("%1: the printer did not finish").arg(pageFile);
        return printed ? QString() : QStringLiteral("%1: the page could not be printed").arg(pageFile);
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
