#pragma once

// A chart of the printable report: an APPLET element for the line-chart
// applet with its PARAM elements, and inside it a drawing of the same series
// as inline SVG, so the chart shows where no applet runs (the embedded view,
// today's browsers, paper). The drawing reads the applet's own parameters, so
// the two never disagree.

#include <string>
#include <utility>
#include <vector>

namespace pelgo::wizard {

struct AppletParam {
    std::string name;  // as written (the applet reads names without regard to case)
    std::string value; // unescaped
};

struct ReportChart {
    int width = 0;  // size of the APPLET element, in pixels
    int height = 0;
    std::vector<AppletParam> params;
};

// The APPLET element with its parameters and the SVG drawing inside. Every
// parameter value is escaped.
std::string appletHtml(const ReportChart& chart);

// The SVG drawing alone (an <svg> element sized like the applet).
std::string chartSvg(const ReportChart& chart);

} // namespace pelgo::wizard
