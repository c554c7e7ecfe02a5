/*
 * Checks the ambient and supply data files. The altitude and temperature lists are read per unit
 * and converted the way step 5 stores them; every value that converts must then have its own entry
 * in the derating tables. storedAltitude and storedTemperature give no value when a number
 * overflows the conversion. checkParallelUnits reports such numbers, and storable quietly drops
 * them. The voltage drop, command voltage and motor connection lists are checked last, and the
 * connection names are looked up in the text catalogue.
 */
#include "Checks.h"
#include "Reader.h"

#include "pelgo/Numbers.h"
#include "pelgo/wizard/Conversions.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace pelgo::datacheck {

namespace {

// Altitude.xml and Temperatura.xml: units whose value lists are parallel.
void checkParallelUnits(const Reader& reader, const char* attribute, const std::string& what,
                        std::optional<long> (*stored)(long, const std::string&))
{
    // An unloaded file has no unit lists to compare, so the check stops here.
    if (!reader.loaded())
        return;
    const auto units = reader.list(reader.root(), what + " units");
    std::set<std::string> names;
    for (const pugi::xml_node unit : units) {
        // A repeated unit name is reported, but its entries are still checked below.
        if (!names.insert(unit.name()).second)
            reader.problem(unit, "unit listed twice");
        for (const pugi::xml_node entry : reader.list(unit, what + "s"))
            if (const auto value = reader.whole(entry, attribute); value && !stored(*value, unit.name()))
                reader.problem(entry, std::to_string(*value) + " overflows the conversion of step 5", attribute);
        // Each unit's count of values is compared with the first unit's. For example, five metre
        // values and four foot values report the foot unit. When there are no units, the loop body
        // never runs, so front() is not reached.
        if (DataFile::children(unit).size() != DataFile::children(units.front()).size())
            reader.problem(unit, "holds " + std::to_string(DataFile::children(unit).size()) + " values, " +
                                     units.front().name() + " holds " +
                                     std::to_string(DataFile::children(units.front()).size()) +
                                     "; the lists must be parallel");
    }
}

// Reads without a Reader, so nothing is reported here. Entries that do not parse as whole numbers,
// or that overflow, are skipped. The set merges values that several units convert to, and the
// result comes back in ascending order.
std::vector<long> storable(const Installation& installation, const char* file, const char* attribute,
                           std::optional<long> (*stored)(long, const std::string&))
{
    std::set<long> values;
    for (const pugi::xml_node unit : DataFile::children(installation.xml(file).root()))
        for (const pugi::xml_node entry : DataFile::children(unit))
            if (const auto value = plainWhole(entry.attribute(attribute).value()))
                if (const auto converted = stored(*value, unit.name()))
                    values.insert(*converted);
    return {values.begin(), values.end()};
}

void checkDerating(const Installation& installation, Report& report)
{
    // Both lists come from the unit files first, so every stored altitude and temperature is
    // required in the derating tables below.
    const std::vector<long> altitudes = storableAltitudes(installation);
    const std::vector<long> temperatures = storableTemperatures(installation);

    const Reader derating(installation, "Altitude_Temperatura.xml", report);
    if (derating.loaded()) {
        for (const long metres : altitudes) {
            // Elements are named after the stored value: 1000 m is looked up as vl1000.
            const std::string name = "vl" + std::to_string(metres);
            const pugi::xml_node altitude = derating.require(
                derating.root(), name, "altitude of " + std::to_string(metres) + " m that step 5 can store");
            if (!altitude)
                continue;
            // An altitude found below another altitude is reported once, and its temperatures are
            // skipped.
            if (altitude.parent() != derating.root()) {
                derating.problem(altitude, "the altitude " + name + " is found here, inside another altitude");
                continue;
            }
            for (const long celsius : temperatures) {
                const pugi::xml_node factor = derating.require(
                    altitude, "vl" + std::to_string(celsius),
                    "temperature of " + std::to_string(celsius) + " °C that step 5 can store");
                if (!factor)
                    continue;
                // A derating factor must lie above 0 and at most 1.5.
                if (const auto value = derating.real(factor, "vl_temp_alt"); value && (*value <= 0 || *value > 1.5))
                    derating.problem(factor, show(*value) + " is not a derating factor (above 0, at most 1.5)",
                                     "vl_temp_alt");
            }
        }
    }

    const Reader hot(installation, "Fator_Temperatura.xml", report);
    if (hot.loaded()) {
        for (const long celsius : temperatures) {
            // Fator_Temperatura.xml only needs the temperatures from 41 °C up. For example, 40 is
            // skipped and 45 requires temp45.
            if (celsius < 41)
                continue;
            const pugi::xml_node factor = hot.require(
                hot.root(), "temp" + std::to_string(celsius),
                "temperature of " + std::to_string(celsius) + " °C that step 5 can store");
            if (!factor)
                continue;
            if (const auto value = hot.real(factor, "fator"); value && *value <= 0)
                hot.problem(factor, "must be above 0", "fator");
        }
    }
}

void checkSupplyLists(const Installation& installation, Report& report)
{
    const Reader drops(installation, "Queda_Tensao_Partida.xml", report);
    if (drops.loaded()) {
        std::set<std::string> shown;
        for (const pugi::xml_node drop : drops.list(drops.root(), "voltage drops")) {
            if (const auto factor = drops.real(drop, "vl_queda_tensao"); factor && (*factor <= 0 || *factor > 1))
                drops.problem(drop, show(*factor) + " is not a torque factor (above 0, at most 1)", "vl_queda_tensao");
            const auto text = drops.text(drop, "ds_queda_tensao");
            if (!text)
                continue;
            // The list shows the text; the number it starts with is the drop.
            const std::optional<double> percent = leadingReal(*text);
            if (!percent)
                drops.problem(drop, quoted(*text) + " does not start with a number", "ds_queda_tensao");
            else if (!shown.insert(show(*percent)).second)
                drops.problem(drop, "the voltage drop " + show(*percent) + " is listed twice", "ds_queda_tensao");
        }
    }

    // Command voltages must be whole numbers from 1 to 32767, the largest value a 16-bit signed
    // integer holds.
    checkWholeList(Reader(installation, "Tensao_Comando.xml", report), "vl_tensao", "command voltages", 1, 32767);

    const Reader connections(installation, "Ligacao_Motor.xml", report);
    if (!connections.loaded())
        return;
    // STANDARD is always required, along with the upper-cased name of each connection element: an
    // element estrela requires ESTRELA.
    std::vector<std::string> tags{"STANDARD"};
    for (const pugi::xml_node connection : connections.list(connections.root(), "motor connections")) {
        if (const auto factor = connections.real(connection, "vl_ligacao"); factor && *factor <= 0)
            connections.problem(connection, "must be above 0", "vl_ligacao");
        std::string tag = connection.name();
        std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::toupper(c); });
        tags.push_back(tag);
    }
    // The connection names are texts of section ETAPA5 named after the elements.
    const Reader catalogue(installation, "Textos_pagina_pelgo.xml", report);
    // Each language's ETAPA5 section must name every tag. A language or section that is not found
    // requires nothing.
    for (const std::string& language : installation.languages()) {
        const pugi::xml_node section = DataFile::find(DataFile::find(catalogue.root(), language), "ETAPA5");
        for (const std::string& tag : tags)
            if (section)
                catalogue.require(section, tag, "name of a motor connection of Ligacao_Motor.xml");
    }
}

} // namespace

std::optional<long> storedAltitude(long value, const std::string& unit)
{
    // An OverflowError raised by the 16-bit conversion or by the unit conversion becomes no value,
    // so callers can skip or report the number.
    try {
        return wizard::altitudeInMetres(toInt16(value), unit);
    } catch (const OverflowError&) {
        return std::nullopt;
    }
}

std::optional<long> storedTemperature(long value, const std::string& unit)
{
    // The screen offers a temperature unit element as "° " and its name.
    try {
        return wizard::temperatureInCelsius(toInt16(value), "\u00B0 " + unit);
    } catch (const OverflowError&) {
        return std::nullopt;
    }
}

std::vector<long> storableAltitudes(const Installation& installation)
{
    return storable(installation, "Altitude.xml", "vl_altitude", storedAltitude);
}

std::vector<long> storableTemperatures(const Installation& installation)
{
    return storable(installation, "Temperatura.xml", "vl_temperatura", storedTemperature);
}

void checkAmbient(const Installation& installation, Report& report)
{
    // The unit files are checked first, then the derating tables that depend on their stored
    // values, then the supply lists.
    checkParallelUnits(Reader(installation, "Altitude.xml", report), "vl_altitude", "altitude", storedAltitude);
    checkParallelUnits(Reader(installation, "Temperatura.xml", report), "vl_temperatura", "temperature",
                       storedTemperature);
    checkDerating(installation, report);
    checkSupplyLists(installation, report);
}

} // namespace pelgo::datacheck
