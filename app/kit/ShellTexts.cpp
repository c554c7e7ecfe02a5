/*
 * Reads texts from the SHELL section of the language catalogue, falling back to a given text on
 * any failure. The data-error message puts the catalogue text first, then a blank line and "file:
 * detail".
 */
#include "ShellTexts.h"

#include "AppText.h"

#include "pelgo/DataError.h"
#include "pelgo/clsPelgo_Geral.h"

#include <exception>

namespace pelgo::app {

QString dataErrorText(const DataError& error, const QString& language)
{
    return QStringLiteral("%1\n\n%2: %3")
        .arg(shellText(language, "MERRODADOS", QStringLiteral("The installation's data files are incomplete or damaged.")),
             qs(error.file()), qs(error.detail()));
}

QString shellText(const QString& language, const char* tag, const QString& fallback)
{
    try {
        clsPelgo_Geral catalogue;
        // The catalogue is loaded again on each call, and ENG is used when no language is given.
        catalogue.CarregaXML(language.isEmpty() ? "ENG" : ss(language), "SHELL");
        return qs(catalogue.GetTextosPelgo(tag));
    } catch (const std::exception&) {
        return fallback;
    }
}

} // namespace pelgo::app
