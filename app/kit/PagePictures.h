#pragma once

// The pictures every wizard page is drawn on: the page picture behind the
// whole screen and the picture of the side frame. Both are decoded once, on
// worker threads started before the first screen is built, and shared by
// every screen, the main window's screen area and the energy-saving dialog.

#include <QPixmap>
#include <QSize>

namespace pelgo::app {

// The size of a wizard page: every screen and the main window's screen area.
inline constexpr QSize kPageSize{774, 537}; // 11610 x 8055 twips

// Starts decoding both pictures on worker threads, so that the first screen
// finds them ready instead of decoding them itself.
void preloadPagePictures();

// The page picture (a plain page colour when its file cannot be read).
const QPixmap& pagePicture();

// The side picture.
const QPixmap& sidePicture();

} // namespace pelgo::app
