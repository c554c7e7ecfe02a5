// The XML attribute readers on any file: a data file that is damaged in any
// way gives "does not load" or a DataError naming what is wrong, never a crash.

#include "pelgo/DataError.h"
#include "pelgo/DataFile.h"
#include "pelgo/Numbers.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void readElement(const pelgo::DataFile& file, pugi::xml_node root, pugi::xml_node element)
{
    (void)pelgo::DataFile::count(root, element.name());
    (void)pelgo::DataFile::find(root, element.name());
    (void)pelgo::DataFile::children(element);
    (void)file.firstAttribute(element);
    for (pugi::xml_attribute attribute : element.attributes()) {
        (void)file.hasAttribute(element, attribute.name());
        (void)file.text(element, attribute.name());
        (void)file.real(element, attribute.name());
        try {
            (void)file.integer(element, attribute.name());
        } catch (const pelgo::DataError&) {
        } catch (const pelgo::OverflowError&) {
        }
    }
    try {
        (void)file.require(element, "ds_texto");
        (void)file.text(element, "ds_texto");
    } catch (const pelgo::DataError&) {
    }
}

void checkNamesItsFile(const pelgo::DataError& error)
{
    if (std::string(error.what()).find("Fuzz.xml") == std::string::npos)
        __builtin_trap(); // a data error always names its file
}

// Every element, with a stack of its own: a file may nest deeper than the
// call stack goes.
void readEveryAttribute(const pelgo::DataFile& file)
{
    const pugi::xml_node root = file.requireRoot();
    std::vector<pugi::xml_node> pending{root};
    while (!pending.empty()) {
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        try {
            readElement(file, root, element);
        } catch (const pelgo::DataError& error) {
            checkNamesItsFile(error);
        }
        for (pugi::xml_node child : pelgo::DataFile::children(element))
            pending.push_back(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A fresh name for every input: a reader may keep files it has parsed.
    static unsigned long serial = 0;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
        ("pelgo-datafile-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".xml");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const pelgo::DataFile file = pelgo::DataFile::fromPath(path.string(), "Fuzz.xml");
    std::filesystem::remove(path);
    try {
        readEveryAttribute(file);
    } catch (const pelgo::DataError& error) {
        checkNamesItsFile(error);
    }
    return 0;
}
