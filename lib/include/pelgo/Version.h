#pragma once

// The version of this build, the same for every program of the installation.

#include <string>
#include <string_view>

namespace pelgo {

// "1.0"
const char* programVersion();

// What each program prints for --version: "<program> <version>\n".
std::string versionLine(std::string_view program);

} // namespace pelgo
