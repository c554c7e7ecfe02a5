/*
 * Shows the opening screen: three read-only text boxes filled from clsAbertura in the record's
 * language, and one button leading to screen 1. The constructor creates the boxes and the button;
 * iniciaStep loads the texts and always returns 0, so load never shows an error code for this
 * screen. fillScreen then copies the texts with their line breaks normalised and sets the button's
 * picture.
 */
#include "frmAbertura.h"

#include "kit/AppText.h"
#include "kit/ImageButton.h"

#include "pelgo/clsAbertura.h"

#include <QTextEdit>

namespace pelgo::app {

namespace {

QTextEdit* textBox(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* box = new QTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    // Read, not filled in: Tab goes straight to the button.
    box->setFocusPolicy(Qt::NoFocus);
    box->setGeometry(geometry);
    return box;
}

// The catalogue's texts break lines with CR LF; the purpose text ends with a lone CR.
QString plainLines(const std::string& text)
{
    QString lines = qs(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF pairs become LF first, and any CR left is then dropped; e.g. "a\r\nb\r" gives "a\nb".
    lines.remove(QLatin1Char('\r'));
    return lines;
}

} // namespace

frmAbertura::frmAbertura(ScreenHost& host, int number)
    : WizardScreen(host, number),
      abertura_(std::make_unique<clsAbertura>()),
      rtfFinalidade_(textBox(body(), "rtfFinalidade", QRect(0, 4, 678, 70))),
      rtbVantagens_(textBox(body(), "rtbVantagens", QRect(0, 84, 678, 180))),
      rtfCopyright_(textBox(body(), "rtfCopyright", QRect(0, 274, 678, 80)))
{
    setObjectName(QStringLiteral("frmAbertura"));
    rtfFinalidade_->setProperty("lead", true);
    rtfCopyright_->setProperty("note", true);
    // imgAcessar is also listed among the primary buttons, so Enter presses it. It unloads this
    // screen and opens screen 1.
    addButton(QStringLiteral("imgAcessar"), ButtonPlace::Right, [this] { leaveUnloaded(1); });
}

frmAbertura::~frmAbertura() = default;

std::int16_t frmAbertura::iniciaStep()
{
    abertura_->Inicia(ss(idioma()));
    // Inicia's own result is not used; the screen always reports 0.
    return 0;
}

void frmAbertura::fillScreen()
{
    rtfFinalidade_->setPlainText(plainLines(abertura_->Finalidade()));
    rtbVantagens_->setPlainText(plainLines(abertura_->Vantagens()));
    rtfCopyright_->setPlainText(plainLines(abertura_->Copyright()));
    setPicture(button(QStringLiteral("imgAcessar")), abertura_->btAcessar());
}

} // namespace pelgo::app
