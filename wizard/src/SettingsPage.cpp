#include "pelgo/wizard/SettingsPage.h"

#include "pelgo/wizard/PrintablePage.h"
#include "pelgo/wizard/Product.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/ProgramFolder.h"
#include "pelgo/Text.h"

namespace pelgo::wizard {

namespace {

const char* const kLineEnd = "\r\n";
const char* const kUnit = "Mintra";
const char* const kValueColour = "#3058E4";
const char* const kText = "<font face='Verdana, Arial' size=2>";

std::string spacer(int height)
{
    return "<img src='../imagens/spacer.gif' width='5' height='" + std::to_string(height) + "'><br>";
}

std::string printCell(const std::string& linkText)
{
    return std::string("<td align='center'>") + kText + spacer(5) +
           "<b><a href='javascript:window.print( );'>" + htmlEscape(linkText) + "</a></b><br>" + spacer(5) +
           "</font></td>";
}

std::string printTable(const std::string& linkText)
{
    return "<table border='0' cellspacing='0' cellpadding='0' width='645' align=center><tr>" + printCell(linkText) +
           "</tr></table>";
}

std::string item(const SettingLine& line)
{
    return htmlEscape(line.caption) + ":&nbsp;<font color='" + kValueColour + "'>" + htmlEscape(line.shown()) +
           "</font>";
}

// One row of the inner table: a heading with the items below it, or the
// model alone.
std::string block(const std::vector<const SettingLine*>& lines)
{
    std::string row = std::string("<tr><td width='50%'>") + kText;
    bool first = true;
    for (const SettingLine* line : lines) {
        if (line->isHeading()) {
            row += spacer(20) + "<b><i>" + htmlEscape(line->caption) + "</i></b><br>";
            continue;
        }
        if (!first)
            row += "<br>";
        row += item(*line);
        first = false;
    }
    return row + "</font></td></tr>";
}

std::string column(const SettingsColumn& settings)
{
    std::string cell = std::string("<td valign='top' width='50%'>") + kText + "<b>" +
                       htmlEscape(settings.heading) + "</b></font><br>" + spacer(3) + kLineEnd;
    cell += std::string("<table border='0' cellspacing='0' cellpadding='0' width='100%'>") + kLineEnd;
    std::vector<const SettingLine*> current;
    const auto flush = [&] {
        if (!current.empty())
            cell += block(current) + kLineEnd;
        current.clear();
    };
    for (const SettingLine& line : settings.lines) {
        if (line.isHeading())
            flush();
        current.push_back(&line);
        if (line.row == SettingRow::Model)
            flush();
    }
    flush();
    if (!settings.note.empty())
        cell += std::string("<tr><td>") + spacer(5) + "<font face='Verdana, Arial' size=1><i>" +
                htmlEscape(settings.note) + "</i></font></td></tr>" + kLineEnd;
    return cell + "</table></td>";
}

} // namespace

std::string settingsPage(const DeviceSettings& settings, const std::string& title)
{
    std::string page;
    const auto line = [&](const std::string& text) { page += text + kLineEnd; };
    line("<html>");
    line("<head>");
    line("<title>" + htmlEscape(title) + "</title>");
    line("<style type='text/css'>a, a:hover { font-family: Verdana, Arial, Helvetica, sans-serif; "
         "font-size: 12px; color: #000000 }" + std::string(kPrintableFonts) + "</style>");
    line("</head>");
    line("<body leftmargin='0' rightmargin='0' topmargin='0' bottommargin='0' marginwidth='0' marginheight='0'>");
    line(printTable(settings.printText));
    line("<table border='1' cellspacing='0' cellpadding='4' width='645' bordercolordark='#000000' align=center><tr>"
         "<td width='80' align='middle'><IMG height=48 src='../Imagens/korvel.gif' width=70></td>"
         "<td align='center'><font face='Arial' size=6><b>" +
         htmlEscape(productHeader()) +
         "</b></font></td>"
         "<td width='80' align='center'><font face='Verdana, Arial, Helvetica, sans-serif' size=2><b>" +
         kUnit + "</b></font></td></tr></table>");
    line("<table border='1' cellspacing='0' cellpadding='5' width='645' bordercolordark='#000000' align=center>");
    line("<tr><td colspan='2' align='center'>" + spacer(5) + "<font face='Verdana' size=4><b><i>" +
         htmlEscape(settings.title) + "</i></b></font><br>" + spacer(5) + "</td></tr>");
    line("<tr>");
    line(column(settings.voltageRamp));
    line(column(settings.currentLimit));
    line("</tr>");
    line("</table>");
    line(printTable(settings.printText));
    line("</body>");
    line("</html>");
    return page;
}

std::string writeSettingsPage(const DeviceSettings& settings, const std::string& title,
                              const std::filesystem::path& target)
{
    return writePrintablePage(target, settingsPage(settings, title));
}

} // namespace pelgo::wizard
