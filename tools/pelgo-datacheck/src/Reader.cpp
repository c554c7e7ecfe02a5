/*
 * Wraps one cached data file with a Report so that every failed lookup or attribute read files a
 * problem and hands back a null node or nullopt. Each problem is filed under "XML/<name>" and an
 * element path from pathOf. The number readers build on text(): real() adds a shape test and then
 * leadingReal, and whole() adds plainWhole and a range test. checkWholeList and checkTextList
 * combine list() with these readers and a seen set to flag repeated values. The scanners step
 * through the text by index.
 */
#include "Reader.h"

#include "pelgo/Numbers.h"
#include "pelgo/Text.h"

#include <set>

namespace pelgo::datacheck {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Spaces, tabs, line breaks and feeds around a number.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::size_t skipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

std::size_t skipSpaces(std::string_view text, std::size_t at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// Where "[sign](digits[.digits] | .digits)" starting at `at` ends; npos when
// no number starts there. A plain scan: values of any length are read in
// one pass and without recursion.
std::size_t endOfNumber(std::string_view text, std::size_t at)
{
    // Examples: "12.5" ends at 4, ".5" at 2, and "5." at 2 with the dot taken in. "-" and "." give
    // npos, since no digit is read on either side of the point.
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t end = skipDigits(text, at);
    bool digits = end > at;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction = end + 1;
        end = skipDigits(text, fraction);
        digits = digits || end > fraction;
    }
    return digits ? end : std::string_view::npos;
}

} // namespace

// file_ refers to the DataFile that the Installation owns, so a Reader must not outlive the
// Installation.
Reader::Reader(const Installation& installation, std::string fileName, Report& report)
    : file_(installation.xml(fileName)), display_(Installation::xmlPath(fileName)), report_(report)
{
}

void Reader::problem(pugi::xml_node at, const std::string& what, std::string_view attribute) const
{
    // where becomes, for example, "vltc220/nr6/vlta380/md_45 @vl_peso"; an empty attribute leaves
    // the bare path.
    std::string where = pathOf(at);
    if (!attribute.empty())
        where += " @" + std::string(attribute);
    report_.problem(display_, where, what);
}

void Reader::problem(const std::string& what) const
{
    report_.problem(display_, "", what);
}

void Reader::note(pugi::xml_node at, const std::string& what) const
{
    report_.note(display_, pathOf(at), what);
}

pugi::xml_node Reader::require(pugi::xml_node parent, const std::string& name, const std::string& why) const
{
    const pugi::xml_node found = DataFile::find(parent, name);
    // Nothing is reported under a null parent. When an outer element is missing, only that element
    // is reported, not each element looked for below it.
    if (!found && parent)
        problem(parent, "missing element " + name + (why.empty() ? "" : " (" + why + ")"));
    return found;
}

std::vector<pugi::xml_node> Reader::list(pugi::xml_node parent, const std::string& what) const
{
    std::vector<pugi::xml_node> entries = DataFile::children(parent);
    if (entries.empty() && parent)
        problem(parent, "the list of " + what + " is empty");
    return entries;
}

std::optional<std::string> Reader::text(pugi::xml_node element, std::string_view attribute) const
{
    // A string_view need not end in a NUL, so the name is copied to get a c_str.
    const pugi::xml_attribute value = element.attribute(std::string(attribute).c_str());
    if (!value) {
        problem(element, "missing attribute", attribute);
        return std::nullopt;
    }
    // A present but empty attribute passes here as empty text; real() and whole() then reject it.
    return std::string(value.value());
}

std::optional<double> Reader::real(pugi::xml_node element, std::string_view attribute) const
{
    const auto value = text(element, attribute);
    if (!value)
        return std::nullopt;
    // The shape test comes first, so only plain "." numbers reach leadingReal. "NaN", "inf", "1,5"
    // and entity text such as "&drop;" are turned away here.
    if (!isPlainNumber(*value)) {
        problem(element, quoted(*value) + " is not a number with \".\" as decimal separator", attribute);
        return std::nullopt;
    }
    // Text of the right shape that still gives no value, such as "1e999" in the tests, is reported
    // as beyond the range.
    const std::optional<double> number = leadingReal(*value);
    if (!number)
        problem(element, quoted(*value) + " is beyond the range of a number", attribute);
    return number;
}

std::optional<long> Reader::whole(pugi::xml_node element, std::string_view attribute, long min, long max) const
{
    const auto value = text(element, attribute);
    if (!value)
        return std::nullopt;
    const auto number = plainWhole(*value);
    if (!number) {
        problem(element, quoted(*value) + " is not a whole number (read under the user's regional settings)",
                attribute);
        return std::nullopt;
    }
    // The range is tested after parsing. With the defaults, "40000" reads as a number but is
    // reported as outside -32768 to 32767.
    if (*number < min || *number > max) {
        problem(element, *value + " is outside " + std::to_string(min) + " to " + std::to_string(max), attribute);
        return std::nullopt;
    }
    return number;
}

void checkWholeList(const Reader& reader, const char* attribute, const std::string& what, long min, long max)
{
    if (!reader.loaded())
        return;
    std::set<long> seen;
    for (const pugi::xml_node entry : reader.list(reader.root(), what))
        if (const auto value = reader.whole(entry, attribute, min, max))
            if (!seen.insert(*value).second)
                reader.problem(entry, std::to_string(*value) + " is listed twice", attribute);
}

void checkTextList(const Reader& reader, pugi::xml_node parent, const char* attribute, const std::string& what)
{
    std::set<std::string> seen;
    for (const pugi::xml_node entry : reader.list(parent, what))
        if (const auto value = reader.text(entry, attribute))
            if (!seen.insert(*value).second)
                reader.problem(entry, quoted(*value) + " is listed twice", attribute);
}

bool isPlainNumber(std::string_view text)
{
    // Leading blanks are skipped before the number, and trailing blanks must run to the end. " 7.5
    // " and "1e5" pass; "1e", "e5" and "1.5x" fail.
    std::size_t at = endOfNumber(text, skipSpaces(text, 0));
    if (at == std::string_view::npos)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        at = skipDigits(text, exponent);
        if (at == exponent)
            return false;
    }
    return skipSpaces(text, at) == text.size();
}

std::optional<long> plainWhole(std::string_view text)
{
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        at = 1;
    const std::size_t digits = text.size() - at;
    // At most nine digits keep value * 10 + digit within even a 32-bit long. "-0042" gives -42;
    // "", "+", " 5" and "1234567890" give nullopt.
    if (digits < 1 || digits > 9 || skipDigits(text, at) != text.size())
        return std::nullopt;
    long value = 0;
    for (; at < text.size(); ++at)
        value = value * 10 + (text[at] - '0');
    return negative ? -value : value;
}

std::string quoted(std::string_view value)
{
    return "\"" + excerpt(value) + "\"";
}

std::string show(double value)
{
    return formatNumberDot(value);
}

} // namespace pelgo::datacheck
