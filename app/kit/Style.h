#pragma once

#include <QFont>

class QApplication;
class QColor;
class QWidget;

namespace pelgo::app {

// The wizard's look: fonts (Verdana where installed, else a close sans), the
// colours of the pictures in the application's palette, and a style that
// draws cards, text boxes, lists and the dialog button on top of Fusion.
//
// Widgets ask for a look through properties set before they are first shown:
// "card" (a white rounded panel), "heading", "subheading", "prompt" and "note"
// on labels, "field" and "grid" on text boxes and lists, "lead", "note" and
// "plain" on text areas. A style is used instead of a style sheet because a
// style sheet gives every new widget its own palette, which the toolkit's
// drawing caches key on: a long session would keep growing.
void applyWizardStyle(QApplication& application);

// The wizard's typeface: Verdana, or a close sans where it is not installed.
const QString& wizardFamily();

// The wizard's typeface at a size and weight. Glyphs are drawn unhinted: the hinter runs for every
// glyph of every size the first time it is drawn, which cost a good part of
// the start, and at today's screen densities the difference is hard to see.
QFont wizardFont(double points, bool bold = false, bool italic = false);

// Colours a label's or text area's text without giving it a style sheet.
void setTextColour(QWidget* widget, const QColor& colour);

} // namespace pelgo::app
