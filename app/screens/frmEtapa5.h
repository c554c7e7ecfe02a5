#pragma once

// Step 5, the installation: altitude and ambient temperature with their
// units, supply voltage, permitted voltage drop, control voltage, motor
// connection and by-pass, all chosen from lists.

#include "screens/base/InputScreen.h"

#include "pelgo/wizard/Etapa5.h"

namespace pelgo::app {

class frmEtapa5 : public StepScreen<wizard::Etapa5> {
    Q_OBJECT
public:
    frmEtapa5(ScreenHost& host, int number);

protected:
    void bind() override;
    bool growsOnFallBack() const override { return true; }

private:
    QComboBox* cmbAltitude_;
    QComboBox* cmbUnidadeAltitude_;
    QComboBox* cmbTemperatura_;
    QComboBox* cmbUnidadeTemperatura_;
    QComboBox* cmbTensaoRedeTrifasica_;
    QComboBox* cmbQuedaTensaoPartida_;
    QComboBox* cmbTensaoComando_;
    QComboBox* cmbLigacaoMotor_;
    QComboBox* cmbByPass_;
};

} // namespace pelgo::app
