#pragma once

// What a wizard screen may ask of the window that hosts it. The screens hold
// this interface, never the main window or the router, so that they depend on
// nothing above them; the main window implements it.

#include "pelgo/wizard/DeviceChoice.h"

#include <QString>

#include <optional>

class QWidget;

namespace pelgo {
class clsPelgo;
}

namespace pelgo::app {

class WizardScreen;

class ScreenHost {
public:
    // The one sizing record of the run.
    virtual clsPelgo& pelgo() = 0;
    // The area the screens are shown in (their parent widget).
    virtual QWidget* screenArea() const = 0;
    // The language of the shell's own texts.
    virtual QString textLanguage() const = 0;
    // Loads the product title of a language (the language screen, as the
    // user picks a language).
    virtual void setTitleLanguage(const QString& code) = 0;
    // Shows a help page file in the help window.
    virtual void showHelp(const QString& pageFile) = 0;
    // Asks the router for a screen: it is opened once the current handler
    // has returned.
    virtual void open(int number) = 0;
    // A screen that is loaded (shown or hidden with its entries), or null.
    virtual WizardScreen* loadedScreen(int number) const = 0;
    // Unloads a screen: its entries are lost and it is created afresh next time.
    virtual void unload(int number) = 0;
    virtual void unload(WizardScreen* screen) = 0;
    // Asks about unsaved changes before the sizing on screen is given up
    // (Save / Discard / Cancel); true when nothing is lost.
    virtual bool confirmLeave() = 0;
    // The device the user chose for the sizing shown; none: the smaller counts.
    virtual std::optional<wizard::StartMethod> chosenMethod() const = 0;
    virtual void setChosenMethod(std::optional<wizard::StartMethod> method) = 0;

protected:
    ~ScreenHost() = default;
};

} // namespace pelgo::app
