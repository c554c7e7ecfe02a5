#include "WebPart.h"

#include "pelgo/DataError.h"

#include <dlfcn.h>

#include <string>

namespace pelgo::app {

namespace {

// Found through the program's run path (the program folder), as its other
// libraries are; never unloaded, since its widgets live until the end.
WebPart* load()
{
    void* library = dlopen(kWebLibrary, RTLD_NOW | RTLD_LOCAL);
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

} // namespace pelgo::app
