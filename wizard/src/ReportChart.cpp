/*
 * Turns a chart's applet parameters, which are name and value pairs, into an inline SVG line
 * chart, and wraps those parameters and that SVG in an APPLET element. chartSvg builds an
 * SvgWriter, which reads parameters through Params and builds Series from comma-separated lists.
 * It then sizes one or two value axes and works out margins from the title, axis labels and
 * legend. Finally it appends elements to out_ in drawing order: frame, plot area, grid and tick
 * labels, sample labels, curves with their point marks, and legend. Line breaks in parameter
 * values become blanks, and every text is passed through htmlEscape.
 */
#include "pelgo/wizard/ReportChart.h"

#include "pelgo/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

namespace pelgo::wizard {

namespace {

// Series are told apart by their line as well as by colour, so that a
// black-and-white print or a reader who does not see the colours can: the
// first solid, the second dashed, the third dotted.
std::string dashOf(std::size_t series)
{
    // The index wraps every three series, so the fourth series is solid again and the fifth is
    // dashed.
    static const char* const dashes[] = {"", " stroke-dasharray='6 3'", " stroke-dasharray='2 2'"};
    return dashes[series % 3];
}

std::string lower(std::string_view text)
{
    // Only the ASCII letters A to Z are changed, so bytes outside that range, including multibyte
    // UTF-8, pass through unchanged.
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return result;
}

// The page is one line: a line break in a value becomes a blank.
std::string oneLine(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// Only spaces and tabs are trimmed; line breaks are already blanks by the time values reach here.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A blank text gives no items, but empty items are kept in place: "a,,b" gives three items with an
// empty middle one, and "a," gives "a" and "". Callers index these lists by series or sample
// number, so positions matter.
std::vector<std::string> commaList(std::string_view text)
{
    std::vector<std::string> items;
    if (trimmed(text).empty())
        return items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // When no comma is left, substr with npos takes the rest of the text.
        items.emplace_back(trimmed(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos)
            return items;
        start = comma + 1;
    }
}

// Applet numbers always use "."; anything else is no value.
std::optional<double> number(std::string_view text)
{
    // A leading '+' is dropped because from_chars does not accept it; a leading '-' is parsed as
    // usual.
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters such as in "3x" make the whole item no value, and "inf" or "nan" are
    // rejected by the finiteness check.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string fixed(double value, int decimals)
{
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, std::clamp(decimals, 0, 6));
    if (error != std::errc())
        return "0";
    std::string text(buffer.data(), end);
    // Only the zero-decimal form is normalised: -0.4 at 0 decimals gives "-0", which becomes "0".
    return text == "-0" ? "0" : text;
}

// Rounds to a tenth before formatting: 12.345 becomes 123.45, rounds to 123, and is written as
// "12.3".
std::string coordinate(double value) { return fixed(std::round(value * 10) / 10, 1); }

// The applet's parameters by lower-case name.
class Params {
public:
    // Only a reference to the vector is kept, so the parameters must outlive this object.
    explicit Params(const std::vector<AppletParam>& params)
        : params_(params)
    {
    }

    // The stored name is lowercased but the requested name is not, so callers must pass lower-case
    // names. The first matching parameter wins over any duplicate.
    std::optional<std::string> find(std::string_view name) const
    {
        for (const AppletParam& param : params_)
            if (lower(param.name) == name)
                return oneLine(param.value);
        return std::nullopt;
    }
    // A missing parameter and an empty one both give "".
    std::string text(std::string_view name) const { return std::string(trimmed(find(name).value_or(""))); }
    // True only for "true" in any letter case, after trimming.
    bool flag(std::string_view name) const { return lower(text(name)) == "true"; }
    std::optional<double> value(std::string_view name) const { return number(text(name)); }

private:
    const std::vector<AppletParam>& params_;
};

// A value that is not a number stays in the series as nullopt so that later samples keep their
// positions. secondRange marks a series drawn against the right-hand axis.
struct Series {
    std::vector<std::optional<double>> values;
    std::string label;
    std::string color;
    double lineWidth = 1;
    bool secondRange = false;
};

struct Font {
    std::string family = "Verdana";
    bool bold = false;
    double size = 10;
};

// "Verdana, bold, 10"
Font fontOf(const std::string& description, Font font)
{
    const std::vector<std::string> parts = commaList(description);
    if (!parts.empty() && !parts[0].empty())
        font.family = parts[0];
    if (parts.size() > 1)
        font.bold = lower(parts[1]).find("bold") != std::string::npos;
    if (parts.size() > 2)
        if (const auto size = number(parts[2]); size && *size > 4 && *size < 40)
            font.size = *size;
    return font;
}

std::string fontAttributes(const Font& font)
{
    // The requested family is followed by fallback faces, and size is written with no decimals.
    return "font-family='" + htmlEscape(font.family) + ", Verdana, Arial, sans-serif' font-size='" +
           fixed(font.size, 0) + "'" + (font.bold ? " font-weight='bold'" : "");
}

// Rough width of a text in the chart's sans-serif faces.
double textWidth(std::string_view text, double size) { return static_cast<double>(charCount(text)) * size * 0.58; }

// A tick step of 1, 2, 2.5 or 5 times a power of ten giving about `count` steps.
double niceStep(double range, int count)
{
    // For range 100 and count 5, raw is 20 and magnitude 10, and factor 2 gives step 20. For range
    // 7 and count 4, raw is 1.75 and the step is 2. The 1.0001 margin keeps a raw value that
    // floating error pushes just past a factor on that factor. The range must be positive because
    // log10 is taken.
    const double raw = range / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= factor * magnitude * 1.0001)
            return factor * magnitude;
    return 10 * magnitude;
}

// Gives the fewest decimals, up to 4, at which the step is whole: 20 gives 0, 2.5 gives 1, and
// 0.25 gives 2.
int decimalsOf(double step)
{
    for (int decimals = 0; decimals < 4; ++decimals)
        if (std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) < 1e-6)
            return decimals;
    return 4;
}

// top is always a whole number of steps from zero.
struct Axis {
    double top = 1;
    double step = 1;
};

// A value axis from 0 to the applet's range, or to the data's own top when
// the range is missing or not positive; it ends on a whole tick so that its
// top is labelled.
Axis axisFor(std::optional<double> range, const std::vector<Series>& series, bool second, int ticks)
{
    // Without a range, the top comes from the data on this side of the chart: a maximum of 7 with
    // 4 ticks gives step 2 and top ceil(3.5) × 2 = 8. Negative values never raise the top, and a
    // side with no positive data gets 1.
    double top = range && *range > 0 ? *range : 0;
    if (top <= 0)
        for (const Series& one : series)
            if (one.secondRange == second)
                for (const auto& value : one.values)
                    if (value)
                        top = std::max(top, *value);
    if (top <= 0)
        top = 1;
    const double step = niceStep(top, ticks);
    // The 1e-9 keeps an exact multiple from gaining an extra tick: data up to 100 with step 20
    // stays at top 100.
    return {std::ceil(top / step - 1e-9) * step, step};
}

std::vector<Series> seriesOf(const Params& params)
{
    // Colours, labels and widths are indexed by the series' parameter number, not by its position
    // among the series found.
    const std::vector<std::string> colors = commaList(params.text("samplecolors"));
    const std::vector<std::string> labels = commaList(params.text("serieslabels"));
    const std::vector<std::string> widths = commaList(params.text("linewidth"));
    static const std::array<const char*, 4> defaultColors = {"blue", "red", "green", "orange"};

    std::vector<Series> series;
    // seriescount is truncated and clamped to 1..8, and is 1 when missing. A number without
    // samplevalues_N is skipped, so later series move up in position, and dashes and hollow marks
    // follow that position.
    const int declared = static_cast<int>(params.value("seriescount").value_or(1));
    for (int index = 0; index < std::clamp(declared, 1, 8); ++index) {
        std::optional<std::string> values = params.find("samplevalues_" + std::to_string(index));
        // Only series 0 may use the unnumbered name, and only when samplevalues_0 is absent.
        if (!values && index == 0)
            values = params.find("samplevalues");
        if (!values)
            continue;
        Series one;
        for (const std::string& item : commaList(*values))
            one.values.push_back(number(item));
        const auto at = static_cast<std::size_t>(index);
        one.label = at < labels.size() ? labels[at] : std::string();
        // A missing or empty colour falls back by number to blue, red, green or orange, repeating
        // after four.
        one.color = at < colors.size() && !colors[at].empty() ? colors[at] : defaultColors[at % defaultColors.size()];
        // A series beyond the width list reuses the last width, so "2,3" gives the third series 3.
        // An unreadable width is 1, and every width is then clamped to 0.5..6.
        one.lineWidth = at < widths.size() ? number(widths[at]).value_or(1) : (widths.empty() ? 1 : number(widths.back()).value_or(1));
        one.lineWidth = std::clamp(one.lineWidth, 0.5, 6.0);
        // Only a seriesrange_N of exactly 2 selects the right-hand axis; a missing value counts as
        // 1.
        one.secondRange = params.value("seriesrange_" + std::to_string(index)).value_or(1) == 2;
        series.push_back(std::move(one));
    }
    return series;
}

class SvgWriter {
public:
    // The series are parsed once, here, from the chart's own parameter vector.
    SvgWriter(const ReportChart& chart)
        : chart_(chart), params_(chart.params), series_(seriesOf(params_))
    {
    }

    std::string write()
    {
        // Width and height are at least 60 pixels each.
        const double width = std::max(chart_.width, 60);
        const double height = std::max(chart_.height, 60);
        const std::string background = params_.text("background").empty() ? "#FFFFFF" : params_.text("background");
        const Font axisFont = fontOf(params_.text("rangeaxislabelfont"), Font{"Verdana", true, 10});
        const Font tickFont{"Verdana", false, 9};
        const std::string title = params_.text("charttitle");
        const std::string rangeLabel = params_.text("rangeaxislabel");
        const std::string sampleLabel = params_.text("sampleaxislabel");
        const std::vector<std::string> samples = commaList(params_.text("samplelabels"));
        // A legend is drawn only when it is asked for and at least one series has a label to show.
        const bool legend = params_.flag("legendon") && std::any_of(series_.begin(), series_.end(),
                                                                  [](const Series& s) { return !s.label.empty(); });
        const bool second = std::any_of(series_.begin(), series_.end(), [](const Series& s) { return s.secondRange; });

        const int ticks = height >= 160 ? 5 : 4;
        const Axis axis1 = axisFor(params_.value("range"), series_, false, ticks);
        // The second axis is always sized but only drawn and used for plotting when some series
        // asks for it.
        const Axis axis2 = axisFor(params_.value("range_2"), series_, true, ticks);
        const double top1 = axis1.top, step1 = axis1.step, top2 = axis2.top, step2 = axis2.step;

        const double tickWidth1 = widestTick(top1, step1, tickFont.size);
        const double tickWidth2 = second ? widestTick(top2, step2, tickFont.size) : 0;
        // With a range label in a size-10 font and a widest tick "100" at size 9 (3 × 9 × 0.58 =
        // 15.66), left is 6 + 16 + 15.66 + 6 = 43.66.
        const double left = 6 + (rangeLabel.empty() ? 0 : axisFont.size + 6) + tickWidth1 + 6;
        const double right = width - (second ? tickWidth2 + 12 : 14);
        const double top = 8 + (title.empty() ? 0 : 17);
        // The bottom margin reserves, from the bottom up, the legend row, the sample-axis title
        // and the sample tick labels, each only when present.
        const double bottom = height - 6 - (legend ? 15 : 0) - (sampleLabel.empty() ? 0 : axisFont.size + 4) -
                              (samples.empty() ? 0 : tickFont.size + 5);

        // Without a title, the accessible name falls back to the joined series labels.
        out_ += "<svg xmlns='http://www.w3.org/2000/svg' class='chart' width='" + fixed(width, 0) + "' height='" +
                fixed(height, 0) + "' viewBox='0 0 " + fixed(width, 0) + " " + fixed(height, 0) +
                "' role='img' aria-label='" + htmlEscape(title.empty() ? legendText() : title) + "'>";
        out_ += "<rect x='0.5' y='0.5' width='" + coordinate(width - 1) + "' height='" + coordinate(height - 1) +
                "' fill='" + htmlEscape(background) + "' stroke='#8FA9C4'/>";
        if (!title.empty())
            text(width / 2, 18, title, Font{"Verdana", true, 12}, "middle");
        out_ += "<rect x='" + coordinate(left) + "' y='" + coordinate(top) + "' width='" + coordinate(right - left) +
                "' height='" + coordinate(bottom - top) + "' fill='#FFFFFF' stroke='#4A5A6A' stroke-width='1'/>";

        // Value axes with grid lines.
        for (double value = step1; value <= top1 * 1.0001; value += step1) {
            const double y = bottom - (bottom - top) * value / top1;
            line(left, y, right, y, "#D3DCE6");
        }
        for (double value = 0; value <= top1 * 1.0001; value += step1)
            text(left - 4, bottom - (bottom - top) * value / top1 + tickFont.size / 3, fixed(value, decimalsOf(step1)),
                 tickFont, "end");
        // The right-hand axis gets tick labels only and shares the left axis's grid lines.
        if (second)
            for (double value = 0; value <= top2 * 1.0001; value += step2)
                text(right + 4, bottom - (bottom - top) * value / top2 + tickFont.size / 3,
                     fixed(value, decimalsOf(step2)), tickFont, "start");
        if (!rangeLabel.empty()) {
            const double x = 6 + axisFont.size;
            const double y = (top + bottom) / 2;
            // Rotating by -90 about the label's own point makes it read bottom to top, centred on
            // the plot height.
            out_ += "<text transform='translate(" + coordinate(x) + "," + coordinate(y) + ") rotate(-90)' " +
                    fontAttributes(axisFont) + " text-anchor='middle' fill='#1A1A1A'>" + htmlEscape(rangeLabel) +
                    "</text>";
        }

        // Sample axis.
        const std::size_t points = std::max<std::size_t>(samples.size(), longestSeries());
        const auto xOf = [&](std::size_t index) {
            return points < 2 ? (left + right) / 2
                              : left + (right - left) * static_cast<double>(index) / static_cast<double>(points - 1);
        };
        for (std::size_t index = 0; index < samples.size(); ++index) {
            // The first and last sample positions lie on the frame's edges, so no grid line is
            // drawn there.
            if (index > 0 && index + 1 < points)
                line(xOf(index), top, xOf(index), bottom, "#E6ECF2");
            text(xOf(index), bottom + tickFont.size + 3, samples[index], tickFont, "middle");
        }
        if (!sampleLabel.empty())
            text((left + right) / 2, bottom + (samples.empty() ? 0 : tickFont.size + 5) + axisFont.size + 2,
                 sampleLabel, axisFont, "middle");

        // The curves, clamped to the axis so a value beyond it stays on the chart's edge.
        const int decimals = static_cast<int>(params_.value("sampledecimalcount").value_or(2));
        for (std::size_t number = 0; number < series_.size(); ++number) {
            const Series& one = series_[number];
            const double axis = one.secondRange ? top2 : top1;
            std::string path;
            std::string marks;
            bool penDown = false;
            for (std::size_t index = 0; index < one.values.size() && index < points; ++index) {
                // A missing value lifts the pen, so the next value starts a new subpath with "M"
                // and the gap stays open.
                if (!one.values[index]) {
                    penDown = false;
                    continue;
                }
                // On an axis of 100, a value of 130 is drawn at the top edge and a negative one at
                // the bottom. The hover text still shows the real value.
                const double shown = std::clamp(*one.values[index], 0.0, axis);
                const double x = xOf(index);
                const double y = bottom - (bottom - top) * shown / axis;
                // Every segment starts with a blank, which substr(1) strips below.
                path += (penDown ? " L" : " M") + coordinate(x) + " " + coordinate(y);
                penDown = true;
                // The second series' points are hollow, the others' filled.
                const std::string look = number % 2 == 1
                    ? "' fill='#FFFFFF' stroke='" + htmlEscape(one.color) + "' stroke-width='1"
                    : "' fill='" + htmlEscape(one.color);
                marks += "<circle cx='" + coordinate(x) + "' cy='" + coordinate(y) + "' r='" +
                         coordinate(one.lineWidth + 0.8) + look + "'><title>" +
                         htmlEscape(one.label.empty() ? std::string() : one.label + ": ") +
                         fixed(*one.values[index], decimals) + "</title></circle>";
            }
            if (!path.empty())
                out_ += "<path d='" + path.substr(1) + "' fill='none' stroke='" + htmlEscape(one.color) +
                        "' stroke-width='" + coordinate(one.lineWidth) + "' stroke-linejoin='round'" + dashOf(number)
                        + "/>";
            // Marks are written after their path so that they paint over the line.
            out_ += marks;
        }

        if (legend)
            writeLegend(width, height - 7, Font{"Verdana", false, 10});
        out_ += "</svg>";
        return out_;
    }

private:
    std::size_t longestSeries() const
    {
        std::size_t longest = 0;
        for (const Series& one : series_)
            longest = std::max(longest, one.values.size());
        return longest;
    }

    // Labels are joined with ", "; an empty first label adds no separator before the next one.
    std::string legendText() const
    {
        std::string joined;
        for (const Series& one : series_)
            joined += (joined.empty() ? "" : ", ") + one.label;
        return joined;
    }

    // Walks the same tick values and formats as the drawn labels, so the margin fits the widest
    // one.
    static double widestTick(double axisTop, double step, double size)
    {
        double widest = 0;
        for (double value = 0; value <= axisTop * 1.0001; value += step)
            widest = std::max(widest, textWidth(fixed(value, decimalsOf(step)), size));
        return widest;
    }

    void writeLegend(double width, double baseline, const Font& font)
    {
        constexpr double kSwatch = 16;
        double total = 0;
        for (const Series& one : series_)
            if (!one.label.empty())
                total += kSwatch + 4 + textWidth(one.label, font.size) + 14;
        // total counts a 14-pixel gap after the last entry, and adding 14 back removes it from the
        // centring. With labels "A" (39.8) and "BB" (45.6) on width 300, x starts at (300 − 85.4 +
        // 14) / 2 = 114.3, never less than 4.
        double x = std::max(4.0, (width - total + 14) / 2);
        for (std::size_t number = 0; number < series_.size(); ++number) {
            const Series& one = series_[number];
            if (one.label.empty())
                continue;
            out_ += "<line x1='" + coordinate(x) + "' y1='" + coordinate(baseline - 3.5) + "' x2='" +
                    coordinate(x + kSwatch) + "' y2='" + coordinate(baseline - 3.5) + "' stroke='" +
                    htmlEscape(one.color) + "' stroke-width='" + coordinate(std::max(one.lineWidth, 2.0)) + "'"
                    + dashOf(number) + "/>";
            text(x + kSwatch + 4, baseline, one.label, font, "start");
            x += kSwatch + 4 + textWidth(one.label, font.size) + 14;
        }
    }

    void line(double x1, double y1, double x2, double y2, const char* color)
    {
        out_ += "<line x1='" + coordinate(x1) + "' y1='" + coordinate(y1) + "' x2='" + coordinate(x2) + "' y2='" +
                coordinate(y2) + "' stroke='" + color + "' stroke-width='1'/>";
    }

    // y is the text's baseline, and the content is escaped.
    void text(double x, double y, const std::string& content, const Font& font, const char* anchor)
    {
        out_ += "<text x='" + coordinate(x) + "' y='" + coordinate(y) + "' " + fontAttributes(font) +
                " text-anchor='" + anchor + "' fill='#1A1A1A'>" + htmlEscape(content) + "</text>";
    }

    const ReportChart& chart_;
    Params params_;
    std::vector<Series> series_;
    // Collects the markup that write and its helpers append, in drawing order.
    std::string out_;
};

} // namespace

std::string chartSvg(const ReportChart& chart) { return SvgWriter(chart).write(); }

// Every parameter is written as a PARAM with its original name, in its original order. The SVG
// becomes the element's fallback content.
std::string appletHtml(const ReportChart& chart)
{
    std::string html = "<APPLET archive='chart.jar' code='com.objectplanet.chart.LineChartApplet' name='Grafico' width='" +
                       std::to_string(chart.width) + "' height='" + std::to_string(chart.height) + "' VIEWASTEXT>";
    for (const AppletParam& param : chart.params)
        html += "<PARAM name='" + htmlEscape(param.name) + "' value='" + htmlEscape(oneLine(param.value)) + "'>";
    html += chartSvg(chart);
    html += "</APPLET>";
    return html;
}

} // namespace pelgo::wizard
