#pragma once

// Step 10: the device settings of two models set by numbered parameters.

#include "screens/base/SettingsScreen.h"

namespace pelgo::app {

class frmEtapa10 : public SettingsScreen {
    Q_OBJECT
public:
    frmEtapa10(ScreenHost& host, int number) : SettingsScreen(host, number) {}
};

} // namespace pelgo::app
