#pragma once

// Steps 9 and 10, the device settings of the two chosen soft-starters: two
// columns of caption/value lines (each value placed right after its
// caption), the printable page of the same settings written at load, and
// the Back and Print buttons. frmEtapa9 and frmEtapa10 differ only in their
// step class and row heights.

#include "WizardScreen.h"

#include "pelgo/wizard/Parameters.h"

#include <memory>

class QLabel;

namespace pelgo {
class clsEtapa9;
class clsEtapa10;
} // namespace pelgo

namespace pelgo::app {

class SettingsScreen : public WizardScreen {
    Q_OBJECT
public:
    ~SettingsScreen() override;

    const wizard::DeviceSettings& settings() const { return settings_; }

protected:
    SettingsScreen(ScreenHost& host, int number);

    std::int16_t iniciaStep() override;
    void fillScreen() override;
    int backTarget() const override { return wizard::parametersBackScreen(); }

private:
    // x of a column and y of a row, in twips of the screen.
    int columnX(bool right) const;
    int rowY(wizard::SettingRow row, bool right) const;

    // The card behind a column whose text ends at `bottom` (body pixels).
    QRect cardPlace(bool right, int bottom) const;
    void addColumnCards(int bottom);
    // Shows a column's lines and note; returns where its text ends (body pixels).
    int showColumn(const wizard::SettingsColumn& column, bool right);
    QLabel* label(const std::string& objectName, const std::string& text, int xTwips, int yTwips);
    void writePrintablePage();

    std::unique_ptr<clsEtapa9> trimpots_;  // step 9
    std::unique_ptr<clsEtapa10> numbered_; // step 10
    wizard::DeviceSettings settings_;
};

} // namespace pelgo::app
