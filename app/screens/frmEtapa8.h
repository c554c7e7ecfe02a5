#pragma once

// Step 8: another current limit for the next sizing of step 6.

#include "screens/base/AdjustmentScreen.h"

namespace pelgo::wizard {
class Etapa8;
}

namespace pelgo::app {

class frmEtapa8 : public AdjustmentScreen {
    Q_OBJECT
public:
    frmEtapa8(ScreenHost& host, int number);

protected:
    std::unique_ptr<wizard::AdjustmentStep> createStep() override;
    Texts texts() const override;

private:
    wizard::Etapa8* etapa_ = nullptr;
};

} // namespace pelgo::app
