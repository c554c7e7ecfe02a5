#pragma once

// The printable sizing report: one HTML page with the selected devices, the
// data summary and, for each available starting method, a page of starting
// graphs. Built from the sizing record and the text catalogue only, so the
// report screen and the command-line tools write the same page.

#include "pelgo/StepTexts.h"

#include "pelgo/wizard/PrintablePage.h"

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <utility>

namespace pelgo {
class clsPelgo;
}

namespace pelgo::wizard {

// Every catalogue text the report page and the report screen read, in the
// order their sections are loaded. They ask for no other text;
// pelgo-datacheck checks this list in every language.
std::span<const TextSource> reportTextSources();

// The report's texts in one language.
class ReportTexts {
public:
    // Reads every text of reportTextSources(); a missing text is a DataError.
    explicit ReportTexts(const std::string& language);

    // A text of reportTextSources(); asking for any other is a program fault
    // (std::logic_error).
    const std::string& get(const char* section, const char* tag) const;

private:
    std::map<std::pair<std::string, std::string>, std::string> texts_;
};

struct ReportPlace {
    // Today's date as the page header shows it.
    std::string date;
    // How the page refers to its pictures (picturesFor); below "../imagens/"
    // for a page in a folder beside it.
    PagePictures pictures;
    // Where the report's pages sit in a longer document (a project's): the
    // number of its first page and the document's count of pages, 0 for a
    // page of its own. A report that does not start the document starts on
    // a new sheet.
    int firstPage = 1;
    int documentPages = 0;
};

// The whole page as one line ending in CR LF. Every value of the record and
// every catalogue text is escaped, so no text can add markup.
std::string buildReport(const clsPelgo& record, const ReportTexts& texts, const ReportPlace& place);

// The report's sheets without the page around them (no head, no print link),
// to be placed in a longer document after reportPageStart.
std::string buildReportSheets(const clsPelgo& record, const ReportTexts& texts, const ReportPlace& place);

// The report's pages: the devices and data, and a page of graphs for each
// method that has a model.
int reportPageCount(const clsPelgo& record);

// A printable page up to and with its opening <body>: the title, the style
// every report sheet is drawn with, the fonts.
std::string reportPageStart(const std::string& title);

// The header of a sheet: the logo, the product, and `corner` (already
// escaped: the page number, the date). `newSheet` starts it on a new sheet.
std::string reportSheetHeader(const PagePictures& pictures, const std::string& corner, bool newSheet);

// Builds the report in the record's language with today's date and replaces
// `page` atomically, its pictures referred to from there or carried in it.
// Returns "" or a message naming the path. Catalogue faults are DataErrors.
std::string writeReport(const clsPelgo& record, const std::filesystem::path& page,
                        PictureLinks links = PictureLinks::Referred);

} // namespace pelgo::wizard
