#include "UpdateRun.h"

namespace pelgo::updater {

UpdateResult runUpdate(clsDownload& download, const std::string& language,
                       const std::function<void(const std::string&)>& log)
{
    const bool loaded = download.Inicia(language);
    log(download.Verifica());
    if (!loaded)
        return UpdateResult::CatalogueProblem;
    while (!download.EOFAtualiza())
        if (download.Atualiza())
            log(download.MsgAtualizacao());
    download.FinalizaAtualizacao();
    log(download.MsgAtualizacao());
    return download.failedCount() == 0 ? UpdateResult::Complete : UpdateResult::SomeFailed;
}

} // namespace pelgo::updater
