/*
 * Declares the first wizard screen, where the user picks a language and a market. It has no
 * fallback screen (kNoScreen), names 0 as its forward target, and does not keep its entries on
 * forward. Its help is shown in the language chosen on the screen, not in the active language.
 */
#pragma once

// The language and market screen: the first screen of the wizard.

#include "screens/base/WizardScreen.h"

#include <memory>

class QComboBox;

namespace pelgo {
class clsInicio;
}

namespace pelgo::app {

class frmInicio : public WizardScreen {
    Q_OBJECT
public:
    frmInicio(ScreenHost& host, int number);
    ~frmInicio() override;

    QComboBox* idiomas() const { return cboIdioma_; }
    QComboBox* mercados() const { return cboMercado_; }

protected:
    void fillScreen() override;
    QWidget* firstFocus() const override;
    int fallBackTarget() const override { return kNoScreen; }
    bool validate() override;
    void store() override;
    int forwardTarget() const override { return 0; }
    bool keepsEntriesOnForward() const override { return false; }
    QString helpPage() const override { return QStringLiteral("Inicial"); }
    QString helpLanguage() const override { return languageCode(); }

private:
    QString languageCode() const;
    void languageChosen(int index);

    std::unique_ptr<clsInicio> inicio_;
    QComboBox* cboIdioma_;
    QComboBox* cboMercado_;
    std::string standard_;
};

} // namespace pelgo::app
