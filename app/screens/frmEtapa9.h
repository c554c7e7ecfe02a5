#pragma once

// Step 9: the device settings of a voltage-ramp model set by trimpots and a
// current-limit model set by numbered parameters.

#include "screens/base/SettingsScreen.h"

namespace pelgo::app {

class frmEtapa9 : public SettingsScreen {
    Q_OBJECT
public:
    frmEtapa9(ScreenHost& host, int number) : SettingsScreen(host, number) {}
};

} // namespace pelgo::app
