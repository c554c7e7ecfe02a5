#pragma once

// The data updater's logic: compares the local update catalogue
// XML/atualizacao.xml with the remote one it names, fetches every data file
// whose remote version is newer, and records what it replaced.
//
// It never leaves the installation worse than it found it: a fetched file
// replaces its data file only when it arrived whole and is a well-formed
// document of the same kind (written beside the target and renamed over it);
// the new local catalogue keeps the old version of every file not replaced,
// so a later run tries that file again, and is itself replaced last.
//
// What a remote catalogue may change is bounded: only the program's own data
// files, fetched from where its kind of location allows (see mayFollow), at
// most kMostEntries entries and FetchLimits::maxRunBytes in all; the
// location of the remote catalogue stays the one the installation was set up
// with.

#include "Fault.h"
#include "Fetch.h"

#include <pugixml.hpp>

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace pelgo::updater {

// The most entries a remote catalogue may list (the program reads fewer than
// 30 data files); a longer catalogue is refused whole.
constexpr std::size_t kMostEntries = 100;

// True when the remote version counts as newer: versions compare as texts,
// character by character by character code (so "10" is lower than "9").
bool versionIsNewer(const std::string& remote, const std::string& local);

// "" when `content` may replace the data file XML/<name>.xml the programs
// read now (see dataFilePath): well-formed, with a document element, of the
// same kind as the file it replaces (the same document element), and with no
// problem the data checks find in it that they do not find in the data as it
// is. Otherwise the reason.
std::string checkDataFile(const std::string& name, const std::string& content);

class clsDownload {
public:
    // Texts of the window and the log.
    const std::string& Problemas() const { return problemas_; }
    const std::string& MsgAtualizacao() const { return msgAtualizacao_; }
    const std::string& Verifica() const { return verifica_; }
    const std::string& btAtualizar() const { return btAtualizar_; }

    // True when every remote entry has been examined.
    bool EOFAtualiza() const;
    // Examines the next remote entry: fetches it when it is newer or missing
    // here, else notes it is current. MsgAtualizacao then holds its log line.
    // False when there was no entry left.
    bool Atualiza();
    // Writes the new local catalogue; MsgAtualizacao holds the closing line.
    void FinalizaAtualizacao();
    // Reads the texts of `language` and loads both catalogues; false (with
    // Problemas set) when either cannot be loaded. A language missing from
    // the text catalogue is a DataError.
    bool Inicia(const std::string& language);

    // Files replaced and files that failed in the current run.
    int updatedCount() const { return updated_; }
    int failedCount() const { return failed_; }
    // Why Inicia failed, in the language of the texts, for the line under Problemas.
    const std::string& problemDetail() const { return problemDetail_; }

    void setFetchLimits(const FetchLimits& limits) { limits_ = limits; }
    // A flag another thread may set to stop the run: the transfer under way
    // ends, and runUpdate examines no further entry.
    void setCancelFlag(const std::atomic<bool>* cancelled) { cancelled_ = cancelled; }
    bool cancelled() const { return cancelled_ != nullptr && cancelled_->load(); }
    // The notice that the run was cancelled, in the language of the texts.
    const std::string& cancelledNotice() const { return texts_.cancelled; }

private:
    struct Texts {
        std::string updating, updated, failed, current, closingUpdated, closingFailed, cancelled;
        std::map<Fault::Kind, std::string> faults;
    };

    bool fail(const Fault& fault);
    Fetched fetch(const std::string& location);
    Fault replaceDataFile(const std::string& name, pugi::xml_node entry);
    std::string writeLocalCatalogue() const;
    // The fault in the user's language, its detail in parentheses.
    std::string describe(const Fault& fault) const;

    std::string language_;
    int row_ = 0;
    int updated_ = 0;
    int failed_ = 0;
    bool ready_ = false;
    pugi::xml_document local_;
    pugi::xml_document remote_;
    std::string remoteLocation_;
    std::vector<pugi::xml_node> entries_;        // the remote catalogue's entries, in order
    std::map<std::string, std::string> installed_; // version of each file replaced in this run
    std::uint64_t fetchedBytes_ = 0;             // in this run
    FetchLimits limits_;
    const std::atomic<bool>* cancelled_ = nullptr;

    std::string btAtualizar_, verifica_, problemas_, msgAtualizacao_, problemDetail_;
    Texts texts_;
};

} // namespace pelgo::updater
