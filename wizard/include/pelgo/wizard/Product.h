#pragma once

// The product's name and version as every screen header, printed page and
// saved sizing file gives them. The version is the build's own (the CMake
// project version), so there is one number to change.

#include <string>
#include <string_view>

namespace pelgo::wizard {

// "1.3"
std::string productVersion();
// "Pelgo CD 1.3"
std::string productName();
// "Pelgo CD 1.3 – Soft-Starter": the header of the report and settings pages.
std::string productHeader();
// What each program prints for --version: "<program> 1.3\n".
std::string versionLine(std::string_view program);

} // namespace pelgo::wizard
