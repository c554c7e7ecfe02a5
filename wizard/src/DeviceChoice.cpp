/*
 * Keeps one start method chosen: checking picks it, and unchecking clears it only if it was the
 * chosen one.
 */
#include "pelgo/wizard/DeviceChoice.h"

namespace pelgo::wizard {

std::optional<StartMethod> toggledChoice(std::optional<StartMethod> chosen, StartMethod method, bool checked)
{
    if (checked)
        return method;
    return chosen == method ? std::nullopt : chosen;
}

} // namespace pelgo::wizard
