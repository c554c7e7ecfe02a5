#pragma once

// A sizing record filled by code as the wizard leaves it: the language
// screen's choices, then steps 1 to 5 passed with the screens' defaults and a
// motor power, then both methods sized. For the wizard's tests and for the
// screens that follow the results.

#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Etapa1.h"
#include "pelgo/wizard/Etapa2.h"
#include "pelgo/wizard/Etapa3.h"
#include "pelgo/wizard/Etapa4.h"
#include "pelgo/wizard/Etapa5.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/Validation.h"

#include <string>

namespace pelgo::test {

// What the language screen writes into a record: language (and the title's
// language), market and its standard; the record's other values stay.
inline void chooseLanguage(clsPelgo& record, const std::string& language, const std::string& market,
                           const std::string& standard)
{
    record.SetTitulo(language);
    record.SetIdioma(language);
    record.setMercado(market);
    record.setNorma(standard);
}

// A new record after the language screen.
inline clsPelgo languageChosen(const std::string& language, const std::string& market, const std::string& standard)
{
    clsPelgo record;
    chooseLanguage(record, language, market, standard);
    return record;
}

// Passes steps 1 to `last` with the screens' defaults, step 1 with the motor
// power of that text; the first step's refusal, or an ok message.
inline wizard::FieldMessage walkSteps(clsPelgo& record, const std::string& power, int last = 5)
{
    wizard::FieldMessage refused;
    const auto pass = [&](auto& step) {
        if (refused.ok())
            refused = step.forward(record);
    };
    {
        wizard::Etapa1 step(record);
        step.choosePower(step.powers().findText(power));
        pass(step);
    }
    if (last >= 2 && refused.ok()) {
        wizard::Etapa2 step(record);
        pass(step);
    }
    if (last >= 3 && refused.ok()) {
        wizard::Etapa3 step(record);
        pass(step);
    }
    if (last >= 4 && refused.ok()) {
        wizard::Etapa4 step(record);
        pass(step);
    }
    if (last >= 5 && refused.ok()) {
        wizard::Etapa5 step(record);
        pass(step);
    }
    return refused;
}

// The record on the results screen for the international market in a
// language; false when a step refuses or the sizing fails.
inline bool sizeRecord(clsPelgo& record, const std::string& language, const std::string& power)
{
    chooseLanguage(record, language, "IEC", "IEC");
    return walkSteps(record, power).ok() && wizard::Etapa6(record).sized();
}

} // namespace pelgo::test
