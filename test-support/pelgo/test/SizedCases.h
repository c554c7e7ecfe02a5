#pragma once

// The example cases of examples/, read as pelgo-size reads them and sized
// through the wizard's step logic the way pelgo-size sizes them.

#include "pelgo/sizing/SizingCase.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace pelgo::test {

inline nlohmann::json exampleCase(const std::string& name)
{
    std::ifstream in(std::string(PELGO_SOURCE_DIR) + "/examples/" + name + ".json");
    return nlohmann::json::parse(in);
}

inline size::CaseResult sizedExample(const std::string& name)
{
    return size::runCase(exampleCase(name));
}

} // namespace pelgo::test
