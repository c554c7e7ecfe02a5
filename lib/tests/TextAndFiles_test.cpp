#include "pelgo/AtomicFile.h"
#include "pelgo/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace pelgo;
namespace fs = std::filesystem;

namespace {

struct EscapeCase {
    const char* text;
    const char* escaped;
};

class HtmlEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(HtmlEscape, WritesMarkupCharactersAsReferences)
{
    EXPECT_EQ(htmlEscape(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(Cases, HtmlEscape, ::testing::Values(
    EscapeCase{"", ""},
    EscapeCase{"Bomba P-101", "Bomba P-101"},
    EscapeCase{"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
    EscapeCase{"a & b \"c\" 'd'", "a &amp; b &quot;c&quot; &#39;d&#39;"},
    EscapeCase{"Conjugado ção", "Conjugado ção"},
    EscapeCase{"bad \xE7\xE3 byte", "bad \xEF\xBF\xBD\xEF\xBF\xBD byte"}));

TEST(ValidUtf8, ReplacesEveryInvalidSequenceAndKeepsValidOnes)
{
    EXPECT_EQ(validUtf8("ƇʿÞƱ"), "ƇʿÞƱ");
    EXPECT_EQ(validUtf8("cut \xC6"), "cut \xEF\xBF\xBD");          // sequence cut at the end
    EXPECT_EQ(validUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");   // overlong form
    EXPECT_EQ(validUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"); // surrogate
    EXPECT_EQ(validUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
}

struct ExcerptCase {
    std::string text;
    std::size_t count;
    std::string shown;
};

class Excerpt : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(Excerpt, KeepsShortTextsAndCutsLongOnesAtACharacter)
{
    EXPECT_EQ(excerpt(GetParam().text, GetParam().count), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, Excerpt, ::testing::Values(
    ExcerptCase{"", 3, ""},
    ExcerptCase{"abc", 3, "abc"},
    ExcerptCase{"abcd", 3, "abc\u2026"},
    ExcerptCase{"ção é", 3, "ção\u2026"},           // characters, not bytes
    ExcerptCase{"çãoé", 4, "çãoé"},
    ExcerptCase{std::string(100000, '5'), 60, std::string(60, '5') + "\u2026"}));

TEST(FillPlaces, PutsEachValueInItsPlace)
{
    const struct {
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* filled;
    } cases[] = {
        {"Page %1 of %2", {"2", "3"}, "Page 2 of 3"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 and %1", {"x"}, "x and x"},
        {"%1 of %2", {"1"}, "1 of %2"},        // a place without a value stays
        {"100 % of %1", {"In"}, "100 % of In"}, // a percent sign is no place
        {"ends with %", {"x"}, "ends with %"},
        {"no places", {"x"}, "no places"},
        {"%1 and %2", {"%2", "b"}, "%2 and b"}, // a value is never read for places
    };
    for (const auto& c : cases)
        EXPECT_EQ(fillPlaces(c.text, c.values), c.filled) << c.text;
}

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("pelgo-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove_all(folder_);
    }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path folder_;
};

TEST_F(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary)
{
    const fs::path target = folder_ / "temp.html";
    ASSERT_EQ(writeFileAtomically(target, "old"), "");
    ASSERT_EQ(writeFileAtomically(target, "new content"), "");
    EXPECT_EQ(read(target), "new content");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(AtomicFile, AFailedWriteNamesThePathAndKeepsTheOldFile)
{
    const fs::path target = folder_ / "temp.html";
    ASSERT_EQ(writeFileAtomically(target, "old"), "");
    const std::string message = writeFileAtomically(folder_ / "missing" / "temp.html", "x");
    EXPECT_NE(message.find((folder_ / "missing" / "temp.html").string()), std::string::npos) << message;

    // A target that is a folder cannot be replaced by a file.
    fs::create_directories(folder_ / "taken");
    EXPECT_NE(writeFileAtomically(folder_ / "taken", "x"), "");
    EXPECT_EQ(read(target), "old");
    EXPECT_FALSE(fs::exists(temporaryPathFor(folder_ / "taken")));
}

TEST_F(AtomicFile, RemovesOnlyStrayTemporaryFiles)
{
    std::ofstream(folder_ / "Tarvo.xml") << "keep";
    std::ofstream(folder_ / "Tarvo.xml.tmp-123") << "stray";
    std::ofstream(folder_ / "notes.tmp-abc") << "keep";
    EXPECT_EQ(removeStrayTemporaryFiles(folder_), 1u);
    EXPECT_TRUE(fs::exists(folder_ / "Tarvo.xml"));
    EXPECT_TRUE(fs::exists(folder_ / "notes.tmp-abc"));
    EXPECT_FALSE(fs::exists(folder_ / "Tarvo.xml.tmp-123"));
}

} // namespace
