/*
 * Builds the device-settings screen of a sized soft-starter, with one column for the voltage ramp
 * and one for the current limit. deviceSettings chooses between step 9 (trimpots) and step 10
 * (numbered parameters) by the stored ramp reference number. It starts the step class with values
 * from the record, then turns the step's captions and values into SettingLines, each holding its
 * row, caption, value, caption and value control names and a unit. The notes under the columns
 * come from the ETAPA9 catalogue through kNoteTexts. On step 9 the ramp column holds trimpot rows,
 * while the current-limit column and both columns of step 10 use numberedLines.
 */
#include "pelgo/wizard/Parameters.h"

#include "pelgo/Numbers.h"
#include "pelgo/clsEtapa10.h"
#include "pelgo/clsEtapa9.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/Router.h"

#include <array>

namespace pelgo::wizard {

namespace {

// The column's index in the screen's control arrays: 0 voltage ramp, 1 current limit.
std::string indexed(const std::string& name, int index)
{
    // E.g. "lblNota" with index 1 gives "lblNota(1)".
    return name + "(" + std::to_string(index) + ")";
}

SettingLine heading(SettingRow row, const std::string& text, const std::string& control)
{
    // A heading has no value, value control or unit, so shown() returns it unchanged as "".
    return {row, text, "", control, "", ""};
}

// The unit of each row whose value is a number on the device's scale.
std::string unitOf(SettingRow row)
{
    // Only rows with a number on the device's scale get a unit; every other row gets "", and
    // shown() then never appends anything.
    switch (row) {
    case SettingRow::AccelTimeTrimpot:
    case SettingRow::RampTime:
        return "s";
    case SettingRow::MotorCurrentTrimpot:
    case SettingRow::PedestalVoltageTrimpot:
    case SettingRow::InitialVoltage:
    case SettingRow::CurrentLimit:
    case SettingRow::MotorCurrent:
        return "%";
    default:
        return "";
    }
}

SettingLine pair(SettingRow row, const std::string& caption, const std::string& value,
                 const std::string& captionControl, const std::string& valueControl)
{
    // The unit is derived from the row, so a caller can never pair a row with the wrong unit.
    return {row, caption, value, captionControl, valueControl, unitOf(row)};
}

// The notes under the columns, which the step classes do not read.
constexpr std::array kNoteTexts = {
    TextSource{"ETAPA9", "NOTAP11P21"},      // P11 and P21
    TextSource{"ETAPA9", "NOTAP21"},         // P21 alone
    TextSource{"ETAPA9", "NOTAMOTORCURRENT"}, // the motor-current trimpot
};

// The fields are filled in kNoteTexts order (0, 1, 2) by columnNotes, so reordering either one
// alone would put the notes under the wrong columns.
struct ColumnNotes {
    std::string currentLimitAndMotorCurrent;
    std::string motorCurrent;
    std::string motorCurrentTrimpot;
};

ColumnNotes columnNotes(const std::string& language)
{
    // The ETAPA9 catalogue serves both steps, since the notes are read here rather than from the
    // step classes.
    clsPelgo_Geral catalogue;
    catalogue.CarregaXML(language, "ETAPA9");
    return {catalogue.GetTextosPelgo(kNoteTexts[0].tag), catalogue.GetTextosPelgo(kNoteTexts[1].tag),
            catalogue.GetTextosPelgo(kNoteTexts[2].tag)};
}

// What both parameter classes offer for one method's numbered parameters.
struct NumberedValues {
    std::string model;
    std::string operatingMode, bypassRelay, initialVoltage, rampTime;
    bool hasCurrentLimit = false;
    std::string currentLimit;
    std::string motorCurrent, thermalClass, serviceFactor;
};

// The value controls of one numbered column; the two columns of step 10 and
// the right column of step 9 share the caption controls by index.
struct NumberedControls {
    std::string model, operatingMode, bypassRelay, initialVoltage, rampTime, motorCurrent, thermalClass,
        serviceFactor;
};

// The captions and headings that both classes read from the catalogue.
struct Captions {
    std::string modelo, configura, modoOperacao, releByPass, regulacao, tensaoInicial, tempoRampa, limitacao,
        motor, ajusteCorrente, classeTermica, fatorServico;
};

// Captions is filled by position, so this order must follow the member order of Captions.
template <class Step>
Captions captionsOf(const Step& s)
{
    return {s.TModelo(),          s.ParametrosConfigura(), s.TModoOperacao(),     s.TReleByPass(),
            s.ParametrosRegulacao(), s.TTensaoInicialP01(),  s.TTempoRampaAcel(),  s.TLimitacaoCorrenteP11(),
            s.ParametrosMotor(),  s.TAjusteCorrenteP21(),  s.TClasseTermica(),    s.TFatorServisso()};
}

// The title, print link and button pictures of either step.
template <class Step>
DeviceSettings screenTexts(const Step& s, int step)
{
    DeviceSettings out;
    out.step = step;
    out.title = s.TParametrizacao();
    out.printText = s.Imprimir();
    out.btVoltar = s.btVoltar();
    out.btImprimir = s.btImprimir();
    return out;
}

// Step 9 names its single numbered column's captions without an index.
std::string captionControl(const std::string& name, int index, bool arrays)
{
    return arrays ? indexed(name, index) : name;
}

// Lines come in a fixed order: model, configuration heading and its two rows, regulation heading
// with initial voltage and ramp time, the optional current limit, then the motor heading and its
// three rows. The model caption control is always indexed, even on step 9.
std::vector<SettingLine> numberedLines(const Captions& t, const NumberedValues& v, const NumberedControls& c,
                                       int index, bool arrays)
{
    // Step 9 passes arrays false, so its caption controls keep their plain names.
    const auto cap = [&](const char* name) { return captionControl(name, index, arrays); };
    std::vector<SettingLine> lines{
        pair(SettingRow::Model, t.modelo, v.model, indexed("lblTModelo", index), c.model),
        heading(SettingRow::ConfigurationHeading, t.configura, cap("lblParametrosConfigura")),
        pair(SettingRow::OperatingMode, t.modoOperacao, v.operatingMode, cap("lblTModoOperacao"), c.operatingMode),
        pair(SettingRow::BypassRelay, t.releByPass, v.bypassRelay, cap("lblTReleByPass"), c.bypassRelay),
        heading(SettingRow::RegulationHeading, t.regulacao, cap("lblParametrosRegulacao")),
        pair(SettingRow::InitialVoltage, t.tensaoInicial, v.initialVoltage, cap("lblTTensaoInicialP01"),
             c.initialVoltage),
        pair(SettingRow::RampTime, t.tempoRampa, v.rampTime, cap("lblTTempoRampaAcel"), c.rampTime),
    };
    // Only the current-limit column has this line, and its control names are fixed with no index;
    // in the ramp column, SettingsColumn::value(CurrentLimit) therefore gives "".
    if (v.hasCurrentLimit)
        lines.push_back(pair(SettingRow::CurrentLimit, t.limitacao, v.currentLimit, "lblTLimitacaoCorrenteP11",
                             "lblLimitacaoCorrente"));
    lines.push_back(heading(SettingRow::MotorHeading, t.motor, cap("lblParametrosMotor")));
    lines.push_back(pair(SettingRow::MotorCurrent, t.ajusteCorrente, v.motorCurrent, cap("lblTAjusteCorrenteP21"),
                         c.motorCurrent));
    lines.push_back(pair(SettingRow::ThermalClass, t.classeTermica, v.thermalClass, cap("lblTClasseTermica"),
                         c.thermalClass));
    lines.push_back(pair(SettingRow::ServiceFactor, t.fatorServico, v.serviceFactor, cap("lblTFatorServisso"),
                         c.serviceFactor));
    return lines;
}

std::string serviceFactor(const clsPelgo& record, bool available)
{
    // An unavailable method shows an empty service factor.
    return available ? shown(record.FatorServico()) : "";
}

std::string currentLimitInitialVoltage(const clsPelgo& record)
{
    // The initial voltage is the first item of the stored current-limit voltage list, or "" when
    // that method is unavailable.
    return record.DisponivelLimitacaoCorrente() ? firstListItem(record.TensaoLimitacaoCorrente()) : "";
}

// The right column of both steps: the current-limitation model.
template <class Step>
NumberedValues currentLimitValues(const Step& s, const clsPelgo& record)
{
    NumberedValues v;
    v.model = modelOnPaper(record.Idioma(), record.DisponivelLimitacaoCorrente(), record.ModeloLimitacaoCorrenteTarvo());
    v.operatingMode = s.ModoOperacaoLimitacaoCorrente();
    v.bypassRelay = s.ReleByPass();
    v.initialVoltage = currentLimitInitialVoltage(record);
    v.rampTime = s.TempoRampaAceleracaoLimitacaoCorrente();
    v.hasCurrentLimit = true;
    v.currentLimit = s.LimitacaoCorrente();
    v.motorCurrent = s.AjusteCorrenteMotorLimitacaoCorrente();
    v.thermalClass = s.ClasseTermicaLimitacaoCorrente();
    v.serviceFactor = serviceFactor(record, record.DisponivelLimitacaoCorrente());
    return v;
}

// Step 10 (arrays true) uses index 1 of the relay and service-factor controls, while step 9 uses
// their plain names.
NumberedControls currentLimitControls(bool arrays)
{
    return {"lblModeloLimitacapCorrenteTarvo",
            "lblModoOperacaoLimitacaoCorrente",
            arrays ? "lblReleByPass(1)" : "lblReleByPass",
            "lblTensaoInicialLimitacaoCorrente",
            "lblTempoRampaAceleracaoLimitacaoCorrente",
            "lblAjusteCorrenteMotorLimitacaoCorrente",
            "lblClasseTermicaLimitacaoCorrente",
            arrays ? "lblFatorServicoMotor(1)" : "lblFatorServicoMotor"};
}

// The model current of the current-limitation model as the numbered step
// takes it: a whole number; an impossible size reads as unknown (0).
std::int16_t wholeModelCurrent(double current)
{
    // toInt16 throws OverflowError for values outside the int16 range, e.g. 40000, which is then
    // passed on as 0.
    try {
        return toInt16(current);
    } catch (const OverflowError&) {
        return 0;
    }
}

} // namespace

// The same table that columnNotes reads.
std::span<const TextSource> settingsNoteSources() { return kNoteTexts; }

std::string SettingLine::shown() const
{
    // The unit is added only to values that parse as regional numbers, e.g. "12" with "s" becomes
    // "12 s", while an empty or text value is shown unchanged.
    if (unit.empty() || !parseRegional(value))
        return value;
    return value + " " + unit;
}

std::string SettingsColumn::value(SettingRow row) const
{
    // The first line with that row wins; a row missing from the column gives "".
    for (const auto& line : lines)
        if (line.row == row)
            return line.value;
    return "";
}

std::int16_t referenceNumber(const std::string& text)
{
    // Text that does not parse as a regional int16 gives 0.
    return parseRegionalInt16(text).value_or(0);
}

std::string firstListItem(const std::string& list)
{
    // E.g. "40,50,60" gives "40"; a list with no comma is returned whole.
    return list.substr(0, list.find(','));
}

// Passes record values in the order that clsEtapa9::Inicia takes them, and the current-limit
// reference is parsed back from its stored text.
std::int16_t startStep9(clsEtapa9& step, const clsPelgo& r)
{
    return step.Inicia(r.Idioma(), r.DisponivelRampaTensao(), r.DisponivelLimitacaoCorrente(),
                       r.TempoAceleracaoRampaTensao(), r.CorrenteNominal(), r.CorrenteSaidaTarvoRampaTensao(),
                       r.PedestalTensao(), r.LigacaoMotor(), r.ByPass(), r.TempoAceleracaoLimitacaoCorrente(),
                       r.LimitacaoCorrente(), r.CorrenteSaidaTarvoLimitacaoCorrente(),
                       referenceNumber(r.NrReferenciaLimitacaoCorrente()), r.CorrenteEficazLimitacaoCorrente());
}

// The step-10 counterpart of startStep9, with the current-limit model current reduced to an int16
// by wholeModelCurrent.
std::int16_t startStep10(clsEtapa10& step, const clsPelgo& r)
{
    return step.Inicia(r.Idioma(), r.DisponivelRampaTensao(), referenceNumber(r.NrReferenciaRampaTensao()),
                       r.LigacaoMotor(), r.ByPass(), r.CorrenteNominal(), r.CorrenteSaidaTarvoRampaTensao(),
                       r.CorrenteEficazRampaTensao(), r.CorrenteEficazLimitacaoCorrente(),
                       r.TempoAceleracaoLimitacaoCorrente(), r.TempoAceleracaoRampaTensao(),
                       r.DisponivelLimitacaoCorrente(), referenceNumber(r.NrReferenciaLimitacaoCorrente()),
                       r.LimitacaoCorrente(), wholeModelCurrent(r.CorrenteSaidaTarvoLimitacaoCorrente()));
}

DeviceSettings settingsOfStep9(const clsEtapa9& s, const clsPelgo& record)
{
    DeviceSettings out = screenTexts(s, screens::ParametersTrimpots);

    // The trimpot values are shown as numbers also when the ramp is not available (then 0).
    out.voltageRamp.heading = s.PartidaRampaTencao();
    out.voltageRamp.headingControl = "lblPartidaRampaTencao";
    // The ramp column of step 9 has the model plus three trimpot rows, with model caption control
    // lblTModelo(0) to match the index that numberedLines gives the current-limit column.
    out.voltageRamp.lines = {
        pair(SettingRow::Model, s.TModelo(),
             modelOnPaper(record.Idioma(), record.DisponivelRampaTensao(), record.ModeloRampaTensaoTarvo()),
             "lblTModelo(0)", "lblModeloRampaTensaoTarvo"),
        pair(SettingRow::AccelTimeTrimpot, s.TTrimpotAccelTime(), std::to_string(s.AccelTime()),
             "lblTTrimpotAccelTime", "lblAccelTime"),
        pair(SettingRow::MotorCurrentTrimpot, s.TTrimpotMotorCurrent(), std::to_string(s.MotorCurrent()),
             "lblTTrimpotMotorCurrent", "lblMotorCurrent"),
        pair(SettingRow::PedestalVoltageTrimpot, s.TTrimpotPedestalVoltage(), shown(s.PedestalVoltage()),
             "lblTTrimpotPedestalVoltage", "lblPedestalVoltage"),
    };

    out.currentLimit.heading = s.PartidaLimitacaoCorrente();
    out.currentLimit.headingControl = "lblPartidaLimitacaoCorrente";
    out.currentLimit.lines =
        numberedLines(captionsOf(s), currentLimitValues(s, record), currentLimitControls(false), 1, false);

    const ColumnNotes notes = columnNotes(record.Idioma());
    // Step 9 puts the motor-current trimpot note under the ramp column, and step 10 puts the P21
    // note there instead.
    out.voltageRamp.note = notes.motorCurrentTrimpot;
    out.voltageRamp.noteControl = "lblNota(0)";
    out.currentLimit.note = notes.currentLimitAndMotorCurrent;
    out.currentLimit.noteControl = "lblNota(1)";
    return out;
}

DeviceSettings settingsOfStep10(const clsEtapa10& s, const clsPelgo& record)
{
    DeviceSettings out = screenTexts(s, screens::ParametersNumbered);
    const Captions captions = captionsOf(s);

    NumberedValues ramp;
    ramp.model = modelOnPaper(record.Idioma(), record.DisponivelRampaTensao(), record.ModeloRampaTensaoTarvo());
    ramp.operatingMode = s.ModoOperacaoRampaTensao();
    ramp.bypassRelay = s.ReleByPass();
    // The pedestal is shown only when the ramp is available; otherwise the line is empty.
    ramp.initialVoltage = record.DisponivelRampaTensao() ? shown(record.PedestalTensao()) : "";
    ramp.rampTime = s.TempoAceleracaoRampaTensao();
    ramp.motorCurrent = s.AjusteCorrenteMotorRampaTensao();
    ramp.thermalClass = s.ClasseTermicaRampaTensao();
    ramp.serviceFactor = serviceFactor(record, record.DisponivelRampaTensao());
    const NumberedControls rampControls{"lblModeloRampaTensaoTarvo",
                                        "lblModoOperacaoRampaTensao",
                                        "lblReleByPass(0)",
                                        "lblTensaoInicialRampaTensao",
                                        "lblTempoRampaAceleracaoRampaTensao",
                                        "lblAjusteCorrenteMotorRampaTensao",
                                        "lblClasseTermicaRampaTensao",
                                        "lblFatorServicoMotor(0)"};

    out.voltageRamp.heading = s.PartidaRampaTencao();
    out.voltageRamp.headingControl = "lblPartidaRampaTencao";
    // Both step-10 columns use indexed caption controls, with index 0 for the ramp and index 1 for
    // the current limit.
    out.voltageRamp.lines = numberedLines(captions, ramp, rampControls, 0, true);
    out.currentLimit.heading = s.PartidaLimitacaoCorrente();
    out.currentLimit.headingControl = "lblPartidaLimitacaoCorrente";
    out.currentLimit.lines =
        numberedLines(captions, currentLimitValues(s, record), currentLimitControls(true), 1, true);

    const ColumnNotes notes = columnNotes(record.Idioma());
    out.voltageRamp.note = notes.motorCurrent;
    out.voltageRamp.noteControl = "lblNota(0)";
    out.currentLimit.note = notes.currentLimitAndMotorCurrent;
    out.currentLimit.noteControl = "lblNota(1)";
    return out;
}

DeviceSettings deviceSettings(const clsPelgo& record)
{
    // This is the same choice that Etapa6::parametersScreen makes, so the screen the router opens
    // and its content agree.
    if (parametersScreen(referenceNumber(record.NrReferenciaRampaTensao())) == screens::ParametersTrimpots) {
        clsEtapa9 step;
        startStep9(step, record);
        return settingsOfStep9(step, record);
    }
    clsEtapa10 step;
    startStep10(step, record);
    return settingsOfStep10(step, record);
}

int parametersBackScreen()
{
    return screens::Results;
}

int parametersPrintScreen(int step)
{
    // Any step other than the trimpot screen prints the numbered report.
    return step == screens::ParametersTrimpots ? screens::ReportFromTrimpots : screens::ReportFromNumbered;
}

} // namespace pelgo::wizard
