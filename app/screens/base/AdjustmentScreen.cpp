/*
 * Builds an adjustment card from the control names a subclass passes in, then drives a step object
 * that the subclass creates. iniciaStep creates and starts the step. fillScreen loads the texts
 * and binds the entry box to the step's value. validate and store go through the step, and the
 * routing targets come from the step or fall back to the results screen. fillScreen, validate and
 * store dereference step_ without a check, so they need iniciaStep to have run first; typeValue
 * and the target methods test for null.
 */
#include "AdjustmentScreen.h"

#include "kit/ImageButton.h"
#include "kit/TextRoles.h"

#include "pelgo/wizard/Adjustment.h"
#include "pelgo/wizard/Router.h"

#include <QFrame>

namespace pelgo::app {

namespace {
constexpr QRect kCard(119, 40, 440, 190);
constexpr int kPadding = 24;
constexpr int kEntryWidth = 90;
constexpr int kEntryHeight = 26;
} // namespace

AdjustmentScreen::AdjustmentScreen(ScreenHost& host, int number, const Names& names)
    : InputScreen(host, number)
{
    setObjectName(QLatin1String(names.screen));
    QFrame* frame = card(body(), QStringLiteral("fraAjuste"), kCard);
    title_ = roleLabel(frame, QLatin1String(names.title), TextRole::CardTitle);
    title_->move(kPadding, 20);
    minimumCaption_ = roleLabel(frame, QLatin1String(names.minimumCaption), TextRole::Caption);
    // The caption's width leaves room for the entry column plus a 12 px gap: 440 - 2*24 - 90 - 12
    // = 290.
    minimumCaption_->setGeometry(kPadding, 70, kCard.width() - 2 * kPadding - kEntryWidth - 12, kEntryHeight);
    minimum_ = roleLabel(frame, QLatin1String(names.minimum), TextRole::Value);
    minimum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The minimum sits in the entry's column (x = 440 - 24 - 90 = 326) but is 8 px narrower, so
    // its right-aligned text ends 8 px inside the entry's right edge.
    minimum_->setGeometry(kCard.width() - kPadding - kEntryWidth, 70, kEntryWidth - 8, kEntryHeight);
    entryCaption_ = roleLabel(frame, QLatin1String(names.entryCaption), TextRole::GroupTitle);
    // Shares the minimum caption's width so that both captions wrap and align the same way.
    entryCaption_->setGeometry(kPadding, 112, minimumCaption_->width(), kEntryHeight);
    entry_ = new QLineEdit(frame);
    entry_->setObjectName(QLatin1String(names.entry));
    entry_->setAlignment(Qt::AlignRight);
    entry_->setGeometry(kCard.width() - kPadding - kEntryWidth, 112, kEntryWidth, kEntryHeight);

    addButton(QStringLiteral("imgbtAjuda"), ButtonPlace::Left, [this] { showHelp(); });
    addButton(QStringLiteral("imgbtCancelar"), ButtonPlace::Right, [this] { goBack(); });
    addButton(QStringLiteral("imgbtCalcular"), ButtonPlace::Right, [this] { onForward(); });
}

AdjustmentScreen::~AdjustmentScreen() = default;

std::int16_t AdjustmentScreen::iniciaStep()
{
    // Any earlier step is replaced, and the code from Inicia is passed on unchanged.
    step_ = createStep();
    return step_->Inicia();
}

void AdjustmentScreen::fillScreen()
{
    const Texts t = texts();
    setSizedText(title_, qs(t.title));
    minimumCaption_->setText(qs(t.minimumCaption));
    minimum_->setText(qs(step_->minimumText()));
    entryCaption_->setText(qs(t.entryCaption));
    createMessageArea(t.messageCaption);
    setPicture(button(QStringLiteral("imgbtCalcular")), t.calculate);
    setPicture(button(QStringLiteral("imgbtCancelar")), t.cancel);
    setPicture(button(QStringLiteral("imgbtAjuda")), t.help);
    // Each edit by the user writes step_->value; refresh then writes the value back into the box.
    binding().text(entry_, step_->value);
    binding().refresh();
    entry_->setFocus();
}

void AdjustmentScreen::typeValue(const QString& value)
{
    entry_->setText(value);
    // setText does not emit textEdited, so the binding would not copy this value into the member.
    // Before the step exists, only the box shows the text.
    if (step_)
        step_->value = ss(value);
}

bool AdjustmentScreen::validate()
{
    // True when the step finds the entry valid; otherwise the result of the screen's check after
    // the message is shown.
    return binding().show(step_->validate());
}

void AdjustmentScreen::store()
{
    step_->commit(pelgo());
}

int AdjustmentScreen::forwardTarget() const
{
    // Without a step, both directions lead to the results screen.
    return step_ ? step_->forwardScreen() : wizard::screens::Results;
}

int AdjustmentScreen::backTarget() const
{
    return step_ ? step_->backScreen() : wizard::screens::Results;
}

int AdjustmentScreen::fallBackTarget() const
{
    return wizard::screens::Results;
}

} // namespace pelgo::app
