#include "WebPart.h"

#include "pelgo/DataError.h"
#include "pelgo/ProgramFolder.h"

#include <dlfcn.h>

#include <string>

namespace pelgo::app {

namespace {

// The browser library is installed beside the calculation library. Its
// folder is asked of the loader rather than left to the run path, which a
// wrapped dlopen (a sanitizer's) would look up as its own.
std::string besideCalculationLibrary()
{
    Dl_info found{};
    if (dladdr(reinterpret_cast<void*>(&programFolder), &found) == 0 || !found.dli_fname)
        return kWebLibrary;
    const std::string path = found.dli_fname;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? kWebLibrary : path.substr(0, slash + 1) + kWebLibrary;
}

std::string& chosenFile()
{
    static std::string file;
    return file;
}

// Never unloaded: its widgets live until the end.
WebPart* load()
{
    void* library = dlopen(chosenFile().empty() ? besideCalculationLibrary().c_str() : chosenFile().c_str(),
                           RTLD_NOW | RTLD_LOCAL);
    if (!library && chosenFile().empty())
        library = dlopen(kWebLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw DataError(kWebLibrary, std::string("the embedded browser cannot be loaded (") + dlerror() + ")");
    auto* entry = reinterpret_cast<WebPartEntry*>(dlsym(library, kWebPartEntry));
    WebPart* part = entry ? entry() : nullptr;
    if (!part)
        throw DataError(kWebLibrary, std::string("the embedded browser's entry ") + kWebPartEntry + " is missing");
    return part;
}

WebPart* loaded = nullptr;

} // namespace

WebPart& webPart()
{
    if (!loaded)
        loaded = load();
    return *loaded;
}

bool webPartLoaded()
{
    return loaded != nullptr;
}

void setWebLibraryFile(std::string file)
{
    chosenFile() = std::move(file);
}

} // namespace pelgo::app
