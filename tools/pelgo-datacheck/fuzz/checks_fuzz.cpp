// The data checks of pelgo-datacheck, which the updater also runs on every
// file it fetches, on any content of one data file: problem lines or "does
// not load", never a crash. The first byte of an input picks the data file
// that the rest of the input replaces in the small complete data set of the
// datacheck tests (the shipped set is the same in form, but its motor table
// makes each run a hundred times slower).

#include "Checks.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kCompleteData = fs::path(PELGO_SOURCE_DIR) / "tools" / "pelgo-datacheck" / "tests" / "fixtures" /
                               "complete" / "XML";

// A program folder whose XML/ links to the files of the complete data set;
// removed when the fuzzer ends.
class DataCopy {
public:
    DataCopy()
    {
        std::string pattern = (fs::temp_directory_path() / "pelgo-checks-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        folder_ = pattern;
        fs::create_directories(folder_ / "XML");
        for (const std::string& name : pelgo::datacheck::dataFileNames())
            restore(name);
    }
    ~DataCopy()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    const fs::path& folder() const { return folder_; }

    void replace(const std::string& name, const std::uint8_t* data, std::size_t size) const
    {
        fs::remove(folder_ / "XML" / name);
        std::ofstream out(folder_ / "XML" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    void restore(const std::string& name) const
    {
        fs::remove(folder_ / "XML" / name);
        fs::create_symlink(kCompleteData / name, folder_ / "XML" / name);
    }

private:
    fs::path folder_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelgo::datacheck;
    static const DataCopy copy;
    if (size == 0)
        return 0;
    const std::string& name = dataFileNames()[data[0] % dataFileNames().size()];
    copy.replace(name, data + 1, size - 1);
    {
        const Installation installation(copy.folder().string());
        Report report;
        // Every check of the XML files (the sizing runs and the help pages aside).
        for (const auto check : {checkDataFiles, checkMarkets, checkTextCatalogue, checkRequestedTexts,
                                 checkMotorCatalogue, checkLoadTypes, checkAmbient, checkDeviceCatalogue,
                                 checkThermalClasses, checkPlausibility})
            check(installation, report);
    }
    copy.restore(name);
    return 0;
}
