/*
 * Turns a case result into its JSON and terminal forms, and reads case files back in. resultJson
 * branches on the outcome. A failure gives an error object with empty warnings. A success nests
 * both methods' results, each optionally carrying the smaller device a sweep found, together with
 * the three summary lists and the whole record. The record goes through the
 * PELGO_RECORD_PROPERTIES X-macro, so a property listed there appears in every record object.
 * resultText lays the same result out as indented lines from the captions held in result.texts,
 * and parseCase and readCaseFile return a CaseFile whose error is empty on success.
 */
#include "pelgo/sizing/ResultJson.h"

#include "pelgo/sizing/JsonInput.h"

#include "pelgo/Text.h"
#include "pelgo/wizard/Etapa6.h"

namespace pelgo::size {

namespace {

using nlohmann::json;

// X-macro naming each clsPelgo getter that recordJson writes; each name is both the getter called
// and the JSON key, so an entry must match a getter's spelling exactly.
#define PELGO_RECORD_PROPERTIES(X)                                                                          \
    X(ObservacoesImportantes) X(LimitacaoCorrente) X(TempoAceleracaoRampaTensao)                              \
    X(TempoAceleracaoLimitacaoCorrente) X(CorrenteEficazLimitacaoCorrente) X(CorrenteEficazRampaTensao)       \
    X(PedestalTensao) X(NrReferenciaLimitacaoCorrente) X(NrReferenciaRampaTensao) X(DisponivelRampaTensao)    \
    X(DisponivelLimitacaoCorrente) X(SessionTempoAceleracaoLimitacaoCorrente)                                 \
    X(ConjugadoEscalaLimitacaoCorrente) X(ConjugadoTarvoLimitacaoCorrente) X(TensaoLimitacaoCorrente)         \
    X(CorrenteTensaoReduzidaLimitacaoCorrente) X(ConjugadoEscalaRampaTensao)                                  \
    X(SessionTempoAceleracaoRampaTensao) X(ConjugadoTarvoRampaTensao) X(TensaoRampaTensao)                    \
    X(CorrenteTensaoReduzidaRampaTensao) X(LimitacaoCorrenteMinima) X(NovaLimitacaoCorrente)                  \
    X(NovoPedestalTensao) X(PedestalMinimo) X(PesoTarvoLimitacaoCorrente) X(ProfundidadeTarvoLimitacaoCorrente) \
    X(LarguraTarvoLimitacaoCorrente) X(AlturaTarvoLimitacaoCorrente) X(CorrenteSaidaTarvoLimitacaoCorrente)   \
    X(ModeloLimitacaoCorrenteTarvo) X(ModeloLimitacaoCorrenteTarvo06) X(PesoTarvoRampaTensao)                 \
    X(ProfundidadeTarvoRampaTensao) X(LarguraTarvoRampaTensao) X(AlturaTarvoRampaTensao)                      \
    X(CorrenteSaidaTarvoRampaTensao) X(ModeloRampaTensaoTarvo) X(ModeloRampaTensaoTarvo06) X(TA_Cmax)         \
    X(ReferenciaAplicacao) X(TipoMotor) X(descIntervaloPartidas) X(MomentoInerciaCarga) X(Aplicacao)          \
    X(CorrenteRotorBloqueado) X(ConjugadoMaximo) X(ConjugadoRotorBloqueado) X(descMomentoInercia)             \
    X(QuedaTensaoPartida) X(PotenciaNominal) X(Altitude) X(Temperatura) X(descLigacaoMotor) X(descByPass)     \
    X(TensaoRedeTrifasica) X(TensaoComando) X(PartidasHora) X(LigacaoMotor) X(FatorServico) X(ByPass)         \
    X(FatorUtilizacao) X(IntervaloParttidaSeg) X(TempoRotorBloqueado) X(CorrenteNominal)                      \
    X(ConjugadoNominalMotor) X(InerciaCargaEixoMotor) X(IIn) X(C) X(QuedaTensao) X(CCn) X(Altitudem)          \
    X(TemperaturaC) X(MomentoInercia) X(Carcaca) X(ConjugadoNominalMotorTela) X(TensaoNominal) X(PotenciaKw)  \
    X(PotenciaCV) X(Polaridade) X(CdProduto) X(Categoria) X(Frequencia) X(Mercado) X(Norma) X(Titulo)         \
    X(Idioma)

} // namespace

// Copies every MethodResult field unconditionally, so an unavailable method still reports its
// model, setting, time and current under the same keys.
json methodJson(const wizard::MethodResult& m)
{
    return {
        {"available", m.available},
        {"model", m.model},
        {"model_tarvo06", m.modelTarvo06},
        {"reference", m.reference},
        {"reference_tarvo06", m.referenceTarvo06},
        {"reference_number", m.referenceNumber},
        {"setting_percent", m.setting},
        {"time_s", m.time},
        {"rms_current_a", m.rmsCurrent},
        {"savings_available", m.savingsAvailable},
        {"dissipated_power_difference_kw", m.dissipatedPowerDifference},
    };
}

json settingPointJson(const SettingPoint& point)
{
    // setting_percent and started are always present; the other keys depend on the two flags
    // below, so a reader must check them before looking for time or failure.
    json out = {{"setting_percent", point.setting}, {"started", point.started}};
    if (point.started) {
        out["time_s"] = point.time;
        out["rms_current_a"] = point.rmsCurrent;
        out["reference_current_a"] = point.referenceCurrent;
    } else {
        // A point that did not start carries only a failure name, with no time or currents.
        out["failure"] = failureName(point.failure);
    }
    // The model does not depend on started: a point can fail to start and still name a model, or
    // start without one.
    if (point.modelAvailable) {
        out["model"] = point.model;
        out["model_current_a"] = point.modelCurrent;
    }
    return out;
}

// Unlike settingPointJson, writes all five fields without checking started or modelAvailable; the
// shown code calls it only with a sweep's smallerDevice.
json smallerDeviceJson(const SettingPoint& device)
{
    return {
        {"model", device.model},
        {"model_current_a", device.modelCurrent},
        {"setting_percent", device.setting},
        {"time_s", device.time},
        {"rms_current_a", device.rmsCurrent},
    };
}

namespace {

json methodSweepJson(const wizard::MethodSweep& method)
{
    // Starts from an explicit array so a method with no points yields "points": [] rather than
    // null.
    json points = json::array();
    for (const SettingPoint& point : method.points)
        points.push_back(settingPointJson(point));
    return {{"points", std::move(points)}};
}

// A method's result, with the smaller device a swept run found for it.
json methodWithSmallerDevice(const wizard::MethodResult& method, const std::optional<SettingPoint>& smaller)
{
    json out = methodJson(method);
    if (smaller)
        out["smaller_device"] = smallerDeviceJson(*smaller);
    return out;
}

} // namespace

json sweepJson(const wizard::SettingSweep& sweep)
{
    // Points keep the order method.points holds them in; the smaller device is not part of this
    // form.
    return {{"voltage_ramp", methodSweepJson(sweep.ramp)}, {"current_limit", methodSweepJson(sweep.currentLimit)}};
}

namespace {

json linesJson(const std::vector<wizard::SummaryLine>& lines)
{
    // Caption and value stay separate here, whereas appendLines joins them with nothing between.
    json out = json::array();
    for (const auto& line : lines)
        out.push_back({{"caption", line.caption}, {"value", line.value}});
    return out;
}

const char* kindName(Outcome outcome)
{
    // resultJson calls this only for outcomes other than Sized, so the "sized" kind is not written
    // by the shown code.
    switch (outcome) {
    case Outcome::Sized:
        return "sized";
    case Outcome::BadCase:
        return "case";
    case Outcome::Invalid:
        return "invalid";
    case Outcome::SizingFailed:
        return "sizing";
    case Outcome::DataFault:
        return "data";
    }
    // Reached only by a value outside the listed enumerators, which falls back to the bad-case
    // kind.
    return "case";
}

void appendLines(std::string& out, const std::string& title, const std::vector<wizard::SummaryLine>& lines)
{
    // Title at two spaces, each line at four; caption and value are concatenated directly, so any
    // separator must already be part of the caption.
    out += "  " + title + "\n";
    for (const auto& line : lines)
        out += "    " + line.caption + line.value + "\n";
}

} // namespace

json recordJson(const clsPelgo& record)
{
    json out = json::object();
// #Name stringizes the property, so the JSON key is the getter's own name as spelled, for example
// IntervaloParttidaSeg.
#define PELGO_RECORD_TO_JSON(Name) out[#Name] = record.Name();
    PELGO_RECORD_PROPERTIES(PELGO_RECORD_TO_JSON)
#undef PELGO_RECORD_TO_JSON
    return out;
}

json warningsJson(const std::vector<wizard::Warning>& warnings)
{
    // Keeps the warnings' order and both the code and message of each.
    json out = json::array();
    for (const wizard::Warning& warning : warnings)
        out.push_back({{"code", warning.code}, {"message", warning.message}});
    return out;
}

json resultJson(const CaseResult& result)
{
    // Any outcome but Sized gives ok:false with an error object; warnings is then always an empty
    // array, whatever result.warnings holds.
    if (result.outcome != Outcome::Sized) {
        // The message goes through validUtf8, since it can be an exception's what() text; field is
        // added only when one was set.
        json error = {{"kind", kindName(result.outcome)}, {"message", validUtf8(result.message)}};
        if (!result.field.empty())
            error["field"] = result.field;
        return {{"ok", false}, {"error", error}, {"warnings", json::array()}};
    }
    return {
        {"ok", true},
        {"warnings", warningsJson(result.warnings)},
        {"results",
         {{"voltage_ramp", methodWithSmallerDevice(result.ramp, result.sweep ? result.sweep->ramp.smallerDevice : std::nullopt)},
          {"current_limit",
           methodWithSmallerDevice(result.currentLimit, result.sweep ? result.sweep->currentLimit.smallerDevice : std::nullopt)}}},
        {"summary",
         {{"motor", linesJson(result.summary.motor)},
          {"installation", linesJson(result.summary.installation)},
          {"load", linesJson(result.summary.load)}}},
        {"record", recordJson(result.record)},
    };
}

std::string resultText(const CaseResult& result)
{
    const ResultTexts& t = result.texts;
    // Header: record title, two spaces and the date text, a blank line, then the result title.
    std::string out = result.record.Titulo() + "  " + t.date + "\n\n" + t.title + "\n";
    // Appends one method block: title, model line, optional second model line, setting, time,
    // current, and the smaller-device line that run fills only after a sweep.
    const auto method = [&](const std::string& title, const std::string& settingCaption,
                            const wizard::MethodResult& m, const std::string& smallerDevice) {
        out += "  " + title + "\n";
        // A terminal has no Help to open: a missing model is said plainly.
        out += "    " + t.model + ": " + wizard::modelOnPaper(result.record.Idioma(), m.available, m.model) + "\n";
        if (!m.modelTarvo06.empty())
            out += "    " + std::string(charCount(t.model) + 2, ' ') + m.modelTarvo06 + "\n";
        out += "    - " + settingCaption + ": " + m.settingText() + "\n";
        out += "    - " + t.time + ": " + m.timeText() + "\n";
        out += "    - " + t.rmsCurrent + ": " + m.rmsCurrentText() + "\n";
        if (!smallerDevice.empty())
            out += "    - " + smallerDevice + "\n";
    };
    // The ramp block comes before the current-limit block, each with its own setting caption:
    // pedestal for the ramp, current limit for the limit.
    method(t.rampTitle, t.pedestal, result.ramp, t.rampSmallerDevice);
    method(t.limitTitle, t.currentLimit, result.currentLimit, t.limitSmallerDevice);
    // The warnings heading is written only when there are warnings, the same case in which run
    // sets texts.warnings.
    if (!result.warnings.empty()) {
        out += "\n" + t.warnings + "\n";
        for (const wizard::Warning& warning : result.warnings)
            out += "  - " + warning.message + "\n";
    }
    out += "\n" + t.summaryTitle + "\n";
    appendLines(out, t.motor, result.summary.motor);
    appendLines(out, t.installation, result.summary.installation);
    appendLines(out, t.load, result.summary.load);
    return out;
}

std::string jsonText(const json& value, int indent)
{
    // ensure_ascii false keeps non-ASCII text as UTF-8, and error_handler_t::replace substitutes
    // invalid UTF-8 sequences instead of letting dump throw.
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

CaseFile parseCase(std::string_view text)
{
    JsonText parsed = parseJsonText(text);
    // On a parse failure the value is nullptr, a JSON null, and the error is "not a JSON case: "
    // followed by the parser's text.
    if (!parsed.ok())
        return {nullptr, "not a JSON case: " + parsed.error};
    return {std::move(parsed.value), ""};
}

CaseFile readCaseFile(const std::string& path)
{
    const FileText file = readInputFile(path);
    // A read failure's text is returned as is; only a parse failure below gets the path prefix,
    // e.g. "case.json: not a JSON case: …".
    if (!file.ok())
        return {nullptr, file.error};
    CaseFile read = parseCase(file.text);
    if (!read.ok())
        read.error = path + ": " + read.error;
    return read;
}

std::string errorText(const CaseResult& result)
{
    // A set field prefixes the message: field "motor.power" gives "motor.power: " followed by the
    // message.
    return result.field.empty() ? result.message : result.field + ": " + result.message;
}

std::string unknownKeyWarning(const std::string& key)
{
    // The key comes from the user's case and is printed, so it goes through terminalSafe before
    // being quoted.
    return "\"" + terminalSafe(key) + "\" is not a key of the case format; it is ignored";
}

} // namespace pelgo::size
