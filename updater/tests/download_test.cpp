// The updater's logic against local mirrors and a loopback web server: what
// is fetched, what each fault of the network or the files leaves behind, and
// what the log and the exit status say.

#include "LoopbackServer.h"
#include "UpdaterTestSupport.h"

#include "UpdateCommand.h"
#include "UpdateRun.h"
#include "clsDownload.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

using namespace pelgo::updater;
using namespace pelgo::updater::test;

namespace {

struct RunLog {
    UpdateResult result;
    std::vector<std::string> log;
};

RunLog update(const std::string& language = "ENG")
{
    clsDownload download;
    FetchLimits limits;
    limits.connectSeconds = 5;
    limits.stallSeconds = 1; // a stalled server is given up on quickly
    download.setFetchLimits(limits);
    RunLog run;
    run.result = runUpdate(download, language, [&run](const std::string& line) { run.log.push_back(line); });
    return run;
}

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
    bool newer;
};

class VersionOrder : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionOrder, ComparesAsText)
{
    EXPECT_EQ(versionIsNewer(GetParam().remote, GetParam().local), GetParam().newer);
}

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
    bool fetched;
};

class MirrorUpdate : public testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorUpdate, FetchesOnlyNewerOrNewFiles)
{
    const MirrorCase& c = GetParam();
    TestInstallation installation;
    // The mirror names its files by bare names, relative to its catalogue.
    writeText(installation.mirror() / "atualizacao.xml", remoteCatalogue({{"Carga", c.remoteVersion, "Carga.xml"}}));
    writeText(installation.mirror() / "Carga.xml", loadTypes("new"));
    if (c.localVersion) {
        installation.writeData("Carga", loadTypes("old"));
        installation.writeLocalCatalogue("../mirror/atualizacao.xml", {{"Carga", *c.localVersion}});
    } else {
        installation.writeLocalCatalogue("../mirror/atualizacao.xml", {});
    }

    const RunLog run = update();

    EXPECT_EQ(run.result, UpdateResult::Complete) << joined(run.log);
    EXPECT_EQ(installation.data("Carga"), loadTypes(c.fetched ? "new" : "old"));
    EXPECT_EQ(installation.localVersion("Carga"), c.fetched ? c.remoteVersion : *c.localVersion);
    ASSERT_EQ(run.log.size(), 3u);
    EXPECT_EQ(run.log[0], "Checking the data files for updates...");
    EXPECT_EQ(run.log[1], c.fetched ? "Updating \"Carga\"... updated" : "\"Carga\" is up to date");
    EXPECT_EQ(run.log[2], std::string(c.fetched ? "1" : "0") + " file(s) updated, 0 failed.");
}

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
    EXPECT_EQ(installation.localVersion("Tarvo"), "1") << "a file not replaced keeps its version";
    EXPECT_EQ(installation.data("Tarvo"), "<tarvo/>");

    const RunLog second = update("POR");
    EXPECT_EQ(second.result, UpdateResult::SomeFailed);
    EXPECT_EQ(second.log[1], "\"Carga\" já está atualizado");
    EXPECT_NE(second.log[2].find("Atualizando \"Tarvo\"... falhou"), std::string::npos) << second.log[2];
    EXPECT_EQ(second.log.back(), "0 arquivo(s) atualizado(s), 1 com falha.");
}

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
    EXPECT_TRUE(installation.strays().empty());
    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_file((installation.xml() / "atualizacao.xml").c_str()));
    EXPECT_STREQ(catalogue.document_element().attribute("caminho").value(), "../mirror/atualizacao.xml");
    EXPECT_EQ(installation.localVersion("Carga"), "2");
    EXPECT_EQ(installation.localVersion("Tarvo"), "7");
}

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
    EXPECT_NE(run.log[1].find("Carga.xml: not a file, it cannot be replaced"), std::string::npos) << run.log[1];
    EXPECT_TRUE(fs::exists(installation.xml() / "Carga.xml" / "keep"));
    EXPECT_EQ(installation.localVersion("Carga"), "1");
    EXPECT_TRUE(installation.strays().empty());
}

// --- A web server -------------------------------------------------------------

struct WebCase {
    const char* what;
    Answer answer;
    bool updated;
    const char* reason; // part of the failure line
};

class WebUpdate : public testing::TestWithParam<WebCase> {};

TEST_P(WebUpdate, ReplacesOnlyWithWholeGoodFiles)
{
    const WebCase& c = GetParam();
    LoopbackServer server;
    TestInstallation installation;
    server.answer("/dados/atualizacao.xml",
                  {200, remoteCatalogue({{"Carga", "20270101", server.url("/dados/Carga.xml")}})});
    Answer answer = c.answer;
    if (!answer.location.empty())
        answer.location = server.url(answer.location);
    server.answer("/dados/Carga.xml", answer);
    server.answer("/moved/Carga.xml", {200, loadTypes("new")});
    installation.writeData("Carga", loadTypes("old"));
    installation.writeLocalCatalogue(server.url("/dados/atualizacao.xml"), {{"Carga", "20261211"}});

    const RunLog run = update();

    EXPECT_EQ(run.result, c.updated ? UpdateResult::Complete : UpdateResult::SomeFailed) << joined(run.log);
    EXPECT_EQ(installation.data("Carga"), loadTypes(c.updated ? "new" : "old"));
    EXPECT_EQ(installation.localVersion("Carga"), c.updated ? "20270101" : "20261211");
    EXPECT_TRUE(installation.strays().empty());
    ASSERT_EQ(run.log.size(), 3u) << joined(run.log);
    if (c.updated) {
        EXPECT_EQ(run.log[1], "Updating \"Carga\"... updated");
    } else {
        EXPECT_EQ(run.log[1].rfind("Updating \"Carga\"... failed, the previous file was kept: ", 0), 0u) << run.log[1];
        EXPECT_NE(run.log[1].find(c.reason), std::string::npos) << run.log[1];
    }
    EXPECT_EQ(run.log[2], c.updated ? "1 file(s) updated, 0 failed." : "0 file(s) updated, 1 failed.");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebUpdate,
    testing::Values(WebCase{"GoodFile", {200, loadTypes("new")}, true, ""},
                    WebCase{"Redirect", {302, "", Answer::Kind::Whole, "/moved/Carga.xml"}, true, ""},
                    WebCase{"NotFound", {404, "<html><body>Not found</body></html>"}, false, "HTTP 404"},
                    WebCase{"CutOffMidBody", {200, loadTypes("new"), Answer::Kind::CutShort}, false, "transfer closed"},
                    WebCase{"Malformed", {200, "<cargas><Bomba ds_carga=\"x\"></cargas>"}, false, "not well-formed"},
                    WebCase{"WrongKind", {200, "<tarvo><TV1/></tarvo>"}, false, "<tarvo> document where <cargas>"},
                    WebCase{"FailsTheDataCheck", {200, faultyLoadTypes()}, false, "the data check finds: XML/Carga.xml: "},
                    WebCase{"Stalls", {200, loadTypes("new"), Answer::Kind::Stall}, false, "Operation too slow"}),
    [](const auto& info) { return std::string(info.param.what); });

struct CatalogueCase {
    const char* what;
    bool localCatalogue;       // false: the installation has none
    const char* localLocation; // where the local catalogue points, under the server
    Answer remote;
};

class CatalogueProblem : public testing::TestWithParam<CatalogueCase> {};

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
    const std::string catalogueBefore = readText(installation.xml() / "atualizacao.xml");

    const RunLog run = update();

    EXPECT_EQ(run.result, UpdateResult::CatalogueProblem);
    EXPECT_EQ(installation.data("Carga"), loadTypes("old"));
    EXPECT_EQ(readText(installation.xml() / "atualizacao.xml"), catalogueBefore);
}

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

    EXPECT_EQ(runUpdateCommand("XYZ", out, err), 1);
    EXPECT_NE(err.str().find("unknown language XYZ"), std::string::npos);
    EXPECT_EQ(installation.strays(), std::vector<std::string>{});

    EXPECT_EQ(runUpdateCommand("ESP", out, err), 0);
    EXPECT_EQ(out.str(), "Verificando actualizaciones de los archivos de datos...\n"
                         "Actualizando \"Carga\"... actualizado\n"
                         "1 archivo(s) actualizado(s), 0 con falla.\n");
}

struct ArgumentsCase {
    std::vector<std::string> arguments;
    bool update;
    std::string language;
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

INSTANTIATE_TEST_SUITE_P(Cases, Arguments,
                         testing::Values(ArgumentsCase{{}, false, "", false},
                                         ArgumentsCase{{"--update"}, true, "", false},
                                         ArgumentsCase{{"--update", "--language", "POR"}, true, "POR", false},
                                         ArgumentsCase{{"--language=ESP", "--update"}, true, "ESP", false},
                                         ArgumentsCase{{"--update", "--language"}, true, "", true},
                                         ArgumentsCase{{"--language", "POR"}, false, "POR", true},
                                         ArgumentsCase{{"--force"}, false, "", true}));

// --- The shipped data set -----------------------------------------------------

TEST(ShippedData, NewerVersionsOfTheShippedFilesAreAccepted)
{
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
    installation.writeLocalCatalogue("../mirror/atualizacao.xml", {});

    const RunLog run = update();

    EXPECT_EQ(run.result, UpdateResult::Complete) << joined(run.log);
    EXPECT_EQ(run.log.back(), "5 file(s) updated, 0 failed.");
}
