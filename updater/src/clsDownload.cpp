#include "clsDownload.h"

#include "InstallationCheck.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/DataFile.h"
#include "pelgo/ProgramFolder.h"
#include "pelgo/StepTexts.h"
#include "pelgo/clsPelgo_Geral.h"

#include <sstream>

namespace pelgo::updater {

namespace {

constexpr const char* kCatalogueFile = "atualizacao.xml";
constexpr const char* kCatalogueRoot = "atualizacao";

std::string dataFileOf(const std::string& name)
{
    return dataFilePath(name + ".xml");
}

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

// Parses a fetched document; "" or why it is not well-formed.
std::string parse(pugi::xml_document& document, const std::string& content)
{
    const pugi::xml_parse_result result = document.load_buffer(content.data(), content.size());
    if (!result)
        return "not well-formed XML (" + std::string(result.description()) + " at byte " +
               std::to_string(result.offset) + ")";
    if (!document.document_element())
        return "not an XML document";
    return {};
}

} // namespace

bool versionIsNewer(const std::string& remote, const std::string& local)
{
    return remote > local; // byte order of UTF-8 is character-code order
}

std::string checkDataFile(const std::string& name, const std::string& content, const std::string& target)
{
    pugi::xml_document fetched;
    if (std::string fault = parse(fetched, content); !fault.empty())
        return fault;
    const std::string root = fetched.document_element().name();
    if (name == kCatalogueRoot || root == kCatalogueRoot)
        return "an update catalogue is not a data file";

    std::error_code error;
    if (std::filesystem::exists(target, error) && !std::filesystem::is_regular_file(target, error))
        return target + ": not a file, it cannot be replaced";

    // A data file's kind is its document element; the file in place says
    // which one this file must have (an error page or another file's content
    // has a different one).
    const DataFile current = DataFile::fromPath(target, name + ".xml");
    if (current.loaded() && root != current.root().name())
        return "a <" + root + "> document where <" + current.root().name() + "> belongs";
    return newDataProblems(std::filesystem::path(target).parent_path().string(), name, content);
}

bool clsDownload::EOFAtualiza() const
{
    if (!ready_)
        return true;
    return row_ > static_cast<int>(entries_.size()) - 1;
}

bool clsDownload::fail(const std::string& detail)
{
    problemDetail_ = detail;
    ready_ = false;
    return false;
}

bool clsDownload::Inicia(const std::string& language)
{
    language_ = language;
    row_ = 0;
    updated_ = 0;
    failed_ = 0;
    ready_ = false;
    entries_.clear();
    replaced_.clear();
    problemDetail_.clear();
    msgAtualizacao_.clear();

    clsPelgo_Geral catalogue;
    readTexts(catalogue, language, "BOTOES", {{"BTATUALIZAR", &btAtualizar_}});
    readTexts(catalogue, language, "DOWNLOAD",
              {{"VERIFICA", &verifica_},
               {"PROBLEMAS", &problemas_},
               {"ATUALIZANDO", &texts_.updating},
               {"ATUALIZADO", &texts_.updated},
               {"FALHOU", &texts_.failed},
               {"ATUAL", &texts_.current},
               {"FIMATUALIZA", &texts_.closingUpdated},
               {"FIMFALHAS", &texts_.closingFailed}});

    // Temporary files of a run that was killed while writing are only litter.
    removeStrayTemporaryFiles(programFolder() + "/XML");

    const std::string localPath = dataFilePath(kCatalogueFile);
    const Fetched local = fetchLocation(localPath, limits_);
    if (!local.ok())
        return fail(local.error);
    if (std::string fault = parse(local_, local.content); !fault.empty())
        return fail(localPath + ": " + fault);
    const pugi::xml_node localRoot = DataFile::find(local_, kCatalogueRoot);
    const std::string location = localRoot.attribute("caminho").value();
    if (location.empty())
        return fail(localPath + ": no element " + kCatalogueRoot + " with attribute caminho");

    remoteLocation_ = resolveLocation(localPath, location);
    const Fetched remote = fetchLocation(remoteLocation_, limits_);
    if (!remote.ok())
        return fail(remote.error);
    if (std::string fault = parse(remote_, remote.content); !fault.empty())
        return fail(remoteLocation_ + ": " + fault);
    // Anything else (an error page, a captive portal) must not become the
    // local catalogue.
    if (std::string(remote_.document_element().name()) != kCatalogueRoot)
        return fail(remoteLocation_ + ": not an update catalogue (document element <" +
                    remote_.document_element().name() + ">)");
    entries_ = DataFile::children(remote_.document_element());
    ready_ = true;
    return true;
}

bool clsDownload::Atualiza()
{
    while (!EOFAtualiza()) {
        const pugi::xml_node entry = entries_[static_cast<std::size_t>(row_)];
        ++row_;
        const std::string name = entry.name();
        if (name == kCatalogueRoot)
            continue; // the catalogue itself is replaced by FinalizaAtualizacao

        const pugi::xml_node known = DataFile::find(local_, name);
        std::error_code error;
        const bool present = std::filesystem::is_regular_file(dataFileOf(name), error);
        if (known && present && !versionIsNewer(entry.attribute("versao").value(), known.attribute("versao").value())) {
            msgAtualizacao_ = quoted(name) + " " + texts_.current;
            return true;
        }

        msgAtualizacao_ = texts_.updating + " " + quoted(name) + "... ";
        const std::string fault = replaceDataFile(name, entry);
        if (fault.empty()) {
            ++updated_;
            replaced_.insert(name);
            msgAtualizacao_ += texts_.updated;
        } else {
            ++failed_;
            msgAtualizacao_ += texts_.failed + ": " + fault;
        }
        return true;
    }
    return false;
}

std::string clsDownload::replaceDataFile(const std::string& name, pugi::xml_node entry) const
{
    const std::string written = entry.attribute("caminho").value();
    if (written.empty())
        return "the remote catalogue gives no location (caminho)";
    const std::string location = resolveLocation(remoteLocation_, written);
    const Fetched fetched = fetchLocation(location, limits_);
    if (!fetched.ok())
        return fetched.error;
    const std::string target = dataFileOf(name);
    if (std::string fault = checkDataFile(name, fetched.content, target); !fault.empty())
        return location + ": " + fault;
    return writeFileAtomically(target, fetched.content);
}

std::string clsDownload::writeLocalCatalogue() const
{
    pugi::xml_document next;
    next.reset(remote_);
    pugi::xml_node root = next.document_element();
    const pugi::xml_node localRoot = DataFile::find(local_, kCatalogueRoot);

    // A remote catalogue that names no location of its own keeps pointing
    // where this run looked.
    if (std::string(root.attribute("caminho").value()).empty()) {
        pugi::xml_attribute caminho = root.attribute("caminho");
        if (!caminho)
            caminho = root.prepend_attribute("caminho");
        caminho.set_value(localRoot.attribute("caminho").value());
    }

    // A file that was not replaced keeps the version of the content it still
    // has; one that is not here at all is left out, so the next run fetches it.
    for (pugi::xml_node entry : DataFile::children(root)) {
        const std::string name = entry.name();
        if (replaced_.count(name) != 0)
            continue;
        const pugi::xml_node known = DataFile::find(local_, name);
        if (!known) {
            root.remove_child(entry);
            continue;
        }
        pugi::xml_attribute version = entry.attribute("versao");
        if (!version)
            version = entry.append_attribute("versao");
        version.set_value(known.attribute("versao").value());
    }
    // Files the remote catalogue no longer lists are still installed.
    for (const pugi::xml_node known : DataFile::children(localRoot))
        if (!DataFile::find(root, known.name()))
            root.append_copy(known);

    std::ostringstream text;
    next.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return writeFileAtomically(dataFilePath(kCatalogueFile), text.str());
}

void clsDownload::FinalizaAtualizacao()
{
    if (!ready_)
        return;
    const std::string fault = writeLocalCatalogue();
    if (!fault.empty())
        ++failed_;
    msgAtualizacao_ = std::to_string(updated_) + " " + texts_.closingUpdated + ", " + std::to_string(failed_) +
                      " " + texts_.closingFailed + (fault.empty() ? "." : ": " + fault);
    ready_ = false;
}

} // namespace pelgo::updater
