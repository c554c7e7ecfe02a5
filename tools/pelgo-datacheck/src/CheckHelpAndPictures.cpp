#include "Checks.h"
#include "Reader.h"

#include "pelgo/Text.h"
#include "pelgo/wizard/Router.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pelgo::datacheck {

namespace {

// Screens with a help button: the language screen and steps 1 to 8.
const char* const kHelpPages[] = {"Inicial", "Etapa1", "Etapa2", "Etapa3", "Etapa4",
                                  "Etapa5",  "Etapa6", "Etapa7", "Etapa8"};

// The report refers to its pictures by both spellings of the folder.
const char* const kReportPictures[] = {"Imagens/korvel.gif", "Imagens/spacer.gif", "imagens/korvel.gif",
                                       "imagens/spacer.gif"};

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// True when `word` (lower case) is written at `at`, in any case.
bool wordAt(const std::string& text, std::size_t at, std::string_view word)
{
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

// What src="..." and href='...' of a page name. A plain scan: a page of any
// size and a value of any length are read in one pass, without recursion.
std::vector<std::string> referencesIn(const std::string& text)
{
    std::vector<std::string> targets;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t name = wordAt(text, at, "src") ? 3 : wordAt(text, at, "href") ? 4 : 0;
        if (name == 0)
            continue;
        std::size_t i = at + name;
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size() || text[i] != '=')
            continue;
        ++i;
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size() || (text[i] != '"' && text[i] != '\''))
            continue;
        const std::size_t end = text.find_first_of("\"'", i + 1);
        if (end == std::string::npos)
            continue;
        targets.push_back(text.substr(i + 1, end - i - 1));
        at = end;
    }
    return targets;
}

// An address of another kind ("https:", "mailto:"), an anchor of the page, or nothing.
bool isExternal(const std::string& target)
{
    if (target.empty() || target[0] == '#')
        return true;
    if (!std::isalpha(static_cast<unsigned char>(target[0])))
        return false;
    const std::size_t end = target.find_first_not_of(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-");
    return end != std::string::npos && target[end] == ':';
}

// Pictures, style sheets and pages a help page refers to by a relative path.
void checkLinks(const Installation& installation, Report& report, const std::string& page)
{
    const std::string text = readAll(std::filesystem::path(installation.folder()) / page);
    for (std::string target : referencesIn(text)) {
        if (isExternal(target))
            continue;
        target = target.substr(0, target.find_first_of("?#"));
        const std::string resolved =
            (std::filesystem::path(page).parent_path() / target).lexically_normal().generic_string();
        if (!installation.hasFile(resolved))
            report.problem(page, "", "refers to " + excerpt(target) + ", which does not exist");
    }
}

} // namespace

void checkHelpPages(const Installation& installation, Report& report)
{
    for (const std::string& language : installation.languages()) {
        for (const char* page : kHelpPages) {
            const std::string path = wizard::helpPage(page, language);
            if (!installation.hasFile(path)) {
                report.problem(path, "", "missing help page");
                continue;
            }
            std::error_code error;
            if (std::filesystem::file_size(std::filesystem::path(installation.folder()) / path, error) == 0)
                report.problem(path, "", "the help page is empty");
            checkLinks(installation, report, path);
        }
    }
}

void checkPictures(const Installation& installation, Report& report)
{
    const Reader catalogue(installation, "Textos_pagina_pelgo.xml", report);
    for (const std::string& language : installation.languages()) {
        const pugi::xml_node buttons = DataFile::find(DataFile::find(catalogue.root(), language), "BOTOES");
        if (!buttons && catalogue.loaded()) {
            catalogue.problem(catalogue.root(), "missing section " + language + "/BOTOES (button pictures)");
            continue;
        }
        for (const pugi::xml_node button : DataFile::children(buttons)) {
            const std::string picture = button.attribute("ds_texto").value();
            if (!installation.hasFile("Imagens/" + picture))
                catalogue.problem(button, "names picture Imagens/" + picture + ", which does not exist", "ds_texto");
        }
    }
    for (const char* picture : kReportPictures)
        if (!installation.hasFile(picture))
            report.problem(picture, "", "missing picture of the report");
}

} // namespace pelgo::datacheck
