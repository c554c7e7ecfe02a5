#include "ScreenTable.h"

#include "frmAbertura.h"
#include "frmEtapa1.h"
#include "frmEtapa2.h"
#include "frmEtapa3.h"
#include "frmEtapa4.h"
#include "frmEtapa5.h"
#include "frmEtapa6.h"
#include "frmEtapa7.h"
#include "frmEtapa8.h"
#include "frmEtapa9.h"
#include "frmEtapa10.h"
#include "frmEtapa11.h"
#include "frmEtapa12.h"
#include "frmEtapa13.h"
#include "frmEtapa14.h"
#include "frmFundo.h"
#include "frmImpressaoPelgo.h"
#include "frmInicio.h"

namespace pelgo::app {

namespace {
template <typename Screen>
frmFundo::Factory make()
{
    return [](ScreenHost& host, int number) -> WizardScreen* { return new Screen(host, number); };
}
} // namespace

void registerScreens(frmFundo& router)
{
    router.registerScreen(-1, make<frmInicio>());
    router.registerScreen(0, make<frmAbertura>());
    router.registerScreen(1, make<frmEtapa1>());
    router.registerScreen(2, make<frmEtapa2>());
    router.registerScreen(3, make<frmEtapa3>());
    router.registerScreen(4, make<frmEtapa4>());
    router.registerScreen(5, make<frmEtapa5>());
    router.registerScreen(6, make<frmEtapa6>());
    router.registerScreen(7, make<frmEtapa7>());
    router.registerScreen(8, make<frmEtapa8>());
    router.registerScreen(9, make<frmEtapa9>());
    router.registerScreen(10, make<frmEtapa10>());
    router.registerScreen(11, make<frmEtapa11>());
    router.registerScreen(12, make<frmEtapa12>());
    router.registerScreen(13, make<frmEtapa13>());
    router.registerScreen(14, make<frmEtapa14>());
    // The report is one screen that knows where it was opened from: 15, 16, 17
    // return to steps 6, 9 and 10.
    router.registerScreen(15, make<frmImpressaoPelgo>());
    router.registerScreen(16, make<frmImpressaoPelgo>());
    router.registerScreen(17, make<frmImpressaoPelgo>());
}

} // namespace pelgo::app
