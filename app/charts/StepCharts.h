#pragma once

// The small charts of the input steps, drawn with the chart routines on a
// picture box: the motor's torque and current curves (step 3) and the load
// torque curve (step 4). Without a curve (a grid point that is not a number)
// only the frame and the scales are drawn.

#include "pelgo/wizard/Etapa3.h"
#include "pelgo/wizard/Etapa4.h"

#include <QString>

#include <optional>

namespace pelgo::app {

class PictureBox;

// `torqueLegend` and `currentLegend` are the language's symbols ("T/Tn", "I/In").
void drawMotorCurves(PictureBox& box, const QString& torqueLegend, const QString& currentLegend,
                     const std::optional<wizard::MotorCurves>& curves);
void drawLoadCurve(PictureBox& box, const QString& legend, const wizard::LoadChart& chart);

} // namespace pelgo::app
