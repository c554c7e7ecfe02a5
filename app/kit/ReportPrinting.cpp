/*
 * Prints and exports the report page through the web part, all on one A4 layout. Each export runs
 * inside withWebPart, so a browser library that fails to load becomes the returned message, as a
 * write failure does. An empty string always means success. The file and printer choosers can be
 * replaced, and an empty chooser falls back to the desktop dialogs.
 */
#include "ReportPrinting.h"

#include "WebPart.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/DataError.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QPageSize>

namespace pelgo::app {

namespace {

// Empty by default, which makes choosePdfFile open the real save dialog.
std::function<QString()>& pdfFileChooser()
{
    static std::function<QString()> chooser;
    return chooser;
}

// The browser library that cannot be loaded is the answer's message.
template <typename Work>
QString withWebPart(const Work& work)
{
    // Only DataError is turned into a message; other exceptions pass to the caller.
    try {
        return work(webPart());
    } catch (const DataError& error) {
        return QString::fromUtf8(error.what());
    }
}

} // namespace

QPageLayout reportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QString choosePdfFile(QWidget* parent, const QString& title, const QString& filter)
{
    // In the user's documents, where a report is looked for.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder is used when there is no documents folder.
    const QString start = QDir(documents).exists() ? documents : QDir::homePath();
    QString file = pdfFileChooser() ? pdfFileChooser()() : QFileDialog::getSaveFileName(parent, title, start, filter);
    // "report" becomes "report.pdf", while "A.PDF" is kept as it is. An empty name means the
    // dialog was cancelled and stays empty.
    if (!file.isEmpty() && !file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    return file;
}

void setPrinterChooser(std::function<bool(QPrinter&)> chooser) { webPart().setPrinterChooser(std::move(chooser)); }
void setPdfFileChooser(std::function<QString()> chooser) { pdfFileChooser() = std::move(chooser); }

QString writeFileOf(const QString& file, const QByteArray& bytes)
{
    // replaceFile's message is empty when the write succeeded, and so is this result.
    return QString::fromStdString(replaceFile(file.toStdString(), std::string_view(bytes.constData(),
                                                                                    static_cast<std::size_t>(bytes.size())))
                                      .message);
}

QString writePdfOfPage(const QString& pageFile, const QString& pdfFile)
{
    return withWebPart([&](WebPart& web) {
        QString failure;
        const QByteArray pdf = web.pdfOfPage(pageFile, reportPageLayout(), failure);
        // The file is only written when the page gave its PDF without a failure.
        return failure.isEmpty() ? writeFileOf(pdfFile, pdf) : failure;
    });
}

QString printPageFile(const QString& pageFile, QWidget* dialogParent, const std::function<void()>& started,
                      bool& cancelled)
{
    // The flag is cleared before the work, so a web part that fails to load leaves it false.
    cancelled = false;
    return withWebPart([&](WebPart& web) {
        return web.printPage(pageFile, reportPageLayout(), dialogParent, started, cancelled);
    });
}

QString writePictureOfPage(const QString& pageFile, const QString& pngFile)
{
    return withWebPart([&](WebPart& web) {
        QString failure;
        const QByteArray png = web.pictureOfPage(pageFile, failure);
        // The picture is only written when the page gave it without a failure.
        return failure.isEmpty() ? writeFileOf(pngFile, png) : failure;
    });
}

} // namespace pelgo::app
