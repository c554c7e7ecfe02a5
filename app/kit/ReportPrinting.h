#pragma once

// Printing the report page: its paper layout, and a PDF written from a page
// file without any window (the report screen's "Save as PDF" uses the same
// layout).

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace pelgo::app {

// A4 portrait with 10 mm margins: the 645-pixel report fits the width.
QPageLayout reportPageLayout();

// Writes bytes made of a page to `file` the way every file is written
// (replaceFile: atomically, keeping the permissions of a file replaced).
// Returns "" or a message naming the file and the reason.
QString writeFileOf(const QString& file, const QByteArray& bytes);

// Loads a local page into an invisible browser page and writes its PDF.
// Waits (running the event loop) until both are done. Returns "" or a
// message naming the file that could not be read or written.
QString writePdfOfPage(const QString& pageFile, const QString& pdfFile);

// Loads a local page into an invisible view as wide as the printed page and
// writes a picture of the whole page (to look at the report without a
// display). Returns "" or a message naming the file.
QString writePictureOfPage(const QString& pageFile, const QString& pngFile);

// The print dialog over dialogParent, then a printable page file printed on
// the chosen printer; waits (running the event loop) until every sheet is
// drawn. `started` is called once a printer is chosen (the caller shows its
// progress then). Returns "" when printed or cancelled (`cancelled` set),
// else a message naming the page.
QString printPageFile(const QString& pageFile, QWidget* dialogParent, const std::function<void()>& started,
                      bool& cancelled);

// The desktop's file dialog for the name of a PDF; "" when cancelled.
QString choosePdfFile(QWidget* parent, const QString& title, const QString& filter);

// Replace the print and file dialogs (tests); empty handlers restore them.
// The print dialog lives with the browser, which this loads.
void setPrinterChooser(std::function<bool(QPrinter&)> chooser);
void setPdfFileChooser(std::function<QString()> chooser);

} // namespace pelgo::app
