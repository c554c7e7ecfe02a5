/*
 * Sizes every sizing of a file again and gathers one project row per sizing. Each row holds the
 * fresh result, a listing built from it, the supply voltage, the stale flag and the chosen device.
 * The chosen device is the user's method when that method yields a model; otherwise it is the
 * method whose device carries the smaller rated output current. billOfMaterials then counts chosen
 * models and their alternatives, and the project language comes from the first sized row.
 */
#include "pelgo/sizing/Project.h"

#include "pelgo/Numbers.h"

#include <algorithm>

namespace pelgo::size {

namespace {

// Returns a reference into result, valid only as long as result is.
const wizard::MethodResult& methodResult(const CaseResult& result, StartMethod method)
{
    return method == StartMethod::VoltageRamp ? result.ramp : result.currentLimit;
}

// The rated output current of the method's model: the larger device carries more.
double deviceCurrent(const CaseResult& result, StartMethod method)
{
    return method == StartMethod::VoltageRamp ? result.record.CorrenteSaidaTarvoRampaTensao()
                                              : result.record.CorrenteSaidaTarvoLimitacaoCorrente();
}

// When only one method has a model, that one wins; when neither has, voltage ramp is returned and
// its unavailability shows in chosenDevice. With both available, ties go to voltage ramp because
// the comparison is strict: 30 A against 30 A picks the ramp.
StartMethod smallerDevice(const CaseResult& result)
{
    if (!result.ramp.available || !result.currentLimit.available)
        return result.currentLimit.available ? StartMethod::CurrentLimit : StartMethod::VoltageRamp;
    return deviceCurrent(result, StartMethod::CurrentLimit) < deviceCurrent(result, StartMethod::VoltageRamp)
               ? StartMethod::CurrentLimit
               : StartMethod::VoltageRamp;
}

// Lines keep the order in which each model was first seen, and an empty model is not counted. A
// sizing's name is appended once per count, so a model used by two sizings lists both names.
void count(std::vector<BillLine>& lines, const std::string& model, const std::string& sizing)
{
    if (model.empty())
        return;
    auto line = std::find_if(lines.begin(), lines.end(), [&](const BillLine& l) { return l.model == model; });
    if (line == lines.end())
        line = lines.insert(lines.end(), BillLine{model, 0, {}});
    ++line->quantity;
    line->sizings.push_back(sizing);
}

std::string supplyOf(const CaseResult& result, const nlohmann::json& sizingCase)
{
    // A sized case shows the voltage the record holds, written by std::to_string. Otherwise the
    // case's own value is echoed: a number formatted, a text taken as given, and anything else
    // gives an empty text.
    if (result.outcome == Outcome::Sized)
        return std::to_string(result.record.TensaoRedeTrifasica()) + " V";
    const auto installation = sizingCase.find("installation");
    if (installation == sizingCase.end() || !installation->is_object())
        return {};
    const auto voltage = installation->find("supply_voltage");
    if (voltage == installation->end())
        return {};
    if (voltage->is_number())
        return formatNumber(voltage->get<double>()) + " V";
    return voltage->is_string() ? voltage->get<std::string>() + " V" : std::string();
}

} // namespace

ChosenDevice chosenDevice(const CaseResult& result, std::optional<StartMethod> choice)
{
    ChosenDevice chosen;
    if (result.outcome != Outcome::Sized)
        return chosen;
    // A user's choice is kept only if that method has a model. A choice of a method without one
    // falls back to the smaller device, and byUser stays false.
    const bool userChoiceHasModel = choice && methodResult(result, *choice).available;
    chosen.method = userChoiceHasModel ? *choice : smallerDevice(result);
    chosen.byUser = userChoiceHasModel;
    const wizard::MethodResult& method = methodResult(result, chosen.method);
    chosen.available = method.available;
    if (method.available) {
        chosen.model = method.model;
        chosen.modelTarvo06 = method.modelTarvo06;
    }
    return chosen;
}

BillOfMaterials billOfMaterials(const std::vector<ProjectSizing>& sizings)
{
    BillOfMaterials bill;
    for (const ProjectSizing& sizing : sizings) {
        count(bill.devices, sizing.chosen.model, sizing.name);
        count(bill.tarvo06, sizing.chosen.modelTarvo06, sizing.name);
    }
    return bill;
}

Project sizeProject(const SizingFile& file, const std::string& fileName)
{
    Project project;
    project.fileName = fileName;
    for (const Sizing& sizing : file.sizings) {
        Resized resized = resize(sizing);
        ProjectSizing row;
        row.name = sizing.name;
        // The list shows the results of today's data, not those the file held.
        Sizing current = sizing;
        current.results = resized.results;
        row.listing = listingOf(current, resized.result.record.Idioma());
        row.supply = supplyOf(resized.result, sizing.sizingCase);
        row.stale = resized.stale;
        row.chosen = chosenDevice(resized.result, sizing.chosenMethod);
        row.result = std::move(resized.result);
        // The first sized row sets the project language; when no row is sized, the language falls
        // back to ENG.
        if (project.language.empty() && row.sized())
            project.language = row.result.record.Idioma();
        project.sizings.push_back(std::move(row));
    }
    if (project.language.empty())
        project.language = "ENG";
    // Built last, from the chosen devices of all rows.
    project.bill = billOfMaterials(project.sizings);
    return project;
}

} // namespace pelgo::size
