#include "Checks.h"

#include "pelgo/sizing/ProjectPage.h"
#include "pelgo/wizard/Parameters.h"
#include "pelgo/wizard/Report.h"
#include "pelgo/wizard/SettingExplorer.h"
#include "pelgo/wizard/SmallerDevice.h"
#include "pelgo/wizard/Symbols.h"
#include "pelgo/wizard/Warnings.h"

#include <span>

namespace pelgo::datacheck {

namespace {

// A part of the program and the texts it reads by a fixed list, the same list
// it reads them by.
struct TextReader {
    const char* who;
    std::span<const TextSource> texts;
};

std::vector<TextReader> textReaders()
{
    return {
        {"the printable report", wizard::reportTextSources()},
        {"the project report", size::projectTextSources()},
        {"the sizing's warnings", wizard::warningTextSources()},
        {"the ratio symbols", wizard::ratioSymbolSources()},
        {"the device settings", wizard::settingsNoteSources()},
        {"the smaller-device line", wizard::settingSweepTextSources()},
        {"the setting explorer", wizard::explorerTextSources()},
    };
}

} // namespace

void checkRequestedTexts(const Installation& installation, Report& report)
{
    const std::string file = "Textos_pagina_pelgo.xml";
    const DataFile& catalogue = installation.xml(file);
    if (!catalogue.loaded())
        return; // the text catalogue check names the file
    for (const std::string& code : installation.languages()) {
        const pugi::xml_node language = catalogue.find(code);
        if (!language)
            continue; // the text catalogue check reports a missing language
        for (const TextReader& reader : textReaders())
            for (const TextSource& text : reader.texts) {
                const pugi::xml_node section = DataFile::find(language, text.section);
                const pugi::xml_node tag = section ? DataFile::find(section, text.tag) : pugi::xml_node();
                if (!tag.attribute("ds_texto"))
                    report.problem(Installation::xmlPath(file), code + "/" + text.section,
                                   std::string("missing text ") + text.tag + " (read by " + reader.who + ")");
            }
    }
}

} // namespace pelgo::datacheck
