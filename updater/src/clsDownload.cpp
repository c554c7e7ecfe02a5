#include "clsDownload.h"

#include "Checks.h"
#include "InstallationCheck.h"

#include "pelgo/AtomicFile.h"
#include "pelgo/DataFile.h"
#include "pelgo/ProgramFolder.h"
#include "pelgo/StepTexts.h"
#include "pelgo/Text.h"
#include "pelgo/clsPelgo_Geral.h"

#include <algorithm>
#include <sstream>

namespace pelgo::updater {

namespace {

constexpr const char* kCatalogueFile = "atualizacao.xml";
constexpr const char* kCatalogueRoot = "atualizacao";

// The data file the programs read now (the user's updated copy, when there
// is one).
std::string dataFileOf(const std::string& name)
{
    return dataFilePath(name + ".xml");
}

// Where a newer version of it goes: in place beside the programs, in the
// user's data folder for an installed package.
std::string targetOf(const std::string& name)
{
    return writableDataFilePath(name + ".xml");
}

// True when XML/<name>.xml is one of the data files the programs read (the
// update catalogue, replaced by FinalizaAtualizacao, is not fetched as one).
bool isDataFile(const std::string& name)
{
    const std::vector<std::string>& files = datacheck::dataFileNames();
    return name != kCatalogueRoot && std::find(files.begin(), files.end(), name + ".xml") != files.end();
}

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

// A size for a message: "64 MB", or the bytes when that is not whole.
std::string sizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kMegabyte = 1u << 20;
    if (bytes >= kMegabyte && bytes % kMegabyte == 0)
        return std::to_string(bytes / kMegabyte) + " MB";
    return std::to_string(bytes) + " bytes";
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

std::string checkDataFile(const std::string& name, const std::string& content)
{
    pugi::xml_document fetched;
    if (std::string fault = parse(fetched, content); !fault.empty())
        return fault;
    const std::string root = fetched.document_element().name();
    if (name == kCatalogueRoot || root == kCatalogueRoot)
        return "an update catalogue is not a data file";

    // A data file's kind is its document element; the file in place says
    // which one this file must have (an error page or another file's content
    // has a different one).
    const DataFile current = DataFile::fromPath(dataFileOf(name), name + ".xml");
    if (current.loaded() && root != current.root().name())
        return "a <" + root + "> document where <" + current.root().name() + "> belongs";
    return newDataProblems(dataFolders(), name, content);
}

bool clsDownload::EOFAtualiza() const
{
    if (!ready_)
        return true;
    return row_ > static_cast<int>(entries_.size()) - 1;
}

bool clsDownload::fail(const Fault& fault)
{
    problemDetail_ = describe(fault);
    ready_ = false;
    return false;
}

std::string clsDownload::describe(const Fault& fault) const
{
    const auto text = texts_.faults.find(fault.kind);
    std::string line = text != texts_.faults.end() ? text->second : std::string("err");
    if (const auto at = line.find("%1"); at != std::string::npos) {
        const bool size = fault.kind == Fault::Kind::TooLarge || fault.kind == Fault::Kind::RunLimit;
        line.replace(at, 2, size ? sizeText(fault.number) : std::to_string(fault.number));
    }
    if (!fault.detail.empty())
        line += " (" + terminalSafe(fault.detail) + ")"; // it may quote the remote location
    return line;
}

bool clsDownload::Inicia(const std::string& language)
{
    language_ = language;
    row_ = 0;
    updated_ = 0;
    failed_ = 0;
    ready_ = false;
    entries_.clear();
    installed_.clear();
    fetchedBytes_ = 0;
    problemDetail_.clear();
    msgAtualizacao_.clear();

    clsPelgo_Geral catalogue;
    readTexts(catalogue, language, "BOTOES", {{"BTATUALIZAR", &btAtualizar_}});
    auto& faults = texts_.faults;
    readTexts(catalogue, language, "DOWNLOAD",
              {{"VERIFICA", &verifica_},
               {"PROBLEMAS", &problemas_},
               {"ATUALIZANDO", &texts_.updating},
               {"ATUALIZADO", &texts_.updated},
               {"FALHOU", &texts_.failed},
               {"ATUAL", &texts_.current},
               {"FIMATUALIZA", &texts_.closingUpdated},
               {"FIMFALHAS", &texts_.closingFailed},
               {"FIMCANCELADA", &texts_.cancelled},
               {"NAOENCONTRADO", &faults[Fault::Kind::NotFound]},
               {"SEMRESPOSTA", &faults[Fault::Kind::NoAnswer]},
               {"LENTO", &faults[Fault::Kind::TooSlow]},
               {"CODIGOHTTP", &faults[Fault::Kind::HttpStatus]},
               {"TRANSFERENCIA", &faults[Fault::Kind::TransferFailed]},
               {"ENDERECO", &faults[Fault::Kind::NotAllowed]},
               {"MUITOGRANDE", &faults[Fault::Kind::TooLarge]},
               {"LIMITE", &faults[Fault::Kind::RunLimit]},
               {"ENTRADAS", &faults[Fault::Kind::TooManyEntries]},
               {"CONTEUDO", &faults[Fault::Kind::NotDataFile]},
               {"GRAVACAO", &faults[Fault::Kind::NotWritten]},
               {"DESCONHECIDO", &faults[Fault::Kind::UnknownFile]},
               {"CANCELADO", &faults[Fault::Kind::Cancelled]}});

    // The folder the run writes to; for an installed package the user's own,
    // made on the first run.
    const std::filesystem::path writeFolder = std::filesystem::path(targetOf(kCatalogueRoot)).parent_path();
    std::error_code folderError;
    if (!std::filesystem::create_directories(writeFolder, folderError) && folderError)
        return fail({Fault::Kind::NotWritten, writeFolder.string() + ": " + folderError.message()});
    // Temporary files of a run that was killed while writing are only litter.
    removeStrayTemporaryFiles(writeFolder);

    const std::string localPath = dataFilePath(kCatalogueFile);
    const Fetched local = fetchLocation(localPath, limits_);
    if (!local.ok())
        return fail(local.fault);
    if (std::string fault = parse(local_, local.content); !fault.empty())
        return fail({Fault::Kind::NotDataFile, localPath + ": " + fault});
    const pugi::xml_node localRoot = DataFile::find(local_, kCatalogueRoot);
    const std::string location = localRoot.attribute("caminho").value();
    if (location.empty())
        return fail({Fault::Kind::NotDataFile,
                     localPath + ": no element " + kCatalogueRoot + " with attribute caminho"});

    // A relative location is taken from the installation's XML folder, also
    // when the catalogue read is the user's updated copy.
    remoteLocation_ = resolveLocation(programFolder() + "/XML/" + kCatalogueFile, location);
    const Fetched remote = fetch(remoteLocation_);
    if (!remote.ok())
        return fail(remote.fault);
    if (std::string fault = parse(remote_, remote.content); !fault.empty())
        return fail({Fault::Kind::NotDataFile, remoteLocation_ + ": " + fault});
    // Anything else (an error page, a captive portal) must not become the
    // local catalogue.
    if (std::string(remote_.document_element().name()) != kCatalogueRoot)
        return fail({Fault::Kind::NotDataFile, remoteLocation_ + ": not an update catalogue (document element <" +
                                                   remote_.document_element().name() + ">)"});
    entries_ = DataFile::children(remote_.document_element());
    if (entries_.size() > kMostEntries)
        return fail({Fault::Kind::TooManyEntries, remoteLocation_, kMostEntries});
    ready_ = true;
    return true;
}

Fetched clsDownload::fetch(const std::string& location)
{
    const std::uint64_t left = limits_.maxRunBytes > fetchedBytes_ ? limits_.maxRunBytes - fetchedBytes_ : 0;
    const Fault runLimit{Fault::Kind::RunLimit, location, limits_.maxRunBytes};
    if (left == 0)
        return {{}, runLimit};
    FetchLimits limits = limits_;
    limits.maxBytes = static_cast<std::size_t>(std::min<std::uint64_t>(limits_.maxBytes, left));
    Fetched fetched = fetchLocation(location, limits, cancelled_);
    if (fetched.fault.kind == Fault::Kind::TooLarge && limits.maxBytes < limits_.maxBytes) {
        fetchedBytes_ = limits_.maxRunBytes;
        return {{}, runLimit};
    }
    fetchedBytes_ += fetched.content.size();
    return fetched;
}

bool clsDownload::Atualiza()
{
    while (!EOFAtualiza()) {
        const pugi::xml_node entry = entries_[static_cast<std::size_t>(row_)];
        ++row_;
        const std::string name = entry.name();
        if (name == kCatalogueRoot)
            continue; // the catalogue itself is replaced by FinalizaAtualizacao
        // A mirror updates the program's data files, and nothing else.
        if (!isDataFile(name)) {
            msgAtualizacao_ = quoted(name) + ": " + describe({Fault::Kind::UnknownFile, {}});
            return true;
        }

        const pugi::xml_node known = DataFile::find(local_, name);
        std::error_code error;
        const bool present = std::filesystem::is_regular_file(dataFileOf(name), error);
        const std::string version = entry.attribute("versao").value();
        if (known && present && !versionIsNewer(version, known.attribute("versao").value())) {
            msgAtualizacao_ = quoted(name) + " " + texts_.current;
            return true;
        }

        msgAtualizacao_ = texts_.updating + " " + quoted(name) + "... ";
        const Fault fault = replaceDataFile(name, entry);
        if (!fault) {
            ++updated_;
            installed_[name] = version;
            msgAtualizacao_ += texts_.updated;
        } else {
            ++failed_;
            msgAtualizacao_ += texts_.failed + ": " + describe(fault);
        }
        return true;
    }
    return false;
}

Fault clsDownload::replaceDataFile(const std::string& name, pugi::xml_node entry)
{
    const std::string written = entry.attribute("caminho").value();
    if (written.empty())
        return {Fault::Kind::NotFound, "the remote catalogue gives no location (caminho)"};
    const std::string location = resolveLocation(remoteLocation_, written);
    if (!mayFollow(remoteLocation_, location))
        return {Fault::Kind::NotAllowed, location};
    const std::string target = targetOf(name);
    std::error_code error;
    if (std::filesystem::exists(target, error) && !std::filesystem::is_regular_file(target, error))
        return {Fault::Kind::NotWritten, target + ": not a file, it cannot be replaced"};

    const Fetched fetched = fetch(location);
    if (!fetched.ok())
        return fetched.fault;
    if (std::string fault = checkDataFile(name, fetched.content); !fault.empty())
        return {Fault::Kind::NotDataFile, location + ": " + fault};
    if (std::string fault = writeFileAtomically(target, fetched.content); !fault.empty())
        return {Fault::Kind::NotWritten, fault};
    return {};
}

std::string clsDownload::writeLocalCatalogue() const
{
    pugi::xml_document next;
    pugi::xml_node declaration = next.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = next.append_child(kCatalogueRoot);
    const pugi::xml_node localRoot = DataFile::find(local_, kCatalogueRoot);
    // Where to look stays where the installation was set up to look: a
    // remote catalogue cannot re-point it.
    root.append_attribute("caminho").set_value(localRoot.attribute("caminho").value());

    // Each data file the remote catalogue lists, with the version of the
    // content it now has: the new one for a file replaced, the old one for a
    // file not replaced; a file not here at all is left out, so the next run
    // fetches it.
    for (const pugi::xml_node entry : entries_) {
        const std::string name = entry.name();
        if (!isDataFile(name) || root.child(name.c_str()))
            continue;
        std::string version;
        if (const auto replaced = installed_.find(name); replaced != installed_.end())
            version = replaced->second;
        else if (const pugi::xml_node known = DataFile::find(local_, name))
            version = known.attribute("versao").value();
        else
            continue;
        root.append_child(name.c_str()).append_attribute("versao").set_value(version.c_str());
    }
    // Files the remote catalogue no longer lists are still installed.
    for (const pugi::xml_node known : DataFile::children(localRoot))
        if (!root.child(known.name()))
            root.append_copy(known);

    std::ostringstream text;
    next.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return writeFileAtomically(targetOf(kCatalogueRoot), text.str());
}

void clsDownload::FinalizaAtualizacao()
{
    if (!ready_)
        return;
    const std::string fault = writeLocalCatalogue();
    if (!fault.empty())
        ++failed_;
    msgAtualizacao_ = std::to_string(updated_) + " " + texts_.closingUpdated + ", " + std::to_string(failed_) +
                      " " + texts_.closingFailed +
                      (fault.empty() ? "." : ": " + describe({Fault::Kind::NotWritten, fault}));
    ready_ = false;
}

} // namespace pelgo::updater
