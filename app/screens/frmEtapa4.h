#pragma once

// Step 4, the load: load type, reference, load inertia and its unit, starts
// per hour, interval between starts and its unit, duty factor, the eleven
// load-torque points and their chart.

#include "screens/base/InputScreen.h"

#include "pelgo/wizard/Etapa4.h"

#include <array>

namespace pelgo::app {

class PictureBox;

class frmEtapa4 : public StepScreen<wizard::Etapa4> {
    Q_OBJECT
public:
    frmEtapa4(ScreenHost& host, int number);

protected:
    void bind() override;
    bool growsOnFallBack() const override { return true; }

private:
    QComboBox* cmbTipoCarga_;
    QLineEdit* txtReferenciaAplicacao_;
    QLineEdit* txtInerciaEixoMotor_;
    QComboBox* cmbUnidadeInercia_;
    QComboBox* cmbNumeroPartidasHora_;
    QLineEdit* txtIntervaloPartidas_;
    QComboBox* cmbUnidadeIntervaloPartidas_;
    QLineEdit* txtFatorUtilizacao_;
    std::array<QLineEdit*, wizard::kSpeedPoints> fltCCN_{};
    PictureBox* picGrafico_;
};

} // namespace pelgo::app
