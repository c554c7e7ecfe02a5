/*
 * Checks the thermal-class file: its acceleration-time bands must follow one another without gaps,
 * each band's Min must lie below its Max, the first Min and the last Max must be empty, and every
 * bound and current divisor must be empty or a number. bound reports a malformed value and returns
 * nullopt, so the band comparisons that need it are skipped.
 */
#include "Checks.h"
#include "Reader.h"

#include "pelgo/Numbers.h"

namespace pelgo::datacheck {

namespace {

// Min, Max and DivisaoCorrentesMax may be empty; otherwise they are numbers.
std::optional<std::string> bound(const Reader& reader, pugi::xml_node element, const char* attribute)
{
    const auto value = reader.text(element, attribute);
    // An empty value passes, since an open band end is allowed.
    if (value && !value->empty() && !isPlainNumber(*value)) {
        reader.problem(element, quoted(*value) + " is neither empty nor a number", attribute);
        return std::nullopt;
    }
    return value;
}

} // namespace

void checkThermalClasses(const Installation& installation, Report& report)
{
    const Reader classes(installation, "Classe_Termica.xml", report);
    if (!classes.loaded())
        return;
    // Carries the previous band's Max into the next iteration; nullopt there skips the continuity
    // check.
    std::optional<std::string> previousMax;
    bool first = true;
    for (const pugi::xml_node band : classes.list(classes.root(), "acceleration-time bands")) {
        const auto min = bound(classes, band, "Min");
        const auto max = bound(classes, band, "Max");
        // The bands follow each other: every acceleration time finds one.
        if (min && first && !min->empty())
            classes.problem(band, "the first band must start with an empty Min (times up to its Max)", "Min");
        // Compares parsed reals, so "2" and "2.0" match.
        if (min && previousMax && !first && parseLeadingReal(*min) != parseLeadingReal(*previousMax))
            classes.problem(band, "starts at " + *min + " s, the band before ends at " + *previousMax + " s", "Min");
        if (min && max && !min->empty() && !max->empty() && parseLeadingReal(*min) >= parseLeadingReal(*max))
            classes.problem(band, "Min " + *min + " is not below Max " + *max);
        previousMax = max;
        first = false;
        for (const pugi::xml_node entry : classes.list(band, "thermal classes")) {
            // Results are discarded; only the problems these calls report matter.
            bound(classes, entry, "DivisaoCorrentesMax");
            classes.text(entry, "classe_termica");
        }
    }
    // With no bands previousMax stays nullopt and nothing is reported.
    if (previousMax && !previousMax->empty())
        classes.problem("the last band ends at " + *previousMax + " s; longer starts get no thermal class (leave its "
                        "Max empty)");
}

} // namespace pelgo::datacheck
