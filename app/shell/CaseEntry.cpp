#include "CaseEntry.h"

#include "frmFundo.h"

#include "kit/AppText.h"
#include "screens/base/AdjustmentScreen.h"
#include "screens/base/InputScreen.h"

#include "pelgo/wizard/Etapa1.h"
#include "pelgo/wizard/Etapa2.h"
#include "pelgo/wizard/Etapa3.h"
#include "pelgo/wizard/Etapa4.h"
#include "pelgo/wizard/Etapa5.h"
#include "pelgo/wizard/Router.h"

#include <QAbstractButton>

namespace pelgo::app {

namespace {

using nlohmann::json;
namespace screens = wizard::screens;

// Opens input step `number` and enters the case's values for it, then goes
// forward; the number of the screen that comes next, or 0 when the step
// stays open (a value not offered, left in notOffered, or refused).
template <class Step>
int enterStep(frmFundo& router, int number, const json& sizingCase, size::Entered& notOffered)
{
    router.setNextForm(static_cast<std::int16_t>(number));
    router.route();
    auto* screen = dynamic_cast<StepScreen<Step>*>(router.screen(number));
    if (!screen || !screen->stepClass())
        return 0;
    const size::Entered entered =
        screen->enter([&](Step& step) { return size::enterCase(step, sizingCase); });
    if (!entered.ok()) {
        notOffered = entered;
        return 0;
    }
    screen->pressForward();
    // A value the screen refuses keeps the screen open with its message.
    return screen->isVisible() ? 0 : router.NextForm();
}

int enterStep(frmFundo& router, int number, const json& sizingCase, size::Entered& notOffered)
{
    switch (number) {
    case 1:
        return enterStep<wizard::Etapa1>(router, number, sizingCase, notOffered);
    case 2:
        return enterStep<wizard::Etapa2>(router, number, sizingCase, notOffered);
    case 3:
        return enterStep<wizard::Etapa3>(router, number, sizingCase, notOffered);
    case 4:
        return enterStep<wizard::Etapa4>(router, number, sizingCase, notOffered);
    case 5:
        return enterStep<wizard::Etapa5>(router, number, sizingCase, notOffered);
    default:
        return 0;
    }
}

} // namespace

bool CaseEntry::enterSteps(const json& sizingCase, size::Entered& notOffered)
{
    int next = screens::FirstInput;
    while (next >= screens::FirstInput && next <= screens::LastInput)
        next = enterStep(router_, next, sizingCase, notOffered);
    const bool complete = next > screens::LastInput;
    if (complete) {
        router_.setNextForm(static_cast<std::int16_t>(next));
        router_.route();
    }
    return complete;
}

bool CaseEntry::enterOwnSettings(const json& sizingCase)
{
    // Typed again as the user typed them, through the results' "New setting"
    // button (which lets the results size again on return). A value the step
    // refuses keeps it open with its message.
    struct OwnSetting {
        const char* key;
        const char* button;
        int step;
    };
    const OwnSetting settings[] = {{size::kOwnPedestal, "imgbtRed(0)", screens::NewPedestal},
                                   {size::kOwnCurrentLimit, "imgbtRed(1)", screens::NewCurrentLimit}};
    for (const auto& [key, button, number] : settings) {
        const auto own = size::ownSetting(sizingCase, key);
        if (!own)
            continue;
        WizardScreen* results = router_.screen(screens::Results);
        auto* newSetting = results ? results->findChild<QAbstractButton*>(QLatin1String(button)) : nullptr;
        if (!newSetting)
            return false;
        // The screens route on the next turn of the event loop; here the
        // routing is done at once, as the input steps are entered.
        newSetting->click();
        router_.route();
        auto* screen = dynamic_cast<AdjustmentScreen*>(router_.screen(number));
        if (!screen || !screen->isVisible())
            return false;
        screen->typeValue(qs(*own));
        screen->pressForward();
        if (router_.screen(number))
            return false;
        router_.route();
    }
    return true;
}

} // namespace pelgo::app
