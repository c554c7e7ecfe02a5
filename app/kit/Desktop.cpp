/*
 * Finds a display by checking three environment variables; one that is set but empty counts as
 * absent.
 */
#include "Desktop.h"

#include <cstdlib>

namespace pelgo::app {

bool displayAvailable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace pelgo::app
