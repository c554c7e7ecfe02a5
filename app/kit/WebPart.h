#pragma once

// The embedded browser as the screens use it. The browser engine's libraries
// are large and slow to map and relocate, so the browser lives in a library
// of its own, libpelgo_web.so beside the program, loaded the first time a
// help page or the report is shown: the wizard starts without them. Printing,
// which only the report does, lives there too.

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

class QPageLayout;
class QPrinter;
class QUrl;
class QWidget;

namespace pelgo::app {

// A browser view: a child widget of its screen, deleted with it. Its pages
// run no script of their own, reach no network and open no windows. A view
// that handles the print link shows the printable pages, which carry their
// pictures: it loads no local file but the page, and the program itself
// answers the page's print link (which calls window.print()).
class BrowserView {
public:
    // What the view tells its screen; any may be left empty.
    struct Handlers {
        std::function<void(const QString& title)> titleChanged = {};
        std::function<void()> printRequested = {}; // the page's own print link (makes it the printable pages' view)
        std::function<void(bool ok)> printFinished = {};
    };

    virtual QWidget* widget() = 0;
    virtual void setUrl(const QUrl& url) = 0;
    // Asks for a printer (the desktop's print dialog over dialogParent) and
    // prints the page on it; printFinished follows. False when the user
    // cancelled or the previous printing has not finished.
    virtual bool printWithDialog(const QPageLayout& layout, QWidget* dialogParent) = 0;
    // The page as a PDF, handed to `done` when ready (empty when the engine
    // could not make it); the caller writes it where it belongs.
    virtual void printToPdf(const QPageLayout& layout, std::function<void(const QByteArray& pdf)> done) = 0;

protected:
    ~BrowserView() = default;
};

// What the browser library offers: one instance for the whole run.
class WebPart {
public:
    // A view named "WebBrowser1" as a child of parent.
    virtual BrowserView* createView(QWidget* parent, BrowserView::Handlers handlers) = 0;
    // Without a window, waiting for the engine: the bytes of a local page's
    // PDF or of a PNG picture of it, or empty with `failure` naming the page.
    virtual QByteArray pdfOfPage(const QString& pageFile, const QPageLayout& layout, QString& failure) = 0;
    virtual QByteArray pictureOfPage(const QString& pageFile, QString& failure) = 0;
    // Asks for a printer (the print dialog over dialogParent) and prints a
    // printable page on it without a window, waiting until every sheet is
    // drawn; `started` is called once a printer is chosen. "" when printed
    // or cancelled (then `cancelled` is set), else a message naming the page.
    virtual QString printPage(const QString& pageFile, const QPageLayout& layout, QWidget* dialogParent,
                              const std::function<void()>& started, bool& cancelled) = 0;
    // Replaces the print dialog (tests); an empty chooser restores it.
    virtual void setPrinterChooser(std::function<bool(QPrinter&)> chooser) = 0;

protected:
    ~WebPart() = default;
};

// The library's one exported function, looked up by this name.
using WebPartEntry = WebPart* ();
inline constexpr const char* kWebLibrary = "libpelgo_web.so";
inline constexpr const char* kWebPartEntry = "pelgo_web_part";

// The browser library, loaded on first use; a pelgo::DataError naming the
// library when it is missing or broken.
WebPart& webPart();
// Whether the browser library is loaded in this process.
bool webPartLoaded();
// Loads the browser library from this file instead (tests); "" restores the
// installed one.
void setWebLibraryFile(std::string file);

} // namespace pelgo::app
