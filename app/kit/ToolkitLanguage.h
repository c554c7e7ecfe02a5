#pragma once

// The toolkit's own texts (file dialogs, the buttons of its message boxes,
// the text boxes' context menus) in the wizard's language.

#include <QString>

namespace pelgo::app {

// The locale name of the toolkit's translation for a wizard language code
// ("POR" -> "pt_BR"), or "" for English and for a language it has none of.
QString toolkitLocaleOf(const QString& languageCode);

// Loads the toolkit's translation for a wizard language code, replacing the
// one loaded before; English, an unknown language or a translation that is
// not installed leaves the toolkit's English. True when one is in use.
bool useToolkitLanguage(const QString& languageCode);

} // namespace pelgo::app
