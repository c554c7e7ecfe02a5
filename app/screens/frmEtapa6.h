#pragma once

// The results screen of step 6: on load it sizes both starting methods, then
// shows the soft-starter chosen for a voltage-ramp start and for a
// current-limit start side by side, each with its Tarvo06 alternative, above
// a summary of the data they were sized from. A failed sizing shows the
// message dialog and the router puts the user back on step 1.

#include "frmCalculoEconomia.h"
#include "frmExplorador.h"
#include "screens/base/WizardScreen.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;

namespace pelgo::wizard {
class Etapa6;
class WhatIf;
struct FieldMessage;
struct DataSummary;
struct MethodResult;
struct SummaryLine;
struct Warning;
} // namespace pelgo::wizard

namespace pelgo::app {

class LinkLabel;
class SmallerDeviceLine;
class WhatIfPanel;

class frmEtapa6 : public WizardScreen {
    Q_OBJECT
public:
    frmEtapa6(ScreenHost& host, int number);
    ~frmEtapa6() override;

    // Fills the two result sections: models, settings, tool tips, and which
    // graph buttons and energy-saving links are offered.
    void showResults(const wizard::MethodResult& ramp, const wizard::MethodResult& currentLimit);

    // The energy-saving dialog, once a link has opened it.
    frmCalculoEconomia* energySaving() const { return energySaving_; }
    // The setting explorer, once its link has opened it.
    frmExplorador* explorer() const { return explorer_; }
    // The what-if card; shown in place of the data summary by its link, and
    // offered only while steps 4 and 5 hold their values.
    WhatIfPanel* whatIf() const { return whatIfPanel_; }

protected:
    std::int16_t iniciaStep() override;
    // A failed sizing (1) is told here and handled by the router.
    bool codeIsNormal(std::int16_t code) const override { return code == 1; }
    void fillScreen() override;

private:
    // The widgets of one result section; index 0 voltage ramp, 1 current limit.
    struct Section {
        QFrame* frame = nullptr;
        QLabel* title = nullptr;
        QLabel* modelCaption = nullptr;
        QLabel* model = nullptr;
        QLabel* modelTarvo06 = nullptr;
        LinkLabel* saving = nullptr;
        QLabel* response = nullptr;
        std::array<QLabel*, 3> captions{};
        std::array<QLabel*, 3> values{};
        QWidget* graphs = nullptr;
        SmallerDeviceLine* smaller = nullptr;
        QCheckBox* choose = nullptr; // "choose this device", shown when the method has a model
    };

    void buildSection(int index, const QRect& geometry);
    void fillSectionTexts(int index);
    void showSection(int index, const wizard::MethodResult& result);
    void buildSummary();
    void showSummary(const wizard::DataSummary& summary);
    // Places a group's title and lines at (left, top) within room pixels;
    // returns the area they take.
    QRect showGroup(QLabel* title, const std::vector<wizard::SummaryLine>& lines, int left, int top, int room);

    // The notice of the sizing's warnings beside the date, and the summary
    // values they concern marked; nothing when there are none.
    void showWarnings(const std::vector<wizard::Warning>& warnings);
    void openWarnings();

    // The smaller-device line under each method, from every setting of both.
    void showSmallerDevices();
    // The line's link: the setting as the user's own, then sized again as
    // after steps 7 and 8.
    void useSetting(int index, double setting);
    void openExplorer();

    // What-if: runs `action` on the steps 4 and 5 behind their screens (their
    // fields then show the change); false when they are not loaded.
    bool withDutySteps(const std::function<void(wizard::WhatIf&)>& action);
    // A duty value changed: into the steps and the record, then both methods
    // sized again on this screen. A refused value, or one that does not size,
    // is told in the panel and the values in force stay.
    using DutyChange = std::function<wizard::FieldMessage(wizard::WhatIf&, clsPelgo&)>;
    void changeDuty(const DutyChange& change);
    void connectWhatIf();
    void showWhatIf(bool shown);
    void placeCardLinks();
    void fillWhatIf();
    void showSized(); // the results, lines, summary and warnings of step_
    // The user's device of the sizing: checking one method's box chooses it
    // and clears the other; unchecking returns to the smaller device.
    void chooseDevice(int index, bool checked);
    void showChoice();

    void openEnergySaving(int index);
    void back();
    void startAgain();

    std::unique_ptr<wizard::Etapa6> step_;
    std::array<Section, 2> sections_;
    std::array<double, 2> powerDifference_{};
    QLabel* lblResultado_;
    QLabel* lblData_;
    LinkLabel* lblAvisos_;
    QString warningsHeading_;
    QString warningsText_;
    QFrame* fraResumoDados_ = nullptr;
    QLabel* lblResumoDados_ = nullptr;
    QLabel* lblMotor_ = nullptr;
    QLabel* lblGerais_ = nullptr;
    QLabel* lblCarga_ = nullptr;
    QPointer<frmCalculoEconomia> energySaving_;
    LinkLabel* lblExplorar_ = nullptr;
    LinkLabel* lblESe_ = nullptr;
    WhatIfPanel* whatIfPanel_ = nullptr;
    QPointer<frmExplorador> explorer_;
};

} // namespace pelgo::app
