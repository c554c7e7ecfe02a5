#pragma once

// The project list of a sizing file with several sizings: name, motor, load
// and the models of both methods, from the results as last computed, the
// device each sizing counts and whether its stored results are out of date
// against today's data; a sizing is opened, added, duplicated or removed
// from here, the results updated all at once and the project report saved.

#include "pelgo/sizing/Project.h"
#include "pelgo/sizing/SizingFile.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

class QProgressDialog;
class QPushButton;
class QTableWidget;

namespace pelgo::app {

// The project the list shows and changes: its sizings, the one open, the
// texts of the list, and the commands on the sizings.
class SizingProject {
public:
    virtual const size::SizingFile& file() const = 0;
    virtual int currentIndex() const = 0;
    virtual QString displayName() const = 0;
    virtual QString text(const char* tag, const QString& fallback) const = 0;
    // The language the wizard's texts are shown in.
    virtual QString textLanguage() const = 0;
    // A new sizing (the wizard starts afresh), a copy, and removing one.
    virtual void addSizing() = 0;
    virtual void duplicateSizing(int index) = 0;
    virtual void removeSizing(int index) = 0;
    // Stores each sizing's results as sized with today's data (one per sizing, in order).
    virtual void updateResults(const std::vector<nlohmann::json>& results) = 0;

protected:
    ~SizingProject() = default;
};

class ProjectList : public QDialog {
    Q_OBJECT
public:
    ProjectList(SizingProject& document, QWidget* parent);

    // Shows the list; the index of the sizing to open, or -1.
    static int choose(SizingProject& document, QWidget* parent);

    QTableWidget* table() const { return table_; }
    int chosen() const { return chosen_; }
    // Fills the table from the document's project, sized again with today's data.
    void refill();

    // Writes the project report as a PDF to a file the user chooses, showing
    // that it works meanwhile and telling where it went (or why not).
    void saveReportAsPdf();
    // Prints the project report on a printer the user chooses in the print
    // dialog, showing that it works meanwhile and telling when it is done.
    void printReport();

private:
    // Writes the project report page; its file, or "" with `failure` set.
    QString writeReportPage(QString& failure) const;
    // The busy indication while the engine lays out or prints the sheets.
    std::unique_ptr<QProgressDialog> showProgress(const QString& text);
    int selectedRow() const;
    QString chosenText(const size::ProjectSizing& sizing) const;

    SizingProject& document_;
    QTableWidget* table_;
    QPushButton* updateButton_ = nullptr;
    size::Project project_; // the sizings as today's data sizes them
    int chosen_ = -1;
};

} // namespace pelgo::app
