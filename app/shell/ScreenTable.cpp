/*
 * Creates, for each router number in the wizard's route table, a factory that builds the screen
 * class for that number, and hands these factories to the router. registerScreens walks
 * wizard::screens::all and asks wizard::route for each number's target. factoryOf then maps the
 * target's kind to a class: the language screen, the opening screen, one of fourteen numbered
 * steps, or the report.
 */
#include "ScreenTable.h"

#include "frmFundo.h"
#include "screens/frmAbertura.h"
#include "screens/frmEtapa1.h"
#include "screens/frmEtapa10.h"
#include "screens/frmEtapa11.h"
#include "screens/frmEtapa12.h"
#include "screens/frmEtapa13.h"
#include "screens/frmEtapa14.h"
#include "screens/frmEtapa2.h"
#include "screens/frmEtapa3.h"
#include "screens/frmEtapa4.h"
#include "screens/frmEtapa5.h"
#include "screens/frmEtapa6.h"
#include "screens/frmEtapa7.h"
#include "screens/frmEtapa8.h"
#include "screens/frmEtapa9.h"
#include "screens/frmImpressaoPelgo.h"
#include "screens/frmInicio.h"

#include "pelgo/wizard/Router.h"

namespace pelgo::app {

namespace {

// Each factory is a lambda with no captures that builds a new Screen from the host and the router
// number it is called with.
template <typename Screen>
frmFundo::Factory make()
{
    return [](ScreenHost& host, int number) -> WizardScreen* { return new Screen(host, number); };
}

// The screen of each kind the router's table names. The report is one screen
// that knows where it was opened from.
frmFundo::Factory factoryOf(const wizard::RouteTarget& target)
{
    // Built once, on the first call; step N sits at index N-1, so a Step target's step must lie
    // between 1 and 14.
    static const frmFundo::Factory steps[] = {
        make<frmEtapa1>(),  make<frmEtapa2>(),  make<frmEtapa3>(),  make<frmEtapa4>(),  make<frmEtapa5>(),
        make<frmEtapa6>(),  make<frmEtapa7>(),  make<frmEtapa8>(),  make<frmEtapa9>(),  make<frmEtapa10>(),
        make<frmEtapa11>(), make<frmEtapa12>(), make<frmEtapa13>(), make<frmEtapa14>(),
    };
    switch (target.kind) {
    case wizard::ScreenKind::Language:
        return make<frmInicio>();
    case wizard::ScreenKind::Opening:
        return make<frmAbertura>();
    case wizard::ScreenKind::Step:
        // For example, target.step 3 returns the factory at index 2, which builds an frmEtapa3.
        return steps[target.step - 1];
    case wizard::ScreenKind::Report:
        return make<frmImpressaoPelgo>();
    case wizard::ScreenKind::None:
        break;
    }
    // ScreenKind::None gives an empty factory, and registerScreens registers that for the number
    // as well.
    return {};
}

} // namespace

void registerScreens(frmFundo& router)
{
    // The number is passed twice: once as the key the router stores, and once to wizard::route,
    // whose target picks the class.
    for (const int number : wizard::screens::all)
        router.registerScreen(number, factoryOf(wizard::route(number)));
}

} // namespace pelgo::app
