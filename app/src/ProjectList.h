#pragma once

// The project list of a sizing file with several sizings: name, motor, load
// and the chosen models of both methods, from the results as last computed;
// a sizing is opened, added, duplicated or removed from here.

#include <QDialog>

class QTableWidget;

namespace pelgo::app {

class SizingDocument;

class ProjectList : public QDialog {
    Q_OBJECT
public:
    ProjectList(SizingDocument& document, QWidget* parent);

    // Shows the list; the index of the sizing to open, or -1.
    static int choose(SizingDocument& document, QWidget* parent);

    QTableWidget* table() const { return table_; }
    int chosen() const { return chosen_; }
    // Fills the table from the document's project.
    void refill();

private:
    int selectedRow() const;

    SizingDocument& document_;
    QTableWidget* table_;
    int chosen_ = -1;
};

} // namespace pelgo::app
