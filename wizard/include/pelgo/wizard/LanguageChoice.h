#pragma once

// The language screen's rules, shared by the wizard, pelgo-size and the
// updater: which language a list starts on, and that a market can only be
// started when its defaults name its standard. The market a language starts
// on is the library's clsInicio::MercadoPadraoIdioma.

#include "pelgo/clsInicio.h"

#include <cstdint>
#include <string>

namespace pelgo::wizard {

// The entry a list of `count` languages starts on before the user chooses:
// the second, the only one, or none (-1).
int preselectedLanguage(int count);

// The standard of the market at `index` of the list `languages` has loaded;
// a DataError naming Padrao_Mercado.xml and the market when it has none.
std::string marketStandard(clsInicio& languages, std::int16_t index);

} // namespace pelgo::wizard
