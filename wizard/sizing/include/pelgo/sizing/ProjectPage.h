#pragma once

// The printable project report: a cover, the summary of every sizing, the
// bill of materials, then each sizing's own report on its own sheets, every
// sheet numbered within the whole document.

#include "pelgo/sizing/Project.h"
#include "pelgo/sizing/ReportPage.h"

#include "pelgo/StepTexts.h"
#include "pelgo/wizard/PrintablePage.h"

#include <span>
#include <string>

namespace pelgo::size {

// Every catalogue text the project's own sheets read (pelgo-datacheck checks
// them in every language).
std::span<const TextSource> projectTextSources();

// The captions of the project's sheets and summaries in one language.
struct ProjectCaptions {
    std::string title, file, date, language, count, summary;
    std::string name, motor, load, supply, ramp, currentLimit, model, setting, time, chosen, warnings;
    std::string notChosen, resized, notSized; // "%1": the message of a sizing that failed
    std::string bill, tarvo06, quantity, usedBy, total;
};
// A missing text is a DataError of the catalogue.
ProjectCaptions projectCaptions(const std::string& language);

// The whole page in `language` (the cover, summary and bill; each sizing's
// report is in its own language), dated `date`. Values are escaped.
std::string buildProjectPage(const Project& project, const std::string& language, const std::string& date,
                             const wizard::PagePictures& pictures);

// Builds the page in the project's language with today's date and replaces
// `page` whole. The status is 0, 4 (a data file) or 5 (not written).
ReportWritten writeProjectPage(const Project& project, const std::string& page,
                               wizard::PictureLinks links = wizard::PictureLinks::Referred);

} // namespace pelgo::size
