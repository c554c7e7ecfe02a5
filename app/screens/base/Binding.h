#pragma once

// Binds a screen's widgets to the members of its wizard step class, so that a
// screen only declares which widget shows which member and which handler a
// user's action runs:
//
//   Binding& b = binding();                       // one per screen
//   b.text(txtFatorPotencia, step.powerFactor);   // QLineEdit <-> std::string
//   b.choice(cmbNumeroPolos, step.poles(),        // QComboBox <-> ChoiceField
//            [&](int i) { step.choosePoles(i); });
//   b.onLeave(txtFatorPotencia, [&] { step.leavePowerFactor(); });
//   b.onRefresh([&] { lblFrequenciaNominal->setText(...); });
//   b.refresh();                                   // once, after filling
//
// - A text box writes its text into the member on every edit; after every
//   handler the member is written back into the box (handlers rewrite
//   members, such as the rated current or the estimated curve points). A box
//   whose text already equals its member is left alone, so the cursor and
//   the selection stay where the user put them.
// - A list is refilled from its ChoiceField after every handler with its
//   signals blocked, so refilling never runs a handler; only a choice of the
//   user runs the bound `choose` handler.
// - Every handler runs guarded (a data error becomes a message, never a
//   crash) and is followed by refresh(): every bound widget and every
//   onRefresh() action, in the order they were bound.
// - show(FieldMessage) puts a validation message into rtbMensagem and gives
//   the control named by the message the focus with its whole text selected;
//   the control is found by its object name ("txtCCN(5)", "cmbeu").
//
// InputScreen (InputScreen.h) owns one Binding wired to the screen's
// guarded() and check(); any other WizardScreen can make its own with
// Binding(*this, guard, check) the same way.

#include "pelgo/wizard/Fields.h"
#include "pelgo/wizard/Validation.h"

#include <QComboBox>
#include <QObject>
#include <QSignalBlocker>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QWidget;

namespace pelgo::app {

class Binding : public QObject {
    Q_OBJECT
public:
    // Runs an action so that failures become a message (the screen's guarded()).
    using Guard = std::function<void(const std::function<void()>&)>;
    // Shows a message in rtbMensagem and focuses a field (the screen's check()).
    using Check = std::function<bool(const std::string& message, QWidget* field)>;

    Binding(QWidget& screen, Guard guard, Check check);

    // A text box showing member; every edit writes the member.
    void text(QLineEdit* edit, std::string& member);

    // A drop-down list showing the entries and the selection of field (a
    // member of the step, which outlives the binding); a user's choice runs
    // choose(index), then refresh().
    template <class Value>
    void choice(QComboBox* combo, const wizard::ChoiceField<Value>& field, std::function<void(int)> choose)
    {
        refills_.push_back([combo, &field] { fill(combo, field.texts(), field.selected()); });
        connect(combo, &QComboBox::currentIndexChanged, this, [this, choose = std::move(choose)](int index) {
            if (index >= 0 && !refreshing_ && !stopped_)
                run([&] { choose(index); });
        });
    }

    // A handler for when the focus leaves a widget (then refresh()).
    void onLeave(QWidget* widget, std::function<void()> handler);
    // An action of the screen's own run by every refresh() (labels, charts).
    void onRefresh(std::function<void()> action);

    // Runs a handler guarded, then refresh().
    void run(const std::function<void()>& handler);
    // Writes every member and list into its widget, then the refresh actions.
    void refresh();

    // The validation result of a step: true when valid; otherwise the message
    // is shown and its field focused with the whole text selected.
    bool show(const wizard::FieldMessage& result);

    // No handler runs any more: called when the step the handlers use goes
    // away before the widgets do (a screen being destroyed).
    void stop() { stopped_ = true; }

    // Refills a list without running its handlers (unchanged entries are kept).
    static void fill(QComboBox* combo, const std::vector<std::string>& entries, int selected);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TextBox {
        QLineEdit* edit;
        std::string* member;
    };

    QWidget& screen_;
    Guard guard_;
    Check check_;
    std::vector<TextBox> texts_;
    std::vector<std::function<void()>> refills_;
    std::vector<std::function<void()>> actions_;
    std::vector<std::pair<QWidget*, std::function<void()>>> leaveHandlers_;
    bool refreshing_ = false;
    bool stopped_ = false;
};

} // namespace pelgo::app
