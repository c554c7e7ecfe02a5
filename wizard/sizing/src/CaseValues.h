#pragma once

// A case's values read the way the screens take them: a JSON value matched to
// an entry of a list, typed into a text box, or refused with the case's key
// and a message (Stop). The case runner's own helpers, not the library's
// interface.

#include "pelgo/sizing/SizingCase.h"

#include "pelgo/Numbers.h"
#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Fields.h"
#include "pelgo/wizard/StepBase.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

namespace pelgo::size::values {

using nlohmann::json;
using namespace pelgo::wizard;

// A case that stops: the outcome, the case's key and the message; for a
// value a list does not offer, that value as given.
struct Stop {
    Outcome outcome;
    std::string field;
    std::string message;
    std::string value = {};
};

// Where each screen control is given in the case ("txtCCN(3)" is
// "motor.torque_curve[3]").
std::string caseKey(const std::string& control);

// Lower case without blanks and degree signs, so "°F", "° F" and "f" meet.
std::string normalized(const std::string& text);

bool sameNumber(double a, double b);

// A value as a message quotes it: a text as it stands, anything else as JSON.
std::string describe(const json& value);

// A value typed into a text box: a JSON number is written as the screen
// would show it (regional form), a string is taken exactly as typed.
std::string typed(const json& value, const std::string& key);

// The member of an object, or nullptr when it is missing or null.
const json* member(const json& object, const char* name);

// Leaves a step forward; a value it refuses stops the case with its message.
void forward(StepBase& step, clsPelgo& record);

// The entry of a list that a case names: by its text (blanks, case and
// degree signs aside) or, for a number, by the number the entry shows.
template <class Value>
int entryOf(const ChoiceField<Value>& list, const json& wanted, const std::string& key)
{
    int found = -1;
    if (wanted.is_number()) {
        const double number = wanted.get<double>();
        found = list.findLast([&](const std::string& text, const Value&) {
            const auto value = parseRegional(text);
            return value && sameNumber(*value, number);
        });
    } else if (wanted.is_string()) {
        const std::string name = normalized(wanted.get<std::string>());
        found = list.findLast([&](const std::string& text, const Value& value) {
            // A unit list keeps the unit's key beside its printed form: a case
            // names the unit either way ("kgm²" or "kg·m²").
            if constexpr (std::is_same_v<Value, std::string>)
                if (normalized(value) == name)
                    return true;
            return normalized(text) == name;
        });
        if (found < 0) {
            if (const auto number = parseRegional(wanted.get<std::string>())) {
                found = list.findLast([&](const std::string& text, const Value&) {
                    const auto value = parseRegional(text);
                    return value && sameNumber(*value, *number);
                });
            }
        }
    } else {
        throw Stop{Outcome::BadCase, key, "expected a number or a text"};
    }
    if (found < 0) {
        std::string offered;
        for (const auto& text : list.texts())
            offered += (offered.empty() ? "" : ", ") + text;
        throw Stop{Outcome::Invalid, key, "\"" + describe(wanted) + "\" is not offered; offered: " + offered,
                   describe(wanted)};
    }
    return found;
}

// A list position given as a 0-based number, or an entry named by its text.
template <class Value>
int positionOrEntry(const ChoiceField<Value>& list, const json& wanted, const std::string& key)
{
    if (wanted.is_number_integer()) {
        // Compared before any conversion: a position too large for an int
        // must not wrap round into the list.
        const bool inside = wanted.is_number_unsigned()
                                ? wanted.get<std::uint64_t>() < static_cast<std::uint64_t>(list.size())
                                : wanted.get<std::int64_t>() >= 0 && wanted.get<std::int64_t>() < list.size();
        if (!inside)
            throw Stop{Outcome::Invalid, key, "position " + wanted.dump() + " is outside the list", wanted.dump()};
        return static_cast<int>(wanted.get<std::int64_t>());
    }
    return entryOf(list, wanted, key);
}

template <std::size_t N>
void typedPoints(const json& section, const char* name, const std::string& prefix, std::array<std::string, N>& points)
{
    const json* given = member(section, name);
    if (!given)
        return;
    const std::string key = prefix + name;
    if (!given->is_array() || given->size() != N)
        throw Stop{Outcome::BadCase, key, "expected a list of " + std::to_string(N) + " values"};
    for (std::size_t i = 0; i < N; ++i)
        points[i] = typed((*given)[i], key + "[" + std::to_string(i) + "]");
}

// A list already showing the wanted entry is left alone, as a user would:
// choosing it again would rerun its handler (refill lists, reload defaults).
template <class Value, class Choose>
void chooseOnce(const ChoiceField<Value>& list, int index, Choose choose)
{
    if (list.selected() != index)
        choose(index);
}

template <class Step>
void requireStarted(const Step& step)
{
    if (!step.started())
        throw Stop{Outcome::DataFault, "", "step " + std::to_string(step.step()) + ": " + step.startError()};
}

} // namespace pelgo::size::values
