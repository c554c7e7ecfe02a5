// The printable settings page: its content for a known set of lines, the
// escaping of every text from the record or the data, and the file replaced
// whole or a message naming the path.

#include "WizardSupport.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/Text.h"
#include "pelgo/wizard/Product.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/SettingsPage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace pelgo::wizard {
namespace {

namespace fs = std::filesystem;

DeviceSettings smallSettings()
{
    DeviceSettings s;
    s.step = 9;
    s.title = "Suggested settings";
    s.printText = "Print";
    s.voltageRamp.heading = "Voltage ramp";
    s.voltageRamp.lines = {
        {SettingRow::Model, "Model", "TRV-R 30", "lblTModelo(0)", "lblModeloRampaTensaoTarvo", ""},
        {SettingRow::AccelTimeTrimpot, "Trimpot – ACCEL TIME", "11", "lblTTrimpotAccelTime", "lblAccelTime", "s"},
    };
    s.currentLimit.heading = "Current limit";
    s.currentLimit.lines = {
        {SettingRow::Model, "Model", "TRV-L 30", "lblTModelo(1)", "lblModeloLimitacapCorrenteTarvo", ""},
        {SettingRow::ConfigurationHeading, "Configuration", "", "lblParametrosConfigura", "", ""},
        {SettingRow::OperatingMode, "Operating mode (P28)", "OFF", "lblTModoOperacao", "lblModoOperacaoLimitacaoCorrente", ""},
        {SettingRow::BypassRelay, "Bypass relay (P43)", "ON", "lblTReleByPass", "lblReleByPass", ""},
        {SettingRow::MotorCurrent, "Motor current setting (P21)", "OFF", "lblTAjusteCorrenteP21",
         "lblAjusteCorrenteMotorLimitacaoCorrente", "%"},
    };
    s.currentLimit.note = "P21: % of the starter's rated current.";
    return s;
}

std::string withoutCarriageReturns(std::string text)
{
    std::string out;
    for (char c : text)
        if (c != '\r')
            out += c;
    return out;
}

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

const char* const kExpectedPage = R"(<html>
<head>
<title>Pelgo</title>
<style type='text/css'>a, a:hover { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 12px; color: #000000 }FONTS</style>
</head>
<body leftmargin='0' rightmargin='0' topmargin='0' bottommargin='0' marginwidth='0' marginheight='0'>
<table border='0' cellspacing='0' cellpadding='0' width='645' align=center><tr><td align='center'><font face='Verdana, Arial' size=2><img src='../imagens/spacer.gif' width='5' height='5'><br><b><a href='javascript:window.print( );'>Print</a></b><br><img src='../imagens/spacer.gif' width='5' height='5'><br></font></td></tr></table>
<table border='1' cellspacing='0' cellpadding='4' width='645' bordercolordark='#000000' align=center><tr><td width='80' align='middle'><IMG height=48 src='../imagens/korvel.gif' width=70></td><td align='center'><font face='Arial' size=6><b>PRODUCT</b></font></td><td width='80' align='center'><font face='Verdana, Arial, Helvetica, sans-serif' size=2><b>Mintra</b></font></td></tr></table>
<table border='1' cellspacing='0' cellpadding='5' width='645' bordercolordark='#000000' align=center>
<tr><td colspan='2' align='center'><img src='../imagens/spacer.gif' width='5' height='5'><br><font face='Verdana' size=4><b><i>Suggested settings</i></b></font><br><img src='../imagens/spacer.gif' width='5' height='5'><br></td></tr>
<tr>
<td valign='top' width='50%'><font face='Verdana, Arial' size=2><b>Voltage ramp</b></font><br><img src='../imagens/spacer.gif' width='5' height='3'><br>
<table border='0' cellspacing='0' cellpadding='0' width='100%'>
<tr><td width='50%'><font face='Verdana, Arial' size=2>Model:&nbsp;<font color='#3058E4'>TRV-R 30</font></font></td></tr>
<tr><td width='50%'><font face='Verdana, Arial' size=2>Trimpot – ACCEL TIME:&nbsp;<font color='#3058E4'>11 s</font></font></td></tr>
</table></td>
<td valign='top' width='50%'><font face='Verdana, Arial' size=2><b>Current limit</b></font><br><img src='../imagens/spacer.gif' width='5' height='3'><br>
<table border='0' cellspacing='0' cellpadding='0' width='100%'>
<tr><td width='50%'><font face='Verdana, Arial' size=2>Model:&nbsp;<font color='#3058E4'>TRV-L 30</font></font></td></tr>
<tr><td width='50%'><font face='Verdana, Arial' size=2><img src='../imagens/spacer.gif' width='5' height='20'><br><b><i>Configuration</i></b><br>Operating mode (P28):&nbsp;<font color='#3058E4'>OFF</font><br>Bypass relay (P43):&nbsp;<font color='#3058E4'>ON</font><br>Motor current setting (P21):&nbsp;<font color='#3058E4'>OFF</font></font></td></tr>
<tr><td><img src='../imagens/spacer.gif' width='5' height='5'><br><font face='Verdana, Arial' size=1><i>P21: % of the starter&#39;s rated current.</i></font></td></tr>
</table></td>
</tr>
</table>
<table border='0' cellspacing='0' cellpadding='0' width='645' align=center><tr><td align='center'><font face='Verdana, Arial' size=2><img src='../imagens/spacer.gif' width='5' height='5'><br><b><a href='javascript:window.print( );'>Print</a></b><br><img src='../imagens/spacer.gif' width='5' height='5'><br></font></td></tr></table>
</body>
</html>
)";

// The expected page with the product's header of this build.
std::string expectedPage()
{
    std::string page = kExpectedPage;
    page.replace(page.find("FONTS"), 5, kPrintableFonts);
    page.replace(page.find("PRODUCT"), 7, productHeader());
    return page;
}

// A number on the device's scale carries its unit ("11 s"), a word does not ("OFF").
TEST(SettingsPage, ContentOfAKnownSetOfLines)
{
    const std::string page = settingsPage(smallSettings(), "Pelgo");
    EXPECT_EQ(withoutCarriageReturns(page), expectedPage());
}

TEST(SettingsPage, EveryLineEndsWithCarriageReturnAndLineFeed)
{
    const std::string page = settingsPage(smallSettings(), "Pelgo");
    for (std::size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1))
        ASSERT_EQ(page[at - 1], '\r') << at;
}

TEST(SettingsPage, TextsFromTheRecordAndTheDataAreEscaped)
{
    DeviceSettings s = smallSettings();
    s.voltageRamp.lines[0].value = "<script>alert(1)</script>";
    s.currentLimit.lines[2].caption = "Mode \"A\" & 'B'";
    s.currentLimit.heading = "<b>limit</b>";
    const std::string page = settingsPage(s, "Pelgo <i>");
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("Mode &quot;A&quot; &amp; &#39;B&#39;"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;limit&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(page.find("<title>Pelgo &lt;i&gt;</title>"), std::string::npos);
}

class SettingsPageFile : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("pelgo-settings-page-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override
    {
        ::chmod(folder.c_str(), 0755);
        fs::remove_all(folder);
    }
};

TEST_F(SettingsPageFile, ReplacesAnEarlierPageWhole)
{
    const fs::path target = folder / "html" / "temp.html";
    fs::create_directories(target.parent_path());
    std::ofstream(target) << std::string(100000, 'x');
    ASSERT_EQ(writeSettingsPage(smallSettings(), "Pelgo", target), "");
    EXPECT_EQ(fileText(target), settingsPage(smallSettings(), "Pelgo", picturesUrlFor(target)));
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file stays beside the page";
}

TEST_F(SettingsPageFile, AMissingFolderIsMadeAgain)
{
    const fs::path target = folder / "html" / "temp.html";
    ASSERT_EQ(writeSettingsPage(smallSettings(), "Pelgo", target), "");
    EXPECT_EQ(fileText(target), settingsPage(smallSettings(), "Pelgo", picturesUrlFor(target)));
}

TEST_F(SettingsPageFile, ThePicturesAreReferredToFromWhereThePageIsWritten)
{
    test::ProgramFolderGuard program{test::shippedData()};
    const fs::path target = folder / "a b" / "settings.html";
    ASSERT_EQ(writeSettingsPage(smallSettings(), "Pelgo", target), "");
    const std::string page = fileText(target);
    for (const char* picture : {"korvel.gif", "spacer.gif"}) {
        const std::string url = picturesUrlFor(target) + picture;
        EXPECT_NE(page.find("src='" + url + "'"), std::string::npos) << url;
        EXPECT_TRUE(fs::exists(target.parent_path() / url)) << url;
    }
}

// The page the program's own view shows carries its pictures: that view
// loads no local file but the page.
TEST_F(SettingsPageFile, ACarriedPageNamesNoOtherFile)
{
    test::ProgramFolderGuard program{test::shippedData()};
    const fs::path target = folder / "temp.html";
    ASSERT_EQ(writeSettingsPage(smallSettings(), "Pelgo", target, PictureLinks::Carried), "");
    const std::string page = fileText(target);
    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t found = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count(page, "src='data:image/gif;base64,"), count(settingsPage(smallSettings(), "Pelgo"), "src='"));
    EXPECT_EQ(count(page, "src='"), count(page, "src='data:"));
    EXPECT_EQ(page.find(".gif"), std::string::npos);
}

// A carried picture is the file's bytes in base64, padded to whole groups;
// one that cannot be read is referred to below the folder instead.
TEST_F(SettingsPageFile, CarriedPicturesAreTheFilesBytes)
{
    fs::create_directories(folder / "Imagens");
    test::ProgramFolderGuard program{folder.string()};
    const struct {
        std::string bytes;
        const char* url;
    } cases[] = {
        {"M", "data:image/gif;base64,TQ=="},
        {"Ma", "data:image/gif;base64,TWE="},
        {"Man", "data:image/gif;base64,TWFu"},
        {std::string("\xff\xfe\x00\x01", 4), "data:image/gif;base64,//4AAQ=="},
        {"", "../imagens/p.gif"}, // an empty file is no picture
    };
    for (const auto& c : cases) {
        std::ofstream(folder / "Imagens" / "p.gif", std::ios::binary) << c.bytes;
        EXPECT_EQ(PagePictures::carried("../imagens/").url("p.gif"), c.url) << c.url;
    }
    EXPECT_EQ(PagePictures::carried("../imagens/").url("missing.gif"), "../imagens/missing.gif");
    EXPECT_EQ(PagePictures("x/").url("p.gif"), "x/p.gif");
}

TEST_F(SettingsPageFile, AFolderThatCannotBeMadeIsAMessageNamingThePath)
{
    std::ofstream(folder / "html") << "a file where the folder should be";
    const fs::path target = folder / "html" / "temp.html";
    const std::string message = writeSettingsPage(smallSettings(), "Pelgo", target);
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
}

TEST_F(SettingsPageFile, APageThatCannotBeWrittenNamesThePathAndKeepsTheOldOne)
{
    const fs::path target = folder / "temp.html";
    std::ofstream(target) << "earlier page";
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // Root writes into any folder: the write is made as a user without that power.
    const int result = test::asUnprivilegedUser([&] {
        const std::string message = writeSettingsPage(smallSettings(), "Pelgo", target);
        return message.find(target.string()) != std::string::npos ? 0 : 1;
    });
    if (result == test::kNoUnprivilegedUser)
        GTEST_SKIP() << "no unprivileged user can be taken on here";
    EXPECT_EQ(result, 0) << "the message does not name " << target;
    EXPECT_EQ(fileText(target), "earlier page");
}

TEST_F(SettingsPageFile, AFailedWriteKeepsTheEarlierPage)
{
    // The disk fills up while the page is written.
    const fs::path target = folder / "temp.html";
    std::ofstream(target) << "earlier page";
    std::string message;
    {
        const test::FileSizeLimit full(64);
        message = writeSettingsPage(smallSettings(), "Pelgo", target);
    }
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_EQ(fileText(target), "earlier page");
}

TEST_F(SettingsPageFile, AFolderInTheWayIsAMessageNotACrash)
{
    const fs::path target = folder / "temp.html";
    fs::create_directories(target / "inside");
    const std::string message = writeSettingsPage(smallSettings(), "Pelgo", target);
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
}

// The page of a real sizing carries every line of both columns in the screen's order.
class SettingsPageOfASizing : public test::ShippedDataTest {};

TEST_F(SettingsPageOfASizing, CarriesEveryLineInOrder)
{
    test::passSteps(record, "7.5", 5);
    { Etapa6 results(record); ASSERT_TRUE(results.sized()) << results.failureMessage(); }
    for (const char* reference : {"5", "3"}) {
        record.setNrReferenciaRampaTensao(reference);
        const DeviceSettings settings = deviceSettings(record);
        const std::string page = settingsPage(settings, record.Titulo());
        std::size_t at = 0;
        for (const SettingsColumn* column : {&settings.voltageRamp, &settings.currentLimit}) {
            for (const SettingLine& line : column->lines) {
                const std::string shown = line.isHeading() ? "<i>" + line.caption + "</i>"
                                                           : line.caption + ":&nbsp;<font color='#3058E4'>" +
                                                                 line.shown() + "</font>";
                at = page.find(shown, at);
                ASSERT_NE(at, std::string::npos) << reference << " " << shown;
            }
            // The column's note, after its lines.
            ASSERT_FALSE(column->note.empty());
            at = page.find(htmlEscape(column->note), at);
            ASSERT_NE(at, std::string::npos) << reference << " " << column->note;
        }
    }
}

TEST(PrintablePagePath, IsInAFolderOfThisRunThatOnlyThisUserMayEnter)
{
    const fs::path page = printablePagePath();
    EXPECT_EQ(page.filename(), "temp.html");
    EXPECT_EQ(printablePagePath(), page) << "one folder for the whole run";
    struct stat status {};
    ASSERT_EQ(::stat(page.parent_path().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const fs::path base = runtime && *runtime && fs::is_directory(runtime) ? fs::path(runtime) : fs::temp_directory_path();
    EXPECT_EQ(page.parent_path().parent_path(), base);
    // The program folder plays no part.
    test::ProgramFolderGuard folder{"/opt/pelgo"};
    EXPECT_EQ(printablePagePath(), page);
}

TEST(PrivateFolder, EachIsNewAndOneThatCannotBeMadeNamesItsPlace)
{
    std::string error;
    const fs::path base = fs::temp_directory_path();
    const fs::path first = makePrivateFolder(base, error);
    const fs::path second = makePrivateFolder(base, error);
    EXPECT_EQ(error, "");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.filename().string().rfind("pelgo-", 0), 0u) << first;
    fs::remove(first);
    fs::remove(second);

    const fs::path missing = base / "pelgo-no-such-folder" / "below";
    EXPECT_EQ(makePrivateFolder(missing, error), fs::path());
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

} // namespace
} // namespace pelgo::wizard
