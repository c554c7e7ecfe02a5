/*
 * Builds the installation step's screen from lists only. The constructor lays out headings,
 * captions, drop-down lists and fixed unit labels at fixed coordinates and keeps a pointer to each
 * list. bind then gives every caption its text from the step and ties each list to the step's
 * options and to the step method that takes the picked index. bind reads the list pointers, so it
 * depends on the constructor having created every list.
 */
#include "frmEtapa5.h"

namespace pelgo::app {

namespace {
constexpr int kListLeft = 4320;
constexpr int kShortList = 1095;
// Unit lists start 60 past the end of the short value lists: 4320 + 1095 + 60 = 5475.
constexpr int kUnitLeft = kListLeft + kShortList + 60;
// 4320 − 480 − 120 = 3720 wide, the same width for every single-line caption.
constexpr int kCaptionWidth = kListLeft - 480 - 120;
} // namespace

frmEtapa5::frmEtapa5(ScreenHost& host, int number)
    : StepScreen(host, number)
{
    setObjectName(QStringLiteral("frmEtapa5"));
    // Arguments after the name are left, top and width, in the same units as the constants above.
    addHeading(QStringLiteral("lblDadosGerais"), 840, 1920, 8000);
    addSubHeading(QStringLiteral("lblCondicoesAmbiente"), 840, 2400, 6000);
    addCaption(QStringLiteral("lblTAltitude"), 2730, kCaptionWidth);
    cmbAltitude_ = addList(QStringLiteral("cmbAltitude"), kListLeft, 2730, kShortList);
    // The unit lists share their value list's row (2730), so each value and its unit read as one
    // line.
    cmbUnidadeAltitude_ = addList(QStringLiteral("cmbUnidadeAltitude"), kUnitLeft, 2730, 975);
    addCaption(QStringLiteral("lblTTemperaturaAmbiente"), 3120, kCaptionWidth);
    cmbTemperatura_ = addList(QStringLiteral("cmbTemperatura"), kListLeft, 3120, kShortList);
    cmbUnidadeTemperatura_ = addList(QStringLiteral("cmbUnidadeTemperatura"), kUnitLeft, 3120, 975);

    addSubHeading(QStringLiteral("lblCaracteristicasSistema"), 840, 3570, 6000);
    addCaption(QStringLiteral("lblTTensaoRedeTrifasica"), 3960, kCaptionWidth);
    cmbTensaoRedeTrifasica_ = addList(QStringLiteral("cmbTensaoRedeTrifasica"), kListLeft, 3960, kShortList);
    // Voltage and drop have a single unit, so they get a fixed label instead of a unit list.
    addFixedLabel(QStringLiteral("V"), kUnitLeft, 3960);
    addCaption(QStringLiteral("lblTQuedaTensaoPartida"), 4320, kCaptionWidth);
    cmbQuedaTensaoPartida_ = addList(QStringLiteral("cmbQuedaTensaoPartida"), kListLeft, 4320, kShortList);
    addFixedLabel(QStringLiteral("%"), kUnitLeft, 4320);
    addCaption(QStringLiteral("lblTTencaoComando"), 4680, kCaptionWidth);
    cmbTensaoComando_ = addList(QStringLiteral("cmbTensaoComando"), kListLeft, 4680, kShortList);
    addFixedLabel(QStringLiteral("V"), kUnitLeft, 4680);
    addCaption(QStringLiteral("lblTLigacaoMotor"), 5040, kCaptionWidth);
    cmbLigacaoMotor_ = addList(QStringLiteral("cmbLigacaoMotor"), kListLeft, 5040, 3600);
    // The by-pass caption is the one caption made as a plain label, 600 tall, so its longer text
    // can wrap onto a second line.
    QLabel* byPass = addLabel(QStringLiteral("lblTOMotor"), 480, 5400, 3660, 600);
    byPass->setWordWrap(true);
    byPass->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmbByPass_ = addList(QStringLiteral("cmbByPass"), kListLeft, 5400, 1815);
    // Called once, after the last control exists.
    finishControls();
}

void frmEtapa5::bind()
{
    const auto& texts = step().texts();
    setCaption(QStringLiteral("lblDadosGerais"), texts.DadosGerais());
    setCaption(QStringLiteral("lblCondicoesAmbiente"), texts.CondicoesAmbiente());
    setCaption(QStringLiteral("lblTAltitude"), texts.TAltitude());
    setCaption(QStringLiteral("lblTTemperaturaAmbiente"), texts.TTemperaturaAmbiente());
    setCaption(QStringLiteral("lblCaracteristicasSistema"), texts.CaracteristicasSistema());
    setCaption(QStringLiteral("lblTTensaoRedeTrifasica"), texts.TTensaoRedeTrifasica());
    setCaption(QStringLiteral("lblTQuedaTensaoPartida"), texts.TQuedaTensaoPartida());
    setCaption(QStringLiteral("lblTTencaoComando"), texts.TTencaoComando());
    setCaption(QStringLiteral("lblTLigacaoMotor"), texts.TLigacaoMotor());
    setCaption(QStringLiteral("lblTOMotor"), texts.TOMotor());

    // Each lambda captures the step by reference, so a pick forwards its index directly to the
    // step's chooser for that field.
    auto& s = step();
    Binding& b = binding();
    b.choice(cmbAltitude_, s.altitudes(), [&s](int i) { s.chooseAltitude(i); });
    b.choice(cmbUnidadeAltitude_, s.altitudeUnits(), [&s](int i) { s.chooseAltitudeUnit(i); });
    b.choice(cmbTemperatura_, s.temperatures(), [&s](int i) { s.chooseTemperature(i); });
    b.choice(cmbUnidadeTemperatura_, s.temperatureUnits(), [&s](int i) { s.chooseTemperatureUnit(i); });
    b.choice(cmbTensaoRedeTrifasica_, s.supplyVoltages(), [&s](int i) { s.chooseSupplyVoltage(i); });
    b.choice(cmbQuedaTensaoPartida_, s.voltageDrops(), [&s](int i) { s.chooseVoltageDrop(i); });
    b.choice(cmbTensaoComando_, s.controlVoltages(), [&s](int i) { s.chooseControlVoltage(i); });
    b.choice(cmbLigacaoMotor_, s.connections(), [&s](int i) { s.chooseConnection(i); });
    b.choice(cmbByPass_, s.byPass(), [&s](int i) { s.chooseByPass(i); });
}

} // namespace pelgo::app
