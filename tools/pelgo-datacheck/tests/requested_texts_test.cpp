// Every text that the program reads by a fixed list exists in every language
// of the catalogue.

#include "Checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace pelgo::datacheck {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedXml = fs::path(PELGO_SOURCE_DIR) / "data" / "XML";

// The shipped language list and text catalogue, the catalogue edited.
class CatalogueCopy {
public:
    explicit CatalogueCopy(const std::string& remove = {})
    {
        fs::create_directories(folder_ / "XML");
        fs::copy_file(kShippedXml / "Idioma_Mercado.xml", folder_ / "XML" / "Idioma_Mercado.xml");
        std::ifstream in(kShippedXml / "Textos_pagina_pelgo.xml");
        std::stringstream text;
        text << in.rdbuf();
        std::string catalogue = text.str();
        if (!remove.empty()) {
            // The element in the last language (ESP comes last).
            const auto at = catalogue.rfind(remove);
            const auto end = catalogue.find("/>", at);
            catalogue.erase(at, end + 2 - at);
        }
        std::ofstream(folder_ / "XML" / "Textos_pagina_pelgo.xml") << catalogue;
    }
    ~CatalogueCopy()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    CatalogueCopy(const CatalogueCopy&) = delete;
    CatalogueCopy& operator=(const CatalogueCopy&) = delete;

    std::string folder() const { return folder_.string(); }

private:
    fs::path folder_ = fs::temp_directory_path() / ("pelgo-texts-" + std::to_string(std::random_device()()));
};

TEST(RequestedTexts, ShippedCatalogueHasEveryReportText)
{
    const CatalogueCopy copy;
    Report report;
    checkRequestedTexts(Installation(copy.folder()), report);
    EXPECT_TRUE(report.clean()) << (report.problems().empty() ? "" : report.problems().front().line());
}

TEST(RequestedTexts, TextMissingInOneLanguageIsNamedWithItsReader)
{
    struct Case {
        const char* removed;
        const char* line;
    };
    const Case cases[] = {
        {"<TPESO ",
         "XML/Textos_pagina_pelgo.xml: ESP/IMPRESSAO_PELGO: missing text TPESO (read by the printable report)"},
        {"<AVISOBYPASS ",
         "XML/Textos_pagina_pelgo.xml: ESP/AVISOS: missing text AVISOBYPASS (read by the sizing's warnings)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        const CatalogueCopy copy(c.removed);
        Report report;
        checkRequestedTexts(Installation(copy.folder()), report);
        ASSERT_EQ(report.problems().size(), 1u);
        EXPECT_EQ(report.problems().front().line(), c.line);
    }
}

} // namespace
} // namespace pelgo::datacheck
