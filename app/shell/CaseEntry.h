#pragma once

// Types a sizing case into the wizard's screens the way a user would, so that
// every value can be changed afterwards: the values of steps 1 to 5 into their
// screens, forward after each, then a pedestal or current limit of the user's
// own into steps 7 and 8 through the results' "New setting" buttons. The
// values are entered by the same code pelgo-size uses (size::enterCase).

#include "pelgo/sizing/SizingCase.h"

#include <nlohmann/json.hpp>

namespace pelgo::app {

class frmFundo;

class CaseEntry {
public:
    explicit CaseEntry(frmFundo& router) : router_(router) {}

    // Steps 1 to 5, each opened, entered and left forward, then the results
    // opened; false when a step stays open. A value the installed data no
    // longer offers is left in notOffered (its step stays open for the user
    // to choose); a value a screen refuses shows that screen's message.
    bool enterSteps(const nlohmann::json& sizingCase, size::Entered& notOffered);

    // Steps 7 and 8 with the case's settings of the user's own; false when
    // one is refused (its step stays open with its message).
    bool enterOwnSettings(const nlohmann::json& sizingCase);

private:
    frmFundo& router_;
};

} // namespace pelgo::app
