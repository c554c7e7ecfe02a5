#pragma once

// Step 12: the starting graphs of the current limit.

#include "screens/base/GraphsScreen.h"

namespace pelgo::app {

class frmEtapa12 : public GraphsScreen {
    Q_OBJECT
public:
    frmEtapa12(ScreenHost& host, int number) : GraphsScreen(host, number) {}
};

} // namespace pelgo::app
