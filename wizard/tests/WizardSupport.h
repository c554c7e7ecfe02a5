#pragma once

// Helpers of the wizard tests: a sizing record as the language screen leaves
// it, and the steps passed with the screens' defaults, on the shipped data.

#include "pelgo/test/SizedRecord.h"
#include "pelgo/test/TestSupport.h"

#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"

#include <gtest/gtest.h>

#include <string>

namespace pelgo::test {

// A catalogue text, to compare messages without repeating the data.
inline std::string catalogueText(const std::string& language, const std::string& section, const std::string& tag)
{
    clsPelgo_Geral catalogue;
    catalogue.CarregaXML(language, section);
    return catalogue.GetTextosPelgo(tag);
}

// Passes a step with what it holds; the test fails when the step refuses.
template <class Step>
void pass(Step& step, clsPelgo& record)
{
    const auto result = step.forward(record);
    ASSERT_TRUE(result.ok()) << result.field << ": " << result.message;
}

// Steps 1 to `last` with the screens' defaults (step 1 with `power`).
inline void passSteps(clsPelgo& record, const std::string& power, int last)
{
    const wizard::FieldMessage refused = walkSteps(record, power, last);
    ASSERT_TRUE(refused.ok()) << refused.field << ": " << refused.message;
}

// Step 1 with the market defaults and the power of that text.
inline void passStep1(clsPelgo& record, const std::string& power)
{
    passSteps(record, power, 1);
}

// The international market in English, on the shipped data.
class ShippedDataTest : public ::testing::Test {
protected:
    ProgramFolderGuard folder{shippedData()};
    LocaleGuard locale{kPointLocale};
    clsPelgo record = languageChosen("ENG", "IEC", "IEC");
};

} // namespace pelgo::test
