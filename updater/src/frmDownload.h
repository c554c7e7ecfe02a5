#pragma once

// The updater's window: the language frame over the log list, and the update
// button that runs a complete update and lists what it did.
//
// Every transfer (the catalogue check when a language is chosen, and the
// update) runs on a worker thread: the window keeps drawing, shows that it
// is busy and offers Cancel, and the log lines arrive as they are written.

#include "clsDownload.h"

#include "pelgo/clsInicio.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <thread>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace pelgo::app {
class ImageButton;
}

namespace pelgo::updater {

class frmDownload : public QWidget {
    Q_OBJECT
public:
    explicit frmDownload(QWidget* parent = nullptr);
    // Cancels the work under way and waits for it to stop.
    ~frmDownload() override;

    // True once a fault ended the program (the catalogues could not be
    // loaded, or the data files lack a text); the message has been shown.
    bool ended() const { return ended_; }
    // True while a transfer runs.
    bool busy() const { return worker_.joinable(); }

    // Limits of the transfers (tests use short ones); they apply from the
    // next transfer on.
    void setFetchLimits(const FetchLimits& limits) { limits_ = limits; }

private:
    void languageChosen(int index);
    void languageConfirmed();
    void runUpdate();
    void cancel();
    void end(const QString& message);
    QString selectedLanguage() const;

    // Runs `work` on the worker thread, then `done` on this window's thread
    // (work still under way is stopped first).
    void inBackground(std::function<void()> work, std::function<void()> done);
    // Cancels the work under way, if any, and waits for it to end.
    void stopWork();
    void showBusy(bool busy);
    // A log line written on the worker thread, shown on the window's.
    void post(const std::string& line);
    // Runs `work`, keeping a fault of the texts or the system in workFault_.
    void runCaught(const std::function<void()>& work);

    clsInicio inicio_;
    clsDownload download_;
    FetchLimits limits_;
    bool ended_ = false;
    bool confirmed_ = false;

    std::thread worker_;
    unsigned job_ = 0; // the number of the latest work started
    std::atomic<bool> cancelRequested_{false};
    bool loaded_ = false;     // the outcome of the work, read once it is done
    std::string workFault_;

    QListWidget* lstLog_ = nullptr;
    app::ImageButton* btnAtualizar_ = nullptr;
    app::ImageButton* btnCancelar_ = nullptr;
    QProgressBar* prgOcupado_ = nullptr;
    QFrame* fraIdioma_ = nullptr;
    QLabel* lblTIdioma_ = nullptr;
    QComboBox* cboIdioma_ = nullptr;
    QPushButton* command1_ = nullptr;
};

} // namespace pelgo::updater
