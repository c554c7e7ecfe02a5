/*
 * Shows the updater's window: a language card, the log list, and a bottom row with the update
 * button, a Cancel button and a busy bar. Choosing a language loads its captions and runs
 * clsDownload::Inicia on a worker thread, so both catalogues are checked before the user confirms.
 * Confirming hides the card and lets the update run on the worker thread, with each log line
 * queued back to the list. inBackground keeps at most one worker, and cancelRequested_ is the flag
 * download_ reads to stop a transfer. A fault that stops loading ends the window through end, with
 * exit status 2.
 */
#include "frmDownload.h"

#include "UpdateRun.h"
#include "kit/AppText.h"
#include "kit/ImageButton.h"
#include "kit/Messages.h"

#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/LanguageChoice.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <exception>

namespace pelgo::updater {

using app::qs;
using app::ss;

namespace {

// Positions are those of the window's design, in twips (15 twips = 1 px).
constexpr int px(int twips) { return twips / 15; }

// Room between the controls of the bottom row.
constexpr int kGap = 12;

// Only the top differs between the prompts; each is 3800 by 330 twips, which is 253 by 22 px after
// integer division.
QLabel* prompt(QWidget* parent, const char* name, const char* text, int topTwips)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("prompt", true);
    label->setGeometry(px(840), px(topTwips), px(3800), px(330));
    return label;
}

} // namespace

frmDownload::frmDownload(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("Pelgo Download"));
    // The width is 6135/15 = 409 px, and the height is the log area, bottom row and margin:
    // (3360+495+240)/15 = 273 px.
    setFixedSize(px(6135), px(3360 + 495 + 240));

    lstLog_ = new QListWidget(this);
    lstLog_->setObjectName(QStringLiteral("lstLog"));
    lstLog_->setGeometry(0, 0, px(6135), px(3180));

    btnAtualizar_ = new app::ImageButton(this);
    btnAtualizar_->setObjectName(QStringLiteral("btnAtualizar"));
    btnAtualizar_->setEnabled(false);
    connect(btnAtualizar_, &QAbstractButton::clicked, this, &frmDownload::runUpdate);

    // Shown only while a transfer runs.
    btnCancelar_ = new app::ImageButton(this);
    btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar_->hide();
    connect(btnCancelar_, &QAbstractButton::clicked, this, &frmDownload::cancel);
    prgOcupado_ = new QProgressBar(this);
    prgOcupado_->setObjectName(QStringLiteral("prgOcupado"));
    prgOcupado_->setRange(0, 0); // no end known: the bar only shows that work goes on
    prgOcupado_->setTextVisible(false);
    prgOcupado_->hide();
    // download_ keeps only this pointer; cancel and stopWork set the flag, and inBackground clears
    // it before each new piece of work.
    download_.setCancelFlag(&cancelRequested_);

    fraIdioma_ = new QFrame(this);
    fraIdioma_->setObjectName(QStringLiteral("fraIdioma"));
    fraIdioma_->setProperty("card", true);
    fraIdioma_->setGeometry(px(600), px(360), px(4815), px(2655));
    // The prompt in the three languages, readable before any language is active.
    prompt(fraIdioma_, "Label1", app::kLanguagePrompts[0], 240);
    prompt(fraIdioma_, "Label3", app::kLanguagePrompts[1], 600);
    prompt(fraIdioma_, "Label4", app::kLanguagePrompts[2], 960);

    lblTIdioma_ = new QLabel(QStringLiteral("Idioma:"), fraIdioma_);
    lblTIdioma_->setObjectName(QStringLiteral("lblTIdioma"));
    lblTIdioma_->setGeometry(px(360), px(1560), px(1500), px(360));
    cboIdioma_ = new QComboBox(fraIdioma_);
    cboIdioma_->setObjectName(QStringLiteral("cboIdioma"));
    cboIdioma_->setGeometry(px(1920), px(1560), px(1935), px(360));
    command1_ = new QPushButton(QStringLiteral("OK"), fraIdioma_);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(px(2040), px(2160), px(975), px(375));
    connect(command1_, &QPushButton::clicked, this, &frmDownload::languageConfirmed);

    inicio_.Inicia();
    // Each entry shows a language's description and keeps its code as item data, which
    // selectedLanguage reads.
    for (; !inicio_.EOFIdioma(); inicio_.NextIdiomaDisp())
        cboIdioma_->addItem(qs(inicio_.GetDSIdiomaDisp()), qs(inicio_.GetCDIdiomaDisp()));
    connect(cboIdioma_, &QComboBox::currentIndexChanged, this, &frmDownload::languageChosen);
    // The combo box is on its first entry already; choosing that one again
    // would not tell.
    const int first = wizard::preselectedLanguage(cboIdioma_->count());
    if (first != cboIdioma_->currentIndex())
        cboIdioma_->setCurrentIndex(first);
    else
        languageChosen(first);
}

frmDownload::~frmDownload()
{
    // Asks a running worker to cancel and joins it, so no thread still uses the window's members
    // once it is destroyed.
    stopWork();
}

QString frmDownload::selectedLanguage() const
{
    return cboIdioma_->currentData().toString();
}

void frmDownload::languageChosen(int index)
{
    // Once end has run, the window is closing, and a selection change must not start new work.
    if (ended_)
        return;
    // An index of -1 means the combo box is empty: the installation offers no language.
    if (index < 0) {
        end(QStringLiteral("XML/Idioma_Mercado.xml: no language to offer"));
        return;
    }
    const std::string language = ss(selectedLanguage());
    // Any exception while reading the captions ends the window with its message.
    try {
        clsPelgo_Geral catalogue;
        catalogue.CarregaXML(language, "INICIAL");
        lblTIdioma_->setText(qs(catalogue.GetTextosPelgo("TIDIOMA")));
        catalogue.CarregaXML(language, "BOTOES");
        btnAtualizar_->setPicture(qs(catalogue.GetTextosPelgo("BTATUALIZAR")));
        btnCancelar_->setPicture(qs(catalogue.GetTextosPelgo("BTCANCELAR")));
    } catch (const std::exception& error) {
        end(QString::fromStdString(error.what()));
        return;
    }
    // The update button where the design has it, Cancel beside it and the
    // busy bar filling the room to its left.
    btnAtualizar_->move(px(2460 + 1455 / 2) - btnAtualizar_->width() / 2,
                        px(3360 + 495 / 2) - btnAtualizar_->height() / 2);
    btnCancelar_->move(btnAtualizar_->geometry().right() + 1 + kGap, btnAtualizar_->y());
    // The bar is 8 px tall, centred on the update button, and spans from kGap to kGap short of it;
    // a button at x 150 gives a bar 126 px wide.
    prgOcupado_->setGeometry(kGap, btnAtualizar_->geometry().center().y() - 4, btnAtualizar_->x() - 2 * kGap, 8);

    // Both catalogues are loaded now, so a location that does not answer is
    // known before the update is asked for.
    inBackground([this, language] { runCaught([&] { loaded_ = download_.Inicia(language); }); },
                 [this] {
                     // A thrown fault comes first. A cancelled load only logs the notice and
                     // leaves the window open, so another language can be chosen.
                     if (!workFault_.empty())
                         end(QString::fromStdString(workFault_));
                     else if (!loaded_ && !download_.cancelled())
                         end(qs(download_.Problemas()) + QLatin1Char('\n') + qs(download_.problemDetail()));
                     else if (!loaded_)
                         lstLog_->addItem(qs(download_.cancelledNotice()));
                 });
}

void frmDownload::languageConfirmed()
{
    fraIdioma_->hide();
    confirmed_ = true;
    // If a load is still running, the button stays off; showBusy(false) enables it later because
    // confirmed_ is now set.
    btnAtualizar_->setEnabled(!ended_ && !busy());
}

void frmDownload::runUpdate()
{
    if (busy())
        return;
    // A row of 133 dashes separates this run's lines from earlier ones.
    lstLog_->addItem(QString(133, QLatin1Char('-')));
    const std::string language = ss(selectedLanguage());
    inBackground(
        [this, language] {
            runCaught([&] {
                const auto log = [this](const std::string& line) { post(line); };
                // Only a catalogue problem counts as not loaded; failed files leave the window
                // open for another try.
                loaded_ = updater::runUpdate(download_, language, log) != UpdateResult::CatalogueProblem;
            });
        },
        [this] {
            // Unlike after a language change, a cancelled run has already logged its notice
            // through runUpdate.
            if (!workFault_.empty())
                end(QString::fromStdString(workFault_));
            else if (!loaded_ && !download_.cancelled())
                end(qs(download_.Problemas()) + QLatin1Char('\n') + qs(download_.problemDetail()));
        });
}

void frmDownload::cancel()
{
    cancelRequested_ = true;
    btnCancelar_->setEnabled(false); // once is enough; the transfer stops within a second
}

void frmDownload::inBackground(std::function<void()> work, std::function<void()> done)
{
    // Joining first means download_ is never used by two threads at once; the flag is cleared
    // afterwards, so stopWork's cancel does not reach the new work.
    stopWork();
    cancelRequested_ = false;
    workFault_.clear();
    download_.setFetchLimits(limits_);
    showBusy(true);
    const unsigned job = ++job_;
    worker_ = std::thread([this, job, work = std::move(work), done = std::move(done)] {
        work();
        QMetaObject::invokeMethod(
            this,
            [this, job, done] {
                if (job != job_)
                    return; // stopped and replaced by other work
                // The thread's only step left is to return, so this join waits no longer than
                // that.
                worker_.join();
                showBusy(false);
                done();
            },
            Qt::QueuedConnection);
    });
}

void frmDownload::stopWork()
{
    if (!worker_.joinable())
        return;
    // Setting the flag stops the transfer under way, so the join does not wait for the whole run.
    cancelRequested_ = true;
    worker_.join();
    ++job_; // what it left to do on this thread no longer applies
}

void frmDownload::runCaught(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) { // a DataError of the texts, or a fault of the system
        // The completion reads this only after joining the worker, on the window's thread.
        workFault_ = error.what();
    }
}

void frmDownload::post(const std::string& line)
{
    QMetaObject::invokeMethod(
        this,
        [this, text = qs(line)] {
            lstLog_->addItem(text);
            lstLog_->scrollToBottom();
        },
        Qt::QueuedConnection);
}

void frmDownload::showBusy(bool busy)
{
    prgOcupado_->setVisible(busy);
    btnCancelar_->setVisible(busy);
    btnCancelar_->setEnabled(busy);
    // The update button needs a confirmed language and a window not ended, besides no work
    // running.
    btnAtualizar_->setEnabled(!busy && confirmed_ && !ended_);
    cboIdioma_->setEnabled(!busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void frmDownload::end(const QString& message)
{
    ended_ = true;
    btnAtualizar_->setEnabled(false);
    app::mostraMensagem(this, message);
    close();
    // Closing alone sets no status; the event loop exits with 2, the same status as a catalogue
    // problem on the command line.
    QCoreApplication::exit(static_cast<int>(UpdateResult::CatalogueProblem));
}

} // namespace pelgo::updater
