#pragma once

namespace pelgo::app {

class frmFundo;

// Tells the router which screen each router number opens: the router's table
// (pelgo::wizard::route) names the kind of screen, this file its class.
void registerScreens(frmFundo& router);

} // namespace pelgo::app
