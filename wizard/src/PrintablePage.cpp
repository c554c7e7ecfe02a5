#include "pelgo/wizard/PrintablePage.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/ProgramFolder.h"

namespace pelgo::wizard {

std::filesystem::path printablePagePath()
{
    return std::filesystem::path(programFolder()) / "html" / "temp.html";
}

std::string writePrintablePage(const std::filesystem::path& page, std::string_view html)
{
    // A folder the user removed is made again; one that cannot be made shows
    // in the message of the write that follows.
    std::error_code ignored;
    if (page.has_parent_path())
        std::filesystem::create_directories(page.parent_path(), ignored);
    return writeFileAtomically(page, html);
}

} // namespace pelgo::wizard
