#pragma once

// One method's settings drawn with the chart surface: starting time (left
// scale, solid), rms current (right scale, dashed) and device current (right
// scale, dotted steps) over the setting; settings that do not start shaded;
// the automatic setting marked with a diamond, the user's own with a square.
// A cursor follows the mouse or the arrow keys (Page Up/Down ten at a time,
// Home, End); a click or Enter on a setting that starts chooses it.

#include "charts/PictureBox.h"

#include "pelgo/wizard/SettingChart.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace pelgo::app {

class SettingChartView : public PictureBox {
    Q_OBJECT
public:
    struct Texts {
        QString time, rmsCurrent, deviceCurrent, setting, automatic, imposed;
        std::vector<QString> failures; // by StartFailure
    };

    explicit SettingChartView(QWidget* parent = nullptr);

    // Shows a method; the cursor starts on the user's own setting, else the
    // automatic one.
    void setChart(wizard::SettingChart chart, Texts texts);
    const wizard::SettingChart& chart() const { return chart_; }
    const Texts& texts() const { return texts_; }

    std::size_t cursor() const { return cursor_; }
    void moveCursor(std::size_t point);
    // The plot position of a setting, in widget pixels (x only).
    int xOfSetting(double setting) const;

signals:
    void cursorMoved(std::size_t point);
    void chosen(double setting);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void redraw();
    double plotX(double setting) const; // 0..100
    std::size_t pointAtPixel(int x) const;
    void choose(std::size_t point);

    wizard::SettingChart chart_;
    Texts texts_;
    std::size_t cursor_ = 0;
};

} // namespace pelgo::app
