#pragma once

// The base of the input steps' screens (1 to 5, and later 7 and 8): a
// WizardScreen with the message area and the three standard buttons, a
// Binding for its widgets, the keyboard starting on the first field, and the
// controls placed by their positions in twips (15 twips = 1 pixel, measured
// from the screen's top left corner).
//
// StepScreen<Step> adds the step class of pelgo::wizard: it creates the step
// with the sizing record at load, takes the captions of the message area and
// the pictures of the buttons from it, validates and writes the record
// through it, and routes by its numbers. A screen then only builds its
// controls and binds them in bind().

#include "Binding.h"
#include "WizardScreen.h"

#include "kit/AppText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <string>

namespace pelgo::app {

// The common grid of the field screens (twips): rows every 420 from the first
// row under the heading, the fields in one column.
inline constexpr int kFieldLeft = 3720;
constexpr int rowTop(int index) { return 2460 + index * 420; }

class InputScreen : public WizardScreen {
    Q_OBJECT
public:
    InputScreen(ScreenHost& host, int number);

    Binding& binding() { return *binding_; }

protected:
    // A control placed at left, top (twips, screen coordinates), width and
    // height (twips); a height of 0 keeps the control's own height.
    QLabel* addLabel(const QString& name, int left, int top, int width, int height = 0);
    // A fixed text beside a field, such as a unit ("pu", "%", "V").
    QLabel* addFixedLabel(const QString& text, int left, int top, int width = 0);
    QLineEdit* addTextBox(const QString& name, int left, int top, int width);
    // A cell of a grid of points: compact and right-aligned.
    QLineEdit* addGridBox(const QString& name, int left, int top, int width);
    QComboBox* addList(const QString& name, int left, int top, int width);
    void place(QWidget* control, int left, int top, int width, int height = 0);
    // The screen's heading (large, bold italic) and a section heading.
    QLabel* addHeading(const QString& name, int left, int top, int width);
    QLabel* addSubHeading(const QString& name, int left, int top, int width);
    // A field's caption in the caption column, on the row at top; a screen
    // whose fields stand further right gives its captions more width.
    QLabel* addCaption(const QString& name, int top, int width = 0);

    // Captions by object name (the label must exist).
    void setCaption(const QString& name, const std::string& text);
    // The standard buttons' pictures and the message area's caption.
    void setCommonTexts(const std::string& back, const std::string& help, const std::string& forward,
                        const std::string& messageCaption);

    // Call once every control exists: the standard buttons come last in the
    // tab order.
    void finishControls();

    // The first field of the screen.
    QWidget* firstFocus() const override;
    // Each field is named by the caption on its left (its buddy, which also
    // gives a mnemonic its field); a cell of a grid by its row's caption and
    // its column's heading.
    void nameControls() override;

private:
    Binding* binding_;
};

template <class Step>
class StepScreen : public InputScreen {
public:
    using InputScreen::InputScreen;
    // The widgets outlive the step: no handler may reach it from now on.
    ~StepScreen() override { binding().stop(); }

    // The step class behind the screen; null until the screen has loaded.
    const Step* stepClass() const { return step_.get(); }
    // Enters values into the step as a user would (enterValues gets the
    // step), then shows them; returns what enterValues returns.
    template <class Enter>
    auto enter(Enter enterValues)
    {
        auto result = enterValues(*step_);
        binding().refresh();
        return result;
    }

protected:
    Step& step() const { return *step_; }

    // Binds the controls to the step and fills what is not bound.
    virtual void bind() = 0;

    std::int16_t iniciaStep() override
    {
        step_ = std::make_unique<Step>(pelgo());
        return step_->Inicia();
    }
    bool codeIsNormal(std::int16_t) const override { return step_ && step_->started(); }
    void fillScreen() override
    {
        const auto& texts = step_->texts();
        setCommonTexts(texts.btVoltar(), texts.btAjuda(), texts.btAvancar(), texts.TMensagem());
        bind();
        binding().refresh();
    }
    bool validate() override { return binding().show(step_->validate()); }
    void store() override { step_->commit(pelgo()); }
    int forwardTarget() const override { return step_ ? step_->forwardScreen() : number() + 1; }
    int backTarget() const override { return step_ ? step_->backScreen() : number() - 1; }

private:
    std::unique_ptr<Step> step_;
};

} // namespace pelgo::app
