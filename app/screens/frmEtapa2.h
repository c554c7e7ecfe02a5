#pragma once

// Step 2, motor data: power factor, efficiency, rated current, service factor
// (with its yes/no question), locked-rotor time and moment of inertia.

#include "screens/base/InputScreen.h"

#include "pelgo/wizard/Etapa2.h"

namespace pelgo::app {

class frmEtapa2 : public StepScreen<wizard::Etapa2> {
    Q_OBJECT
public:
    frmEtapa2(ScreenHost& host, int number);

protected:
    void bind() override;

private:
    QLineEdit* txtFatorPotencia_;
    QLineEdit* txtRendimento_;
    QLineEdit* txtCorrenteNominal_;
    QComboBox* cmbFatorServico_;
    QComboBox* cmbeu_;
    QLineEdit* txtTempoRotorBloqueado_;
    QLineEdit* txtMomentoInerciaJ_;
    QLabel* lblUnidadeInercia_;
};

} // namespace pelgo::app
