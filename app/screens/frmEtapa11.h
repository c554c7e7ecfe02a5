#pragma once

// Step 11: the starting graphs of the voltage ramp.

#include "screens/base/GraphsScreen.h"

namespace pelgo::app {

class frmEtapa11 : public GraphsScreen {
    Q_OBJECT
public:
    frmEtapa11(ScreenHost& host, int number) : GraphsScreen(host, number) {}
};

} // namespace pelgo::app
