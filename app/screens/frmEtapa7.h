#pragma once

// Step 7: another pedestal voltage for the next sizing of step 6.

#include "screens/base/AdjustmentScreen.h"

namespace pelgo::wizard {
class Etapa7;
}

namespace pelgo::app {

class frmEtapa7 : public AdjustmentScreen {
    Q_OBJECT
public:
    frmEtapa7(ScreenHost& host, int number);

protected:
    std::unique_ptr<wizard::AdjustmentStep> createStep() override;
    Texts texts() const override;

private:
    wizard::Etapa7* etapa_ = nullptr;
};

} // namespace pelgo::app
