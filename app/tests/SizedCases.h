#pragma once

// The example cases of examples/ sized through the wizard's step logic, the
// way pelgo-size sizes them, to fill the sizing record of the results
// screens' tests.

#include "ShellTestSupport.h"

#include "AppText.h"
#include "frmFundo.h"
#include "frmMDI.h"

#include "SizingCase.h"

#include "pelgo/clsPelgo.h"

#include <fstream>
#include <string>

namespace pelgo::app::test {

inline nlohmann::json exampleCase(const std::string& name)
{
    std::ifstream in(std::string(PELGO_SOURCE_DIR) + "/examples/" + name + ".json");
    return nlohmann::json::parse(in);
}

inline size::CaseResult sizedExample(const std::string& name)
{
    return size::runCase(exampleCase(name));
}

// Puts the record of a sized case into the main window and opens a screen.
inline WizardScreen* openOnRecord(frmMDI& mdi, const clsPelgo& record, int number)
{
    mdi.pelgo() = record;
    mdi.router().setNextForm(static_cast<std::int16_t>(number));
    mdi.router().route();
    return mdi.router().screen(number);
}

} // namespace pelgo::app::test
