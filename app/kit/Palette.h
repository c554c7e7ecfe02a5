#pragma once

// The wizard's colours, in one place: the style, the text roles of the
// results, the screens' own headings and picture boxes, and the image buttons
// all read them here. Text keeps at least 4.5:1 against what it stands on,
// and the edges of fields and focus marks 3:1.

#include <QColor>

namespace pelgo::app::palette {

// Text.
inline constexpr QColor text{0x24, 0x34, 0x47};    // labels and values
inline constexpr QColor muted{0x4a, 0x58, 0x66};   // the title, captions of a group and of the message area
inline constexpr QColor caption{0x5b, 0x6b, 0x7a}; // a caption before its value
inline constexpr QColor note{0x56, 0x62, 0x6f};    // an alternative or a note
inline constexpr QColor faint{0x5b, 0x6b, 0x7a};   // the subtitle
inline constexpr QColor heading{0x1f, 0x3f, 0x77}; // headings and card titles
inline constexpr QColor alert{0xc0, 0x39, 0x2b};   // an invalid-input notice
inline constexpr QColor warning{0xa4, 0x57, 0x0a}; // what a sizing warns of

// The accent: links, the titles of the settings and graphs, buttons.
inline constexpr QColor accent{0x1f, 0x5f, 0x8b};
inline constexpr QColor accentHover{0x2a, 0x6f, 0x9e};
// The keyboard's focus mark around a button: dark against the page and the
// light buttons, with a white inner ring against the dark ones.
inline constexpr QColor focusRing{0x1f, 0x3f, 0x77};

// Surfaces.
inline constexpr QColor white{0xff, 0xff, 0xff};
inline constexpr QColor page{0xf3, 0xf5, 0xf8};       // the page when its picture is missing
inline constexpr QColor pictureBack{0xe8, 0xf0, 0xf8}; // behind the charts of the steps and graphs
inline constexpr QColor cardBorder{0xdc, 0xe3, 0xea};
inline constexpr QColor fieldBorder{0x7d, 0x8d, 0x9d}; // a field's edge must be seen: 3:1 on white
inline constexpr QColor listSelection{0xe2, 0xec, 0xf4};

// The message area.
inline constexpr QColor messageFill{0xff, 0xf8, 0xe8};
inline constexpr QColor messageBorder{0xef, 0xd9, 0xa6};
inline constexpr QColor messageText{0x7a, 0x4b, 0x00};

// A colour of the palette seen through: hover and focus marks over a picture.
inline QColor translucent(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

} // namespace pelgo::app::palette
