/*
 * Sizes a soft-starter by both starting methods and passes the results to the wizard's screens.
 * The constructor starts the engine with the record's language and runs the voltage-ramp sizing,
 * then the current-limit sizing. It stops at the first failure with status_ set to 1; otherwise it
 * writes every result back into the record and then collects the warnings. ramp() and
 * currentLimit() read the same engine into one MethodResult each, and summary() lists the entered
 * data in three groups. The remaining functions only give screen numbers; back() and startAgain()
 * also clear the user's own pedestal and current limit.
 */
#include "pelgo/wizard/Etapa6.h"

#include "pelgo/clsPelgo.h"
#include "pelgo/clsPelgo_Geral.h"
#include "pelgo/wizard/Conversions.h"
#include "pelgo/wizard/Router.h"
#include "pelgo/wizard/Symbols.h"

namespace pelgo::wizard {

namespace {
// These defaults are used only while the record holds 0 for the matching user value; a non-zero
// user value replaces them in the constructor.
constexpr double kAutomaticPedestal = 0.25;     // pu of rated voltage
constexpr double kAutomaticCurrentLimit = 2.0;  // pu of rated current

// Item `index` of a "|" list, "" when the list is shorter.
std::string listItem(const std::string& list, std::size_t index)
{
    // Skips `index` separators, e.g. "a|b|c": index 1 stops just after the first bar and gives
    // "b", index 2 finds no bar after "c" so substr runs to the end, and index 3 fails the find
    // and gives "".
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start = list.find('|', start);
        if (start == std::string::npos)
            return "";
        ++start;
    }
    return list.substr(start, list.find('|', start) - start);
}

// Turns a catalogue label into the left half of a summary line, e.g. a label "X" becomes "X: ".
std::string caption(const std::string& text)
{
    return text + ": ";
}
} // namespace

// Each text is the stored number through shown plus its unit; `setting` holds the pedestal for
// ramp() and the current limit for currentLimit(), so both are shown with " %".
std::string MethodResult::settingText() const { return shown(setting) + " %"; }
std::string MethodResult::timeText() const { return shown(time) + " s"; }
std::string MethodResult::rmsCurrentText() const { return shown(rmsCurrent) + " A"; }

Etapa6::Etapa6(clsPelgo& record)
    : language_(record.Idioma())
{
    engine_.Inicia(record.Idioma());
    // Zero means the user gave no pedestal, so the ramp is sized automatically from
    // kAutomaticPedestal; otherwise the flag is set and the user's figure divided by 100 is passed
    // instead.
    const bool userPedestal = record.NovoPedestalTensao() != 0;
    const bool rampSized = engine_.DimensionamentoRampaTensao(
        userPedestal, record.Idioma(), record.TemperaturaC(), record.Altitudem(),
        userPedestal ? record.NovoPedestalTensao() / 100 : kAutomaticPedestal, record.CCn(), record.QuedaTensao(),
        record.C(), record.ConjugadoNominalMotor(), record.IIn(), record.Frequencia(), record.Polaridade(),
        record.MomentoInercia(), record.InerciaCargaEixoMotor(), record.CorrenteNominal(),
        record.TempoRotorBloqueado(), record.IntervaloParttidaSeg(), record.FatorUtilizacao(), record.ByPass(),
        record.FatorServico(), record.LigacaoMotor(), record.PartidasHora(), record.TensaoComando(),
        record.TensaoRedeTrifasica());
    // A failed ramp sizing ends construction here: the current-limit sizing never runs,
    // copyResults is skipped so the record keeps its earlier results, and warnings_ is not filled.
    if (!rampSized) {
        status_ = 1;
        return;
    }
    // The same rule as the pedestal: zero selects kAutomaticCurrentLimit, and a user value is
    // passed divided by 100 with the flag set.
    const bool userLimit = record.NovaLimitacaoCorrente() != 0;
    const bool limitSized = engine_.DimensionamentoTensaoCorrente(
        userLimit, record.Idioma(), userLimit ? record.NovaLimitacaoCorrente() / 100 : kAutomaticCurrentLimit,
        record.CCn(), record.C(), record.IIn(), record.QuedaTensao(), record.ConjugadoNominalMotor(),
        record.Frequencia(), record.Polaridade(), record.MomentoInercia(), record.InerciaCargaEixoMotor(),
        record.TempoRotorBloqueado(), record.CorrenteNominal(), record.IntervaloParttidaSeg(),
        record.FatorUtilizacao(), record.ByPass(), record.FatorServico(), record.LigacaoMotor(),
        record.PartidasHora(), record.TemperaturaC(), record.Altitudem(), record.TensaoComando(),
        record.TensaoRedeTrifasica());
    if (!limitSized) {
        status_ = 1;
        return;
    }
    // Results reach the record only after both sizings succeed, and sizingWarnings runs after the
    // copy, so it sees the record already holding this sizing.
    copyResults(record);
    warnings_ = sizingWarnings(record);
}

// Although const on the step, this writes the engine's results into the record; the current,
// voltage, torque and time lists and the two torque scales stored here are what the graph screens
// read back from the record.
void Etapa6::copyResults(clsPelgo& record) const
{
    const clsEtapa6& e = engine_;
    record.setCorrenteTensaoReduzidaRampaTensao(e.CorrenteTensaoReduzidaRampaTensao());
    record.setTensaoRampaTensao(e.TensaoRampaTensao());
    record.setSessionTempoAceleracaoRampaTensao(e.TempoAceleracaoRampaTensaoN());
    record.setConjugadoTarvoRampaTensao(e.ConjugadoTarvoRampaTensao());
    record.setConjugadoEscalaRampaTensao(e.ConjugadoEscalaRampaTensao());
    record.setCorrenteTensaoReduzidaLimitacaoCorrente(e.CorrenteTensaoReduzidaLimitacaoCorrente());
    record.setTensaoLimitacaoCorrente(e.TensaoLimitacaoCorrente());
    record.setConjugadoTarvoLimitacaoCorrente(e.ConjugadoTarvoLimitacaoCorrente());
    record.setConjugadoEscalaLimitacaoCorrente(e.ConjugadoEscalaLimitacaoCorrente());
    record.setSessionTempoAceleracaoLimitacaoCorrente(e.SessionTempoAceleracaoLimitacaoCorrente());
    record.setDisponivelLimitacaoCorrente(e.DisponivelLimitacaoCorrente());
    record.setDisponivelRampaTensao(e.DisponivelRampaTensao());
    // Reference numbers are kept in the record as decimal text; the parameters screens parse them
    // back with referenceNumber, which gives 0 for text that does not parse.
    record.setNrReferenciaLimitacaoCorrente(std::to_string(e.NrReferenciaLimitacaoCorrente()));
    record.setNrReferenciaRampaTensao(std::to_string(e.NrReferenciaRampaTensao()));

    record.setModeloRampaTensaoTarvo(e.ModeloTarvoRampaTensao());
    record.setCorrenteSaidaTarvoRampaTensao(e.CorrenteSaidaTarvoRampaTensao());
    record.setPedestalTensao(e.PedestalTensao());
    record.setAlturaTarvoRampaTensao(e.AlturaTarvoRampaTensao());
    record.setLarguraTarvoRampaTensao(e.LarguraTarvoRampaTensao());
    record.setProfundidadeTarvoRampaTensao(e.ProfundidadeTarvoRampaTensao());
    record.setPesoTarvoRampaTensao(e.PesoTarvoRampaTensao());
    record.setCorrenteEficazRampaTensao(e.CorrenteEficazPartidaRampaTensao());
    record.setTempoAceleracaoRampaTensao(e.TempoAceleracaoRampaTensao());

    record.setModeloLimitacaoCorrenteTarvo(e.ModeloTarvoLimitacaoCorrente());
    record.setCorrenteSaidaTarvoLimitacaoCorrente(e.CorrenteSaidaTarvoLimitacaoCorrente());
    record.setAlturaTarvoLimitacaoCorrente(e.AlturaTarvoLimitacaoCorrente());
    record.setLarguraTarvoLimitacaoCorrente(e.LarguraTarvoLimitacaoCorrente());
    record.setProfundidadeTarvoLimitacaoCorrente(e.ProfundidadeTarvoLimitacaoCorrente());
    record.setPesoTarvoLimitacaoCorrente(e.PesoTarvoLimitacaoCorrente());
    record.setCorrenteEficazLimitacaoCorrente(e.CorrenteEficazPartidaLimitacaoCorrente());
    record.setTempoAceleracaoLimitacaoCorrente(e.TempoAceleracaoLimitacaoCorrente());
    record.setLimitacaoCorrente(e.LimitacaoCorrente());

    // The least values the adjustment screens accept come from the automatic
    // search only; a sizing from the user's own value keeps the earlier ones.
    if (record.NovoPedestalTensao() == 0)
        record.setPedestalMinimo(e.PedestalMinimo());
    if (record.NovaLimitacaoCorrente() == 0)
        record.setLimitacaoCorrenteMinima(e.LimitacaoCorrenteMinimo());

    record.setModeloRampaTensaoTarvo06(e.ModeloRampaTensaoTarvo06());
    record.setModeloLimitacaoCorrenteTarvo06(e.ModeloLimitacaoCorrenteTarvo06());
}

// Reads the engine, not the record, so the values come from this object's own sizing; `setting` is
// the voltage pedestal here.
MethodResult Etapa6::ramp() const
{
    const clsEtapa6& e = engine_;
    MethodResult r;
    r.available = e.DisponivelRampaTensao();
    r.model = e.ModeloTarvoRampaTensao();
    r.modelTarvo06 = e.ModeloRampaTensaoTarvo06();
    r.reference = e.ReferenciaRampaTensao();
    r.referenceTarvo06 = e.ReferenciaRampaTensaoTarvo06();
    r.referenceNumber = e.NrReferenciaRampaTensao();
    r.setting = e.PedestalTensao();
    r.time = e.TempoAceleracaoRampaTensao();
    r.rmsCurrent = e.CorrenteEficazPartidaRampaTensao();
    r.savingsAvailable = e.DisponivelCalculoEconomiaRampaTensao();
    r.dissipatedPowerDifference = e.DiferencaPotenciaDissipadaRampaTensao();
    return r;
}

// The current-limit counterpart of ramp(); `setting` is the sized current limit.
MethodResult Etapa6::currentLimit() const
{
    const clsEtapa6& e = engine_;
    MethodResult r;
    r.available = e.DisponivelLimitacaoCorrente();
    r.model = e.ModeloTarvoLimitacaoCorrente();
    r.modelTarvo06 = e.ModeloLimitacaoCorrenteTarvo06();
    r.reference = e.ReferenciaLimitacaoCorrente();
    r.referenceTarvo06 = e.ReferenciaLimitacaoCorrenteTarvo06();
    r.referenceNumber = e.NrReferenciaLimitacaoCorrente();
    r.setting = e.LimitacaoCorrente();
    r.time = e.TempoAceleracaoLimitacaoCorrente();
    r.rmsCurrent = e.CorrenteEficazPartidaLimitacaoCorrente();
    r.savingsAvailable = e.DisponivelCalculoEconomiaLimitacaoCorrente();
    r.dissipatedPowerDifference = e.DiferencaPotenciaDissipadaLimitacaoCorrente();
    return r;
}

// Texts come from the step class `t`, values from the record; the three ratio labels instead come
// from RatioSymbols in the record's language. Motor and load both carry an inertia line, told
// apart by the indexed control names MomentoInercia(0) and MomentoInercia(1).
DataSummary Etapa6::summary(const clsEtapa6& t, const clsPelgo& record)
{
    const RatioSymbols symbols = RatioSymbols::of(record.Idioma());
    DataSummary s;
    s.motor = {
        {caption(t.TPotenciaNominal()), record.PotenciaNominal(), "PotenciaNominal"},
        {caption(t.TNumeroPolos()), std::to_string(record.Polaridade()), "NumeroPolos"},
        {caption(t.TTensaoNominal()), std::to_string(record.TensaoNominal()) + " V", "TensaoNominal"},
        {caption(t.TCorrenteNominal()), shown(record.CorrenteNominal()) + " A", "CorrenteNominal"},
        {caption(t.TTempoRotorBloqueado()), shown(record.TempoRotorBloqueado()) + " s", "TempoRotorBloqueado"},
        {caption(t.TMomentoInercia()), record.descMomentoInercia(), "MomentoInercia(0)"},
        {caption(t.TCategoria()), record.Categoria(), "Categoria"},
        {caption(symbols.lockedRotorTorque), record.ConjugadoRotorBloqueado(), "ConjugadoRotorBloqueado"},
        {caption(symbols.breakdownTorque), record.ConjugadoMaximo(), "ConjugadoMaximo", true},
        {caption(symbols.lockedRotorCurrent), record.CorrenteRotorBloqueado(), "CorrenteRotorBloqueado", true},
    };
    s.installation = {
        {caption(t.TTensaoRede()), std::to_string(record.TensaoRedeTrifasica()) + " V", "TensaoRede"},
        {caption(t.TQuedaTensaoPartida()), record.QuedaTensaoPartida(), "QuedaTensaoPartida"},
        {caption(t.TByPass()), record.descByPass(), "ByPass"},
        {caption(t.TLigacaoMotor()), record.descLigacaoMotor(), "LigacaoMotor"},
        {caption(t.TTemperatura()), record.Temperatura(), "Temperatura"},
        {caption(t.TAltitude()), record.Altitude(), "Altitude", true},
    };
    s.load = {
        {caption(t.TAplicacao()), record.Aplicacao(), "Aplicacao"},
        {caption(t.TConjugadoNominal()), listItem(record.C(), 10) + " %", "ConjugadoNominal"},
        {caption(t.TMomentoInercia()), record.MomentoInerciaCarga(), "MomentoInercia(1)"},
        {caption(t.TNumeroPartidasHora()), std::to_string(record.PartidasHora()), "NumeroPartidasHora"},
        {caption(t.TIntervaloEntrePartidas()), record.descIntervaloPartidas(), "IntervaloEntrePartidas"},
    };
    return s;
}

// Fixed screen numbers that do not depend on the sizing.
int Etapa6::newPedestalScreen() { return screens::NewPedestal; }
int Etapa6::newCurrentLimitScreen() { return screens::NewCurrentLimit; }
int Etapa6::rampGraphsScreen() { return screens::RampGraphs; }
int Etapa6::currentLimitGraphsScreen() { return screens::CurrentLimitGraphs; }
int Etapa6::printScreen() { return screens::ReportFromResults; }

// The parameters screen is chosen by the ramp's reference number alone, the same choice
// deviceSettings makes from the number stored in the record.
int Etapa6::parametersScreen() const
{
    return wizard::parametersScreen(engine_.NrReferenciaRampaTensao());
}

// Clears both user values so that the next visit to this step sizes automatically again, and
// copyResults then records fresh minimums; returns step 5.
int Etapa6::back(clsPelgo& record)
{
    record.setNovoPedestalTensao(0);
    record.setNovaLimitacaoCorrente(0);
    return 5;
}

// Clears the user values as back() does, but returns step 1.
int Etapa6::startAgain(clsPelgo& record)
{
    record.setNovoPedestalTensao(0);
    record.setNovaLimitacaoCorrente(0);
    return 1;
}

std::string Etapa6::helpPage() const
{
    return wizard::helpPage("Etapa6", language_);
}

// An unavailable method shows the ETAPA6 catalogue's NENHUMMODELO text in the given language
// instead of its model; the catalogue is loaded again on each such call.
std::string modelOnPaper(const std::string& language, bool available, const std::string& model)
{
    if (available)
        return model;
    clsPelgo_Geral catalogue;
    catalogue.CarregaXML(language, "ETAPA6");
    return catalogue.GetTextosPelgo("NENHUMMODELO");
}

} // namespace pelgo::wizard
