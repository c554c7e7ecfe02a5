#include "Style.h"

#include "AppText.h"
#include "Palette.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QIconEngine>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <optional>

namespace pelgo::app {

namespace {

constexpr int kBorder = 1;
constexpr int kCardRadius = 8;
constexpr int kFieldRadius = 5;
constexpr QSize kArrowSize(10, 6);

// A rounded panel: what cards, text areas, text boxes and lists are drawn as.
struct Box {
    QColor fill;
    QColor border; // invalid: none
    int radius = 0;
    QMargins padding; // between the border and the contents
    int borderWidth = kBorder;
};

// Filled shapes only: an anti-aliased outline goes through the path stroker,
// several times slower, and every screen draws a dozen of these.
void paintBox(QPainter* painter, const QRect& rect, const Box& box)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, box.radius > 0);
    painter->setPen(Qt::NoPen);
    QRectF shape(rect);
    int radius = box.radius;
    if (box.border.isValid()) {
        painter->setBrush(box.border);
        painter->drawRoundedRect(shape, radius, radius);
        shape.adjust(box.borderWidth, box.borderWidth, -box.borderWidth, -box.borderWidth);
        radius = std::max(0, radius - box.borderWidth);
    }
    painter->setBrush(box.fill);
    painter->drawRoundedRect(shape, radius, radius);
    painter->restore();
}

QRect insideBox(const QRect& rect, const Box& box)
{
    const int border = box.border.isValid() ? box.borderWidth : 0;
    return rect.marginsRemoved(box.padding + QMargins(border, border, border, border));
}

bool flag(const QWidget* widget, const char* name) { return widget && widget->property(name).toBool(); }

bool named(const QWidget* widget, QLatin1String name) { return widget && widget->objectName() == name; }

bool isCard(const QWidget* widget) { return flag(widget, "card") && qobject_cast<const QFrame*>(widget); }

bool isSidePanel(const QWidget* widget) { return named(widget, QLatin1String("fraImgLat")); }

bool isDialogButton(const QWidget* widget)
{
    return named(widget, QLatin1String("OKButton")) && qobject_cast<const QPushButton*>(widget);
}

// A text area's look, or nothing for one that asked to be drawn plainly.
std::optional<Box> textAreaBox(const QWidget* widget)
{
    if (!qobject_cast<const QTextEdit*>(widget) || flag(widget, "plain"))
        return std::nullopt;
    if (named(widget, QLatin1String("rtbMensagem")))
        return Box{palette::messageFill, palette::messageBorder, kCardRadius, QMargins(6, 2, 6, 2)};
    if (named(widget->window(), QLatin1String("frmDialog")))
        return Box{palette::white, QColor(), 0, QMargins(6, 6, 6, 6)};
    return Box{palette::white, palette::cardBorder, kCardRadius, QMargins(6, 6, 6, 6)};
}

// Text boxes and lists: "field" ones sit in the input screens' rows, "grid"
// ones in the curve tables, the rest on cards and in dialogs.
QMargins fieldPadding(const QWidget* widget)
{
    if (flag(widget, "grid"))
        return QMargins(3, 1, 3, 1);
    if (flag(widget, "field"))
        return QMargins(6, 1, 6, 1);
    return QMargins(8, 3, 8, 3);
}

int fieldMinimumHeight(const QWidget* widget) { return flag(widget, "field") ? 14 : 20; }

int listArrowWidth(const QWidget* widget) { return flag(widget, "field") ? 16 : 22; }

Box fieldBox(const QWidget* widget, const QStyleOption* option)
{
    if (!(option->state & QStyle::State_HasFocus))
        return Box{palette::white, palette::fieldBorder, kFieldRadius, fieldPadding(widget)};
    // The focus mark is a border twice as wide, taken from the padding so
    // that the text does not move.
    // (Every field's padding is at least the extra pixel.)
    constexpr int kFocusBorder = 2 * kBorder;
    const int extra = kFocusBorder - kBorder;
    return Box{palette::white, palette::accent, kFieldRadius,
               fieldPadding(widget) - QMargins(extra, extra, extra, extra), kFocusBorder};
}

// The list that drops down from a list box (or a list box drawing one of its entries).
bool inListPopup(const QWidget* widget)
{
    if (qobject_cast<const QComboBox*>(widget))
        return true;
    for (int depth = 0; widget && depth < 3; ++depth, widget = widget->parentWidget()) {
        if (widget->inherits("QComboBoxPrivateContainer"))
            return true;
    }
    return false;
}

template <typename Option>
Option withListSelection(const Option& option)
{
    Option copy(option);
    copy.palette.setColor(QPalette::Highlight, palette::listSelection);
    copy.palette.setColor(QPalette::HighlightedText, palette::text);
    return copy;
}

// Draws with the list popup's selection colours when the option is an Option
// and the widget is in a list's popup; false, drawing nothing, otherwise.
template <typename Option, typename Draw>
bool drawnWithListSelection(const QStyleOption* option, const QWidget* widget, const Draw& draw)
{
    const auto* item = qstyleoption_cast<const Option*>(option);
    if (!item || !inListPopup(widget))
        return false;
    const Option selected = withListSelection(*item);
    draw(&selected);
    return true;
}

struct LabelLook {
    QColor colour;
    double points = 0; // 0: keeps its own size
    bool bold = false;
    bool italic = false;
};

std::optional<LabelLook> labelLook(const QLabel* label)
{
    const QString& name = label->objectName();
    if (name == QLatin1String("lblPelgo") || name == QLatin1String("lblregis"))
        return LabelLook{palette::muted};
    if (name == QLatin1String("lblSubPelgo"))
        return LabelLook{palette::faint};
    if (name == QLatin1String("lblTMensagem"))
        return LabelLook{palette::muted, 0, true};
    // A prompt asks for a choice; it is no warning.
    if (flag(label, "prompt"))
        return LabelLook{palette::heading, 9.75, true};
    if (flag(label, "heading"))
        return LabelLook{palette::heading, 12.75, true, true};
    if (flag(label, "subheading"))
        return LabelLook{palette::heading, 9.75, true};
    if (flag(label, "note"))
        return LabelLook{palette::heading, 6.75, true};
    return std::nullopt;
}

std::optional<LabelLook> textAreaLook(const QTextEdit* text)
{
    if (named(text, QLatin1String("rtbMensagem")))
        return LabelLook{palette::messageText};
    if (flag(text, "lead"))
        return LabelLook{palette::accent, 10, true};
    if (flag(text, "note"))
        return LabelLook{palette::note, 8};
    return std::nullopt;
}

void applyLook(QWidget* widget, const LabelLook& look)
{
    setTextColour(widget, look.colour);
    QFont font = widget->font();
    if (look.points > 0)
        font.setPointSizeF(look.points);
    if (look.bold)
        font.setBold(true);
    if (look.italic)
        font.setItalic(true);
    if (font != widget->font())
        widget->setFont(font);
}

// An icon made only when it is first drawn. The menu bar asks for its overflow
// button's icon when it is built, which would load the icon theme and the
// picture readers before the first screen; the button shows only when the
// menus do not fit.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(make_); }

private:
    const QIcon& icon()
    {
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

class WizardStyle : public QProxyStyle {
public:
    explicit WizardStyle(QString arrowFile) : QProxyStyle(QStringLiteral("Fusion")), arrowFile_(std::move(arrowFile)) {}

    using QProxyStyle::polish;

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (const auto look = labelLook(label))
                applyLook(label, *look);
        } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
            polishTextArea(text);
        } else if (isDialogButton(widget)) {
            QFont font = widget->font();
            font.setBold(true);
            widget->setFont(font);
        } else if (named(widget, QLatin1String("frmDialog")) && qobject_cast<QDialog*>(widget)) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, palette::white);
            widget->setPalette(palette);
            widget->setAutoFillBackground(true);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        switch (element) {
        case PE_PanelLineEdit:
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
                frame && frame->lineWidth > 0 && qobject_cast<const QLineEdit*>(widget)) {
                paintBox(painter, option->rect, fieldBox(widget, option));
                return;
            }
            break;
        case PE_FrameLineEdit:
            if (qobject_cast<const QLineEdit*>(widget))
                return; // drawn with the panel
            break;
        case PE_PanelButtonCommand:
            if (isDialogButton(widget)) {
                const bool hover = option->state & State_MouseOver;
                paintBox(painter, option->rect, Box{hover ? palette::accentHover : palette::accent, QColor(), kFieldRadius, {}});
                return;
            }
            break;
        case PE_FrameDefaultButton:
        case PE_FrameFocusRect:
            if (isDialogButton(widget))
                return;
            break;
        case PE_PanelItemViewItem:
            if (drawnWithListSelection<QStyleOptionViewItem>(option, widget, [&](const QStyleOption* selected) {
                    QProxyStyle::drawPrimitive(element, selected, painter, widget);
                }))
                return;
            break;
        default:
            break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        switch (element) {
        case CE_ShapedFrame:
            if (isSidePanel(widget)) {
                painter->fillRect(option->rect, palette::accent);
                return;
            }
            if (isCard(widget)) {
                paintBox(painter, option->rect, Box{palette::white, palette::cardBorder, kCardRadius, {}});
                return;
            }
            if (const auto box = textAreaBox(widget)) {
                paintBox(painter, option->rect, *box);
                return;
            }
            break;
        case CE_PushButtonLabel:
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option); button && isDialogButton(widget)) {
                QStyleOptionButton copy(*button);
                copy.palette.setColor(QPalette::ButtonText, palette::white);
                QProxyStyle::drawControl(element, &copy, painter, widget);
                return;
            }
            break;
        case CE_MenuItem:
        case CE_ItemViewItem: {
            const auto drawSelected = [&](const QStyleOption* selected) {
                QProxyStyle::drawControl(element, selected, painter, widget);
            };
            if (drawnWithListSelection<QStyleOptionMenuItem>(option, widget, drawSelected)
                || drawnWithListSelection<QStyleOptionViewItem>(option, widget, drawSelected))
                return;
            break;
        }
        default:
            break;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_ComboBox && qobject_cast<const QComboBox*>(widget)) {
            paintBox(painter, option->rect, fieldBox(widget, option));
            const QRect arrowRoom = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
            if (const QPixmap& picture = arrow(); !picture.isNull()) {
                QRect place(QPoint(0, 0), kArrowSize);
                place.moveCenter(arrowRoom.center());
                painter->save();
                painter->setRenderHint(QPainter::SmoothPixmapTransform);
                painter->drawPixmap(place, picture);
                painter->restore();
            }
            return;
        }
        if (control == CC_ScrollBar) {
            // Fusion keeps scroll bars drawn in the pixmap cache under the palette's identity: a text
            // area coloured with its own palette would add entries for every new screen, never
            // hit again. Scroll bars use none of the coloured roles, so they all draw with one palette.
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                QStyleOptionSlider shared(*bar);
                shared.palette = QGuiApplication::palette();
                QProxyStyle::drawComplexControl(control, &shared, painter, widget);
                return;
            }
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control == CC_ComboBox && qobject_cast<const QComboBox*>(widget)) {
            const QRect inside = option->rect.adjusted(kBorder, kBorder, -kBorder, -kBorder);
            const int arrowWidth = listArrowWidth(widget);
            switch (part) {
            case SC_ComboBoxFrame:
                return option->rect;
            case SC_ComboBoxArrow:
                return QRect(inside.right() - arrowWidth + 1, inside.top(), arrowWidth, inside.height());
            case SC_ComboBoxEditField: {
                const QMargins padding = fieldPadding(widget);
                return inside.adjusted(padding.left(), padding.top(), -arrowWidth, -padding.bottom());
            }
            default:
                break;
            }
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (element) {
        case SE_LineEditContents:
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
                frame && frame->lineWidth > 0 && qobject_cast<const QLineEdit*>(widget))
                return insideBox(option->rect, fieldBox(widget, option));
            break;
        case SE_ShapedFrameContents:
            if (const auto box = textAreaBox(widget))
                return insideBox(option->rect, *box);
            break;
        default:
            break;
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Lists drop down as a plain white list below the box, not as a menu over it.
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        return QIcon(new DeferredIconEngine([base = QPointer<QStyle>(baseStyle()), which] {
            return base ? base->standardIcon(which) : QIcon();
        }));
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        const bool field = (type == CT_LineEdit && qobject_cast<const QLineEdit*>(widget))
            || (type == CT_ComboBox && qobject_cast<const QComboBox*>(widget));
        if (!field)
            return QProxyStyle::sizeFromContents(type, option, contents, widget);
        const QMargins padding = fieldPadding(widget);
        const int arrowWidth = type == CT_ComboBox ? listArrowWidth(widget) : 0;
        return QSize(contents.width() + 2 * kBorder + padding.left() + padding.right() + arrowWidth,
                     std::max(contents.height(), fieldMinimumHeight(widget)) + 2 * kBorder + padding.top()
                         + padding.bottom());
    }

private:
    void polishTextArea(QTextEdit* text) const
    {
        if (const auto look = textAreaLook(text))
            applyLook(text, *look);
        if (!textAreaBox(text))
            return;
        // The rounded panel is drawn behind the viewport, which would paint its corners square.
        text->viewport()->setAutoFillBackground(false);
        // The frame's width was taken when the area was made, before its name said which panel it is.
        text->setFrameStyle(text->frameStyle());
    }

    // Drawn at the first list's first paint, not when the program starts.
    const QPixmap& arrow() const
    {
        if (!arrowLoaded_) {
            arrow_.load(arrowFile_);
            arrowLoaded_ = true;
        }
        return arrow_;
    }

    QString arrowFile_;
    mutable QPixmap arrow_;
    mutable bool arrowLoaded_ = false;
};

} // namespace

const QString& wizardFamily()
{
    // Asked by its installed name, a font is found directly; asked as a missing
    // family, it is found through the substitution after the fallbacks of the
    // missing name have been looked up, a good part of the start.
    // The list of installed families, not hasFamily(), which also asks the
    // system what the name is an alias of.
    static const QString family = QFontDatabase::families().contains(QStringLiteral("Verdana"), Qt::CaseInsensitive)
        ? QStringLiteral("Verdana")
        : QStringLiteral("DejaVu Sans");
    return family;
}

QFont wizardFont(double points, bool bold, bool italic)
{
    QFont font(wizardFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void applyWizardStyle(QApplication& application)
{
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    application.setFont(wizardFont(9));

    auto* style = new WizardStyle(installedFile(QStringLiteral("Imagens"), QStringLiteral("seta_baixo.png")));
    application.setStyle(style); // the application owns it
    QPalette palette = style->standardPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, palette::text);
        palette.setColor(group, QPalette::Highlight, palette::accent);
        palette.setColor(group, QPalette::HighlightedText, palette::white);
    }
    application.setPalette(palette);
}

} // namespace pelgo::app
