/*
 * Picks which language entry starts selected and reads a market's standard, failing loudly when
 * the market data lacks it.
 */
#include "pelgo/wizard/LanguageChoice.h"

#include "pelgo/DataError.h"

namespace pelgo::wizard {

// Two or more entries preselect index 1, a single entry index 0, and none gives -1.
int preselectedLanguage(int count)
{
    return count > 1 ? 1 : count == 1 ? 0 : -1;
}

std::string marketStandard(clsInicio& languages, std::int16_t index)
{
    // An empty standard throws a DataError that names Padrao_Mercado.xml and the market's code.
    std::string standard = languages.Norma(index);
    if (standard.empty())
        throw DataError("Padrao_Mercado.xml",
                        languages.GetCDMercadoByIndex(index) + ": the market's defaults are missing");
    return standard;
}

} // namespace pelgo::wizard
