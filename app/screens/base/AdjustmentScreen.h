#pragma once

// The twin screens of steps 7 and 8, where the user imposes a pedestal
// voltage or a current limit of their own: the least value the automatic
// search found, an entry box, calculate (check, store, back to step 6, which
// sizes again from the value) and cancel (back to step 6 as it was).

#include "InputScreen.h"

#include <memory>
#include <string>

class QFrame;

namespace pelgo::wizard {
class AdjustmentStep;
}

namespace pelgo::app {

class AdjustmentScreen : public InputScreen {
    Q_OBJECT
public:
    // The control names of one of the twins.
    struct Names {
        const char* screen;         // frmEtapa7
        const char* title;          // lblPartidaRampaTencao
        const char* minimumCaption; // lblTPedestalMinimo
        const char* minimum;        // lblPedestalMinimo
        const char* entryCaption;   // lblTNovoPedestal
        const char* entry;          // txtNovoPedestalTensao
    };
    // The texts of the screen, from its library class.
    struct Texts {
        std::string title, minimumCaption, entryCaption, messageCaption;
        std::string calculate, cancel, help;
    };

    QLineEdit* entry() const { return entry_; }
    // The value as if the user had typed it (a sizing file being opened).
    void typeValue(const QString& value);

protected:
    AdjustmentScreen(ScreenHost& host, int number, const Names& names);
    ~AdjustmentScreen() override;

    // Creates the step class with the sizing record.
    virtual std::unique_ptr<wizard::AdjustmentStep> createStep() = 0;
    virtual Texts texts() const = 0;

    std::int16_t iniciaStep() override;
    bool codeIsNormal(std::int16_t) const override { return false; }
    void fillScreen() override;
    bool validate() override;
    void store() override;
    int forwardTarget() const override;
    int backTarget() const override;
    bool keepsEntriesOnForward() const override { return false; }
    // Back to step 6, which shows the results again.
    int fallBackTarget() const override;

private:
    std::unique_ptr<wizard::AdjustmentStep> step_;
    QLabel* title_;
    QLabel* minimumCaption_;
    QLabel* minimum_;
    QLabel* entryCaption_;
    QLineEdit* entry_;
};

} // namespace pelgo::app
