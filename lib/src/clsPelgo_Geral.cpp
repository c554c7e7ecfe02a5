/*
 * Serves screen texts from the XML text catalogue by language, section and tag, and checks typed
 * values against ranges, using catalogue messages. CarregaXML must run before GetTextosPelgo,
 * which throws DataError otherwise, or when the tag is missing. Section texts are collected into a
 * map shared by every instance and reused while the catalogue document stays the same. An open
 * DataReadTrace is told which element each text came from.
 */
#include "pelgo/clsPelgo_Geral.h"

#include "pelgo/DataFile.h"
#include "pelgo/DataReadTrace.h"
#include "pelgo/Numbers.h"
#include "pelgo/ProgramFolder.h"
#include "pelgo/Text.h"

#include <map>
#include <mutex>

namespace pelgo {

namespace {

const char* const kCatalogueFile = "Textos_pagina_pelgo.xml";

using SectionTexts = std::unordered_map<std::string, std::string>;

// The first text of every tag below `section`.
std::shared_ptr<const SectionTexts> collectTexts(pugi::xml_node section)
{
    auto texts = std::make_shared<SectionTexts>();
    struct Collector : pugi::xml_tree_walker {
        SectionTexts* texts = nullptr;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_element)
                if (const pugi::xml_attribute text = node.attribute("ds_texto"))
                    texts->emplace(node.name(), text.value());
            return true;
        }
    } collector;
    collector.texts = texts.get();
    section.traverse(collector);
    return texts;
}

// Screens load a section many times; its texts are collected once per
// version of the catalogue. Each entry keeps the catalogue it was collected
// from, so comparing documents tells whether the file has changed since.
std::shared_ptr<const SectionTexts> sectionTexts(const std::string& language, const std::string& section)
{
    struct Collected {
        DataFile catalogue;
        std::shared_ptr<const SectionTexts> texts;
    };
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, Collected> collected;

    DataFile catalogue(kCatalogueFile);
    const pugi::xml_node languageElement = catalogue.require(language);
    const pugi::xml_node sectionElement = catalogue.require(languageElement, section);
    // The lock guards only the map. A missing language or section throws from require before the
    // map is touched.
    const std::lock_guard lock(mutex);
    const auto key = std::make_pair(language, section);
    // A kept entry is used only when its document is the one just loaded; otherwise the texts are
    // collected again, and insert_or_assign replaces the stale entry.
    if (const auto kept = collected.find(key); kept != collected.end() && kept->second.catalogue.root() == catalogue.root())
        return kept->second.texts;
    auto texts = collectTexts(sectionElement);
    collected.insert_or_assign(key, Collected{std::move(catalogue), texts});
    return texts;
}

// Tells an open read trace which element gave the text of a tag.
void noteTextRead(const std::string& language, const std::string& section, const std::string& tag)
{
    const DataFile catalogue(kCatalogueFile);
    const pugi::xml_node sectionElement = DataFile::find(DataFile::find(catalogue.root(), language), section);
    // Takes the first element in document order with that name and a ds_texto attribute, the same
    // element whose text collectTexts kept.
    const pugi::xml_node text = sectionElement.find_node([&tag](pugi::xml_node node) {
        return node.type() == pugi::node_element && tag == node.name() && node.attribute("ds_texto");
    });
    DataReadTrace::note(kCatalogueFile, text, "ds_texto", DataReadTrace::Kind::Text);
}

} // namespace

void clsPelgo_Geral::CarregaXML(const std::string& cd_idioma, const std::string& ds_etapa)
{
    // If sectionTexts throws, the object keeps its earlier language, section and texts, because
    // nothing is assigned before it returns.
    texts_ = sectionTexts(cd_idioma, ds_etapa);
    language_ = cd_idioma;
    section_ = ds_etapa;
    loaded_ = true;
}

std::string clsPelgo_Geral::GetTextosPelgo(const std::string& nm_tag) const
{
    if (!loaded_)
        throw DataError(kCatalogueFile, "text " + nm_tag + " asked for before a language and section were chosen");
    const auto found = texts_->find(nm_tag);
    if (found == texts_->end())
        throw DataError(kCatalogueFile, "missing text " + language_ + "/" + section_ + "/" + nm_tag);
    if (DataReadTrace::isOpen())
        noteTextRead(language_, section_, nm_tag);
    return found->second;
}

// Removes BR and UL tags and turns each LI into a new line with a » marker, ignoring case.
// "<ul><li>A</li><li>B</li></ul>" becomes CR LF "» A" CR LF "» B".
std::string clsPelgo_Geral::TrocaHTML(const std::string& texto) const
{
    std::string text = replaceNoCase(texto, "<BR>", "");
    text = replaceNoCase(text, "</BR>", "");
    text = replaceNoCase(text, "<LI>", "\r\n\u00BB ");
    text = replaceNoCase(text, "</LI>", "");
    text = replaceNoCase(text, "<UL>", "");
    return replaceNoCase(text, "</UL>", "");
}

// Returns an empty string for an acceptable value; otherwise it returns a catalogue message. MP_
// plus the tag covers an empty value, MN_ text that is not a regional number, and MF_ a value
// outside the inclusive bounds. The range is checked only when both bounds are given: with tag X,
// value 5 and bounds 1 and 3, the result is the text of MF_X.
std::string clsPelgo_Geral::Consiste(const std::string& StrConsiste, const std::string& nm_tag,
                                     const std::string& strMin, const std::string& strMax) const
{
    if (StrConsiste.empty())
        return GetTextosPelgo("MP_" + nm_tag);
    const auto value = parseRegional(StrConsiste);
    if (!value)
        return GetTextosPelgo("MN_" + nm_tag);
    if (strMin.empty() || strMax.empty())
        return "";
    if (*value < regionalValue(strMin) || *value > regionalValue(strMax))
        return GetTextosPelgo("MF_" + nm_tag);
    return "";
}

std::string clsPelgo_Geral::ConsisteEspecialEtapa4(const std::string& StrConsiste, const std::string& nm_tag,
                                                   const std::string& strMin, const std::string& strMax) const
{
    // Called without bounds, Consiste checks only presence and number form. The bounds are checked
    // here instead, inclusively, with a separate message for each side.
    const std::string message = Consiste(StrConsiste, nm_tag);
    if (!message.empty())
        return message;
    const double value = regionalValue(StrConsiste);
    if (value < regionalValue(strMin))
        return GetTextosPelgo("MF_" + nm_tag + "MINIMOACEITAVEL");
    if (value > regionalValue(strMax))
        return GetTextosPelgo("MF_" + nm_tag + "MAXIMOACEITAVEL");
    return "";
}

} // namespace pelgo
