/*
 * Fills a settings screen's lists and defaults from XML data files, and its labels from the text
 * catalogue. Inicia runs every reader once, in a fixed order, for a language, a motor current and
 * a market. CarregaAltitude and CarregaTemperatura later load the values of one chosen unit. The
 * list readers that Inicia calls clear their list first and leave it empty when its file does not
 * load. A DataError from a missing element or a bad number goes on to the caller.
 */
#include "pelgo/clsEtapa5.h"

#include "pelgo/DataFile.h"
#include "pelgo/Numbers.h"
#include "pelgo/StepTexts.h"
#include "pelgo/Text.h"
#include "pelgo/clsPelgo_Geral.h"

namespace pelgo {

namespace {

const char* const kAltitudeFile = "Altitude.xml";
const char* const kTemperatureFile = "Temperatura.xml";
const char* const kSupplyVoltageFile = "Tensao_Nominal.xml";
const char* const kVoltageDropFile = "Queda_Tensao_Partida.xml";
const char* const kCommandVoltageFile = "Tensao_Comando.xml";
const char* const kConnectionFile = "Ligacao_Motor.xml";
const char* const kMarketFile = "Padrao_Mercado.xml";

// Temperature units are shown as the degree sign, a blank and the unit letter.
const std::string kDegreePrefix = "\u00B0 ";

// Below this motor current only the standard connection is offered.
constexpr double kInsideDeltaMinimumCurrentA = 120;
// Catalogue tag of the standard connection's display name in the ETAPA5 section. It is paired with
// factor 1 when the current is below the limit.
const char* const kStandardConnectionTag = "STANDARD";
constexpr double kStandardConnectionFactor = 1;

// Upper-cases only ASCII a to z and leaves every other byte as it is, so UTF-8 sequences pass
// through unchanged; "delta" becomes "DELTA".
std::string upperCaseAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

void clsEtapa5::CarregaAltitude(std::int16_t index)
{
    readUnitValues(kAltitudeFile, "vl_altitude", index, altitudes_);
}

void clsEtapa5::CarregaTemperatura(std::int16_t index)
{
    readUnitValues(kTemperatureFile, "vl_temperatura", index, temperatures_);
}

// Reads the integer attribute of every entry under the unit at position unitIndex among the root's
// children. An index outside 0 to count-1 throws: with two units, index 2 gives "there is no unit
// number 2 (the file has 2)". Entries go into a separate list that is moved in only at the end, so
// a bad number that throws part way leaves values as it was.
void clsEtapa5::readUnitValues(const std::string& fileName, const char* attribute, std::int16_t unitIndex,
                               ListCursor<std::int16_t>& values)
{
    // The rewind comes before the load check, so when the file does not load the list keeps its
    // earlier entries, positioned at the first.
    values.rewind();
    DataFile file(fileName);
    if (!file.loaded())
        return;
    const std::vector<pugi::xml_node> units = DataFile::children(file.root());
    if (unitIndex < 0 || static_cast<std::size_t>(unitIndex) >= units.size())
        throw file.error("there is no unit number " + std::to_string(unitIndex) + " (the file has " +
                         std::to_string(units.size()) + ")");
    ListCursor<std::int16_t> read;
    for (pugi::xml_node value : requireEntries(file, units[static_cast<std::size_t>(unitIndex)]))
        read.add(file.integer(value, attribute));
    values = std::move(read);
}

// Always returns 0; failures come out as exceptions from the readers.
std::int16_t clsEtapa5::Inicia(const std::string& strIdioma, double dblCorrenteNominal, const std::string& Mercado)
{
    readTexts(strIdioma);
    readUnitNames(kAltitudeFile, "", altitudeUnits_);
    // The degree prefix makes these names match unidadeTemperaturaPadrao_, which
    // readMarketDefaults builds with the same prefix; an element named C becomes "° C".
    readUnitNames(kTemperatureFile, kDegreePrefix, temperatureUnits_);
    readSupplyVoltages();
    readVoltageDrops();
    readCommandVoltages();
    readConnections(strIdioma, dblCorrenteNominal);
    readMarketDefaults(Mercado);
    return 0;
}

void clsEtapa5::readTexts(const std::string& language)
{
    clsPelgo_Geral catalogue;
    pelgo::readTexts(catalogue, language, "ETAPA5",
                     {{"DADOSGERAIS", &dadosGerais_},
                      {"CONDICOESAMBIENTE", &condicoesAmbiente_},
                      {"TALTITUDE", &tAltitude_},
                      {"TTEMPERATURAAMBIENTE", &tTemperaturaAmbiente_},
                      {"CARACTERISTICASSISTEMA", &caracteristicasSistema_},
                      {"TTENSAOREDETRIFASICA", &tTensaoRedeTrifasica_},
                      {"TQUEDATENSAOPARTIDA", &tQuedaTensaoPartida_},
                      {"TTENCAOCOMANDO", &tTencaoComando_},
                      {"TLIGACAOMOTOR", &tLigacaoMotor_},
                      {"TOMOTOR", &tOMotor_},
                      {"TMENSAGEM", &tMensagem_},
                      {"SIM", &sim_},
                      {"N\u00C3O", &nao_}});
    pelgo::readTexts(catalogue, language, "BOTOES",
                     {{"BTVOLTAR", &btVoltar_},
                      {"BTAJUDA", &btAjuda_},
                      {"BTAVANCAR", &btAvancar_}});
}

// Unit names are the element names of the children of the root.
void clsEtapa5::readUnitNames(const std::string& fileName, const std::string& prefix, ListCursor<std::string>& units)
{
    units.clear();
    DataFile file(fileName);
    if (!file.loaded())
        return;
    for (pugi::xml_node unit : requireEntries(file, file.root()))
        units.add(prefix + unit.name());
}

void clsEtapa5::readSupplyVoltages()
{
    supplyVoltages_.clear();
    DataFile file(kSupplyVoltageFile);
    if (!file.loaded())
        return;
    for (pugi::xml_node voltage : requireEntries(file, file.root()))
        supplyVoltages_.add(file.integer(voltage, "vl_tensao"));
}

void clsEtapa5::readVoltageDrops()
{
    voltageDrops_.clear();
    DataFile file(kVoltageDropFile);
    if (!file.loaded())
        return;
    // The text shown is the leading number of the display attribute, in the
    // user's regional form.
    for (pugi::xml_node drop : requireEntries(file, file.root()))
        voltageDrops_.add({file.real(drop, "vl_queda_tensao"),
                           formatNumber(parseLeadingReal(file.text(drop, "ds_queda_tensao")))});
}

void clsEtapa5::readCommandVoltages()
{
    commandVoltages_.clear();
    DataFile file(kCommandVoltageFile);
    if (!file.loaded())
        return;
    for (pugi::xml_node voltage : requireEntries(file, file.root()))
        commandVoltages_.add(file.integer(voltage, "vl_tensao"));
}

void clsEtapa5::readConnections(const std::string& language, double currentA)
{
    connections_.clear();
    clsPelgo_Geral names;
    names.CarregaXML(language, "ETAPA5");
    // The ETAPA5 texts are loaded above because both paths look up display names. The negated test
    // sends a current below 120 A, and also a NaN current, to the single standard entry. 100 A
    // gives one entry with factor 1, while 150 A gives one entry per element of the connection
    // file, or none if it does not load.
    if (!(currentA >= kInsideDeltaMinimumCurrentA)) {
        connections_.add({names.GetTextosPelgo(kStandardConnectionTag), kStandardConnectionFactor});
        return;
    }
    DataFile file(kConnectionFile);
    if (!file.loaded())
        return;
    // Each element's upper-cased name is the tag of its display name.
    for (pugi::xml_node connection : requireEntries(file, file.root()))
        connections_.add({names.GetTextosPelgo(upperCaseAscii(connection.name())), file.real(connection, "vl_ligacao")});
}

// A market with no element of its name throws DataError from require. When the file does not load,
// every default keeps its earlier value.
void clsEtapa5::readMarketDefaults(const std::string& market)
{
    DataFile file(kMarketFile);
    if (!file.loaded())
        return;
    const pugi::xml_node defaults = file.require(market);
    altitudePadrao_ = file.integer(defaults, "vl_altitude");
    unidadeAltitudePadrao_ = file.text(defaults, "ds_unidade_altitude");
    temperaturaPadrao_ = file.integer(defaults, "vl_temperatura_ambiente");
    // Only the unit letter counts, shown in the form of the unit list.
    unidadeTemperaturaPadrao_ = kDegreePrefix + rightChars(file.text(defaults, "ds_unidade_temperatura"), 1);
    quedaTensaoPadrao_ = file.real(defaults, "queda_tensao");
}

} // namespace pelgo
