#pragma once

// The project list of a sizing file with several sizings: name, motor, load
// and the chosen models of both methods, from the results as last computed;
// a sizing is opened, added, duplicated or removed from here.

#include "pelgo/sizing/SizingFile.h"

#include <QDialog>
#include <QString>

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
    // Fills the table from the document's project.
    void refill();

private:
    int selectedRow() const;

    SizingProject& document_;
    QTableWidget* table_;
    int chosen_ = -1;
};

} // namespace pelgo::app
