// The updater's logic against local mirrors and a loopback web server: what
// is fetched, what each fault of the network or the files leaves behind, and
// what the log and the exit status say.

#include "LoopbackServer.h"
#include "UpdaterTestSupport.h"

#include "UpdateCommand.h"
#include "UpdateRun.h"
#include "clsDownload.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <sstream>

using namespace pelgo::updater;
using namespace pelgo::updater::test;

namespace {

// Holds what one update run produced: its result, every line the run handed to its log callback in
// the order given, and the download object's problem detail as it stood after the run.
struct RunLog {
    UpdateResult result;
    std::vector<std::string> log;
    std::string problem; // why the catalogues could not be loaded
};

// The limits every test starts from; tests that need another limit copy these and change one
// field. The Stall cases depend on the short stall value to end in about a second.
FetchLimits testLimits()
{
    FetchLimits limits;
    limits.connectSeconds = 5;
    limits.stallSeconds = 1; // a stalled server is given up on quickly
    return limits;
}

// Builds a fresh clsDownload for each call, so no fetch state or problem detail carries over
// between runs. Limits are set before runUpdate and the problem detail is read after it. The
// default language "ENG" gives the English lines most tests compare against.
RunLog update(const std::string& language = "ENG", const FetchLimits& limits = testLimits())
{
    clsDownload download;
    download.setFetchLimits(limits);
    RunLog run;
    // The callback captures run by reference and appends each line as it arrives, so log[0] is the
    // first line the run wrote.
    run.result = runUpdate(download, language, [&run](const std::string& line) { run.log.push_back(line); });
    run.problem = download.problemDetail();
    return run;
}

// Puts a newline after every line, the last one included; an empty vector gives an empty string.
// Used only to print the whole log when an expectation fails.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

// --- Versions -----------------------------------------------------------------

struct VersionCase {
    const char* remote;
    const char* local;
    // The value versionIsNewer(remote, local) is expected to return.
    bool newer;
};

class VersionOrder : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionOrder, ComparesAsText)
{
    EXPECT_EQ(versionIsNewer(GetParam().remote, GetParam().local), GetParam().newer);
}

// Versions are compared as text. "10" against "9" is not newer because '1' sorts before '9'.
// "20261212" against "20261211" is newer because only the last character differs and is greater. A
// non-empty remote against an empty local counts as newer, and an empty remote against "1" does
// not.
INSTANTIATE_TEST_SUITE_P(Cases, VersionOrder,
                         testing::Values(VersionCase{"2.0", "2.0", false}, VersionCase{"2.1", "2.0", true},
                                         VersionCase{"2.0", "2.1", false}, VersionCase{"10", "9", false},
                                         VersionCase{"20261212", "20261211", true}, VersionCase{"1", "", true},
                                         VersionCase{"", "1", false}));

// --- A local mirror folder ----------------------------------------------------

struct MirrorCase {
    const char* what;
    std::optional<std::string> localVersion; // nullopt: the installation lacks the file
    std::string remoteVersion;
    // Whether the run is expected to replace the data file and record the remote version.
    bool fetched;
};

class MirrorUpdate : public testing::TestWithParam<MirrorCase> {};

// The mirror always holds a "new" Carga.xml listed at remoteVersion. The installation either holds
// an "old" copy with its own version or lacks both the file and its catalogue entry.
TEST_P(MirrorUpdate, FetchesOnlyNewerOrNewFiles)
{
    const MirrorCase& c = GetParam();
    TestInstallation installation;
    // The mirror names its files by bare names, relative to its catalogue.
    writeText(installation.mirror() / "atualizacao.xml", remoteCatalogue({{"Carga", c.remoteVersion, "Carga.xml"}}));
    writeText(installation.mirror() / "Carga.xml", loadTypes("new"));
    if (c.localVersion) {
        installation.writeData("Carga", loadTypes("old"));
        // The location is relative and is written into the local catalogue as given; the run finds
        // the mirror from it.
        installation.writeLocalCatalogue("../mirror/atualizacao.xml", {{"Carga", *c.localVersion}});
    } else {
        // An empty entry list leaves the catalogue with a location but no version for Carga, so
        // the mirror's file counts as new.
        installation.writeLocalCatalogue("../mirror/atualizacao.xml", {});
    }

    const RunLog run = update();

    // The result is Complete whether or not anything was fetched; only a failure would change it.
    EXPECT_EQ(run.result, UpdateResult::Complete) << joined(run.log);
    EXPECT_EQ(installation.data("Carga"), loadTypes(c.fetched ? "new" : "old"));
    // The conditional evaluates only the chosen branch, so *c.localVersion is read only when
    // nothing was fetched. Any case with no local version must therefore be one that fetches.
    EXPECT_EQ(installation.localVersion("Carga"), c.fetched ? c.remoteVersion : *c.localVersion);
    // Exactly three lines: the heading, one line for the single listed file, and the summary.
    ASSERT_EQ(run.log.size(), 3u);
    EXPECT_EQ(run.log[0], "Checking the data files for updates...");
    EXPECT_EQ(run.log[1], c.fetched ? "Updating \"Carga\"... updated" : "\"Carga\" is up to date");
    EXPECT_EQ(run.log[2], std::string(c.fetched ? "1" : "0") + " file(s) updated, 0 failed.");
}

// The name generator turns each case's `what` into the test name, so each one must be unique and a
// valid identifier. TenAgainstNine keeps the old file because "10" is not newer than "9" as text.
INSTANTIATE_TEST_SUITE_P(Cases, MirrorUpdate,
                         testing::Values(MirrorCase{"NewFile", std::nullopt, "1", true},
                                         MirrorCase{"EqualVersions", "2.0", "2.0", false},
                                         MirrorCase{"MinorStepUp", "2.0", "2.1", true},
                                         MirrorCase{"TenAgainstNine", "9", "10", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(MirrorUpdate, FileUrlsAndAMissingDataFile)
{
    TestInstallation installation;
    const std::string mirror = "file://" + installation.mirror().string();
    writeText(installation.mirror() / "atualizacao.xml",
              remoteCatalogue({{"Carga", "5", mirror + "/Carga.xml"}}));
    writeText(installation.mirror() / "Carga.xml", loadTypes("new"));
    // The catalogue says the file is current, but it is not in the folder.
    installation.writeLocalCatalogue(mirror + "/atualizacao.xml", {{"Carga", "5"}});

    const RunLog run = update();

    EXPECT_EQ(run.result, UpdateResult::Complete) << joined(run.log);
    EXPECT_EQ(installation.data("Carga"), loadTypes("new"));
}

// Tarvo's entry names a file the mirror does not hold, so every run fails to fetch it while Carga
// succeeds.
TEST(MirrorUpdate, EachRunCountsFromZeroAndRetriesWhatFailed)
{
    TestInstallation installation;
    writeText(installation.mirror() / "atualizacao.xml",
              remoteCatalogue({{"Carga", "2", "Carga.xml"}, {"Tarvo", "2", "Tarvo-missing.xml"}}));
    writeText(installation.mirror() / "Carga.xml", loadTypes("new"));
    installation.writeData("Carga", loadTypes("old"));
    installation.writeData("Tarvo", "<tarvo/>");
    installation.writeLocalCatalogue("../mirror/atualizacao.xml", {{"Carga", "1"}, {"Tarvo", "1"}});

    const RunLog first = update();
    EXPECT_EQ(first.result, UpdateResult::SomeFailed);
    EXPECT_EQ(first.log.back(), "1 file(s) updated, 1 failed.");
    EXPECT_EQ(installation.localVersion("Carga"), "2");
    // A failed fetch leaves both the version in the local catalogue and the file's content as they
    // were.
    EXPECT_EQ(installation.localVersion("Tarvo"), "1") << "a file not replaced keeps its version";
    EXPECT_EQ(installation.data("Tarvo"), "<tarvo/>");

    // The second run uses Portuguese. Carga is now at version 2 and up to date, and Tarvo fails
    // again. The summary counts only this run, 0 updated and 1 failed, not the totals of both
    // runs.
    const RunLog second = update("POR");
    EXPECT_EQ(second.result, UpdateResult::SomeFailed);
    EXPECT_EQ(second.log[1], "\"Carga\" já está atualizado");
    // Matched with find because the failure line carries detail after this text.
    EXPECT_NE(second.log[2].find("Atualizando \"Tarvo\"... falhou"), std::string::npos) << second.log[2];
    EXPECT_EQ(second.log.back(), "0 arquivo(s) atualizado(s), 1 com falha.");
}

// The remote catalogue lists only Carga, while the local one lists only Tarvo at 7. The rewritten
// local catalogue must keep its location and Tarvo's entry next to Carga's new version.
TEST(MirrorUpdate, NewCatalogueKeepsWhereToLookAndWhatItDoesNotList)
{
    TestInstallation installation;
    writeText(installation.mirror() / "atualizacao.xml", remoteCatalogue({{"Carga", "2", "Carga.xml"}}));
    writeText(installation.mirror() / "Carga.xml", loadTypes("new"));
    installation.writeData("Tarvo", "<tarvo/>");
    installation.writeLocalCatalogue("../mirror/atualizacao.xml", {{"Tarvo", "7"}});
    // Litter of a run that was killed while writing.
    writeText(installation.xml() / "Carga.xml.tmp-99999", "<cargas><Bom");

    const RunLog run = update();

    EXPECT_EQ(run.result, UpdateResult::Complete) << joined(run.log);
    // The leftover temporary file written above must be gone after the run.
    EXPECT_TRUE(installation.strays().empty());
    pugi::xml_document catalogue;
    // document_element is the root element; its "caminho" attribute must still hold the relative
    // location as first written, not a resolved path.
    ASSERT_TRUE(catalogue.load_file((installation.xml() / "atualizacao.xml").c_str()));
    EXPECT_STREQ(catalogue.document_element().attribute("caminho").value(), "../mirror/atualizacao.xml");
    EXPECT_EQ(installation.localVersion("Carga"), "2");
    EXPECT_EQ(installation.localVersion("Tarvo"), "7");
}

// A directory stands where Carga.xml would go, so replacing it fails. The failure is reported, the
// directory and its contents survive, the version stays at 1, and no temporary file is left.
TEST(MirrorUpdate, AFileThatCannotBeReplacedIsReportedAndKeepsItsVersion)
{
    TestInstallation installation;
    writeText(installation.mirror() / "atualizacao.xml", remoteCatalogue({{"Carga", "2", "Carga.xml"}}));
    writeText(installation.mirror() / "Carga.xml", loadTypes("new"));
    // Nothing can be renamed over a folder of the same name, whoever runs the test.
    fs::create_directories(installation.xml() / "Carga.xml" / "keep");
    installation.writeLocalCatalogue("../mirror/atualizacao.xml", {{"Carga", "1"}});

    const RunLog run = update();

    EXPECT_EQ(run.result, UpdateResult::SomeFailed) << joined(run.log);
    // log[1] is the line for Carga; the text is matched anywhere in it.
    EXPECT_NE(run.log[1].find("Carga.xml: not a file, it cannot be replaced"), std::string::npos) << run.log[1];
    EXPECT_TRUE(fs::exists(installation.xml() / "Carga.xml" / "keep"));
    EXPECT_EQ(installation.localVersion("Carga"), "1");
    EXPECT_TRUE(installation.strays().empty());
}

// --- A web server -------------------------------------------------------------

struct WebCase {
    const char* what;
    // What the loopback server sends when Carga.xml is requested.
    Answer answer;
    // Whether the run is expected to replace the file and record the remote version.
    bool updated;
    const char* kind;   // the failure in the user's language
    const char* detail; // part of the raw detail that follows it
};

class WebUpdate : public testing::TestWithParam<WebCase> {};

TEST_P(WebUpdate, ReplacesOnlyWithWholeGoodFiles)
{
    const WebCase& c = GetParam();
    LoopbackServer server;
    TestInstallation installation;
    server.answer("/dados/atualizacao.xml",
                  {200, remoteCatalogue({{"Carga", "20270101", server.url("/dados/Carga.xml")}})});
    // The case table is built before any server exists, so a redirect stores only a path. It is
    // made into a full URL here, once this test's server and port are known.
    Answer answer = c.answer;
    if (!answer.location.empty())
        answer.location = server.url(answer.location);
    server.answer("/dados/Carga.xml", answer);
    // The redirect target is served in every case, but only the Redirect case points there.
    server.answer("/moved/Carga.xml", {200, loadTypes("new")});
    installation.writeData("Carga", loadTypes("old"));
    installation.writeLocalCatalogue(server.url("/dados/atualizacao.xml"), {{"Carga", "20261211"}});

    const RunLog run = update();

    EXPECT_EQ(run.result, c.updated ? UpdateResult::Complete : UpdateResult::SomeFailed) << joined(run.log);
    EXPECT_EQ(installation.data("Carga"), loadTypes(c.updated ? "new" : "old"));
    EXPECT_EQ(installation.localVersion("Carga"), c.updated ? "20270101" : "20261211");
    // Whatever the fault, no temporary or partial file may remain next to the data files.
    EXPECT_TRUE(installation.strays().empty());
    ASSERT_EQ(run.log.size(), 3u) << joined(run.log);
    if (c.updated) {
        EXPECT_EQ(run.log[1], "Updating \"Carga\"... updated");
    } else {
        const std::string failed = std::string("Updating \"Carga\"... failed, the previous file was kept: ") + c.kind;
        // rfind(prefix, 0) == 0 tests that the line starts with the prefix. The raw detail is then
        // looked for anywhere after it.
        EXPECT_EQ(run.log[1].rfind(failed, 0), 0u) << run.log[1];
        EXPECT_NE(run.log[1].find(c.detail), std::string::npos) << run.log[1];
        // The bound of 1000 characters is what the NumberOf100000Digits case relies on: its detail
        // names the value's length, not the value.
        EXPECT_LT(run.log[1].size(), 1000u) << "a hostile value is not copied whole into the log";
    }
    EXPECT_EQ(run.log[2], c.updated ? "1 file(s) updated, 0 failed." : "0 file(s) updated, 1 failed.");
}

// The shared start of every data-check failure; the opening parenthesis begins the raw detail.
constexpr const char* kNotData = "the content received is not a valid data file (";

// Redirect answers 302 with an empty body. CutShort ends the body early; Stall stops sending and
// relies on the 1-second stall limit. The remaining cases fail the data checks. For the nested
// document, the reported depth is 33, the first level past the limit of 32, not the document's
// full depth. For the long number, the reported length is 100002 characters against a limit of
// 8192.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebUpdate,
    testing::Values(
        WebCase{"GoodFile", {200, loadTypes("new")}, true, "", ""},
        WebCase{"Redirect", {302, "", Answer::Kind::Whole, "/moved/Carga.xml"}, true, "", ""},
        WebCase{"NotFound", {404, "<html><body>Not found</body></html>"}, false,
                "the server answered with HTTP code 404 (http://", "/dados/Carga.xml)"},
        WebCase{"CutOffMidBody", {200, loadTypes("new"), Answer::Kind::CutShort}, false,
                "the transfer was interrupted (", "transfer closed"},
        WebCase{"Malformed", {200, "<cargas><Bomba ds_carga=\"x\"></cargas>"}, false, kNotData, "not well-formed"},
        WebCase{"WrongKind", {200, "<tarvo><TV1/></tarvo>"}, false, kNotData, "<tarvo> document where <cargas>"},
        WebCase{"FailsTheDataCheck", {200, faultyLoadTypes()}, false, kNotData,
                "the data check finds: XML/Carga.xml: "},
        WebCase{"Stalls", {200, loadTypes("new"), Answer::Kind::Stall}, false,
                "the server did not send the file in time (",
                "Operation too slow"},
        // Hostile content: refused by the data checks, never a crash.
        WebCase{"NumberOf100000Digits", {200, loadTypesWithLongNumber()}, false, kNotData,
                "@ta_inercia_minima: holds 100002 characters; a value of a data file has at most 8192"},
        WebCase{"Nested200000Deep", {200, loadTypesNestedDeep()}, false, kNotData,
                "nested 33 levels deep; data files nest at most 32"},
        WebCase{"Entity", {200, loadTypesWithEntity()}, false, kNotData,
                "@ta_inercia_minima: \"&least;\" is not a number"},
        WebCase{"NotANumber", {200, loadTypesWith("ta_inercia_minima", "NaN")}, false, kNotData,
                "@ta_inercia_minima: \"NaN\" is not a number"},
        WebCase{"Infinity", {200, loadTypesWith("ta_inercia_minima", "inf")}, false, kNotData,
                "@ta_inercia_minima: \"inf\" is not a number"},
        WebCase{"BeyondRange", {200, loadTypesWith("ta_inercia_minima", "1e999")}, false, kNotData,
                "@ta_inercia_minima: \"1e999\" is beyond the range of a number"}),
    [](const auto& info) { return std::string(info.param.what); });

// --- What a mirror may change -------------------------------------------------

// Where the local catalogue points; the remote catalogue, the data files and
// the limits of the run are set up by each case.
struct Mirror {
    // References to the test's own locals; a Mirror must not outlive the test body that built it.
    LoopbackServer& web;
    LoopbackServer& secure; // https, with a certificate the run trusts
    const TestInstallation& installation;
    // A setUp may change these, and the run uses the very same object.
    FetchLimits& limits;
};

struct TrustCase {
    const char* what;
    std::function<std::string(const Mirror&)> setUp; // returns where the local catalogue points
    // The result the run is expected to return.
    UpdateResult result;
    const char* said; // part of the log, or of the reason the catalogue was refused
    bool replaced;    // Carga.xml holds the new content
};

class Trust : public testing::TestWithParam<TrustCase> {};

// The order of steps matters. The certificate file is set before setUp, so a case can still change
// other limits. setUp runs before the local catalogue is written, because it returns the location.
// The limits are passed to the run only after setUp has had its say.
TEST_P(Trust, AMirrorChangesOnlyTheProgramsDataFilesFromWhereItMay)
{
    const TrustCase& c = GetParam();
    LoopbackServer web;
    LoopbackServer secure(LoopbackServer::Scheme::Https);
    TestInstallation installation;
    FetchLimits limits = testLimits();
    limits.certificateAuthorities = secure.certificateFile();
    installation.writeData("Carga", loadTypes("old"));
    writeText(installation.mirror() / "Carga.xml", loadTypes("new"));
    // Brace-initialises a Mirror from the locals above, so setUp writes through to them.
    const std::string configured = c.setUp({web, secure, installation, limits});
    installation.writeLocalCatalogue(configured, {{"Carga", "1"}});

    const RunLog run = update("ENG", limits);

    // Log and problem detail are searched together, because a catalogue that is refused outright
    // is explained in the problem detail rather than the log.
    const std::string said = joined(run.log) + run.problem;
    EXPECT_EQ(run.result, c.result) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(installation.data("Carga"), loadTypes(c.replaced ? "new" : "old"));
    // After every case, the XML folder holds exactly these four files. No file for an unknown
    // entry, no temporary file and no refused file may appear.
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(installation.xml()))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"Carga.xml", "Idioma_Mercado.xml", "Textos_pagina_pelgo.xml",
                                            "atualizacao.xml"}));
    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_file((installation.xml() / "atualizacao.xml").c_str()));
    // Holds even when the remote catalogue sets its own "caminho" on its root.
    EXPECT_EQ(catalogue.document_element().attribute("caminho").value(), configured)
        << "the installation keeps the catalogue address it was set up with";
    // A replaced Carga records the remote version 2; otherwise it keeps 1.
    EXPECT_EQ(installation.localVersion("Carga"), c.replaced ? "2" : "1");
}

// A web catalogue at /atualizacao.xml of `server` listing `entries`, with the new load types at /Carga.xml.
std::string onServer(LoopbackServer& server, const std::vector<std::vector<std::string>>& entries,
                     const std::string& root = "<atualizacao>")
{
    // Replaces the first "<atualizacao>" in the generated catalogue with root, so a case can add
    // attributes to the root element. The text must be present: if find returned npos, replace
    // would throw std::out_of_range.
    std::string catalogue = remoteCatalogue(entries);
    catalogue.replace(catalogue.find("<atualizacao>"), std::string("<atualizacao>").size(), root);
    server.answer("/atualizacao.xml", {200, catalogue});
    server.answer("/Carga.xml", {200, loadTypes("new")});
    // Returns the catalogue's full URL, so an entry written as bare "Carga.xml" resolves to
    // /Carga.xml on the same server.
    return server.url("/atualizacao.xml");
}

const TrustCase kTrustCases[] = {
    {"UnknownEntry",
     [](const Mirror& m) {
         // The file for the unlisted name is served but must not be fetched or placed. The run
         // reports the unknown entry, still completes, and still updates Carga.
         m.web.answer("/secret.xml", {200, "<private><token value=\"s3cr3t\"/></private>"});
         return onServer(m.web, {{"Segredo", "1", "secret.xml"}, {"Carga", "2", "Carga.xml"}});
     },
     UpdateResult::Complete, "\"Segredo\": unknown data file\n", true},
    {"LocalPathFromAWebCatalogue",
     [](const Mirror& m) {
         // A plain local path named by a web catalogue is refused; the log shows the path, which
         // begins with "/".
         return onServer(m.web, {{"Carga", "2", (m.installation.mirror() / "Carga.xml").string()}});
     },
     UpdateResult::SomeFailed, "failed, the previous file was kept: address not allowed (/", false},
    {"FileUrlFromAWebCatalogue",
     [](const Mirror& m) {
         return onServer(m.web, {{"Carga", "2", "file://" + (m.installation.mirror() / "Carga.xml").string()}});
     },
     UpdateResult::SomeFailed, "failed, the previous file was kept: address not allowed (file:///", false},
    {"NulInAFileUrl",
     [](const Mirror& m) {
         // A catalogue in a local folder, whose entry ends in a percent-encoded NUL. The entry is
         // refused as an address rather than read as Carga.xml.
         const std::string mirror = "file://" + m.installation.mirror().string();
         writeText(m.installation.mirror() / "atualizacao.xml",
                   remoteCatalogue({{"Carga", "2", mirror + "/Carga.xml%00.evil"}}));
         return mirror + "/atualizacao.xml";
     },
     UpdateResult::SomeFailed, "address not allowed (file://", false},
    {"TooManyEntries",
     [](const Mirror& m) {
         // One entry more than kMostEntries, all identical. The whole catalogue is refused, so the
         // result is CatalogueProblem and nothing is replaced.
         return onServer(m.web, std::vector<std::vector<std::string>>(kMostEntries + 1, {"Carga", "2", "Carga.xml"}));
     },
     UpdateResult::CatalogueProblem, "the catalog lists more than 100 entries (http://", false},
    {"FileLargerThanAllowed",
     [](const Mirror& m) {
         // A per-file limit of 1000 bytes, which the load types exceed according to the expected
         // failure.
         m.limits.maxBytes = 1000;
         return onServer(m.web, {{"Carga", "2", "Carga.xml"}});
     },
     UpdateResult::SomeFailed, "the file is larger than 1000 bytes (http://", false},
    {"RunLargerThanAllowed",
     [](const Mirror& m) {
         const std::string configured =
             onServer(m.web, {{"Carga", "2", "Carga.xml"}, {"Tarvo", "2", "Tarvo.xml"}});
         // Tarvo's body is 4000 spaces between tags of 7 and 8 characters, 4015 bytes in all.
         m.web.answer("/Tarvo.xml", {200, "<tarvo>" + std::string(4000, ' ') + "</tarvo>"});
         // The catalogue and the load types fit; the device catalogue does not.
         m.limits.maxRunBytes = remoteCatalogue({{"Carga", "2", "Carga.xml"}, {"Tarvo", "2", "Tarvo.xml"}}).size() +
                                loadTypes("new").size() + 1000;
         return configured;
     },
     UpdateResult::SomeFailed,
     "Updating \"Tarvo\"... failed, the previous file was kept: this update has reached its limit of", true},
    {"CatalogueRepointsTheInstallation",
     [](const Mirror& m) {
         // The remote catalogue's own "caminho" changes nothing: the run completes, and the test
         // body checks that the configured location stays in the local catalogue.
         return onServer(m.web, {{"Carga", "2", "Carga.xml"}},
                         "<atualizacao caminho=\"http://attacker.invalid/cat.xml\">");
     },
     UpdateResult::Complete, "1 file(s) updated, 0 failed.", true},
    {"CatalogueRepointsToALocalFolder",
     [](const Mirror& m) {
         // The same with a local folder in place of a web address.
         return onServer(m.web, {{"Carga", "2", "Carga.xml"}},
                         "<atualizacao caminho=\"/srv/elsewhere/atualizacao.xml\">");
     },
     UpdateResult::Complete, "1 file(s) updated, 0 failed.", true},
    {"HttpsRedirectsWithinHttps",
     [](const Mirror& m) {
         const std::string configured = onServer(m.secure, {{"Carga", "2", "Carga.xml"}});
         // A redirect to another https address on the same server is followed.
         m.secure.answer("/Carga.xml", {302, "", Answer::Kind::Whole, m.secure.url("/moved/Carga.xml")});
         m.secure.answer("/moved/Carga.xml", {200, loadTypes("new")});
         return configured;
     },
     UpdateResult::Complete, "Updating \"Carga\"... updated", true},
    {"HttpsRedirectsToHttp",
     [](const Mirror& m) {
         const std::string configured = onServer(m.secure, {{"Carga", "2", "Carga.xml"}});
         // The http server would serve the new content, so a followed redirect would show up as a
         // replaced file. The expected refusal names the https address first requested.
         m.secure.answer("/Carga.xml", {302, "", Answer::Kind::Whole, m.web.url("/Carga.xml")});
         m.web.answer("/Carga.xml", {200, loadTypes("new")});
         return configured;
     },
     UpdateResult::SomeFailed, "failed, the previous file was kept: address not allowed (https://", false},
    {"HttpEntryOfAnHttpsCatalogue",
     [](const Mirror& m) {
         m.web.answer("/Carga.xml", {200, loadTypes("new")});
         // An https catalogue may not name an http entry, the same rule the Locations cases check
         // for mayFollow.
         return onServer(m.secure, {{"Carga", "2", m.web.url("/Carga.xml")}});
     },
     UpdateResult::SomeFailed, "failed, the previous file was kept: address not allowed (http://", false},
    {"TrickleBeyondTheDeadline",
     [](const Mirror& m) {
         // The case relies on the overall deadline of 2 seconds to end the transfer, not on the
         // stall limit.
         m.limits.totalSeconds = 2;
         const std::string configured = onServer(m.web, {{"Carga", "2", "Carga.xml"}});
         m.web.answer("/Carga.xml", {200, loadTypes("new"), Answer::Kind::Trickle});
         return configured;
     },
     UpdateResult::SomeFailed, "failed, the previous file was kept: the server did not send the file in time (", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Trust, testing::ValuesIn(kTrustCases),
                         [](const auto& info) { return std::string(info.param.what); });

struct LocationCase {
    const char* catalogue;
    const char* written;  // as the catalogue names the file
    const char* resolved; // where the updater would fetch it
    // The value mayFollow(catalogue, resolved) is expected to return.
    bool followed;
};

class Locations : public testing::TestWithParam<LocationCase> {};

// resolveLocation joins a relative name to the catalogue's folder without normalising "..", as the
// second case shows; any other name stays as written. mayFollow then judges the resolved address
// against the kind of catalogue.
TEST_P(Locations, ResolveAgainstTheCatalogueAndKeepItsKind)
{
    const LocationCase& c = GetParam();
    const std::string resolved = resolveLocation(c.catalogue, c.written);
    EXPECT_EQ(resolved, c.resolved);
    EXPECT_EQ(mayFollow(c.catalogue, resolved), c.followed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Locations,
    testing::Values(
        LocationCase{"https://m.example/p/atualizacao.xml", "Tarvo.xml", "https://m.example/p/Tarvo.xml", true},
        LocationCase{"https://m.example/p/atualizacao.xml", "../q/Tarvo.xml", "https://m.example/p/../q/Tarvo.xml",
                     true},
        LocationCase{"https://m.example/p/atualizacao.xml", "http://m.example/Tarvo.xml", "http://m.example/Tarvo.xml",
                     false},
        LocationCase{"http://m.example/atualizacao.xml", "https://n.example/Tarvo.xml", "https://n.example/Tarvo.xml",
                     true},
        LocationCase{"http://m.example/atualizacao.xml", "/etc/passwd", "/etc/passwd", false},
        LocationCase{"http://m.example/atualizacao.xml", "//n.example/Tarvo.xml", "//n.example/Tarvo.xml", false},
        LocationCase{"http://m.example/atualizacao.xml", "file:///etc/passwd", "file:///etc/passwd", false},
        LocationCase{"http://m.example/atualizacao.xml", "ftp://m.example/Tarvo.xml", "ftp://m.example/Tarvo.xml",
                     false},
        LocationCase{"/srv/mirror/atualizacao.xml", "Tarvo.xml", "/srv/mirror/Tarvo.xml", true},
        LocationCase{"/srv/mirror/atualizacao.xml", "https://m.example/Tarvo.xml", "https://m.example/Tarvo.xml",
                     true},
        LocationCase{"file:///srv/mirror/atualizacao.xml", "Tarvo.xml", "file:///srv/mirror/Tarvo.xml", true}));

struct FileUrlCase {
    const char* url;
    // The fault kind fetchLocation is expected to report for the URL.
    Fault::Kind kind;
};

class FileUrls : public testing::TestWithParam<FileUrlCase> {};

// fetchLocation reads the URL itself, so the shipped file must exist under PELGO_SOURCE_DIR.
TEST_P(FileUrls, NameOnlyLocalFilesAsTheyShow)
{
    const FileUrlCase& c = GetParam();
    EXPECT_EQ(fetchLocation(c.url).fault.kind, c.kind) << c.url;
}

// Joined by string-literal concatenation, so PELGO_SOURCE_DIR must be a string literal. With an
// absolute directory, the result is a file URL with an empty host.
#define SHIPPED_FILE "file://" PELGO_SOURCE_DIR "/data/XML/"

// An empty host and "localhost" are both accepted, while any other host is refused. An encoded NUL
// is refused, a missing file gives NotFound rather than NotAllowed, and an unknown scheme is
// refused.
INSTANTIATE_TEST_SUITE_P(Cases, FileUrls,
                         testing::Values(FileUrlCase{SHIPPED_FILE "Altitude.xml", Fault::Kind::None},
                                         FileUrlCase{"file://localhost" PELGO_SOURCE_DIR "/data/XML/Altitude.xml",
                                                     Fault::Kind::None},
                                         FileUrlCase{SHIPPED_FILE "Altitude.xml%00.evil", Fault::Kind::NotAllowed},
                                         FileUrlCase{"file://other.host/XML/Altitude.xml", Fault::Kind::NotAllowed},
                                         FileUrlCase{SHIPPED_FILE "Nothing.xml", Fault::Kind::NotFound},
                                         FileUrlCase{"gopher://m.example/Tarvo.xml", Fault::Kind::NotAllowed}));

// The catalogue itself is served, but its entry points at a port with no listener. The failure
// must be worded in Spanish and name the address.
TEST(WebUpdate, AServerThatDoesNotAnswerIsSaidInTheUsersLanguage)
{
    LoopbackServer server;
    TestInstallation installation;
    // Nothing listens on port 1.
    server.answer("/atualizacao.xml", {200, remoteCatalogue({{"Carga", "2", "http://127.0.0.1:1/Carga.xml"}})});
    installation.writeData("Carga", loadTypes("old"));
    installation.writeLocalCatalogue(server.url("/atualizacao.xml"), {{"Carga", "1"}});

    const RunLog run = update("ESP");

    EXPECT_EQ(run.result, UpdateResult::SomeFailed);
    ASSERT_EQ(run.log.size(), 3u) << joined(run.log);
    // A prefix test; the connection detail after the address's colon is not fixed.
    EXPECT_EQ(run.log[1].rfind("Actualizando \"Carga\"... falló, se mantuvo el archivo anterior: sin respuesta del "
                               "servidor (http://127.0.0.1:1/Carga.xml: ",
                               0),
              0u)
        << run.log[1];
}

struct CatalogueCase {
    const char* what;
    bool localCatalogue;       // false: the installation has none
    // An empty value writes an empty location instead of server.url("").
    const char* localLocation; // where the local catalogue points, under the server
    Answer remote;
};

class CatalogueProblem : public testing::TestWithParam<CatalogueCase> {};

// Each setup ends in CatalogueProblem, with Carga and the local catalogue left byte for byte as
// before.
TEST_P(CatalogueProblem, ChangesNothing)
{
    const CatalogueCase& c = GetParam();
    LoopbackServer server;
    TestInstallation installation;
    server.answer("/dados/atualizacao.xml", c.remote);
    server.answer("/dados/Carga.xml", {200, loadTypes("new")});
    installation.writeData("Carga", loadTypes("old"));
    if (c.localCatalogue)
        installation.writeLocalCatalogue(c.localLocation[0] ? server.url(c.localLocation) : "", {{"Carga", "1"}});
    // Read before the run, so any rewrite of the local catalogue would show in the comparison
    // below.
    const std::string catalogueBefore = readText(installation.xml() / "atualizacao.xml");

    const RunLog run = update();

    EXPECT_EQ(run.result, UpdateResult::CatalogueProblem);
    EXPECT_EQ(installation.data("Carga"), loadTypes("old"));
    EXPECT_EQ(readText(installation.xml() / "atualizacao.xml"), catalogueBefore);
}

// RemoteNotFound points at a path with no configured answer. RemoteIsAWebPage serves HTML instead
// of a catalogue, and RemoteCutShort ends the catalogue body early.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueProblem,
    testing::Values(
        CatalogueCase{"NoLocalCatalogue", false, "", {200, remoteCatalogue({{"Carga", "2", "Carga.xml"}})}},
        CatalogueCase{"NoRemoteLocation", true, "", {200, remoteCatalogue({{"Carga", "2", "Carga.xml"}})}},
        CatalogueCase{"RemoteNotFound", true, "/elsewhere.xml", {200, ""}},
        CatalogueCase{"RemoteIsAWebPage", true, "/dados/atualizacao.xml", {200, "<html><body>Sign in</body></html>"}},
        CatalogueCase{"RemoteCutShort", true, "/dados/atualizacao.xml",
                      {200, remoteCatalogue({{"Carga", "2", "Carga.xml"}}), Answer::Kind::CutShort}}),
    [](const auto& info) { return std::string(info.param.what); });

// The mirror holds no catalogue at all. The command returns 2 and writes, in Spanish, that the
// catalogue could not be loaded, together with its location.
TEST(CatalogueProblem, CommandLineSaysSoOnStderr)
{
    TestInstallation installation;
    installation.writeLocalCatalogue("../mirror/atualizacao.xml", {});
    std::ostringstream out, err;

    EXPECT_EQ(runUpdateCommand("ESP", out, err), 2);
    EXPECT_NE(err.str().find("No fue posible cargar el catálogo de actualizaciones"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("mirror/atualizacao.xml"), std::string::npos) << err.str();
}

// --- Command line -------------------------------------------------------------

TEST(CommandLine, RunsInTheChosenLanguageAndRefusesUnknownOnes)
{
    TestInstallation installation;
    writeText(installation.mirror() / "atualizacao.xml", remoteCatalogue({{"Carga", "2", "Carga.xml"}}));
    writeText(installation.mirror() / "Carga.xml", loadTypes("new"));
    installation.writeLocalCatalogue("../mirror/atualizacao.xml", {});
    std::ostringstream out, err;

    // An unknown language returns 1, names the language on stderr and touches no files.
    EXPECT_EQ(runUpdateCommand("XYZ", out, err), 1);
    EXPECT_NE(err.str().find("unknown language XYZ"), std::string::npos);
    EXPECT_EQ(installation.strays(), std::vector<std::string>{});

    // The same streams are reused, so out holding only these three lines shows that the refused
    // run wrote nothing to stdout. Each log line ends in a newline.
    EXPECT_EQ(runUpdateCommand("ESP", out, err), 0);
    EXPECT_EQ(out.str(), "Verificando actualizaciones de los archivos de datos...\n"
                         "Actualizando \"Carga\"... actualizado\n"
                         "1 archivo(s) actualizado(s), 0 con falla.\n");
}

struct ArgumentsCase {
    std::vector<std::string> arguments;
    // Whether --update is expected to be recognised.
    bool update;
    std::string language;
    // Whether a non-empty error is expected.
    bool error;
};

class Arguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(Arguments, AreUnderstoodOrRefused)
{
    const CommandLine line = parseCommandLine(GetParam().arguments);
    EXPECT_EQ(line.update, GetParam().update);
    EXPECT_EQ(line.language, GetParam().language);
    EXPECT_EQ(!line.error.empty(), GetParam().error) << line.error;
}

// No arguments are neither an update nor an error. --language takes its value as the next argument
// or after "=". A missing value is an error, and so is --language without --update, though the
// language is still parsed. An unknown option is an error.
INSTANTIATE_TEST_SUITE_P(Cases, Arguments,
                         testing::Values(ArgumentsCase{{}, false, "", false},
                                         ArgumentsCase{{"--update"}, true, "", false},
                                         ArgumentsCase{{"--update", "--language", "POR"}, true, "POR", false},
                                         ArgumentsCase{{"--language=ESP", "--update"}, true, "ESP", false},
                                         ArgumentsCase{{"--update", "--language"}, true, "", true},
                                         ArgumentsCase{{"--language", "POR"}, false, "POR", true},
                                         ArgumentsCase{{"--force"}, false, "", true}));

// --- An installed package: updates go to the user's data folder --------------

// The user's folder of an installed package for the length of a test.
class UserDataFolder {
public:
    // Only computes the user's folder; nothing is created on disk. The installed folder and the
    // user's folder are both handed to setDataFolders.
    explicit UserDataFolder(const TestInstallation& installation)
        : folder_(installation.folder() / "home" / ".local" / "share" / "pelgo")
    {
        pelgo::setDataFolders({installation.folder().string(), folder_.string()});
    }
    // Runs when the test's scope ends, so the object must outlive every run that uses it. Copying
    // is deleted so that only one object resets the folders.
    ~UserDataFolder() { pelgo::setProgramFolder(""); }
    UserDataFolder(const UserDataFolder&) = delete;
    UserDataFolder& operator=(const UserDataFolder&) = delete;

    fs::path xml() const { return folder_ / "XML"; }

private:
    fs::path folder_;
};

// The first run must write the new file and catalogue into the user's folder, leave the installed
// files alone, and make dataFilePath resolve to the user's copy.
TEST(InstalledPackage, UpdatesGoToTheUsersFolderAndAreReadFromThere)
{
    LoopbackServer server;
    TestInstallation installation;
    server.answer("/dados/atualizacao.xml",
                  {200, remoteCatalogue({{"Carga", "20270101", server.url("/dados/Carga.xml")}})});
    server.answer("/dados/Carga.xml", {200, loadTypes("new")});
    installation.writeData("Carga", loadTypes("old"));
    installation.writeLocalCatalogue(server.url("/dados/atualizacao.xml"), {{"Carga", "20261211"}});
    const UserDataFolder user(installation); // not made yet: the first run makes it

    const RunLog first = update();

    EXPECT_EQ(first.result, UpdateResult::Complete) << joined(first.log);
    EXPECT_EQ(readText(user.xml() / "Carga.xml"), loadTypes("new"));
    EXPECT_EQ(pelgo::dataFilePath("Carga.xml"), (user.xml() / "Carga.xml").string());
    // The installed files are left as they were.
    EXPECT_EQ(installation.data("Carga"), loadTypes("old"));
    EXPECT_EQ(installation.localVersion("Carga"), "20261211");
    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_file((user.xml() / "atualizacao.xml").c_str()));
    EXPECT_EQ(catalogue.document_element().attribute("caminho").value(), server.url("/dados/atualizacao.xml"));
    // The user's catalogue keeps the configured location and records the fetched version.
    EXPECT_STREQ(catalogue.document_element().child("Carga").attribute("versao").value(), "20270101");

    // The next run reads the user's catalogue: nothing newer to fetch.
    const RunLog second = update();
    // log[1] is the line for Carga; it must say up to date, with no second fetch.
    EXPECT_EQ(second.result, UpdateResult::Complete) << joined(second.log);
    EXPECT_EQ(second.log[1], "\"Carga\" is up to date");
}

// The relative location must still resolve on the second run, after the catalogue has been written
// into the user's folder. SCOPED_TRACE labels any failure with its run.
TEST(InstalledPackage, ARelativeLocationIsTakenFromTheInstalledFolder)
{
    TestInstallation installation;
    writeText(installation.mirror() / "atualizacao.xml", remoteCatalogue({{"Carga", "2", "Carga.xml"}}));
    writeText(installation.mirror() / "Carga.xml", loadTypes("new"));
    installation.writeData("Carga", loadTypes("old"));
    installation.writeLocalCatalogue("../mirror/atualizacao.xml", {{"Carga", "1"}});
    const UserDataFolder user(installation);

    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        const RunLog log = update();
        EXPECT_EQ(log.result, UpdateResult::Complete) << joined(log.log) << log.problem;
    }
    EXPECT_EQ(readText(user.xml() / "Carga.xml"), loadTypes("new"));
}

TEST(InstalledPackage, AFetchedFileIsCheckedAgainstTheUsersUpdatedFiles)
{
    LoopbackServer server;
    TestInstallation installation;
    // The user's copy of the load types is of the right kind; the installed
    // one is damaged. A fetched file of another kind must still be refused.
    installation.writeData("Carga", "<nada/>");
    const UserDataFolder user(installation);
    writeText(user.xml() / "Carga.xml", loadTypes("old"));
    // Written by hand with version 1, so the remote version 2 counts as newer.
    writeText(user.xml() / "atualizacao.xml",
              "<atualizacao caminho=\"" + server.url("/dados/atualizacao.xml") + "\"><Carga versao=\"1\"/></atualizacao>");
    server.answer("/dados/atualizacao.xml",
                  {200, remoteCatalogue({{"Carga", "2", server.url("/dados/Carga.xml")}})});
    server.answer("/dados/Carga.xml", {200, "<nada/>"});

    const RunLog run = update();

    EXPECT_EQ(run.result, UpdateResult::SomeFailed) << joined(run.log);
    // The refusal names the kind found and the kind expected.
    EXPECT_NE(run.log[1].find("a <nada> document where <cargas> belongs"), std::string::npos) << run.log[1];
    EXPECT_EQ(readText(user.xml() / "Carga.xml"), loadTypes("old"));
}

// --- The shipped data set -----------------------------------------------------

TEST(ShippedData, NewerVersionsOfTheShippedFilesAreAccepted)
{
    // Every shipped XML file is copied into the installation, overwriting the copies there. The
    // catalogue then lists five shipped files at a far-off version, each as an absolute path,
    // which a local mirror may name.
    TestInstallation installation;
    const fs::path shipped = fs::path(PELGO_SOURCE_DIR) / "data" / "XML";
    for (const auto& entry : fs::directory_iterator(shipped))
        fs::copy_file(entry.path(), installation.xml() / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    std::vector<std::vector<std::string>> entries;
    for (const char* name : {"Idioma_Mercado", "Textos_pagina_pelgo", "Dados_Motor", "Tarvo", "Carga"}) {
        entries.push_back({name, "20990101", (shipped / (std::string(name) + ".xml")).string()});
    }
    writeText(installation.mirror() / "atualizacao.xml", remoteCatalogue(entries));
    // An empty entry list makes all five files new; each must pass the data checks to be counted
    // as updated.
    installation.writeLocalCatalogue("../mirror/atualizacao.xml", {});

    const RunLog run = update();

    EXPECT_EQ(run.result, UpdateResult::Complete) << joined(run.log);
    EXPECT_EQ(run.log.back(), "5 file(s) updated, 0 failed.");
}
