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

#include "Fetch.h"

#include <pugixml.hpp>

#include <set>
#include <string>
#include <vector>

namespace pelgo::updater {

// True when the remote version counts as newer: versions compare as texts,
// character by character by character code (so "10" is lower than "9").
bool versionIsNewer(const std::string& remote, const std::string& local);

// "" when `content` may replace the data file at `target` (whose base name is
// `name`): well-formed, with a document element, of the same kind as the file
// it replaces (the same document element), and with no problem the data
// checks find in it that they do not find in the file in place. Otherwise
// the reason.
std::string checkDataFile(const std::string& name, const std::string& content, const std::string& target);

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
    // Why Inicia failed, for the technical detail under Problemas.
    const std::string& problemDetail() const { return problemDetail_; }

    void setFetchLimits(const FetchLimits& limits) { limits_ = limits; }

private:
    struct Texts {
        std::string updating, updated, failed, current, closingUpdated, closingFailed;
    };

    bool fail(const std::string& detail);
    std::string replaceDataFile(const std::string& name, pugi::xml_node entry) const;
    std::string writeLocalCatalogue() const;

    std::string language_;
    int row_ = 0;
    int updated_ = 0;
    int failed_ = 0;
    bool ready_ = false;
    pugi::xml_document local_;
    pugi::xml_document remote_;
    std::string remoteLocation_;
    std::vector<pugi::xml_node> entries_; // the remote catalogue's entries, in order
    std::set<std::string> replaced_;
    FetchLimits limits_;

    std::string btAtualizar_, verifica_, problemas_, msgAtualizacao_, problemDetail_;
    Texts texts_;
};

} // namespace pelgo::updater
