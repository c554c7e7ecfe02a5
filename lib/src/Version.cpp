/*
 * Reports the program's version, alone or as a newline-ended line after a program name.
 */
#include "pelgo/Version.h"

namespace pelgo {

const char* programVersion()
{
    return PELGO_VERSION;
}

std::string versionLine(std::string_view program)
{
    return std::string(program) + " " + programVersion() + "\n";
}

} // namespace pelgo
