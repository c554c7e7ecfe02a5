/*
 * Builds the first wizard screen: a card with a fixed three-language prompt, a language list and a
 * market list. fillScreen loads the available languages from clsInicio and may preselect one.
 * Choosing a language retitles the window and loads this screen's captions and button pictures in
 * that language. It also refills the market list, selecting the market given as that language's
 * default. validate looks up the chosen market's standard, and store then writes market, standard
 * and language into pelgo; store relies on standard_ having been set by validate.
 */
#include "frmInicio.h"

#include "kit/AppText.h"
#include "kit/ImageButton.h"
#include "kit/Messages.h"
#include "kit/ShellTexts.h"

#include "pelgo/DataError.h"
#include "pelgo/clsInicio.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/LanguageChoice.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelgo::app {

namespace {

// The "prompt" property lets the style sheet tell these labels apart. The text is read as UTF-8.
QLabel* prompt(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("prompt", true);
    return label;
}

} // namespace

frmInicio::frmInicio(ScreenHost& host, int number)
    : WizardScreen(host, number), inicio_(std::make_unique<clsInicio>())
{
    setObjectName(QStringLiteral("frmInicio"));

    auto* card = new QFrame(body());
    card->setObjectName(QStringLiteral("fraIdioma"));
    card->setProperty("card", true);
    card->setGeometry(119, 40, 440, 250);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(2);
    // The prompt in the three languages, readable before any language is active.
    column->addWidget(prompt(card, "Label1", kLanguagePrompts[0]));
    column->addWidget(prompt(card, "Label3", kLanguagePrompts[1]));
    column->addWidget(prompt(card, "Label4", kLanguagePrompts[2]));
    column->addSpacing(20);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    auto* lblTIdioma = new QLabel(card);
    lblTIdioma->setObjectName(QStringLiteral("lblTIdioma"));
    auto* lblTMercado = new QLabel(card);
    lblTMercado->setObjectName(QStringLiteral("lblTMercado"));
    cboIdioma_ = new QComboBox(card);
    cboIdioma_->setObjectName(QStringLiteral("cboIdioma"));
    cboMercado_ = new QComboBox(card);
    cboMercado_->setObjectName(QStringLiteral("cboMercado"));
    lblTIdioma->setBuddy(cboIdioma_);
    lblTMercado->setBuddy(cboMercado_);
    grid->addWidget(lblTIdioma, 0, 0);
    grid->addWidget(cboIdioma_, 0, 1);
    grid->addWidget(lblTMercado, 1, 0);
    grid->addWidget(cboMercado_, 1, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch(1);

    addStandardButtons(false, true, true);
    // currentIndexChanged also fires with -1, for example when the list is emptied. Only a real
    // choice reaches languageChosen.
    connect(cboIdioma_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            guarded([this, index] { languageChosen(index); });
    });
}

frmInicio::~frmInicio() = default;

void frmInicio::fillScreen()
{
    inicio_->Inicia();
    // Signals stay blocked while the list is refilled, so clearing and adding items does not call
    // languageChosen. A preselected language is then applied explicitly below.
    const QSignalBlocker quiet(cboIdioma_);
    cboIdioma_->clear();
    while (!inicio_->EOFIdioma()) {
        cboIdioma_->addItem(qs(inicio_->GetDSIdiomaDisp()), qs(inicio_->GetCDIdiomaDisp()));
        inicio_->NextIdiomaDisp();
    }
    // Nothing is selected until preselectedLanguage picks a row. If it returns a negative value,
    // the list stays unselected and firstFocus puts the user on it.
    cboIdioma_->setCurrentIndex(-1);
    const int first = wizard::preselectedLanguage(cboIdioma_->count());
    if (first >= 0) {
        cboIdioma_->setCurrentIndex(first);
        languageChosen(first);
    }
}

QWidget* frmInicio::firstFocus() const
{
    // With a language chosen, Enter goes on at once; else the list asks for one.
    return languageCode().isEmpty() ? cboIdioma_ : WizardScreen::firstFocus();
}

QString frmInicio::languageCode() const
{
    const int index = cboIdioma_->currentIndex();
    // The code is looked up in clsInicio by list position. This holds only because fillScreen adds
    // the languages in clsInicio's own order.
    return index < 0 ? QString() : qs(inicio_->GetCDIdiomaDispByIndex(static_cast<std::int16_t>(index)));
}

void frmInicio::languageChosen(int index)
{
    const std::string code = inicio_->GetCDIdiomaDispByIndex(static_cast<std::int16_t>(index));
    host().setTitleLanguage(qs(code));
    refreshTitle();

    clsPelgo_Geral catalogue;
    // The catalogue is loaded one section at a time: INICIAL for the two labels, then BOTOES for
    // the button pictures.
    catalogue.CarregaXML(code, "INICIAL");
    caption(QStringLiteral("lblTIdioma"), catalogue.GetTextosPelgo("TIDIOMA"));
    caption(QStringLiteral("lblTMercado"), catalogue.GetTextosPelgo("TMERCADO"));
    catalogue.CarregaXML(code, "BOTOES");
    setPicture(button(QStringLiteral("imgbtAjuda")), catalogue.GetTextosPelgo("BTAJUDA"));
    setPicture(button(QStringLiteral("imgbtAvancar")), catalogue.GetTextosPelgo("BTAVANCAR"));

    inicio_->CarregaMercado(code);
    // The market whose code matches this language's default is selected. If none matches, chosen
    // stays -1, no market is selected, and validate will not go on.
    const std::string preferred = inicio_->MercadoPadraoIdioma(code);
    cboMercado_->clear();
    int chosen = -1;
    while (!inicio_->EOFMercado()) {
        cboMercado_->addItem(qs(inicio_->GetDSMercado()), qs(inicio_->GetCDMercado()));
        if (inicio_->GetCDMercado() == preferred)
            chosen = cboMercado_->count() - 1;
        inicio_->NextMercado();
    }
    cboMercado_->setCurrentIndex(chosen);
}

bool frmInicio::validate()
{
    const int market = cboMercado_->currentIndex();
    if (market < 0 || languageCode().isEmpty())
        return false; // nothing chosen yet: stay without a message
    try {
        // A DataError for missing market data is shown as "err 1", with its text in the chosen
        // language, and the screen stays open.
        standard_ = wizard::marketStandard(*inicio_, static_cast<std::int16_t>(market));
    } catch (const DataError& missing) {
        mostraMensagem(this, QStringLiteral("err 1\n\n") + dataErrorText(missing, languageCode()));
        return false;
    }
    return true;
}

void frmInicio::store()
{
    // This is the index that validate checked, so it is not negative here.
    const auto market = static_cast<std::int16_t>(cboMercado_->currentIndex());
    pelgo().setMercado(inicio_->GetCDMercadoByIndex(market));
    pelgo().setNorma(standard_);
    pelgo().SetIdioma(ss(languageCode()));
}

} // namespace pelgo::app
