#pragma once

// One sizing case from JSON, run through the wizard's step logic exactly as
// a user would go through steps 1 to 6 (and 7 or 8 for a pedestal or a
// current limit of their own): every value not given keeps the default the
// screen shows, and every value given passes the screen's validation.

#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Etapa1.h"
#include "pelgo/wizard/Etapa2.h"
#include "pelgo/wizard/Etapa3.h"
#include "pelgo/wizard/Etapa4.h"
#include "pelgo/wizard/Etapa5.h"
#include "pelgo/wizard/Etapa6.h"
#include "pelgo/wizard/SettingExplorer.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace pelgo::size {

enum class Outcome {
    Sized = 0,
    BadCase = 1,      // the case itself cannot be read (not JSON, wrong shape)
    Invalid = 2,      // a value the screen refuses: the catalogue message
    SizingFailed = 3, // the engine found no start: its message
    DataFault = 4,    // the installation's data files: file and element
};

// The captions of the results screen, in the case's language.
struct ResultTexts {
    std::string date, title, rampTitle, limitTitle, model, pedestal, currentLimit, time, rmsCurrent;
    std::string summaryTitle, motor, installation, load;
    std::string warnings; // the heading of the warnings, read only when there are any
    // Each method's smaller-device line, read only when the sweep found one.
    std::string rampSmallerDevice, limitSmallerDevice;
};

struct CaseResult {
    Outcome outcome = Outcome::Sized;
    std::string field;   // the case's key of the refused value (Invalid)
    std::string message; // what went wrong, in the case's language where the catalogue has it
    std::string value;   // a value a list does not offer, as the case gives it
    clsPelgo record;
    wizard::MethodResult ramp;
    wizard::MethodResult currentLimit;
    wizard::DataSummary summary;
    std::vector<wizard::Warning> warnings;
    ResultTexts texts;
    // Every setting of both methods and their smaller devices, when the run
    // asked for them (a sized case only).
    std::optional<wizard::SettingSweep> sweep;
};

// What a run does besides sizing: the sweep over every setting costs several
// sizings, so only the answers that show it ask for it.
enum class CaseRun { Sizing, SizingAndSweep };

CaseResult runCase(const nlohmann::json& sizingCase, CaseRun run = CaseRun::Sizing);

// The rated powers the motor selection screen offers for one number of poles.
struct OfferedPowers {
    std::string poles;               // the entry of the poles list
    std::vector<std::string> powers; // the entries of the power list, in the case's unit
};

struct OfferedMotors {
    Outcome outcome = Outcome::Sized; // Sized when the lists could be read
    std::string field;
    std::string message;
    std::vector<OfferedPowers> powers;
};

// The motors a case's line offers, its power left aside: the case's number
// of poles, or every one for "poles": "all".
OfferedMotors offeredMotors(const nlohmann::json& templateCase);

// The motor lines and load types the screens offer for a case's language and
// market (what a sweep over every line and load walks through).
struct CaseChoices {
    Outcome outcome = Outcome::Sized;
    std::string field;
    std::string message;
    std::vector<std::string> lines;
    std::vector<std::string> loadTypes;
};
CaseChoices caseChoices(const nlohmann::json& sizingCase);

// The values a case gives for one input step, entered into the step class
// the way a user enters them (the wizard's screens open a case with these).
// Not Sized when a value is refused or no longer offered: the case's key and
// the message.
struct Entered {
    Outcome outcome = Outcome::Sized;
    std::string field;
    std::string message;
    std::string value; // a value no longer offered, as the case gives it
    bool ok() const { return outcome == Outcome::Sized; }
};
Entered enterCase(wizard::Etapa1& step, const nlohmann::json& sizingCase);
Entered enterCase(wizard::Etapa2& step, const nlohmann::json& sizingCase);
Entered enterCase(wizard::Etapa3& step, const nlohmann::json& sizingCase);
Entered enterCase(wizard::Etapa4& step, const nlohmann::json& sizingCase);
Entered enterCase(wizard::Etapa5& step, const nlohmann::json& sizingCase);

// The keys of a pedestal (step 7) and a current limit (step 8) of the user's own.
inline constexpr const char* kOwnPedestal = "pedestal";
inline constexpr const char* kOwnCurrentLimit = "current_limit";

// A setting of the user's own that a case holds under one of those keys, as
// typed into its step; nullopt when the case holds none (or not as a number or
// a text, which runCase refuses).
std::optional<std::string> ownSetting(const nlohmann::json& sizingCase, const char* key);

// The keys of a case that no step reads ("installation.suply_voltage"),
// section by section: a misspelled key leaves its value at the screen's
// default, which the caller warns about.
std::vector<std::string> unknownCaseKeys(const nlohmann::json& sizingCase);

// The input steps as a user left them.
struct WizardSteps {
    const wizard::Etapa1& motor;
    const wizard::Etapa2& motorData;
    const wizard::Etapa3& motorCurves;
    const wizard::Etapa4& load;
    const wizard::Etapa5& installation;
};

// The case that enters the steps' values again: every list by the text it
// shows and every box as typed.
nlohmann::json caseOfSteps(const std::string& language, const std::string& market, const WizardSteps& steps);

// The exit status of a case's outcome.
int exitStatus(Outcome outcome);

} // namespace pelgo::size
