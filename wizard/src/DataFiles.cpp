/*
 * Maps each wizard screen to the XML data files it reads, and checks those files before the screen
 * is used. dataFilesOf looks the screen up in a table built once, on the first call, and hands
 * back a reference into it. requireDataFiles walks that list in order, opening each name as a
 * DataFile and calling requireRoot on it.
 */
#include "pelgo/wizard/DataFiles.h"

#include "pelgo/DataFile.h"
#include "pelgo/wizard/Router.h"

#include <map>

namespace pelgo::wizard {

const std::vector<std::string>& dataFilesOf(int screen)
{
    // The plain keys 1 to 5 are the step numbers the Etapa classes pass to StepBase, and
    // Textos_pagina_pelgo.xml heads every list.
    static const std::map<int, std::vector<std::string>> files = {
        {screens::Language, {"Textos_pagina_pelgo.xml", "Idioma_Mercado.xml", "Padrao_Idioma.xml", "Padrao_Mercado.xml"}},
        {screens::Opening, {"Textos_pagina_pelgo.xml"}},
        {1,
         {"Textos_pagina_pelgo.xml", "Padrao_Mercado.xml", "Produto_Idioma.xml", "Nr_Polos.xml", "Categoria_Norma.xml",
          "Tensao_Nominal.xml", "Unidade_Potencia.xml", "Potencia_Nominal.xml"}},
        {2, {"Textos_pagina_pelgo.xml", "Padrao_Mercado.xml", "Dados_Motor.xml", "Fator_Potencia_Rendimento.xml",
             "Fator_Servico.xml"}},
        {3, {"Textos_pagina_pelgo.xml", "Carcaca_Complement.xml"}},
        {4, {"Textos_pagina_pelgo.xml", "Carga.xml", "Unidade_Inercia_Eixo_Motor.xml", "Numero_Partidas_Hora.xml",
             "Intervalo_Partidas.xml"}},
        {5, {"Textos_pagina_pelgo.xml", "Padrao_Mercado.xml", "Altitude.xml", "Temperatura.xml", "Tensao_Nominal.xml",
             "Queda_Tensao_Partida.xml", "Tensao_Comando.xml", "Ligacao_Motor.xml"}},
        {screens::Results, {"Textos_pagina_pelgo.xml", "Tarvo.xml", "Altitude_Temperatura.xml", "Fator_Temperatura.xml",
             "Potencia_Dissipada.xml"}},
        {screens::ParametersTrimpots, {"Textos_pagina_pelgo.xml", "Classe_Termica.xml"}},
        {screens::ParametersNumbered, {"Textos_pagina_pelgo.xml", "Classe_Termica.xml"}},
    };
    // Static so that the reference returned for an unknown screen outlives the call; such a screen
    // lists no files, and requireDataFiles then checks nothing.
    static const std::vector<std::string> none;
    const auto found = files.find(screen);
    return found == files.end() ? none : found->second;
}

void requireDataFiles(int screen)
{
    for (const std::string& name : dataFilesOf(screen)) {
        const DataFile file(name);
        file.requireRoot();
    }
}

} // namespace pelgo::wizard
