#pragma once

// The what-if card of the results: the duty values engineers vary (starts
// per hour, ambient temperature, altitude, load inertia multiple, duty
// factor), each change handed on as the user picks, types or turns a spin
// box, and a line for the message of a refused value.

#include <QFrame>

#include <array>
#include <string>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace pelgo::wizard {
class WhatIf;
}

namespace pelgo::app {

class WhatIfPanel : public QFrame {
    Q_OBJECT
public:
    struct Captions {
        std::string title, startsPerHour, temperature, altitude, inertia, dutyFactor;
    };

    WhatIfPanel(QWidget* parent, const QRect& geometry);

    // Fills the fields with the steps' values; no change is reported meanwhile.
    void show(const wizard::WhatIf& whatIf, const std::string& inertiaMultiple, const Captions& captions);
    void showMessage(const std::string& message);

signals:
    void startsPerHourChosen(int index);
    void temperatureChosen(int index);
    void altitudeChosen(int index);
    void inertiaTyped(double multiple);
    void dutyFactorTyped(double percent);

private:
    QLabel* title_;
    std::array<QLabel*, 5> captions_{};
    QComboBox* startsPerHour_;
    QComboBox* temperature_;
    QComboBox* altitude_;
    QDoubleSpinBox* inertia_;
    QSpinBox* dutyFactor_;
    QLabel* temperatureUnit_;
    QLabel* altitudeUnit_;
    QLabel* inertiaUnit_;
    QLabel* message_;
    bool filling_ = false;
};

} // namespace pelgo::app
