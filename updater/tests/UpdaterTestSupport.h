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

// A load types file that is well-formed and of the right kind, but whose
// first load type has a negative least inertia.
inline std::string faultyLoadTypes()
{
    std::string text = loadTypes("faulty");
    const std::string least = "ta_inercia_minima=\"";
    text.insert(text.find(least) + least.size(), "-");
    return text;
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
