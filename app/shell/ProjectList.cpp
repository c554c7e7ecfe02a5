/*
 * A modal dialog that lists the sizings of a project document, one row each, with buttons to open,
 * add, duplicate and remove them. Other buttons re-store their results, or print or save a PDF of
 * the whole project report. After each change, refill rebuilds both the table and project_, which
 * is the project sized again against today's data. The report and Update all buttons read
 * project_. choose runs the dialog and returns the opened row, or -1 for any other close.
 */
#include "ProjectList.h"

#include "kit/AppText.h"
#include "kit/Messages.h"
#include "kit/Palette.h"
#include "kit/ReportPrinting.h"

#include "pelgo/sizing/ProjectPage.h"
#include "pelgo/wizard/PrintablePage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QDir>
#include <QFont>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pelgo::app {

namespace {

// Columns in order: name, motor, load, ramp model, current-limit model, chosen device, results.
// Only the last two get styling per row.
constexpr int kColumns = 7;
constexpr int kChosenColumn = 5;
constexpr int kResultsColumn = 6;

} // namespace

ProjectList::ProjectList(SizingProject& document, QWidget* parent)
    : QDialog(parent), document_(document), table_(new QTableWidget(this))
{
    setObjectName(QStringLiteral("frmProjeto"));
    setWindowTitle(document.text("FPROJETO", QStringLiteral("Project")) + QStringLiteral(" - ")
                   + document.displayName());
    table_->setObjectName(QStringLiteral("tblSizings"));
    table_->setColumnCount(kColumns);
    table_->setHorizontalHeaderLabels({document.text("FCOLNOME", QStringLiteral("Name")),
                                       document.text("FCOLMOTOR", QStringLiteral("Motor")),
                                       document.text("FCOLCARGA", QStringLiteral("Load")),
                                       document.text("FCOLRAMPA", QStringLiteral("Voltage ramp")),
                                       document.text("FCOLLIMITACAO", QStringLiteral("Current limit")),
                                       document.text("FCOLESCOLHIDO", QStringLiteral("Chosen device")),
                                       document.text("FCOLRESULTADOS", QStringLiteral("Results"))});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setAlternatingRowColors(true);

    auto* buttons = new QHBoxLayout;
    // Each button takes its caption from the document's texts under tag, and the buttons are added
    // left to right in the order of the calls.
    auto add = [&](const char* name, const char* tag, const QString& fallback, auto action) {
        auto* button = new QPushButton(document.text(tag, fallback), this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
        return button;
    };
    // Open is the default button, so Enter opens the selected row. With no row selected it does
    // nothing.
    QPushButton* openButton = add("cmdAbrir", "FBTABRIR", QStringLiteral("Open"), [this] {
        chosen_ = selectedRow();
        if (chosen_ >= 0)
            accept();
    });
    add("cmdAdicionar", "FBTADICIONAR", QStringLiteral("Add"), [this] {
        // Adding closes the dialog with reject, so choose returns -1.
        document_.addSizing();
        reject();
    });
    add("cmdDuplicar", "FBTDUPLICAR", QStringLiteral("Duplicate"), [this] {
        const int row = selectedRow();
        document_.duplicateSizing(row);
        refill();
        // Selects the row after the one duplicated. For example, duplicating row 2 selects row 3
        // after the refill.
        table_->selectRow(row + 1);
    });
    add("cmdRemover", "FBTREMOVER", QStringLiteral("Remove"), [this] {
        const int row = selectedRow();
        document_.removeSizing(row);
        refill();
        // Keeps the selection at the same position, or moves it to the new last row. For example,
        // removing row 4 of 5 leaves 4 rows, and min(4, 3) selects row 3.
        table_->selectRow(std::min(row, table_->rowCount() - 1));
    });
    updateButton_ = add("cmdAtualizarTodos", "FBTATUALIZARTODOS", QStringLiteral("Update all"), [this] {
        // One result per sizing of project_, in document order, as last sized by refill. The
        // document replaces its stored results with these, and the refill then clears the
        // out-of-date marks.
        std::vector<nlohmann::json> results;
        for (const size::ProjectSizing& sizing : project_.sizings)
            results.push_back(size::lastResults(sizing.result));
        document_.updateResults(results);
        refill();
    });
    add("cmdPdfProjeto", "FBTPDFPROJETO", QStringLiteral("Report as PDF…"), [this] { saveReportAsPdf(); });
    add("cmdImprimirProjeto", "FBTIMPRIMIRPROJETO", QStringLiteral("Print…"), [this] { printReport(); });
    buttons->addStretch();
    add("cmdFechar", "FBTFECHAR", QStringLiteral("Close"), [this] { reject(); });
    openButton->setDefault(true);
    // A double click opens the clicked row directly, whatever the selection.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        chosen_ = row;
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    refill();
    // Wide enough for every column, so no model is cut off.
    int width = 2 * table_->frameWidth() + 2 * layout->contentsMargins().left();
    for (int column = 0; column < table_->columnCount(); ++column)
        width += table_->columnWidth(column);
    resize(std::clamp(width + 24, 640, 1240), 360);
    // currentIndex can be negative when no sizing is open; row 0 is selected then.
    table_->selectRow(std::max(document.currentIndex(), 0));
}

void ProjectList::refill()
{
    const auto& sizings = document_.file().sizings;
    const std::string language = ss(document_.textLanguage());
    // project_ is sized anew on every refill, so its sizings stay aligned by index with the
    // document's sizings and with the table rows.
    project_ = size::sizeProject(document_.file(), ss(document_.displayName()));
    project_.language = language;
    table_->setRowCount(static_cast<int>(sizings.size()));
    bool anyStale = false;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        // The listing comes from the stored sizing, while today holds the fresh sizing of the same
        // index. This is how the two can be compared for staleness.
        const size::SizingListing listing = size::listingOf(sizings[index], language);
        const size::ProjectSizing& today = project_.sizings[index];
        const QStringList cells{qs(listing.name),         qs(listing.motor),  qs(listing.load),
                                qs(listing.rampModel),    qs(listing.currentLimitModel),
                                chosenText(today),
                                today.stale ? document_.text("FDESATUALIZADO", QStringLiteral("Out of date")) : QString()};
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
        // Italic only when the sizing succeeded, a device is available, and the user did not
        // choose it.
        if (today.sized() && today.chosen.available && !today.chosen.byUser) {
            // The device no one chose is told apart: in italics, the reason in its tip.
            QTableWidgetItem* chosen = table_->item(row, kChosenColumn);
            QFont font = chosen->font();
            font.setItalic(true);
            chosen->setFont(font);
            chosen->setToolTip(document_.text("FNAOESCOLHIDODICA", QStringLiteral("Not chosen by the user: the smaller device.")));
        }
        if (today.stale) {
            QTableWidgetItem* mark = table_->item(row, kResultsColumn);
            mark->setForeground(palette::warning);
            mark->setToolTip(document_.text("FDESATUALIZADODICA",
                                            QStringLiteral("The stored results no longer match today's data.")));
        }
        anyStale = anyStale || today.stale;
    }
    // Update all is enabled only while at least one row is out of date.
    updateButton_->setEnabled(anyStale);
    table_->resizeColumnsToContents();
}

QString ProjectList::chosenText(const size::ProjectSizing& sizing) const
{
    const size::ChosenDevice& chosen = sizing.chosen;
    // Left blank when the sizing failed or no device is available.
    if (!sizing.sized() || !chosen.available)
        return {};
    const QString method = chosen.method == size::StartMethod::VoltageRamp
                               ? document_.text("FCOLRAMPA", QStringLiteral("Voltage ramp"))
                               : document_.text("FCOLLIMITACAO", QStringLiteral("Current limit"));
    return document_.text("FESCOLHIDO", QStringLiteral("%1 – %2")).arg(qs(chosen.model), method);
}

void ProjectList::saveReportAsPdf()
{
    const QString pdf = choosePdfFile(this, document_.text("FPDFPROJETOTITULO", QStringLiteral("Save the project report as PDF")),
                                      QStringLiteral("PDF (*.pdf)"));
    if (pdf.isEmpty())
        return;
    // The progress dialog stays open until the page and the PDF are written, and it closes before
    // the message appears.
    const auto progress = showProgress(document_.text("FPDFPROGRESSO", QStringLiteral("Writing the project report…")));
    QString failure;
    const QString page = writeReportPage(failure);
    // If writing the page fails, no PDF is attempted. Either failure is shown in the same message.
    if (failure.isEmpty())
        failure = writePdfOfPage(page, pdf);
    progress->close();
    mostraMensagem(this, failure.isEmpty()
                             ? document_.text("FPROJETOPDFSALVO", QStringLiteral("The project report was saved to %1."))
                                   .arg(QDir::toNativeSeparators(pdf))
                             : document_.text("FPDFERRO", QStringLiteral("The project report could not be saved (%1)."))
                                   .arg(failure));
}

void ProjectList::printReport()
{
    QString failure;
    const QString page = writeReportPage(failure);
    std::unique_ptr<QProgressDialog> progress;
    bool cancelled = false;
    if (failure.isEmpty())
        failure = printPageFile(page, this, [&] {
            progress = showProgress(document_.text("FIMPRIMINDO", QStringLiteral("Printing the project report…")));
        }, cancelled);
    if (progress)
        progress->close();
    // A cancelled print ends without any message.
    if (cancelled)
        return;
    mostraMensagem(this, failure.isEmpty()
                             ? document_.text("FIMPRESSO", QStringLiteral("The project report was sent to the printer."))
                             : document_.text("FIMPRESSAOERRO", QStringLiteral("The project report could not be printed (%1)."))
                                   .arg(failure));
}

QString ProjectList::writeReportPage(QString& failure) const
{
    try {
        // Written as project.html in the same folder as the wizard's printable page.
        const auto page = wizard::printablePagePath().parent_path() / "project.html";
        const size::ReportWritten written = size::writeProjectPage(project_, page.string(), wizard::PictureLinks::Carried);
        // Status 0 means the page was written. Any other status, or any exception, ends with its
        // text in failure and an empty path returned, so callers check only failure.
        if (written.status == 0)
            return qs(page.string());
        failure = qs(written.message);
    } catch (const std::exception& error) {
        failure = qs(error.what());
    }
    return {};
}

std::unique_ptr<QProgressDialog> ProjectList::showProgress(const QString& text)
{
    // The engine runs the event loop while it lays out the sheets: the
    // dialog shows the work goes on, and nothing else can be started.
    auto progress = std::make_unique<QProgressDialog>(text, QString(), 0, 0, this);
    progress->setObjectName(QStringLiteral("prgRelatorioProjeto"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->show();
    return progress;
}

int ProjectList::selectedRow() const
{
    const auto rows = table_->selectionModel()->selectedRows();
    // Returns -1 when no row is selected. Single selection allows at most one selected row.
    return rows.isEmpty() ? -1 : rows.first().row();
}

int ProjectList::choose(SizingProject& document, QWidget* parent)
{
    ProjectList list(document, parent);
    // chosen() is the row set by Open or by a double click; any other way of closing gives -1.
    return list.exec() == QDialog::Accepted ? list.chosen() : -1;
}

} // namespace pelgo::app
