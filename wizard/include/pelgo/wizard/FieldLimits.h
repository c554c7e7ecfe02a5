#pragma once

// The accepted range of every typed field whose limits are fixed numbers. The
// checks read them here, and so does the test that holds the help pages and
// the catalogue messages to the same figures.

namespace pelgo::wizard::limits {

struct Range {
    double least;
    double greatest;
};

inline constexpr Range kPowerFactor{0.4, 0.99};
inline constexpr Range kEfficiency{45, 99};          // %
inline constexpr Range kRatedCurrentBand{90, 120};   // % of the current computed from the rated data
inline constexpr Range kLockedRotorTime{2, 91};      // s
inline constexpr Range kLockedRotorTorque{0.2, 4};   // pu
inline constexpr Range kBreakdownTorque{0.2, 4};     // pu
inline constexpr Range kLockedRotorCurrent{2, 10};   // pu
inline constexpr Range kDutyFactor{40, 100};         // % of the cycle
// Fields that must be above zero have only a fixed top. The motor's moment of
// inertia is typed in the market's unit (kgm² or lb·ft²); no curve point lies
// above the largest breakdown torque or the largest locked-rotor current.
inline constexpr double kGreatestMotorInertia = 10000;
inline constexpr double kGreatestTorquePoint = kBreakdownTorque.greatest;   // pu
inline constexpr double kGreatestCurrentPoint = kLockedRotorCurrent.greatest; // pu
// The least pedestal is the sizing's own minimum; only the top is fixed.
inline constexpr double kGreatestPedestal = 99;      // %
// The energy-saving dialog's schedule; the price of a kWh only may not be negative.
inline constexpr Range kHoursPerDay{0, 24};
inline constexpr Range kDaysPerYear{0, 366};

} // namespace pelgo::wizard::limits
