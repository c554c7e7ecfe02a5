#pragma once

// Steps 11 to 14, the graphs of the simulated start: the charts that the
// wizard's graph rules describe, drawn once at load on picture boxes that
// keep their drawing. Steps 11 and 12 (starting graphs) open the motor
// graphs (13 and 14) with their acceleration button and stay hidden meanwhile.

#include "WizardScreen.h"

#include "pelgo/wizard/Graphs.h"

namespace pelgo::app {

class PictureBox;

class GraphsScreen : public WizardScreen {
    Q_OBJECT
public:
    const wizard::GraphScreen& graphs() const { return graphs_; }

protected:
    GraphsScreen(ScreenHost& host, int number);

    void fillScreen() override;
    int backTarget() const override;

private:
    bool startingGraphs() const;
    PictureBox* pictureBox(const std::string& control);
    void draw(PictureBox& box, const wizard::Chart& chart);

    wizard::GraphScreen graphs_;
};

} // namespace pelgo::app
