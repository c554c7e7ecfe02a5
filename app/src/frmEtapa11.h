#pragma once

// Step 11: the starting graphs of the voltage ramp.

#include "GraphsScreen.h"

namespace pelgo::app {

class frmEtapa11 : public GraphsScreen {
    Q_OBJECT
public:
    frmEtapa11(frmMDI& mdi, int number) : GraphsScreen(mdi, number) {}
};

} // namespace pelgo::app
