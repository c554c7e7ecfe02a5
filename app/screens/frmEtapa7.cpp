/*
 * Ties step 7's adjustment screen to its wizard step. The step is made on request, and its texts
 * then fill the screen's labels.
 */
#include "frmEtapa7.h"

#include "pelgo/wizard/Adjustment.h"

namespace pelgo::app {

frmEtapa7::frmEtapa7(ScreenHost& host, int number)
    : AdjustmentScreen(host, number, {"frmEtapa7", "lblPartidaRampaTencao", "lblTPedestalMinimo", "lblPedestalMinimo", "lblTNovoPedestal", "txtNovoPedestalTensao"})
{
}

std::unique_ptr<wizard::AdjustmentStep> frmEtapa7::createStep()
{
    auto created = std::make_unique<wizard::Etapa7>(pelgo());
    // The returned pointer owns the step. This copy lets texts() reach it, so texts() must not run
    // before createStep.
    etapa_ = created.get();
    return created;
}

AdjustmentScreen::Texts frmEtapa7::texts() const
{
    const auto& t = etapa_->texts();
    return {t.PartidaRampaTencao(), t.TPedestalMinimo(), t.TNovoPedestal(), t.TMensagem(), t.btCalcular(), t.btCancelar(), t.btAjuda()};
}

} // namespace pelgo::app
