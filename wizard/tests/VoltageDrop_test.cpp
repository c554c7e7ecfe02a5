// A larger voltage drop at start leaves the motor less torque, so the sizing
// needs a higher pedestal and a higher current limit to start the same load.
// The failure messages and the help advise a smaller drop when a start fails;
// this holds the sizing to that advice.

#include "WizardSupport.h"

#include "pelgo/wizard/Etapa6.h"

#include <string>

namespace pelgo::wizard {
namespace {

struct Minimums {
    double pedestal = 0;
    double currentLimit = 0;
};

class VoltageDrop : public test::ShippedDataTest {
protected:
    // Steps 1 to 4 with the defaults of a 7.5 kW motor, step 5 with this drop, then the results.
    Minimums sizedWithDrop(const char* drop)
    {
        clsPelgo sized = record;
        test::passSteps(sized, "7.5", 4);
        Etapa5 installation(sized);
        installation.chooseVoltageDrop(installation.voltageDrops().findText(drop));
        EXPECT_GE(installation.voltageDrops().selected(), 0) << drop;
        test::pass(installation, sized);
        const Etapa6 results(sized);
        EXPECT_EQ(results.Inicia(), 0) << "drop " << drop << " %";
        return {sized.PedestalMinimo(), sized.LimitacaoCorrenteMinima()};
    }
};

TEST_F(VoltageDrop, ALargerDropNeedsAHigherPedestalAndCurrentLimit)
{
    const Minimums stiff = sizedWithDrop("0");
    const Minimums weak = sizedWithDrop("25");
    EXPECT_GT(weak.pedestal, stiff.pedestal);
    EXPECT_GT(weak.currentLimit, stiff.currentLimit);
}

} // namespace
} // namespace pelgo::wizard
