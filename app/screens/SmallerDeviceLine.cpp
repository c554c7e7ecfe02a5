/*
 * Drives two labels in a card: an offer line and a link, both shown only while show has an offer,
 * with a link click re-emitting the offer's setting as useSetting. The line is first laid out
 * unwrapped and wraps to room pixels only when its natural width is larger.
 */
#include "SmallerDeviceLine.h"

#include "kit/AppText.h"
#include "kit/TextRoles.h"

#include "pelgo/wizard/SmallerDevice.h"

#include <QLabel>

namespace pelgo::app {

SmallerDeviceLine::SmallerDeviceLine(QWidget* card, int index)
    : QObject(card),
      line_(roleLabel(card, QStringLiteral("lblMenorDispositivo(%1)").arg(index), TextRole::Secondary)),
      link_(static_cast<LinkLabel*>(roleLabel(card, QStringLiteral("lblUsarAjuste(%1)").arg(index), TextRole::Link)))
{
    link_->setCursor(Qt::PointingHandCursor);
    link_->setFocusPolicy(Qt::StrongFocus);
    // setting_ is read at click time, so the link always imposes the setting of the last offer
    // shown.
    connect(link_, &LinkLabel::clicked, this, [this] { emit useSetting(setting_); });
    line_->hide();
    link_->hide();
}

void SmallerDeviceLine::show(const std::optional<wizard::SmallerDeviceOffer>& offer, const std::string& linkText,
                             int room)
{
    line_->setVisible(offer.has_value());
    link_->setVisible(offer.has_value());
    if (!offer)
        return;
    setting_ = offer->setting;
    line_->setWordWrap(false);
    setSizedText(line_, qs(offer->line));
    if (line_->width() > room) {
        line_->setWordWrap(true);
        line_->resize(room, line_->heightForWidth(room));
    }
    setSizedText(link_, qs(linkText));
    // Heard apart from the line, the link says what it takes.
    link_->setAccessibleName(qs(linkText + ": " + offer->line));
}

} // namespace pelgo::app
