#pragma once

// Step 12: the starting graphs of the current limit.

#include "GraphsScreen.h"

namespace pelgo::app {

class frmEtapa12 : public GraphsScreen {
    Q_OBJECT
public:
    frmEtapa12(frmMDI& mdi, int number) : GraphsScreen(mdi, number) {}
};

} // namespace pelgo::app
