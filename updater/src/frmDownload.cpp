#include "frmDownload.h"

#include "AppText.h"
#include "ImageButton.h"
#include "Messages.h"
#include "UpdateRun.h"

#include "pelgo/clsPelgo_Geral.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <exception>

namespace pelgo::updater {

using app::qs;
using app::ss;

namespace {

// Positions are those of the window's design, in twips (15 twips = 1 px).
constexpr int px(int twips) { return twips / 15; }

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
    setFixedSize(px(6135), px(3360 + 495 + 240));

    lstLog_ = new QListWidget(this);
    lstLog_->setObjectName(QStringLiteral("lstLog"));
    lstLog_->setGeometry(0, 0, px(6135), px(3180));

    btnAtualizar_ = new app::ImageButton(this);
    btnAtualizar_->setObjectName(QStringLiteral("btnAtualizar"));
    btnAtualizar_->setEnabled(false);
    connect(btnAtualizar_, &QAbstractButton::clicked, this, &frmDownload::runUpdate);

    fraIdioma_ = new QFrame(this);
    fraIdioma_->setObjectName(QStringLiteral("fraIdioma"));
    fraIdioma_->setProperty("card", true);
    fraIdioma_->setGeometry(px(600), px(360), px(4815), px(2655));
    // The prompt in the three languages, readable before any language is active.
    prompt(fraIdioma_, "Label1", "Selecione o idioma!", 240);
    prompt(fraIdioma_, "Label3", "Select language!", 600);
    prompt(fraIdioma_, "Label4", "¡Seleccione el idioma!", 960);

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
    for (; !inicio_.EOFIdioma(); inicio_.NextIdiomaDisp())
        cboIdioma_->addItem(qs(inicio_.GetDSIdiomaDisp()), qs(inicio_.GetCDIdiomaDisp()));
    connect(cboIdioma_, &QComboBox::currentIndexChanged, this, &frmDownload::languageChosen);
    if (cboIdioma_->count() > 1)
        cboIdioma_->setCurrentIndex(1);
    else
        languageChosen(cboIdioma_->currentIndex());
}

QString frmDownload::selectedLanguage() const
{
    return cboIdioma_->currentData().toString();
}

void frmDownload::languageChosen(int index)
{
    if (ended_)
        return;
    if (index < 0) {
        end(QStringLiteral("XML/Idioma_Mercado.xml: no language to offer"));
        return;
    }
    try {
        const std::string language = ss(selectedLanguage());
        clsPelgo_Geral catalogue;
        catalogue.CarregaXML(language, "INICIAL");
        lblTIdioma_->setText(qs(catalogue.GetTextosPelgo("TIDIOMA")));
        if (!download_.Inicia(language)) {
            end(qs(download_.Problemas()) + QLatin1Char('\n') + qs(download_.problemDetail()));
            return;
        }
        btnAtualizar_->setPicture(qs(download_.btAtualizar()));
        btnAtualizar_->move(px(2460 + 1455 / 2) - btnAtualizar_->width() / 2,
                            px(3360 + 495 / 2) - btnAtualizar_->height() / 2);
    } catch (const std::exception& error) {
        end(QString::fromStdString(error.what()));
    }
}

void frmDownload::languageConfirmed()
{
    fraIdioma_->hide();
    btnAtualizar_->setEnabled(!ended_);
}

void frmDownload::runUpdate()
{
    btnAtualizar_->setEnabled(false);
    lstLog_->addItem(QString(133, QLatin1Char('-')));
    const auto log = [this](const std::string& line) {
        lstLog_->addItem(qs(line));
        lstLog_->scrollToBottom();
        // Keeps the list drawn while the next file is fetched.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        if (updater::runUpdate(download_, ss(selectedLanguage()), log) == UpdateResult::CatalogueProblem) {
            end(qs(download_.Problemas()) + QLatin1Char('\n') + qs(download_.problemDetail()));
            return;
        }
    } catch (const std::exception& error) {
        end(QString::fromStdString(error.what()));
        return;
    }
    btnAtualizar_->setEnabled(true);
}

void frmDownload::end(const QString& message)
{
    ended_ = true;
    btnAtualizar_->setEnabled(false);
    app::mostraMensagem(this, message);
    close();
    QCoreApplication::exit(static_cast<int>(UpdateResult::CatalogueProblem));
}

} // namespace pelgo::updater
