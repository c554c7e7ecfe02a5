// The sizing-file reader on any input: a file opens or is refused with a
// message, and what opens saves to a text that opens again to the same sizings.

#include "pelgo/sizing/SizingFile.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pelgo::size::SizingFileRead read = pelgo::size::parseSizingFile(text, "fuzz");
    if (!read.file) {
        if (read.error.empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    const std::string saved = pelgo::size::sizingFileText(*read.file, "fuzz");
    const pelgo::size::SizingFileRead again = pelgo::size::parseSizingFile(saved, "fuzz");
    if (!again.file || again.file->sizings.size() != read.file->sizings.size())
        std::abort();
    for (std::size_t i = 0; i < read.file->sizings.size(); ++i)
        if (again.file->sizings[i].sizingCase != read.file->sizings[i].sizingCase ||
            again.file->sizings[i].name != read.file->sizings[i].name ||
            again.file->sizings[i].results != read.file->sizings[i].results ||
            again.file->sizings[i].chosenMethod != read.file->sizings[i].chosenMethod ||
            again.file->sizings[i].unknownKeys != read.file->sizings[i].unknownKeys)
            std::abort();
    return 0;
}
