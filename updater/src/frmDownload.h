#pragma once

// The updater's window: the language frame over the log list, and the update
// button that runs a complete update and lists what it did.

#include "clsDownload.h"

#include "pelgo/clsInicio.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace pelgo::app {
class ImageButton;
}

namespace pelgo::updater {

class frmDownload : public QWidget {
    Q_OBJECT
public:
    explicit frmDownload(QWidget* parent = nullptr);

    // True once a fault ended the program (the catalogues could not be
    // loaded, or the data files lack a text); the message has been shown.
    bool ended() const { return ended_; }

    // Limits of the transfers (tests use short ones).
    void setFetchLimits(const FetchLimits& limits) { download_.setFetchLimits(limits); }

private:
    void languageChosen(int index);
    void languageConfirmed();
    void runUpdate();
    void end(const QString& message);
    QString selectedLanguage() const;

    clsInicio inicio_;
    clsDownload download_;
    bool ended_ = false;

    QListWidget* lstLog_ = nullptr;
    app::ImageButton* btnAtualizar_ = nullptr;
    QFrame* fraIdioma_ = nullptr;
    QLabel* lblTIdioma_ = nullptr;
    QComboBox* cboIdioma_ = nullptr;
    QPushButton* command1_ = nullptr;
};

} // namespace pelgo::updater
