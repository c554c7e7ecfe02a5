#pragma once

// The look shared by the results screen, the adjustment screens and the
// energy-saving dialog: white cards, headings, quiet captions, prominent
// values, and a label that acts as a link.

#include <QLabel>

class QFrame;

namespace pelgo::app {

enum class TextRole {
    Heading,    // the screen's title line
    CardTitle,  // the title of a card
    GroupTitle, // a group inside a card
    Caption,    // a caption before its value
    Value,      // a plain value
    SmallCaption, // caption and value of a dense summary
    SmallValue,
    KeyValue,   // the value the screen is about (the chosen model)
    Secondary,  // an alternative or a note
    Link,       // a clickable text
    Alert,      // an invalid-input notice
    Warning,    // what a sizing warns of
};

// A label of the given role, named for the screen's control.
QLabel* roleLabel(QWidget* parent, const QString& objectName, TextRole role);
void setRole(QLabel* label, TextRole role);

// Keeps the label's font and gives it the colour of a warning, with the
// warning's text as its tool tip.
void markWarned(QLabel* label, const QString& warning);

// A white card with a thin border, at the given place.
QFrame* card(QWidget* parent, const QString& objectName, const QRect& geometry);

// Sets the text and sizes the label to it.
void setSizedText(QLabel* label, const QString& text);

// Moves value so that it starts where caption ends, on the same line.
void placeAfter(const QLabel* caption, QLabel* value);

// A label that reports a click, for texts that act as links; it takes the
// keyboard's focus like a button.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pelgo::app
