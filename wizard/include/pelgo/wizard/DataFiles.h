#pragma once

// The data files a screen reads when it opens, checked before its step
// starts: a file that is missing or not well formed is then told by name,
// instead of leaving the screen's lists empty or its step failing with a
// bare number.

#include "pelgo/DataError.h"
#include "pelgo/wizard/Fields.h"

#include <string>
#include <vector>

namespace pelgo::wizard {

// The files of XML/ that the screen of a router number reads (none for the
// screens that only read the sizing record).
const std::vector<std::string>& dataFilesOf(int screen);

// DataError naming the first of them that does not load.
void requireDataFiles(int screen);

// DataError naming file when a list the step needs offers nothing, or (for a
// list chosen by the market's defaults) when the default is not among it.
template <class Value>
void requireEntries(const ChoiceField<Value>& list, const std::string& file, const std::string& what,
                    bool mustBeChosen = false)
{
    if (list.size() == 0)
        throw DataError(file, what + ": no entries");
    if (mustBeChosen && !list.hasSelection())
        throw DataError(file, what + ": the market's default is missing");
}

} // namespace pelgo::wizard
