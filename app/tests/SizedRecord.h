#pragma once

// A sizing record filled by code as the wizard leaves it on the results
// screen: steps 1 to 5 passed with the screens' defaults and a motor power,
// then both methods sized. For the screens that follow the results.

#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Etapa1.h"
#include "pelgo/wizard/Etapa2.h"
#include "pelgo/wizard/Etapa3.h"
#include "pelgo/wizard/Etapa4.h"
#include "pelgo/wizard/Etapa5.h"
#include "pelgo/wizard/Etapa6.h"

#include <string>

namespace pelgo::app::test {

template <class Step>
bool passStep(clsPelgo& record)
{
    Step step(record);
    return step.forward(record).ok();
}

// False when a step refuses or the sizing fails.
inline bool sizeRecord(clsPelgo& record, const std::string& language, const std::string& power)
{
    record.SetTitulo(language);
    record.SetIdioma(language);
    record.setMercado("IEC");
    record.setNorma("IEC");
    {
        wizard::Etapa1 step(record);
        step.choosePower(step.powers().findText(power));
        if (!step.forward(record).ok())
            return false;
    }
    if (!passStep<wizard::Etapa2>(record) || !passStep<wizard::Etapa3>(record) ||
        !passStep<wizard::Etapa4>(record) || !passStep<wizard::Etapa5>(record))
        return false;
    return wizard::Etapa6(record).sized();
}

} // namespace pelgo::app::test
