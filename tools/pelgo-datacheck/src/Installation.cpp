/*
 * Loads the XML data files of a program folder on first use and caches them, and reads the
 * language and market codes from those files. A file under the user folder's XML takes the place
 * of the installed one with the same name. Every reader goes through xml(), which fills the
 * mutable files_ map so that const methods can cache; a file that fails to load is cached as well.
 * pathOf turns an element into the slash path used in messages.
 */
#include "Installation.h"

#include <algorithm>
#include <filesystem>

namespace pelgo::datacheck {

Installation::Installation(std::string folder, std::string userFolder)
    : folder_(std::move(folder)), userFolder_(std::move(userFolder))
{
}

const DataFile& Installation::xml(const std::string& name) const
{
    // operator[] adds an empty slot on the first request for a name. The DataFile later put in it
    // stays at one address, so returned references hold for as long as the Installation lives.
    auto& slot = files_[name];
    if (!slot) {
        std::string path = folder_ + "/XML/" + name;
        std::error_code error;
        // With the error_code overload, an unreadable user path gives false instead of throwing,
        // and the installed path stays.
        if (!userFolder_.empty() && std::filesystem::is_regular_file(userFolder_ + "/XML/" + name, error))
            path = userFolder_ + "/XML/" + name;
        slot = std::make_unique<DataFile>(DataFile::fromPath(path, name));
    }
    return *slot;
}

bool Installation::hasFile(const std::string& relativePath) const
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(folder_) / relativePath, error);
}

std::vector<std::string> Installation::languages() const
{
    std::vector<std::string> codes;
    for (const pugi::xml_node language : DataFile::children(xml("Idioma_Mercado.xml").root()))
        codes.emplace_back(language.name());
    return codes;
}

std::vector<std::string> Installation::marketsOf(const std::string& language) const
{
    std::vector<std::string> codes;
    const DataFile& file = xml("Idioma_Mercado.xml");
    for (const pugi::xml_node market : DataFile::children(DataFile::find(file.root(), language)))
        codes.emplace_back(market.name());
    return codes;
}

std::vector<std::string> Installation::allMarkets() const
{
    std::vector<std::string> codes;
    // Keeps the first appearance of each market. For example, POR offering BR, U and ENG offering
    // U, PT give BR, U, PT.
    for (const std::string& language : languages())
        for (const std::string& market : marketsOf(language))
            if (std::find(codes.begin(), codes.end(), market) == codes.end())
                codes.push_back(market);
    return codes;
}

std::optional<std::string> Installation::standardOf(const std::string& market) const
{
    const pugi::xml_node element = DataFile::find(xml("Padrao_Mercado.xml").root(), market);
    if (const pugi::xml_attribute standard = element.attribute("ds_norma"))
        return std::string(standard.value());
    return std::nullopt;
}

std::string pathOf(pugi::xml_node node)
{
    const auto isDocumentElement = [](pugi::xml_node element) {
        return element.parent().type() == pugi::node_document;
    };
    if (!node || isDocumentElement(node))
        return node.name();
    std::vector<const char*> names; // from the node up
    for (pugi::xml_node up = node; up && !isDocumentElement(up); up = up.parent())
        names.push_back(up.name());
    // A path far deeper than any list keeps its two ends.
    constexpr std::size_t kEnds = 4;
    std::string path;
    // With more than 12 names, the four outermost are written, then "…/", then i jumps to the four
    // innermost. For 20 names, i runs 19 to 16, becomes 3 at 15, and the result is
    // "a/b/c/d/…/w/x/y/z".
    for (std::size_t i = names.size(); i-- > 0;) {
        if (names.size() > 3 * kEnds && i == names.size() - kEnds - 1) {
            path += "\u2026/";
            i = kEnds - 1;
        }
        path += names[i];
        if (i > 0)
            path += '/';
    }
    return path;
}

} // namespace pelgo::datacheck
