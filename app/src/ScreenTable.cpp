#include "ScreenTable.h"

#include "frmAbertura.h"
#include "frmEtapa1.h"
#include "frmEtapa2.h"
#include "frmEtapa3.h"
#include "frmEtapa4.h"
#include "frmEtapa5.h"
#include "frmEmBreve.h"
#include "frmEtapa6.h"
#include "frmEtapa7.h"
#include "frmEtapa8.h"
#include "frmFundo.h"
#include "frmInicio.h"

namespace pelgo::app {

namespace {
template <typename Screen>
frmFundo::Factory make()
{
    return [](frmMDI& mdi, int number) -> WizardScreen* { return new Screen(mdi, number); };
}
} // namespace

void registerScreens(frmFundo& router)
{
    router.registerScreen(-1, make<frmInicio>());
    router.registerScreen(0, make<frmAbertura>());
    // Steps 1 to 14 and the report (15 to 17) until their screens are built.
    for (int number = 1; number <= 17; ++number)
        router.registerScreen(number, make<frmEmBreve>());
    router.registerScreen(1, make<frmEtapa1>());
    router.registerScreen(2, make<frmEtapa2>());
    router.registerScreen(3, make<frmEtapa3>());
    router.registerScreen(4, make<frmEtapa4>());
    router.registerScreen(5, make<frmEtapa5>());
    router.registerScreen(6, make<frmEtapa6>());
    router.registerScreen(7, make<frmEtapa7>());
    router.registerScreen(8, make<frmEtapa8>());
}

} // namespace pelgo::app
