#include "pelgo/test/TestSupport.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace pelgo;
namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

struct EscapeCase {
    std::string text;
    std::string escaped;
    friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << terminalSafe(c.text); }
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
    EscapeCase{"bad \xE7\xE3 byte", "bad \xEF\xBF\xBD\xEF\xBF\xBD byte"},
    // NUL would end the page for some readers; it is dropped.
    EscapeCase{"Pump\0 P-101"s, "Pump P-101"},
    // Bidirectional embeddings, overrides and isolates would reorder what
    // follows the value on the page: dropped (U+202A..U+202E, U+2066..U+2069).
    EscapeCase{"Pump \u202Etxt.exe", "Pump txt.exe"},
    EscapeCase{"\u202A\u202B\u202C\u202D x \u2066\u2067\u2068\u2069", " x "},
    // Marks that only hint a direction, and Arabic or Hebrew text, stay.
    EscapeCase{"\u200F\u05E9\u05DC\u05D5\u05DD", "\u200F\u05E9\u05DC\u05D5\u05DD"},
    EscapeCase{"\u2065 \u206A \u2029", "\u2065 \u206A \u2029"}));

struct TerminalCase {
    std::string text;
    std::string shown;
    friend void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.shown; }
};

class TerminalSafe : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalSafe, ShowsEveryControlCharacterAsAVisibleEscape)
{
    EXPECT_EQ(terminalSafe(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalSafe, ::testing::Values(
    TerminalCase{"", ""},
    TerminalCase{"Pump P-101: \"380\" is not offered", "Pump P-101: \"380\" is not offered"},
    TerminalCase{"Conjugado ção °C \u202E", "Conjugado ção °C \u202E"},
    // An escape sequence that would clear the screen, and one that moves the cursor.
    TerminalCase{"\x1B[2Jbad", "\\x1B[2Jbad"},
    TerminalCase{"a\x1B[1Ab", "a\\x1B[1Ab"},
    // A line break would let a value print a line of its own.
    TerminalCase{"x\n\"Tarvo\" is up to date\r\n", "x\\n\"Tarvo\" is up to date\\r\\n"},
    TerminalCase{"tab\there", "tab\\there"},
    TerminalCase{"bell\a del\x7F", "bell\\x07 del\\x7F"},
    TerminalCase{"nul\0end"s, "nul\\x00end"},
    // C1 controls (U+0080..U+009F): U+009B starts a sequence on some terminals.
    TerminalCase{"csi\u009B2J", "csi\\u009B2J"},
    TerminalCase{"\u0085next", "\\u0085next"},
    TerminalCase{"bad \xE7 byte", "bad \xEF\xBF\xBD byte"}));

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
        folder_ = fs::temp_directory_path() /
                  ("pelgo-atomic-" + std::to_string(::getpid()) + "-" +
                   test::testName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored))
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
                fs::permissions(entry.path(), fs::perms::owner_all, ignored);
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in `folder`, so a test sees that no temporary file stayed.
    static std::vector<std::string> names(const fs::path& folder)
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    static mode_t modeOf(const fs::path& path)
    {
        struct stat status {};
        ::lstat(path.c_str(), &status);
        return status.st_mode & 07777;
    }
    static uid_t ownerOf(const fs::path& path)
    {
        struct stat status {};
        ::lstat(path.c_str(), &status);
        return status.st_uid;
    }
    fs::path folder_;
};

// The umask for the scope.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(previous_); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t previous_;
};

TEST_F(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary)
{
    const fs::path target = folder_ / "temp.html";
    ASSERT_EQ(writeFileAtomically(target, "old"), "");
    ASSERT_EQ(writeFileAtomically(target, "new content"), "");
    EXPECT_EQ(read(target), "new content");
    EXPECT_EQ(names(folder_), std::vector<std::string>{"temp.html"});
}

// A write that cannot be done names the path, what failed and why; the old
// file beside it and the target, where there is one, stay whole, and no
// temporary file is left.
struct FailedWrite {
    const char* name;
    std::function<fs::path(const fs::path& folder)> prepare; // returns the target
    const char* expected;                                    // in the message
    const char* reason;                                      // FileWrite::reason
};

class AtomicFileFailure : public AtomicFile, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(AtomicFileFailure, NamesThePathAndTheReasonAndKeepsEveryOldFile)
{
    std::ofstream(folder_ / "other.pelgo") << "old";
    const fs::path target = GetParam().prepare(folder_);
    const std::vector<std::string> before = names(folder_);
    const FileWrite written = replaceFile(target, "new");
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.message.find(target.string()), std::string::npos) << written.message;
    EXPECT_NE(written.message.find(GetParam().expected), std::string::npos) << written.message;
    EXPECT_EQ(written.reason, GetParam().reason);
    EXPECT_EQ(read(folder_ / "other.pelgo"), "old");
    EXPECT_EQ(names(folder_), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileFailure, ::testing::Values(
    FailedWrite{"FolderInTheWay",
                [](const fs::path& folder) {
                    fs::create_directories(folder / "taken" / "inside");
                    return folder / "taken";
                },
                "cannot be replaced (Is a directory)", "Is a directory"},
    FailedWrite{"FileWhereTheFolderShouldBe",
                [](const fs::path& folder) {
                    std::ofstream(folder / "html") << "a file";
                    return folder / "html" / "temp.html";
                },
                "cannot be written (Not a directory)", "Not a directory"},
    FailedWrite{"PipeAtTheTarget",
                [](const fs::path& folder) {
                    ::mkfifo((folder / "fifo.pelgo").c_str(), 0644);
                    return folder / "fifo.pelgo";
                },
                "cannot be replaced (not a regular file)", "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFile, AWriteThatFailsHalfWayKeepsTheOldFileAndRemovesTheTemporary)
{
    const fs::path target = folder_ / "plant.pelgo";
    std::ofstream(target) << "old";
    FileWrite written;
    {
        const test::FileSizeLimit limit(16);
        written = replaceFile(target, std::string(100, 'x'));
    }
    EXPECT_NE(written.message.find(target.string() + ": cannot be written (File too large)"), std::string::npos)
        << written.message;
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(names(folder_), std::vector<std::string>{"plant.pelgo"});
}

// A new file gets 0666 less the umask; a file replaced keeps its mode.
struct ModeCase {
    const char* name;
    int existing; // the mode of the file replaced, -1 for a new file
    mode_t umask;
    mode_t expected;
};

class AtomicFileMode : public AtomicFile, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AtomicFileMode, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode)
{
    const ModeCase& c = GetParam();
    const fs::path target = folder_ / "plant.pelgo";
    if (c.existing >= 0) {
        std::ofstream(target) << "old";
        ASSERT_EQ(::chmod(target.c_str(), static_cast<mode_t>(c.existing)), 0);
    }
    const UmaskGuard mask(c.umask);
    const FileWrite written = replaceFile(target, "new");
    ASSERT_TRUE(written.ok()) << written.message;
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(modeOf(target), c.expected) << std::oct << modeOf(target);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileMode, ::testing::Values(
    ModeCase{"NewWithUmask022", -1, 022, 0644},
    ModeCase{"NewWithUmask077", -1, 077, 0600},
    ModeCase{"NewWithUmask002", -1, 002, 0664},
    ModeCase{"PrivateStaysPrivate", 0600, 022, 0600},
    ModeCase{"GroupReadableStays", 0640, 022, 0640},
    ModeCase{"SharedStaysSharedWhateverTheUmask", 0664, 077, 0664},
    ModeCase{"ExecutableStays", 0755, 022, 0755}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFile, ALinkAtTheTargetIsReplacedAndWhatItPointedToIsLeftAlone)
{
    std::ofstream(folder_ / "elsewhere.txt") << "keep";
    fs::create_symlink(folder_ / "elsewhere.txt", folder_ / "page.html");
    ASSERT_TRUE(replaceFile(folder_ / "page.html", "page").ok());
    EXPECT_FALSE(fs::is_symlink(folder_ / "page.html"));
    EXPECT_EQ(read(folder_ / "page.html"), "page");
    EXPECT_EQ(read(folder_ / "elsewhere.txt"), "keep");
}

// A link planted where a predictable temporary name would be (the target's
// name and the process id) is never written through: the names are random
// and made exclusively.
TEST_F(AtomicFile, ALinkPlantedBesideTheTargetIsNeverWrittenThrough)
{
    std::ofstream(folder_ / "victim.txt") << "keep";
    const fs::path target = folder_ / "plant.pelgo";
    fs::path planted = target;
    planted += ".tmp-" + std::to_string(::getpid());
    fs::create_symlink(folder_ / "victim.txt", planted);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(replaceFile(target, "new " + std::to_string(i)).ok());
    EXPECT_EQ(read(folder_ / "victim.txt"), "keep");
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(read(target), "new 19");
    EXPECT_EQ(names(folder_), (std::vector<std::string>{"plant.pelgo", planted.filename().string(), "victim.txt"}));
}

TEST_F(AtomicFile, MissingFoldersOnTheWayAreMade)
{
    const fs::path target = folder_ / "a" / "b" / "c" / "report.html";
    ASSERT_TRUE(replaceFile(target, "page").ok());
    EXPECT_EQ(read(target), "page");
}

// Root may write any file, so what permissions refuse is checked as a user
// without that power: a file the user may not write stays as it was, even in
// a folder where the user may make and rename files.
struct PermissionCase {
    const char* name;
    int mode;           // of the existing target; -1 for none
    bool ownedByUser;   // the user's own file, or one of another user (root)
    bool folderWritable;
    const char* target; // below the test folder
    const char* refusal; // "" when the write succeeds
};

class AtomicFilePermissions : public AtomicFile, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(AtomicFilePermissions, AreRespected)
{
    const PermissionCase& c = GetParam();
    const bool root = ::geteuid() == 0;
    if (!c.ownedByUser && !root)
        GTEST_SKIP() << "a file of another user needs root to be made";
    const uid_t user = root ? test::kUnprivilegedUser : ::geteuid();
    const fs::path work = folder_ / "shared";
    fs::create_directories(work);
    const fs::path target = work / c.target;
    if (c.mode >= 0) {
        std::ofstream(target) << "old";
        if (c.ownedByUser) {
            ASSERT_EQ(::chown(target.c_str(), user, static_cast<gid_t>(-1)), 0);
        }
        ASSERT_EQ(::chmod(target.c_str(), static_cast<mode_t>(c.mode)), 0);
    }
    ASSERT_EQ(::chown(work.c_str(), user, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(work.c_str(), c.folderWritable ? 0755 : 0555), 0);
    ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);

    const std::string refusal = c.refusal;
    const int result = test::asUnprivilegedUser([&] {
        const FileWrite written = replaceFile(target, "new");
        if (!written.message.empty())
            std::fprintf(stderr, "%s\n", written.message.c_str());
        if (refusal.empty())
            return written.ok() ? 0 : 1;
        return written.message.find(refusal) != std::string::npos ? 0 : 1;
    });
    if (result == test::kNoUnprivilegedUser)
        GTEST_SKIP() << "no unprivileged user can be taken on here";
    EXPECT_EQ(result, 0) << (refusal.empty() ? "the write failed" : "not refused with: " + refusal);
    if (c.mode >= 0) {
        EXPECT_EQ(read(target), refusal.empty() ? "new" : "old");
        EXPECT_EQ(modeOf(target), static_cast<mode_t>(c.mode)) << std::oct << modeOf(target);
        EXPECT_EQ(ownerOf(target), c.ownedByUser ? user : 0u);
    }
    ASSERT_EQ(::chmod(work.c_str(), 0755), 0);
    for (const std::string& name : names(work))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFilePermissions, ::testing::Values(
    PermissionCase{"OwnPrivateFileIsReplacedAndStaysPrivate", 0600, true, true, "plant.pelgo", ""},
    PermissionCase{"OwnFileMadeReadOnlyIsRefused", 0444, true, true, "plant.pelgo",
                   "plant.pelgo: cannot be written (Permission denied)"},
    PermissionCase{"AnotherUsersFileIsRefused", 0644, false, true, "plant.pelgo",
                   "plant.pelgo: cannot be written (Permission denied)"},
    PermissionCase{"ReadOnlyFolderIsRefused", 0644, true, false, "plant.pelgo",
                   "plant.pelgo: cannot be written (Permission denied)"},
    PermissionCase{"AFolderThatCannotBeMadeIsNamedWithTheReason", -1, true, false, "new/report.html",
                   "report.html: its folder"}),
    [](const auto& info) { return std::string(info.param.name); });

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
