/*
 * Tests how data files are located. findDataFolders picks the installed data folder starting from
 * the program's own folder, and userDataFolderOf builds the per-user folder from the XDG_DATA_HOME
 * and HOME values. Once setDataFolders holds an installed folder and a user folder, dataFilePath,
 * DataFile and DataError resolve a name to the user copy before the installed one.
 * setProgramFolder replaces both with one folder used for reading and writing. The Folders fixture
 * gives each test its own scratch tree and clears the program folder afterwards, so no setting
 * carries into the next test.
 */
#include "pelgo/DataError.h"
#include "pelgo/DataFile.h"
#include "pelgo/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace pelgo;
namespace fs = std::filesystem;

namespace {

class Folders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Naming the tree after the test keeps tests apart, and a tree left from an earlier run is
        // removed first.
        root_ = fs::temp_directory_path() /
                ("pelgo-folders-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override
    {
        setProgramFolder("");
        fs::remove_all(root_);
    }

    std::string make(const std::string& relative)
    {
        fs::create_directories(root_ / relative);
        return (root_ / relative).string();
    }
    void write(const std::string& relative, const std::string& content)
    {
        // Parent folders are made first so a file can be written at any depth.
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << content;
    }
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }

    fs::path root_;
};

TEST_F(Folders, DataBesideTheProgramComesFirstThenTheInstalledShareFolder)
{
    struct Case {
        const char* name;
        std::vector<const char*> dataFolders; // folders holding XML/
        const char* installed;                // expected, relative to the root
        bool withUserFolder;
    };
    // A user folder is reported only for the share layout. With data beside the program, or with
    // no data anywhere, the program folder itself is taken as installed.
    const Case cases[] = {
        {"build tree", {"prefix/bin/XML"}, "prefix/bin", false},
        {"installed package", {"prefix/share/pelgo/XML"}, "prefix/share/pelgo", true},
        {"both: beside wins", {"prefix/bin/XML", "prefix/share/pelgo/XML"}, "prefix/bin", false},
        {"no data anywhere", {}, "prefix/bin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty prefix so folders from the previous case do not count.
        fs::remove_all(root_ / "prefix");
        make("prefix/bin");
        for (const char* folder : c.dataFolders)
            make(folder);
        const DataFolders found = findDataFolders(path("prefix/bin"), "/home/u/.local/share/pelgo");
        // The expected path is normalised and fs::path compares element by element, so the folder
        // found must not keep a ".." step.
        EXPECT_EQ(fs::path(found.installed), fs::path(path(c.installed)).lexically_normal());
        EXPECT_EQ(found.user, c.withUserFolder ? "/home/u/.local/share/pelgo" : "");
    }
}

TEST(UserDataFolder, FollowsXdgDataHomeAndFallsBackToTheHomeFolder)
{
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME is used only when it is set, non-empty and absolute; otherwise the folder is
    // built under HOME. A missing or relative HOME gives no user folder, shown as an empty string.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/pelgo"},
        {nullptr, "/home/me", "/home/me/.local/share/pelgo"},
        {"", "/home/me", "/home/me/.local/share/pelgo"},
        {"relative/place", "/home/me", "/home/me/.local/share/pelgo"}, // a relative path is ignored
        {nullptr, nullptr, ""},
        {nullptr, "not-absolute", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgDataHome ? c.xdgDataHome : "(unset)");
        EXPECT_EQ(userDataFolderOf(c.xdgDataHome, c.home), c.expected);
    }
}

// Tarvo.xml exists in both folders and the user copy is read; Nr_Polos.xml exists only in the
// installed folder and is read from there. A write of Nr_Polos.xml still goes to the user folder.
TEST_F(Folders, AFileOfTheUserFolderIsReadBeforeTheInstalledOne)
{
    write("share/XML/Nr_Polos.xml", "<polos origem='installed'/>");
    write("share/XML/Tarvo.xml", "<tarvo origem='installed'/>");
    write("user/XML/Tarvo.xml", "<tarvo origem='user'/>");
    setDataFolders({path("share"), path("user")});

    EXPECT_EQ(dataFilePath("Tarvo.xml"), path("user/XML/Tarvo.xml"));
    EXPECT_EQ(dataFilePath("Nr_Polos.xml"), path("share/XML/Nr_Polos.xml"));
    EXPECT_EQ(DataFile("Tarvo.xml").root().attribute("origem").as_string(), std::string("user"));
    EXPECT_EQ(DataFile("Nr_Polos.xml").root().attribute("origem").as_string(), std::string("installed"));
    EXPECT_EQ(writableDataFilePath("Nr_Polos.xml"), path("user/XML/Nr_Polos.xml"));
}

// The user file cannot be parsed, and the installed copy is not used in its place: loaded() is
// false and requireRoot throws a DataError that names the user path.
TEST_F(Folders, ABrokenUserFileIsReportedUnderItsOwnPath)
{
    write("share/XML/Tarvo.xml", "<tarvo/>");
    write("user/XML/Tarvo.xml", "<tarvo");
    setDataFolders({path("share"), path("user")});

    const DataFile file("Tarvo.xml");
    EXPECT_FALSE(file.loaded());
    try {
        file.requireRoot();
        ADD_FAILURE() << "a broken file was read";
    } catch (const DataError& error) {
        EXPECT_EQ(error.file(), path("user/XML/Tarvo.xml"));
    }
    // So is any other message about the file; an installed file, or any
    // other name, is named as before.
    EXPECT_EQ(DataError("Tarvo.xml", "load types: no entries").what(),
              path("user/XML/Tarvo.xml") + ": load types: no entries");
    write("share/XML/Nr_Polos.xml", "<polos");
    EXPECT_EQ(DataFile("Nr_Polos.xml").error("x").file(), "Nr_Polos.xml");
    EXPECT_EQ(DataError("Imagens/korvel.gif", "x").file(), "Imagens/korvel.gif");
}

// Setting a program folder after setDataFolders clears the user folder, so reads and writes both
// go into the program folder even though a user copy exists.
TEST_F(Folders, AnExplicitProgramFolderIsReadAndWrittenAlone)
{
    write("share/XML/Tarvo.xml", "<tarvo/>");
    write("user/XML/Tarvo.xml", "<tarvo/>");
    setDataFolders({path("share"), path("user")});
    setProgramFolder(path("share"));

    EXPECT_EQ(dataFolders().user, "");
    EXPECT_EQ(dataFilePath("Tarvo.xml"), path("share") + "/XML/Tarvo.xml");
    EXPECT_EQ(writableDataFilePath("Tarvo.xml"), path("share") + "/XML/Tarvo.xml");
}

} // namespace
