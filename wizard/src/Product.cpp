/*
 * Builds the product name, the version line and the page header from the build's PELGO_VERSION, so
 * each text shows the same version.
 */
#include "pelgo/wizard/Product.h"

namespace pelgo::wizard {

std::string productVersion()
{
    return PELGO_VERSION;
}

std::string productName()
{
    return "Pelgo CD " + productVersion();
}

std::string versionLine(std::string_view program)
{
    return std::string(program) + " " + productVersion() + "\n";
}

std::string productHeader()
{
    return productName() + " – Soft-Starter";
}

} // namespace pelgo::wizard
