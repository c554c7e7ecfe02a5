#pragma once

// Steps 11 to 14, the graphs of the simulated start: which curves of the
// sizing record each chart draws, their full scales, the vertical scale
// values, legends and titles, and the router numbers of the buttons.
// Steps 11 and 13 show the voltage-ramp start, 12 and 14 the current limit.

#include "pelgo/wizard/DeviceChoice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelgo {
class clsPelgo;
}

namespace pelgo::wizard {

enum class CurveColour { Blue, Red };

struct Curve {
    std::vector<double> values; // eleven points, at 0, 10, ... 100 % of the horizontal range
    double fullScale = 1;       // the value drawn at the top of the plot area
    CurveColour colour = CurveColour::Blue;
};

struct Chart {
    std::string control;              // the picture box: "picGrafico", "picGrafico2" ...
    std::vector<std::string> legends; // one or two (blue marker first)
    std::string titleY, titleX, title;
    int x1 = -20, y1 = 108, x2 = 115, y2 = -35; // the user scale of the surface
    bool layout = true;
    std::vector<double> scale;        // the vertical values on the left, bottom to top
    std::vector<Curve> curves;        // in drawing order
};

struct GraphScreen {
    int step = 0;
    std::string title;
    std::string btVoltar;
    std::string btAcel;               // "" on the motor graph screens
    std::vector<Chart> charts;        // in drawing order
    int backScreen = 0;
    int accelerationScreen = 0;       // 0 on the motor graph screens
};

// Steps 11 / 12: starting current, output voltage and torque.
GraphScreen startingGraphs(const clsPelgo& record, StartMethod method);
// Steps 13 / 14: acceleration time and torque.
GraphScreen motorGraphs(const clsPelgo& record, StartMethod method);
// The screen of a step number 11 to 14.
GraphScreen graphScreen(const clsPelgo& record, int step);

// ---- the list and scale rules, shared with the tests ----

// Eleven speed points of a "|" list in the regional number form (IIn, C).
// Missing or unreadable items read as 0.
std::vector<double> regionalSpeedPoints(const std::string& list);
// Eleven points of a "," result list with "." decimals (items read by their
// leading number); a list of ten items gets `appended` as its eleventh point.
std::vector<double> resultPoints(const std::string& list, double appended);
// The elapsed-time list with 0 s at standstill in front.
std::vector<double> timePoints(const std::string& list);

// Six values 0, R(E/5) ... R(E) of a torque scale E (halves away from zero).
std::vector<double> fifthsScale(double top);
// The acceleration chart's top: item 9 rounded, raised to a multiple of 4.
int timeScaleTop(double totalTime);
// The motor torque chart's top: the scale rounded, raised to a multiple of 5.
int torqueScaleTop(double torqueScale);

} // namespace pelgo::wizard
