#pragma once

// What a desktop program of the installation checks before it starts the
// toolkit.

namespace pelgo::app {

// True when a display is there (X11, Wayland, or a platform chosen by
// QT_QPA_PLATFORM such as offscreen). Without one the toolkit would end the
// program with a message of its own that does not say what to do.
bool displayAvailable();

} // namespace pelgo::app
