#include "ProjectList.h"

#include "kit/AppText.h"

#include "pelgo/DataError.h"
#include "pelgo/wizard/Etapa6.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pelgo::app {

namespace {

using nlohmann::json;

std::string textOf(const json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number() || value.is_boolean())
        return value.dump();
    return {};
}

const json& at(const json& object, std::initializer_list<const char*> keys)
{
    static const json none;
    const json* current = &object;
    for (const char* key : keys) {
        if (!current->is_object() || !current->contains(key))
            return none;
        current = &(*current)[key];
    }
    return *current;
}

// "40 HP, 460 V": what the sizing's case gives of its motor.
QString motorOf(const json& sizingCase)
{
    const json& motor = at(sizingCase, {"motor"});
    QString text = qs(textOf(at(motor, {"power"})) + " " + textOf(at(motor, {"unit"}))).trimmed();
    const std::string voltage = textOf(at(motor, {"voltage"}));
    if (!voltage.empty())
        text += (text.isEmpty() ? "" : ", ") + qs(voltage) + " V";
    return text;
}

// The application the results name, else the case's load type.
QString loadOf(const size::Sizing& sizing)
{
    const json& load = at(sizing.results, {"summary", "load"});
    if (load.is_array() && !load.empty())
        return qs(textOf(at(load[0], {"value"})));
    return qs(textOf(at(sizing.sizingCase, {"load", "type"})));
}

// The model the results name. A missing model is told in today's language
// (the stored text is in the language of the last sizing and points to a
// Help the list has not).
QString modelOf(const size::Sizing& sizing, const char* method, const QString& language)
{
    const json& result = at(sizing.results, {"results", method});
    const std::string model = textOf(at(result, {"model"}));
    const json& available = at(result, {"available"});
    if (!available.is_boolean() || available.get<bool>())
        return qs(model);
    try {
        return qs(wizard::modelOnPaper(ss(language.isEmpty() ? QStringLiteral("ENG") : language), false, model));
    } catch (const DataError&) {
        return qs(model);
    }
}

} // namespace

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
    table_->setRowCount(static_cast<int>(sizings.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const size::Sizing& sizing = sizings[static_cast<std::size_t>(row)];
        const QStringList cells{qs(sizing.name), motorOf(sizing.sizingCase), loadOf(sizing),
                                modelOf(sizing, "voltage_ramp", document_.textLanguage()),
                                modelOf(sizing, "current_limit", document_.textLanguage())};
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
