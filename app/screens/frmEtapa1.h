#pragma once

// Step 1, motor selection: motor line, poles, category, rated voltage and
// rated power with its unit; the standard and the line's frequency are shown.

#include "screens/base/InputScreen.h"

#include "pelgo/wizard/Etapa1.h"

namespace pelgo::app {

class frmEtapa1 : public StepScreen<wizard::Etapa1> {
    Q_OBJECT
public:
    frmEtapa1(ScreenHost& host, int number);

protected:
    void bind() override;

private:
    QComboBox* cmbTipoMotor_;
    QLabel* lblNorma_;
    QComboBox* cmbNumeroPolos_;
    QComboBox* cmbCategoria_;
    QLabel* lblFrequenciaNominal_;
    QComboBox* cmbTensaoNominal_;
    QComboBox* cmbPotenciaNominal_;
    QComboBox* cmbunidadepotencianominal_;
};

} // namespace pelgo::app
