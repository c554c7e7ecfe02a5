#include "pelgo/wizard/DeviceChoice.h"

#include <gtest/gtest.h>

namespace pelgo::wizard {
namespace {

TEST(DeviceChoice, OneDeviceAtATimeAndUncheckingReturnsToNoChoice)
{
    using Choice = std::optional<StartMethod>;
    constexpr auto ramp = StartMethod::VoltageRamp;
    constexpr auto limit = StartMethod::CurrentLimit;
    struct Case {
        Choice chosen;
        StartMethod box;
        bool checked;
        Choice expected;
    };
    const Case cases[] = {
        {std::nullopt, ramp, true, ramp},   // a first choice
        {ramp, limit, true, limit},         // the other method replaces it
        {limit, ramp, true, ramp},
        {ramp, ramp, true, ramp},           // checked again: unchanged
        {ramp, ramp, false, std::nullopt},  // unchecked: the smaller device counts again
        {limit, limit, false, std::nullopt},
        {limit, ramp, false, limit},        // the other box unchecked (as it is switched off) keeps the choice
        {std::nullopt, limit, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toggledChoice(c.chosen, c.box, c.checked), c.expected)
            << static_cast<int>(c.box) << (c.checked ? " checked" : " unchecked");
}

} // namespace
} // namespace pelgo::wizard
