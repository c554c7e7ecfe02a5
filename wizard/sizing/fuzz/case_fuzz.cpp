// The case reader on any input: a text that is not a case (nested however
// deep), a case with wild values or texts in any encoding gives an answer
// whose JSON can always be written, never a crash.

#include "pelgo/sizing/ResultJson.h"
#include "pelgo/sizing/SizingCase.h"

#include "pelgo/ProgramFolder.h"

#include <locale>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        pelgo::setProgramFolder(PELGO_SOURCE_DIR "/data");
        std::locale::global(std::locale("pt_BR.UTF-8"));
        return true;
    }();
    (void)ready;
    const pelgo::size::CaseFile parsed =
        pelgo::size::parseCase(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok())
        return 0;
    const pelgo::size::CaseResult result = pelgo::size::runCase(parsed.sizingCase);
    (void)pelgo::size::jsonText(pelgo::size::resultJson(result));
    (void)pelgo::size::errorText(result);
    if (result.outcome == pelgo::size::Outcome::Sized)
        (void)pelgo::size::resultText(result);
    return 0;
}
