/*
 * Ties step 8's adjustment screen to its wizard step. The step is made on request, and its texts
 * then fill the screen's labels and buttons.
 */
#include "frmEtapa8.h"

#include "pelgo/wizard/Adjustment.h"

namespace pelgo::app {

frmEtapa8::frmEtapa8(ScreenHost& host, int number)
    : AdjustmentScreen(host, number, {"frmEtapa8", "lblPartidaLimitacaoCorrente", "lblTCorrenteMinima", "lblLimitacaoCorrenteMinima", "lblTNovaLimitacaoCorrente", "txtNovaLimitacaoCorrente"})
{
}

std::unique_ptr<wizard::AdjustmentStep> frmEtapa8::createStep()
{
    auto created = std::make_unique<wizard::Etapa8>(pelgo());
    // The returned pointer owns the step. This copy lets texts() reach it, so texts() must not run
    // before createStep.
    etapa_ = created.get();
    return created;
}

AdjustmentScreen::Texts frmEtapa8::texts() const
{
    const auto& t = etapa_->texts();
    return {t.PartidaLimitacaoCorrente(), t.TCorrenteMinima(), t.TNovaLimitacaoCorrente(), t.TMensagem(), t.btCalcular(), t.btCancelar(), t.btAjuda()};
}

} // namespace pelgo::app
