#pragma once

// A throw-away installation for the updater's tests: a program folder with
// the shipped texts and languages and a few small data files, used as the
// program folder for the length of a scope.

#include "pelgo/ProgramFolder.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pelgo::updater::test {

namespace fs = std::filesystem;

inline std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void writeText(const fs::path& path, const std::string& content)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// The shipped load types file, told apart by a comment carrying `mark`.
inline std::string loadTypes(const std::string& mark)
{
    static const std::string shipped = readText(fs::path(PELGO_SOURCE_DIR) / "data" / "XML" / "Carga.xml");
    const auto declarationEnd = shipped.find("?>") + 2;
    return shipped.substr(0, declarationEnd) + "\n<!-- " + mark + " -->" + shipped.substr(declarationEnd);
}

// The shipped load types file with the first value of `attribute` replaced.
inline std::string loadTypesWith(const std::string& attribute, const std::string& value)
{
    std::string text = loadTypes("changed");
    const std::string start = attribute + "=\"";
    const auto at = text.find(start) + start.size();
    return text.replace(at, text.find('"', at) - at, value);
}

// A load types file that is well-formed and of the right kind, but whose
// first load type has a negative least inertia.
inline std::string faultyLoadTypes()
{
    return loadTypesWith("ta_inercia_minima", "-0.5");
}

// Hostile forms of a load types file, each well-formed and of the right kind:
// a number of 100,000 digits, 200,000 nested elements, an entity.
inline std::string loadTypesWithLongNumber()
{
    return loadTypesWith("ta_inercia_minima", "0." + std::string(100000, '5'));
}

inline std::string loadTypesNestedDeep()
{
    std::string text = loadTypes("deep");
    const std::size_t depth = 200000;
    std::string nested;
    nested.reserve(depth * 7);
    for (std::size_t i = 0; i < depth; ++i)
        nested += "<x>";
    for (std::size_t i = 0; i < depth; ++i)
        nested += "</x>";
    return text.insert(text.rfind("</"), nested);
}

inline std::string loadTypesWithEntity()
{
    std::string text = loadTypesWith("ta_inercia_minima", "&least;");
    const auto root = text.find("<cargas");
    return text.insert(root, "<!DOCTYPE cargas [<!ENTITY least \"0.5\">]>\n");
}

class TestInstallation {
public:
    TestInstallation()
    {
        std::string pattern = (fs::temp_directory_path() / "pelgo-updater-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        const fs::path shipped = fs::path(PELGO_SOURCE_DIR) / "data" / "XML";
        fs::create_directories(xml());
        for (const char* file : {"Textos_pagina_pelgo.xml", "Idioma_Mercado.xml"})
            fs::copy_file(shipped / file, xml() / file);
        setProgramFolder(folder_.string());
    }
    ~TestInstallation()
    {
        setProgramFolder("");
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    const fs::path& folder() const { return folder_; }
    fs::path xml() const { return folder_ / "XML"; }
    fs::path mirror() const { return folder_ / "mirror"; }

    void writeData(const std::string& name, const std::string& content) const
    {
        writeText(xml() / (name + ".xml"), content);
    }
    std::string data(const std::string& name) const { return readText(xml() / (name + ".xml")); }

    // The local catalogue: where the remote one is, and the versions held.
    void writeLocalCatalogue(const std::string& location,
                             const std::vector<std::pair<std::string, std::string>>& versions) const
    {
        std::string text = "<?xml version=\"1.0\"?>\n<atualizacao caminho=\"" + location + "\">\n";
        for (const auto& [name, version] : versions)
            text += "  <" + name + " versao=\"" + version + "\"/>\n";
        writeText(xml() / "atualizacao.xml", text + "</atualizacao>\n");
    }

    // The version the local catalogue records for a file; "(none)" when it lists none.
    std::string localVersion(const std::string& name) const
    {
        pugi::xml_document catalogue;
        if (!catalogue.load_file((xml() / "atualizacao.xml").c_str()))
            return "(unreadable)";
        const pugi::xml_node entry = catalogue.document_element().child(name.c_str());
        return entry ? entry.attribute("versao").value() : "(none)";
    }

    // Files of the XML folder that are neither data files nor the catalogue.
    std::vector<std::string> strays() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(xml()))
            if (entry.path().extension() != ".xml")
                found.push_back(entry.path().filename().string());
        return found;
    }

private:
    fs::path folder_;
};

// A remote catalogue listing (name, version, location) entries.
inline std::string remoteCatalogue(const std::vector<std::vector<std::string>>& entries)
{
    std::string text = "<?xml version=\"1.0\"?>\n<atualizacao>\n";
    for (const auto& entry : entries)
        text += "  <" + entry[0] + " versao=\"" + entry[1] + "\" caminho=\"" + entry[2] + "\"/>\n";
    return text + "</atualizacao>\n";
}

} // namespace pelgo::updater::test
