#pragma once

// The shell's own texts: the catalogue section SHELL (menus, file messages,
// the data-error message), each with a fallback for a catalogue that cannot
// give it.

#include <QString>

namespace pelgo {
class DataError;
}

namespace pelgo::app {

// The message shown for a data error: the file and the element or attribute.
QString dataErrorText(const DataError& error, const QString& language);

// A text of the shell's own catalogue section (SHELL), or fallback when the
// catalogue cannot give it.
QString shellText(const QString& language, const char* tag, const QString& fallback);

} // namespace pelgo::app
