#pragma once

// Under a method's results: "Smaller device X at 326 %: 5,8 s", and in the
// card's column of actions a "Use this setting" link (mouse, or Tab and
// Enter); both hidden while the method's device is the smallest of its
// settings. What the line says and what the link imposes come from
// wizard::smallerDeviceOffer; the card places the two labels.

#include <QObject>

#include <optional>
#include <string>

class QLabel;
class QWidget;

namespace pelgo::wizard {
struct SmallerDeviceOffer;
}

namespace pelgo::app {

class LinkLabel;

class SmallerDeviceLine : public QObject {
    Q_OBJECT
public:
    // The labels are made in `card`; index: 0 voltage ramp, 1 current limit
    // (the controls' names end "(index)").
    SmallerDeviceLine(QWidget* card, int index);

    // Shows the offer, or hides both labels when there is none; the line
    // wraps beyond `room` pixels.
    void show(const std::optional<wizard::SmallerDeviceOffer>& offer, const std::string& linkText, int room);

    QLabel* line() const { return line_; }
    LinkLabel* link() const { return link_; }

signals:
    void useSetting(double setting);

private:
    QLabel* line_;
    LinkLabel* link_;
    double setting_ = 0;
};

} // namespace pelgo::app
