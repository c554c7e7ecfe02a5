/*
 * Holds the results of the sizing step for two start methods, voltage ramp and current limitation,
 * each as a MethodResults that pairs the simulated start with the chosen device.
 * DimensionamentoRampaTensao fills rampa_ and DimensionamentoTensaoCorrente fills limitacao_, and
 * on failure they return false with the reason in mensagem_. The inline getters only read fields
 * of those two members back, so they reflect the last sizing run on this object. The caption
 * methods serve the screen texts that Inicia loads, so Inicia comes first on a fresh object.
 */
#pragma once

#include "pelgo/DeviceRules.h"
#include "pelgo/StartSimulation.h"
#include "pelgo/StepTexts.h"

#include <cstdint>
#include <string>

namespace pelgo {

// Step 6: sizes the soft-starter for a voltage-ramp start and for a
// current-limit start, and holds the results screen's texts. A new object is
// made for each visit of the results screen: Inicia, then
// DimensionamentoRampaTensao and, when it succeeded, DimensionamentoTensaoCorrente.
// Missing or broken data files throw DataError.
class clsEtapa6 {
public:
    // Each inline getter reads one field of rampa_ or limitacao_, and the pair of getters for a
    // value reads the same field from the two members. Read them only after the matching
    // Dimensionamento call returned true; before that they give whatever the member was built
    // with.
    std::string ReferenciaRampaTensaoTarvo06() const { return rampa_.device.referenceText06; }
    std::string ReferenciaLimitacaoCorrenteTarvo06() const { return limitacao_.device.referenceText06; }
    double DiferencaPotenciaDissipadaRampaTensao() const { return rampa_.device.powerDifference; }
    double DiferencaPotenciaDissipadaLimitacaoCorrente() const { return limitacao_.device.powerDifference; }
    bool DisponivelCalculoEconomiaRampaTensao() const { return rampa_.device.economyAvailable; }
    bool DisponivelCalculoEconomiaLimitacaoCorrente() const { return limitacao_.device.economyAvailable; }
    // Economia and TituloMensagem are not plain field reads like their neighbours; they build
    // their text from the state of the object.
    std::string Economia() const;
    bool DisponivelLimitacaoCorrenteTarvo06() const { return limitacao_.device.available06; }
    std::string ModeloLimitacaoCorrenteTarvo06() const { return limitacao_.device.model06; }
    bool DisponivelRampaTensaoTarvo06() const { return rampa_.device.available06; }
    std::string ModeloRampaTensaoTarvo06() const { return rampa_.device.model06; }
    std::string Data() const { return data_; }
    std::string TituloMensagem() const;
    std::string Mensagem() const { return mensagem_; }
    bool DisponivelRampaTensao() const { return rampa_.device.available; }
    bool DisponivelLimitacaoCorrente() const { return limitacao_.device.available; }
    // The reference number is a 16-bit value, as are the device's dimensions below.
    std::int16_t NrReferenciaRampaTensao() const { return rampa_.device.number; }
    std::int16_t NrReferenciaLimitacaoCorrente() const { return limitacao_.device.number; }
    std::string ReferenciaLimitacaoCorrente() const { return limitacao_.device.referenceText; }
    std::string ReferenciaRampaTensao() const { return rampa_.device.referenceText; }
    // The start's series (times, torques, voltages, currents) are handed over already as strings,
    // not as arrays of numbers, so the screen can use them as they are.
    std::string SessionTempoAceleracaoLimitacaoCorrente() const { return limitacao_.start.times; }
    // The torque scale is the only integer of StartResult read here, and it is 32-bit.
    std::int32_t ConjugadoEscalaLimitacaoCorrente() const { return limitacao_.start.torqueScale; }
    std::string ConjugadoTarvoLimitacaoCorrente() const { return limitacao_.start.torques; }
    std::string TensaoLimitacaoCorrente() const { return limitacao_.start.voltages; }
    std::string CorrenteTensaoReduzidaLimitacaoCorrente() const { return limitacao_.start.currents; }
    std::int32_t ConjugadoEscalaRampaTensao() const { return rampa_.start.torqueScale; }
    std::string TempoAceleracaoRampaTensaoN() const { return rampa_.start.times; }
    std::string ConjugadoTarvoRampaTensao() const { return rampa_.start.torques; }
    std::string TensaoRampaTensao() const { return rampa_.start.voltages; }
    std::string CorrenteTensaoReduzidaRampaTensao() const { return rampa_.start.currents; }
    std::string TLimitacaoCorrente() const;
    // StartResult::minimumSetting serves both methods: for current limitation it is the lowest
    // current limit, and through PedestalMinimo it is the lowest voltage pedestal of the ramp.
    double LimitacaoCorrenteMinimo() const { return limitacao_.start.minimumSetting; }
    double PedestalMinimo() const { return rampa_.start.minimumSetting; }
    double PesoTarvoLimitacaoCorrente() const { return limitacao_.device.weight; }
    std::int16_t ProfundidadeTarvoLimitacaoCorrente() const { return limitacao_.device.depth; }
    std::int16_t LarguraTarvoLimitacaoCorrente() const { return limitacao_.device.width; }
    std::int16_t AlturaTarvoLimitacaoCorrente() const { return limitacao_.device.height; }
    double CorrenteSaidaTarvoLimitacaoCorrente() const { return limitacao_.device.current; }
    std::string ModeloTarvoLimitacaoCorrente() const { return limitacao_.device.model; }
    double CorrenteEficazPartidaLimitacaoCorrente() const { return limitacao_.start.rmsCurrent; }
    double TempoAceleracaoLimitacaoCorrente() const { return limitacao_.start.time; }
    // StartResult::setting is likewise shared: the current limit here, and the voltage pedestal in
    // PedestalTensao.
    double LimitacaoCorrente() const { return limitacao_.start.setting; }
    double PesoTarvoRampaTensao() const { return rampa_.device.weight; }
    std::int16_t ProfundidadeTarvoRampaTensao() const { return rampa_.device.depth; }
    std::int16_t LarguraTarvoRampaTensao() const { return rampa_.device.width; }
    std::int16_t AlturaTarvoRampaTensao() const { return rampa_.device.height; }
    double CorrenteSaidaTarvoRampaTensao() const { return rampa_.device.current; }
    std::string ModeloTarvoRampaTensao() const { return rampa_.device.model; }
    double CorrenteEficazPartidaRampaTensao() const { return rampa_.start.rmsCurrent; }
    double TempoAceleracaoRampaTensao() const { return rampa_.start.time; }
    // The pedestal is the ramp's starting voltage, the same quantity that
    // DimensionamentoRampaTensao receives as dblTensao0.
    double PedestalTensao() const { return rampa_.start.setting; }

    // Captions and labels of the results screen, from the texts that Inicia loads.
    std::string Resultado() const;
    std::string PartidaRampaTencao() const;
    std::string TModelo() const;
    std::string RespostaMotor() const;
    std::string TPedestalTencao() const;
    std::string TTempoAceleracao() const;
    std::string TCorrenteEficazPartida() const;
    std::string btRed() const;
    std::string GraficoRampaTensao() const;
    std::string PartidaLimitacaoCorrente() const;
    std::string GraficoLimitacaoCorrente() const;
    std::string ResumoDados() const;
    std::string Motor() const;
    std::string Gerais() const;
    std::string TPotenciaNominal() const;
    std::string TTensaoRede() const;
    std::string TNumeroPolos() const;
    std::string TQuedaTensaoPartida() const;
    std::string TTensaoNominal() const;
    std::string TByPass() const;
    std::string TCorrenteNominal() const;
    std::string TLigacaoMotor() const;
    std::string TTempoRotorBloqueado() const;
    std::string TTemperatura() const;
    std::string TMomentoInercia() const;
    std::string TAltitude() const;
    std::string TCategoria() const;
    std::string Carga() const;
    std::string TAplicacao() const;
    // The caption of the load torque at rated speed, in % of the motor's rated torque.
    std::string TConjugadoNominal() const;
    std::string TNumeroPartidasHora() const;
    std::string TIntervaloEntrePartidas() const;
    std::string btVoltar() const;
    std::string btAjuda() const;
    std::string btPara() const;
    std::string btImprimir() const;

    // Voltage ramp from the pedestal dblTensao0 (pu). False, with Mensagem
    // set, when the motor cannot start the load.
    bool DimensionamentoRampaTensao(bool bolNovoPedestal, const std::string& strIdioma, std::int16_t intTemperaturaC,
                                    std::int16_t intAltitudem, double dblTensao0, const std::string& strCCn,
                                    double dblQuedaTensao, const std::string& strC, double dblConjugadoNominalMotor,
                                    const std::string& strIIn, std::int16_t intFrequenciaNominal, std::int16_t intPolo,
                                    double dblMomentoInercia, double dblInerciaCargaEixoMotor,
                                    double dblCorrenteNominal, double dblTempoRotorBloqueado,
                                    double dblIntervaloParttidaSeg, double dblFatorUtilizacao, std::int16_t intByPass,
                                    double dblFatorServico, double dblLigacaoMotor, std::int16_t intPartidasHora,
                                    std::int16_t intTensaoComando, std::int16_t intTensaoRedeTrifasica);

    // Current limitation from the limit dblICorrenteLimiteInicial (pu of In).
    // False, with Mensagem set, when the motor cannot start the load.
    bool DimensionamentoTensaoCorrente(bool bolNovaLimitacaoCorrente, const std::string& strIdioma,
                                       double dblICorrenteLimiteInicial, const std::string& strCCn,
                                       const std::string& strC, const std::string& strIIn, double dblQuedaTensao,
                                       double dblConjugadoNominalMotor, std::int16_t intFrequenciaNominal,
                                       std::int16_t intPolo, double dblMomentoInercia,
                                       double dblInerciaCargaEixoMotor, double dblTempoRotorBloqueado,
                                       double dblCorrenteNominal, double dblIntervaloPartidaSeg,
                                       double dblFatorUtilizacao, std::int16_t intByPass, double dblFatorServico,
                                       double dblLigacaoMotor, std::int16_t intPartidasHora,
                                       std::int16_t intTemperaturaC, std::int16_t intAltitudem,
                                       std::int16_t intTensaoComando, std::int16_t intTensaoRedeTrifasica);

    // Texts of the screen, the date and the default message; always 0.
    std::int16_t Inicia(const std::string& strIdioma);

    // The dissipated-power comparison of one method's models (family
    // `number`, rated currents Ic and I6; 0 for a model not found).
    void CalculaPotenciaDissipadaRampaTensao(std::int16_t number, std::int16_t Ic, std::int16_t I6);
    // The counterpart for the current-limitation method, with the same meaning for number, Ic and
    // I6.
    void CalculaPotenciaDissipadaLimitacaoCorrente(std::int16_t number, std::int16_t Ic, std::int16_t I6);

private:
    // The two members of this type, rampa_ and limitacao_, keep the methods' results apart, so
    // sizing one method leaves the other's values as they were.
    struct MethodResults {
        StartResult start;
        DeviceSelection device;
    };

    // The sizing of one StartMethod into the MethodResults passed in. userSetting and
    // initialSetting give the pedestal or the current limit to start from, and the motor, load and
    // duty values come grouped in MotorAndLoad and DutyInputs.
    bool size(StartMethod method, MethodResults& results, bool userSetting, double initialSetting,
              const std::string& language, const MotorAndLoad& motor, DutyInputs duty, std::int16_t altitude);
    // Returns a reference into texts_, not a copy; it stays valid only while this object lives.
    const std::string& text(std::size_t row) const { return texts_[row]; }

    // The screen's texts, filled by Inicia and read by the caption methods.
    StepTexts texts_;
    // The date that Inicia sets; Data returns a copy.
    std::string data_;
    // Set by Inicia to the default message and replaced when a sizing fails.
    std::string mensagem_;
    // Results of the voltage-ramp sizing.
    MethodResults rampa_;
    // Results of the current-limitation sizing.
    MethodResults limitacao_;
};

} // namespace pelgo
