#include "ProjectList.h"

#include "kit/AppText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pelgo::app {

ProjectList::ProjectList(SizingProject& document, QWidget* parent)
    : QDialog(parent), document_(document), table_(new QTableWidget(this))
{
    setObjectName(QStringLiteral("frmProjeto"));
    setWindowTitle(document.text("FPROJETO", QStringLiteral("Project")) + QStringLiteral(" - ")
                   + document.displayName());
    table_->setObjectName(QStringLiteral("tblSizings"));
    table_->setColumnCount(5);
    table_->setHorizontalHeaderLabels({document.text("FCOLNOME", QStringLiteral("Name")),
                                       document.text("FCOLMOTOR", QStringLiteral("Motor")),
                                       document.text("FCOLCARGA", QStringLiteral("Load")),
                                       document.text("FCOLRAMPA", QStringLiteral("Voltage ramp")),
                                       document.text("FCOLLIMITACAO", QStringLiteral("Current limit"))});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setAlternatingRowColors(true);

    auto* buttons = new QHBoxLayout;
    auto add = [&](const char* name, const char* tag, const QString& fallback, auto action) {
        auto* button = new QPushButton(document.text(tag, fallback), this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* openButton = add("cmdAbrir", "FBTABRIR", QStringLiteral("Open"), [this] {
        chosen_ = selectedRow();
        if (chosen_ >= 0)
            accept();
    });
    add("cmdAdicionar", "FBTADICIONAR", QStringLiteral("Add"), [this] {
        document_.addSizing();
        reject();
    });
    add("cmdDuplicar", "FBTDUPLICAR", QStringLiteral("Duplicate"), [this] {
        const int row = selectedRow();
        document_.duplicateSizing(row);
        refill();
        table_->selectRow(row + 1);
    });
    add("cmdRemover", "FBTREMOVER", QStringLiteral("Remove"), [this] {
        const int row = selectedRow();
        document_.removeSizing(row);
        refill();
        table_->selectRow(std::min(row, table_->rowCount() - 1));
    });
    buttons->addStretch();
    add("cmdFechar", "FBTFECHAR", QStringLiteral("Close"), [this] { reject(); });
    openButton->setDefault(true);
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
    resize(std::clamp(width + 24, 640, 1200), 360);
    table_->selectRow(std::max(document.currentIndex(), 0));
}

void ProjectList::refill()
{
    const auto& sizings = document_.file().sizings;
    const std::string language = ss(document_.textLanguage());
    table_->setRowCount(static_cast<int>(sizings.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const size::SizingListing listing = size::listingOf(sizings[static_cast<std::size_t>(row)], language);
        const QStringList cells{qs(listing.name), qs(listing.motor), qs(listing.load), qs(listing.rampModel),
                                qs(listing.currentLimitModel)};
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table_->resizeColumnsToContents();
}

int ProjectList::selectedRow() const
{
    const auto rows = table_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

int ProjectList::choose(SizingProject& document, QWidget* parent)
{
    ProjectList list(document, parent);
    return list.exec() == QDialog::Accepted ? list.chosen() : -1;
}

} // namespace pelgo::app
