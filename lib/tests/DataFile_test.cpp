/*
 * Tests DataFile lookups, errors and number reading, its reloading of changed files, ListCursor
 * walking and DataReadTrace recording. DataFileTest reads fixture files from the core folder.
 * ChangingFile makes a temporary program folder, rewrites its XML/Dados.xml with chosen contents
 * and times, and removes the folder afterwards. The reload tests check three things. Loads of an
 * unchanged file share one parsed document, and a change of time or size brings a new parse.
 * Concurrent readers keep getting a value while the file is replaced by renaming.
 */
#include "pelgo/test/TestSupport.h"

#include "pelgo/DataFile.h"
#include "pelgo/DataReadTrace.h"
#include "pelgo/ListCursor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace pelgo;
using namespace pelgo::test;

namespace {

class DataFileTest : public ::testing::Test {
protected:
    // Points the program folder at the core fixture for each test of this fixture.
    ProgramFolderGuard folder{fixture("core")};
};

TEST_F(DataFileTest, FindsTheFirstDescendantInDocumentOrder)
{
    DataFile file("Padrao_Mercado.xml");
    ASSERT_TRUE(file.loaded());
    // find searches all descendants in document order, so it returns the top-level BR before the
    // one nested in U, which a find under U reaches. count sees both, while children lists only
    // the root's direct children.
    EXPECT_EQ(file.text(file.find("BR"), "ds_norma"), "NBR");
    EXPECT_EQ(DataFile::count(file.root(), "BR"), 2u);
    EXPECT_EQ(file.text(file.find(file.find("U"), "BR"), "ds_norma"), "aninhado");
    EXPECT_FALSE(file.find("ZZ"));
    EXPECT_EQ(DataFile::children(file.root()).size(), 2u);
}

TEST_F(DataFileTest, MissingPiecesAreDataErrorsNamingFileAndElement)
{
    DataFile file("Padrao_Mercado.xml");
    try {
        file.require("ZZ");
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_EQ(error.file(), "Padrao_Mercado.xml");
        EXPECT_NE(std::string(error.what()).find("ZZ"), std::string::npos);
    }
    try {
        file.text(file.find("U"), "cd_linha");
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("cd_linha"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("U"), std::string::npos);
    }
    // A file that does not exist loads as empty with a null root instead of throwing; only require
    // turns the absence into a DataError.
    DataFile missing("Nao_Existe.xml");
    EXPECT_FALSE(missing.loaded());
    EXPECT_FALSE(missing.root());
    EXPECT_THROW(missing.require("BR"), DataError);
}

TEST_F(DataFileTest, AttributesReadAsTextRealOrRegionalInteger)
{
    DataFile file("Padrao_Mercado.xml");
    const auto br = file.find("BR");
    EXPECT_DOUBLE_EQ(file.real(br, "real"), 0.75);
    // A word is no number: read as 0 it would size with a value nobody wrote.
    try {
        file.real(br, "sem_numero");
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_EQ(error.detail(), "attribute sem_numero of element BR: \"kW\" is not a number");
    }
    {
        LocaleGuard guard(kPointLocale);
        EXPECT_EQ(file.integer(br, "cd_linha"), 101);
        EXPECT_EQ(file.integer(br, "inteiro_par"), 2);
        EXPECT_EQ(file.integer(br, "inteiro_impar"), 4);
    }
    {
        LocaleGuard guard(kCommaLocale);
        EXPECT_EQ(file.integer(br, "inteiro_par"), 25); // the point groups digits under this locale
    }
    // inteiro_grande and inteiro_texto are refused with DataError instead of being read as some
    // number.
    EXPECT_THROW(file.integer(br, "inteiro_grande"), DataError);
    EXPECT_THROW(file.integer(br, "inteiro_texto"), DataError);
}

// A folder of its own whose XML/Dados.xml the test rewrites.
class ChangingFile : public ::testing::Test {
protected:
    // The process id keeps test processes running at once from sharing one folder.
    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("pelgo_datafile_test_" + std::to_string(::getpid()));
    const std::filesystem::path file_ = folder_ / "XML" / "Dados.xml";

    ChangingFile() { std::filesystem::create_directories(folder_ / "XML"); }
    ~ChangingFile() override { std::filesystem::remove_all(folder_); }

    // Sets both the content and the modification time, the two things the reload tests vary.
    void write(const std::string& xml, std::filesystem::file_time_type time)
    {
        std::ofstream(file_) << xml;
        std::filesystem::last_write_time(file_, time);
    }
    // Loads the file afresh and returns the v attribute of its first a, or "not loaded". A loaded
    // file without an a throws from require.
    static std::string value()
    {
        const DataFile file("Dados.xml");
        return file.loaded() ? file.text(file.require("a"), "v") : "not loaded";
    }
};

TEST_F(ChangingFile, LoadsShareOneParseUntilTheFileChanges)
{
    ProgramFolderGuard guard(folder_.string());
    const auto time = std::filesystem::file_time_type::clock::now();
    write("<d><a v=\"first\"/></d>", time);
    const DataFile first("Dados.xml");
    const DataFile second("Dados.xml");
    // Equal roots show that the second load reused the first parse of the unchanged file.
    EXPECT_EQ(first.root(), second.root()) << "the second load shares the first's document";

    write("<d><a v=\"other\"/></d>", time + std::chrono::seconds(1)); // same size, newer
    EXPECT_EQ(value(), "other");
    // A DataFile keeps the document it loaded, so first still reads the old text after the file
    // changed.
    EXPECT_EQ(first.text(first.require("a"), "v"), "first") << "a file already loaded keeps its document";
    write("<d><a v=\"longer text\"/></d>", time + std::chrono::seconds(1)); // same time, another size
    EXPECT_EQ(value(), "longer text");
    write("<d><a v=\"broken\"></d>", time + std::chrono::seconds(2));
    EXPECT_EQ(value(), "not loaded");
    std::filesystem::remove(file_);
    EXPECT_EQ(value(), "not loaded");
    // After removal, the file loads again even with a time older than the broken version's.
    write("<d><a v=\"back\"/></d>", time);
    EXPECT_EQ(value(), "back");
}

TEST_F(ChangingFile, AFolderWhereTheFileShouldBeDoesNotLoad)
{
    ProgramFolderGuard guard(folder_.string());
    std::filesystem::create_directories(file_);
    const DataFile file("Dados.xml");
    EXPECT_FALSE(file.loaded());
    // loadError reports a directory at the file's path as "not a file", and requireRoot turns the
    // failed load into a DataError.
    EXPECT_EQ(file.loadError(), "not a file");
    EXPECT_THROW((void)file.requireRoot(), DataError);
}

TEST_F(ChangingFile, AFileLargerThanAnyDataFileIsRefusedUnread)
{
    ProgramFolderGuard guard(folder_.string());
    write("<d><a v=\"1\"/></d>", std::filesystem::file_time_type::clock::now());
    // One byte over kLargestDataFile, so the size alone gets the file refused, as loadError shows.
    std::filesystem::resize_file(file_, kLargestDataFile + 1); // sparse: no disk is used
    const DataFile file("Dados.xml");
    EXPECT_FALSE(file.loaded());
    EXPECT_EQ(file.loadError(), "larger than 64 MB");
}

TEST_F(ChangingFile, AHostileValueIsQuotedShortInItsDataError)
{
    ProgramFolderGuard guard(folder_.string());
    // Two 100000-character values make both number readers fail: one is digits with a trailing
    // letter, the other only letters. Each message must stay under 300 characters, name the file
    // and quote the value cut short with an ellipsis.
    write("<d><a v=\"" + std::string(100000, '9') + "x\" w=\"" + std::string(100000, 'w') + "\"/></d>",
          std::filesystem::file_time_type::clock::now());
    const DataFile file("Dados.xml");
    ASSERT_TRUE(file.loaded());
    const pugi::xml_node a = file.require("a");
    const auto messageOf = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const DataError& error) {
            return std::string(error.what());
        }
        return std::string("(read without an error)");
    };
    for (const std::string& message : {messageOf([&] { (void)file.integer(a, "v"); }),
                                       messageOf([&] { (void)file.real(a, "w"); })}) {
        EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
        EXPECT_NE(message.find("Dados.xml"), std::string::npos) << message.substr(0, 300);
        EXPECT_NE(message.find("\u2026\" is not a"), std::string::npos) << message.substr(0, 300);
    }
}

TEST_F(ChangingFile, ThreadsLoadWhileTheFileIsReplaced)
{
    ProgramFolderGuard guard(folder_.string());
    const auto time = std::filesystem::file_time_type::clock::now();
    write("<d><a v=\"0\"/></d>", time);
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([] {
            for (int i = 0; i < 200; ++i)
                EXPECT_NE(value(), "");
        });
    for (int i = 1; i <= 50; ++i) {
        // Replaced by renaming, as an update does, so a reader never sees half a file.
        const auto next = folder_ / "XML" / "next.xml";
        std::ofstream(next) << "<d><a v=\"" << i << "\"/></d>";
        std::filesystem::last_write_time(next, time + std::chrono::seconds(i));
        std::filesystem::rename(next, file_);
    }
    for (auto& reader : readers)
        reader.join();
    // The file from the last rename carries the latest time and is the one loaded.
    EXPECT_EQ(value(), "50");
}

TEST(ListCursorTest, WalksLikeAScreenFillingAListBox)
{
    ListCursor<std::string> list;
    EXPECT_TRUE(list.eof());
    EXPECT_FALSE(list.next());
    EXPECT_EQ(list.current(), "");
    list.add("a");
    list.add("b");
    EXPECT_FALSE(list.eof());
    EXPECT_EQ(list.current(), "a");
    EXPECT_TRUE(list.next());
    EXPECT_EQ(list.current(), "b");
    EXPECT_TRUE(list.next()); // Next on the last entry succeeds and reaches EOF
    EXPECT_TRUE(list.eof());
    EXPECT_FALSE(list.next());
    // At EOF the position is one past the last entry, and byIndex gives an empty string for any
    // index outside the list.
    EXPECT_EQ(list.position(), 2u);
    EXPECT_EQ(list.byIndex(1), "b");
    EXPECT_EQ(list.byIndex(2), "");
    EXPECT_EQ(list.byIndex(-1), "");
    list.rewind();
    EXPECT_EQ(list.current(), "a");
}

TEST(DataReadTraceTest, RecordsEachDistinctReadWithTheElementsPosition)
{
    ProgramFolderGuard folder{fixture("core")};
    DataFile file("Padrao_Mercado.xml");
    using Kind = DataReadTrace::Kind;
    std::vector<DataReadTrace::Read> reads;
    {
        DataReadTrace trace;
        // Only one trace may be open at a time; a second one throws std::logic_error.
        EXPECT_THROW(DataReadTrace second, std::logic_error);
        const pugi::xml_node br = file.require("BR");
        (void)file.text(br, "ds_norma");
        (void)file.text(br, "ds_norma");
        (void)file.real(br, "real");
        (void)file.text(file.find(file.find("U"), "BR"), "ds_norma");
        reads = trace.reads();
    }
    (void)file.text(file.find("BR"), "cd_linha"); // after the trace closed
    // Repeated reads of the same attribute appear once, and require adds an Element read with an
    // empty attribute. real is recorded as a Number read. Positions are child-index paths: {0} is
    // the root's first child and {1, 0} the first child of its second. The read made after the
    // trace closed is absent.
    const std::vector<DataReadTrace::Read> expected = {
        {"Padrao_Mercado.xml", {0}, "", Kind::Element},
        {"Padrao_Mercado.xml", {0}, "ds_norma", Kind::Text},
        {"Padrao_Mercado.xml", {0}, "real", Kind::Number},
        {"Padrao_Mercado.xml", {1, 0}, "ds_norma", Kind::Text},
    };
    EXPECT_EQ(reads, expected);
}

} // namespace
