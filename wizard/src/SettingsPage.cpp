/*
 * Builds the printable HTML page of the device settings. The page has a print link, a header with
 * logo, product name and unit, and a title row. Below these come the voltage-ramp and
 * current-limit columns side by side, then the print link again. PageWriter holds the escaped
 * picture URLs, so spacers and the logo can be written anywhere. column splits a column's lines
 * into runs, and block writes each run as one row of an inner table. writeSettingsPage resolves
 * the pictures against the target path and hands the finished text to writePrintablePage.
 */
#include "pelgo/wizard/SettingsPage.h"

#include "pelgo/wizard/PrintablePage.h"
#include "pelgo/wizard/Product.h"

#include "pelgo/Text.h"

namespace pelgo::wizard {

namespace {

const char* const kLineEnd = "\r\n";
const char* const kUnit = "Mintra";
const char* const kValueColour = "#3058E4";
const char* const kText = "<font face='Verdana, Arial' size=2>";

// The page as it is being written: its text and where its pictures are.
class PageWriter {
public:
    // The URLs are escaped once here because they are placed inside single-quoted attributes.
    explicit PageWriter(const PagePictures& pictures)
        : spacer_(htmlEscape(pictures.url("spacer.gif"))), logo_(htmlEscape(pictures.url("korvel.gif")))
    {
    }

    // height is the vertical gap in pixels; the width is always 5.
    std::string spacer(int height) const
    {
        return "<img src='" + spacer_ + "' width='5' height='" + std::to_string(height) + "'><br>";
    }
    std::string logo() const { return "<IMG height=48 src='" + logo_ + "' width=70>"; }

private:
    std::string spacer_;
    std::string logo_;
};

// The link runs the browser's print. Only linkText is escaped; the markup around it is fixed.
std::string printCell(const PageWriter& page, const std::string& linkText)
{
    return std::string("<td align='center'>") + kText + page.spacer(5) +
           "<b><a href='javascript:window.print( );'>" + htmlEscape(linkText) + "</a></b><br>" + page.spacer(5) +
           "</font></td>";
}

std::string printTable(const PageWriter& page, const std::string& linkText)
{
    return "<table border='0' cellspacing='0' cellpadding='0' width='645' align=center><tr>" +
           printCell(page, linkText) + "</tr></table>";
}

std::string item(const SettingLine& line)
{
    // Both the caption and the shown value are escaped, and the value is coloured with
    // kValueColour.
    return htmlEscape(line.caption) + ":&nbsp;<font color='" + kValueColour + "'>" + htmlEscape(line.shown()) +
           "</font>";
}

// One row of the inner table: a heading with the items below it, or the
// model alone.
std::string block(const PageWriter& page, const std::vector<const SettingLine*>& lines)
{
    std::string row = std::string("<tr><td width='50%'>") + kText;
    bool first = true;
    for (const SettingLine* line : lines) {
        // A heading leaves first unchanged, so only the block's first item skips the leading <br>.
        // The heading itself ends in its own <br> after a 20-pixel gap.
        if (line->isHeading()) {
            row += page.spacer(20) + "<b><i>" + htmlEscape(line->caption) + "</i></b><br>";
            continue;
        }
        if (!first)
            row += "<br>";
        row += item(*line);
        first = false;
    }
    return row + "</font></td></tr>";
}

std::string column(const PageWriter& page, const SettingsColumn& settings)
{
    std::string cell = std::string("<td valign='top' width='50%'>") + kText + "<b>" +
                       htmlEscape(settings.heading) + "</b></font><br>" + page.spacer(3) + kLineEnd;
    cell += std::string("<table border='0' cellspacing='0' cellpadding='0' width='100%'>") + kLineEnd;
    std::vector<const SettingLine*> current;
    // flush writes the gathered lines as one block and starts a new run. An empty run writes
    // nothing, so repeated flushes are harmless.
    const auto flush = [&] {
        if (!current.empty())
            cell += block(page, current) + kLineEnd;
        current.clear();
    };
    // A heading closes the run before it and opens a new one. A Model line closes the run it
    // joins, so nothing after the model shares its row.
    for (const SettingLine& line : settings.lines) {
        if (line.isHeading())
            flush();
        current.push_back(&line);
        if (line.row == SettingRow::Model)
            flush();
    }
    // The last run, with no heading or Model line after it, still has to be written.
    flush();
    // The note, when there is one, closes the column in small italics.
    if (!settings.note.empty())
        cell += std::string("<tr><td>") + page.spacer(5) + "<font face='Verdana, Arial' size=1><i>" +
                htmlEscape(settings.note) + "</i></font></td></tr>" + kLineEnd;
    return cell + "</table></td>";
}

} // namespace

std::string settingsPage(const DeviceSettings& settings, const std::string& title, const PagePictures& pictures)
{
    const PageWriter writer(pictures);
    std::string page;
    // Every piece of the page ends in CRLF.
    const auto line = [&](const std::string& text) { page += text + kLineEnd; };
    line("<html>");
    line("<head>");
    line("<title>" + htmlEscape(title) + "</title>");
    line("<style type='text/css'>a, a:hover { font-family: Verdana, Arial, Helvetica, sans-serif; "
         "font-size: 12px; color: #000000 }" + std::string(kPrintableFonts) + "</style>");
    line("</head>");
    line("<body leftmargin='0' rightmargin='0' topmargin='0' bottommargin='0' marginwidth='0' marginheight='0'>");
    // The same print link appears above and below the content tables.
    line(printTable(writer, settings.printText));
    line("<table border='1' cellspacing='0' cellpadding='4' width='645' bordercolordark='#000000' align=center><tr>"
         "<td width='80' align='middle'>" + writer.logo() + "</td>"
         "<td align='center'><font face='Arial' size=6><b>" +
         htmlEscape(productHeader()) +
         "</b></font></td>"
         "<td width='80' align='center'><font face='Verdana, Arial, Helvetica, sans-serif' size=2><b>" +
         kUnit + "</b></font></td></tr></table>");
    line("<table border='1' cellspacing='0' cellpadding='5' width='645' bordercolordark='#000000' align=center>");
    line("<tr><td colspan='2' align='center'>" + writer.spacer(5) + "<font face='Verdana' size=4><b><i>" +
         htmlEscape(settings.title) + "</i></b></font><br>" + writer.spacer(5) + "</td></tr>");
    line("<tr>");
    // The two columns share the one row, each half the width.
    line(column(writer, settings.voltageRamp));
    line(column(writer, settings.currentLimit));
    line("</tr>");
    line("</table>");
    line(printTable(writer, settings.printText));
    line("</body>");
    line("</html>");
    return page;
}

std::string writeSettingsPage(const DeviceSettings& settings, const std::string& title,
                              const std::filesystem::path& target, PictureLinks links)
{
    return writePrintablePage(target, settingsPage(settings, title, picturesFor(target, links)));
}

} // namespace pelgo::wizard
