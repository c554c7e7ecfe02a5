#pragma once

// Step 14: the motor graphs of the current limit.

#include "screens/base/GraphsScreen.h"

namespace pelgo::app {

class frmEtapa14 : public GraphsScreen {
    Q_OBJECT
public:
    frmEtapa14(ScreenHost& host, int number) : GraphsScreen(host, number) {}
};

} // namespace pelgo::app
