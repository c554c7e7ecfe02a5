#include "pelgo/clsEtapa14.h"

namespace pelgo {

std::int16_t clsEtapa14::Inicia(const std::string& strIdioma)
{
    // Its own title: the two motor-graph screens show different starts.
    textos_ = TextosGrafico::carrega(strIdioma, "ETAPA14", "GRAFICOSMOTOR", false);
    return 0;
}

} // namespace pelgo
