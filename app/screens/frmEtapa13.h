#pragma once

// Step 13: the motor graphs of the voltage ramp.

#include "screens/base/GraphsScreen.h"

namespace pelgo::app {

class frmEtapa13 : public GraphsScreen {
    Q_OBJECT
public:
    frmEtapa13(ScreenHost& host, int number) : GraphsScreen(host, number) {}
};

} // namespace pelgo::app
