// A motor below 6 A has a model only in the compact line, which takes voltage
// ramp starts with at most 4 starts per hour. The results screen's help tells
// the user exactly that; this holds the sizing to what the help says.

#include "WizardSupport.h"

#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/Parameters.h"

#include <string>

namespace pelgo::wizard {
namespace {

class SmallMotor : public test::ShippedDataTest {
protected:
    // A 1.1 kW motor (under 6 A at 400 V) with the default load and this many starts per hour.
    void sizeWith(const char* startsPerHour)
    {
        test::passSteps(record, "1.1", 3);
        ASSERT_LT(record.CorrenteNominal(), 6);
        Etapa4 load(record);
        load.chooseStartsPerHour(load.startsPerHour().findText(startsPerHour));
        ASSERT_EQ(load.startsPerHour().text(), startsPerHour);
        test::pass(load, record);
        Etapa5 installation(record);
        test::pass(installation, record);
    }

    const std::string notAvailable = test::catalogueText("ENG", "ETAPA6", "MODELONAODISPONIVEL");
};

TEST_F(SmallMotor, SixStartsPerHourLeaveBothMethodsWithoutAModel)
{
    sizeWith("6");
    const Etapa6 results(record);
    ASSERT_EQ(results.Inicia(), 0);
    EXPECT_FALSE(results.ramp().available);
    EXPECT_EQ(results.ramp().model, notAvailable);
    EXPECT_FALSE(results.currentLimit().available);
    EXPECT_EQ(results.currentLimit().model, notAvailable);
}

TEST_F(SmallMotor, FourStartsPerHourGiveARampModelButNoCurrentLimitModel)
{
    sizeWith("4");
    const Etapa6 results(record);
    ASSERT_EQ(results.Inicia(), 0);
    EXPECT_TRUE(results.ramp().available) << results.ramp().model;
    EXPECT_EQ(results.ramp().referenceNumber, 5);
    EXPECT_FALSE(results.currentLimit().available);
    EXPECT_EQ(results.currentLimit().model, notAvailable);

    // The device settings have no Help to point to: they say there is no model.
    const DeviceSettings settings = deviceSettings(record);
    EXPECT_EQ(settings.step, 9);
    EXPECT_EQ(settings.currentLimit.value(SettingRow::Model), test::catalogueText("ENG", "ETAPA6", "NENHUMMODELO"));
}

} // namespace
} // namespace pelgo::wizard
