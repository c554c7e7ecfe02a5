#include "Checks.h"
#include "Reader.h"

#include "pelgo/Text.h"

namespace pelgo::datacheck {

namespace {

// Data files are lists a few levels deep (7 at most today) with values in
// attributes (the longest text, a paragraph of the catalogue, has about 650
// characters). Far beyond that a file is not data but an attack on its
// readers, and is reported as such.
constexpr int kDeepestNesting = 32;
constexpr std::size_t kLongestValue = 8192;

// The shape of a data file: every value in attributes of a sensible length,
// no text inside an element (a reader that walks child nodes would take it
// for an entry), no nesting deeper than any list. Walked with a stack of its
// own, so a file of any depth is read without recursion.
void checkShape(const Reader& reader, pugi::xml_node root)
{
    std::vector<std::pair<pugi::xml_node, int>> pending{{root, 1}};
    while (!pending.empty()) {
        const auto [element, depth] = pending.back();
        pending.pop_back();
        if (depth > kDeepestNesting) {
            reader.problem(element, "nested " + std::to_string(depth) + " levels deep; data files nest at most " +
                                        std::to_string(kDeepestNesting));
            continue; // one line for the whole branch
        }
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view value = attribute.value();
            if (value.size() > kLongestValue && charCount(value) > kLongestValue)
                reader.problem(element,
                               "holds " + std::to_string(charCount(value)) +
                                   " characters; a value of a data file has at most " + std::to_string(kLongestValue),
                               attribute.name());
        }
        for (const pugi::xml_node child : element.children())
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                reader.problem(element, "holds text " + quoted(child.value()) + "; values belong in attributes");
        // Pushed last to first, so the stack gives them back in document order.
        for (pugi::xml_node child = element.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element)
                pending.emplace_back(child, depth + 1);
    }
}

} // namespace

const std::vector<std::string>& dataFileNames()
{
    static const std::vector<std::string> names = {
        "Textos_pagina_pelgo.xml", "Padrao_Mercado.xml", "Idioma_Mercado.xml", "Padrao_Idioma.xml",
        "Produto_Idioma.xml", "Nr_Polos.xml", "Categoria_Norma.xml", "Tensao_Nominal.xml",
        "Unidade_Potencia.xml", "Potencia_Nominal.xml", "Dados_Motor.xml", "Fator_Potencia_Rendimento.xml",
        "Fator_Servico.xml", "Carcaca_Complement.xml", "Carga.xml", "Unidade_Inercia_Eixo_Motor.xml",
        "Numero_Partidas_Hora.xml", "Intervalo_Partidas.xml", "Altitude.xml", "Temperatura.xml",
        "Queda_Tensao_Partida.xml", "Tensao_Comando.xml", "Ligacao_Motor.xml", "Tarvo.xml",
        "Altitude_Temperatura.xml", "Fator_Temperatura.xml", "Potencia_Dissipada.xml", "Classe_Termica.xml",
        "atualizacao.xml",
    };
    return names;
}

void checkDataFiles(const Installation& installation, Report& report)
{
    for (const std::string& name : dataFileNames()) {
        const Reader reader(installation, name, report);
        const DataFile& file = installation.xml(name);
        if (!file.loaded()) {
            reader.problem("does not load: " + file.loadError());
            continue;
        }
        checkShape(reader, file.root());
    }

    const Reader updates(installation, "atualizacao.xml", report);
    if (updates.loaded()) {
        updates.text(updates.root(), "caminho");
        for (const pugi::xml_node entry : DataFile::children(updates.root()))
            updates.text(entry, "versao");
    }
}

void checkAll(const Installation& installation, Report& report)
{
    checkDataFiles(installation, report);
    checkMarkets(installation, report);
    checkTextCatalogue(installation, report);
    checkRequestedTexts(installation, report);
    checkMotorCatalogue(installation, report);
    checkLoadTypes(installation, report);
    checkAmbient(installation, report);
    checkDeviceCatalogue(installation, report);
    checkThermalClasses(installation, report);
    checkPlausibility(installation, report);
    checkHelpPages(installation, report);
    checkPictures(installation, report);
    checkClassRuns(installation, report);
}

std::vector<long> wholeList(const Installation& installation, const std::string& file, const std::string& attribute)
{
    std::vector<long> values;
    for (const pugi::xml_node entry : DataFile::children(installation.xml(file).root()))
        if (const auto value = plainWhole(entry.attribute(attribute.c_str()).value()))
            values.push_back(*value);
    return values;
}

} // namespace pelgo::datacheck
