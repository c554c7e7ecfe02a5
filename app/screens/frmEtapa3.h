#pragma once

// Step 3, motor curves: rated torque, Cp/Cn, Cmax/Cn and Ip/In, the
// estimated torque and current points in an editable grid, and their chart.

#include "screens/base/InputScreen.h"

#include "pelgo/wizard/Etapa3.h"

#include <array>

namespace pelgo::app {

class ImageButton;
class PictureBox;

class frmEtapa3 : public StepScreen<wizard::Etapa3> {
    Q_OBJECT
public:
    frmEtapa3(ScreenHost& host, int number);

protected:
    void bind() override;

private:
    QLabel* lblConjugadoNominal_;
    QLineEdit* txtConjugadoRotorBloqueado_;
    QLineEdit* txtConjugadoMaximo_;
    QLineEdit* txtCorrenteRotorBloqueado_;
    ImageButton* imgbtEstimar_;
    std::array<QLineEdit*, wizard::kSpeedPoints> txtCCN_{};
    std::array<QLineEdit*, wizard::kSpeedPoints> txtIIN_{};
    PictureBox* Picture1_;
};

} // namespace pelgo::app
