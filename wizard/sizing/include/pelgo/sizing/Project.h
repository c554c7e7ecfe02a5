#pragma once

// A project: every sizing of a sizing file sized with today's data, the
// device each one counts, and the bill of materials a purchaser orders from.

#include "pelgo/sizing/SizingCase.h"
#include "pelgo/sizing/SizingFile.h"

#include <optional>
#include <string>
#include <vector>

namespace pelgo::size {

// The device a sizing counts: the method the user chose, else the one with
// the smaller device (the voltage ramp when both are the same size).
struct ChosenDevice {
    StartMethod method = StartMethod::VoltageRamp;
    bool byUser = false;
    bool available = false; // the method has a model of the catalogue
    std::string model;      // "" when not available
    std::string modelTarvo06;
};

// A chosen method without a model counts as not chosen: there is nothing to
// order for it.
ChosenDevice chosenDevice(const CaseResult& result, std::optional<StartMethod> choice);

struct ProjectSizing {
    std::string name;
    SizingListing listing; // the motor and the load as the project list shows them
    std::string supply;    // "400 V"; "" when the sizing holds none
    CaseResult result;     // sized with today's data
    bool stale = false;    // the file's results differ from today's
    ChosenDevice chosen;
    bool sized() const { return result.outcome == Outcome::Sized; }
};

// One model to order: how many, and the sizings (by name) that use it.
struct BillLine {
    std::string model;
    int quantity = 0;
    std::vector<std::string> sizings;
};

// The chosen devices, and their Tarvo06 alternatives, each model once in the
// order it first appears in the project.
struct BillOfMaterials {
    std::vector<BillLine> devices;
    std::vector<BillLine> tarvo06;
};

struct Project {
    std::string fileName;
    std::string language; // of the first sizing that sized; "ENG" when none did
    std::vector<ProjectSizing> sizings;
    BillOfMaterials bill;
};

BillOfMaterials billOfMaterials(const std::vector<ProjectSizing>& sizings);

// Sizes every sizing of `file` with today's data, in the file's order.
// `fileName` is what the page's cover names.
Project sizeProject(const SizingFile& file, const std::string& fileName);

} // namespace pelgo::size
