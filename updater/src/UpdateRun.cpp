/*
 * Drives one clsDownload through Inicia, Atualiza for each entry, and FinalizaAtualizacao, handing
 * every log line to the caller and turning the counts into an exit status.
 */
#include "UpdateRun.h"

namespace pelgo::updater {

UpdateResult runUpdate(clsDownload& download, const std::string& language,
                       const std::function<void(const std::string&)>& log)
{
    const bool loaded = download.Inicia(language);
    log(download.Verifica());
    if (!loaded) {
        if (download.cancelled())
            log(download.cancelledNotice());
        return UpdateResult::CatalogueProblem;
    }
    while (!download.EOFAtualiza() && !download.cancelled())
        if (download.Atualiza())
            log(download.MsgAtualizacao());
    // What was replaced before a cancel is recorded like any other run.
    if (download.cancelled())
        log(download.cancelledNotice());
    download.FinalizaAtualizacao();
    log(download.MsgAtualizacao());
    // A cancelled run yields SomeFailed even when no file failed, so a stopped run is never
    // reported as Complete.
    return download.failedCount() == 0 && !download.cancelled() ? UpdateResult::Complete : UpdateResult::SomeFailed;
}

} // namespace pelgo::updater
