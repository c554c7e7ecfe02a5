/*
 * Builds the what-if card: three combo boxes and two spin boxes on a grid, with captions, units
 * and a message line, hidden until shown. show refills every field from a wizard::WhatIf while
 * filling_ is set, so the change signals those refills fire are dropped. Afterwards each change
 * the user makes is re-emitted as one of the panel's own signals with the new index or value. The
 * spin boxes take values far beyond normal duty, so a refusal comes back only through showMessage.
 */
#include "WhatIfPanel.h"

#include "kit/AppText.h"
#include "kit/TextRoles.h"

#include "pelgo/Numbers.h"
#include "pelgo/wizard/WhatIf.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>


namespace pelgo::app {

namespace {

// Wide enough that every typed value reaches the step's own checks.
constexpr double kWidestInertia = 1e6;
// Both ranges also take negative values, so these reach the same checks rather than being blocked
// by the spin boxes.
constexpr int kWidestDutyFactor = 1000;

template <class Field>
void fill(QComboBox* list, const Field& field)
{
    // Clearing and adding items fire currentIndexChanged, which is why show sets filling_ before
    // calling this.
    list->clear();
    for (const std::string& text : field.texts())
        list->addItem(qs(text));
    list->setCurrentIndex(field.selected());
}

} // namespace

WhatIfPanel::WhatIfPanel(QWidget* parent, const QRect& geometry)
    : QFrame(parent),
      title_(roleLabel(this, QStringLiteral("lblESe"), TextRole::CardTitle)),
      startsPerHour_(new QComboBox(this)),
      temperature_(new QComboBox(this)),
      altitude_(new QComboBox(this)),
      inertia_(new QDoubleSpinBox(this)),
      dutyFactor_(new QSpinBox(this)),
      temperatureUnit_(roleLabel(this, QStringLiteral("lblUnidadeTemperaturaESe"), TextRole::Caption)),
      altitudeUnit_(roleLabel(this, QStringLiteral("lblUnidadeAltitudeESe"), TextRole::Caption)),
      inertiaUnit_(roleLabel(this, QStringLiteral("lblUnidadeInerciaESe"), TextRole::Caption)),
      message_(roleLabel(this, QStringLiteral("lblMensagemESe"), TextRole::Alert))
{
    // A card as the others, at the summary's place.
    setObjectName(QStringLiteral("fraESe"));
    setProperty("card", true);
    setGeometry(geometry);

    startsPerHour_->setObjectName(QStringLiteral("cmbPartidasHoraESe"));
    temperature_->setObjectName(QStringLiteral("cmbTemperaturaESe"));
    altitude_->setObjectName(QStringLiteral("cmbAltitudeESe"));
    inertia_->setObjectName(QStringLiteral("spnInerciaESe"));
    dutyFactor_->setObjectName(QStringLiteral("spnFatorUtilizacaoESe"));
    inertia_->setRange(-kWidestInertia, kWidestInertia);
    inertia_->setDecimals(2);
    inertia_->setSingleStep(0.5);
    dutyFactor_->setRange(-kWidestDutyFactor, kWidestDutyFactor);
    dutyFactor_->setSuffix(QStringLiteral(" %"));
    // A change counts as it is typed, not only when the field is left.
    inertia_->setKeyboardTracking(true);
    dutyFactor_->setKeyboardTracking(true);

    // In the order of captions_, which show fills from Captions the same way: starts per hour,
    // temperature, altitude, inertia, duty factor.
    const char* const captionNames[] = {"lblTPartidasHoraESe", "lblTTemperaturaESe", "lblTAltitudeESe",
                                        "lblTInerciaESe", "lblTFatorUtilizacaoESe"};
    for (std::size_t i = 0; i < captions_.size(); ++i)
        captions_[i] = roleLabel(this, QLatin1String(captionNames[i]), TextRole::Caption);

    // Starts, temperature and altitude with their units take columns 0 to 2, inertia and duty
    // factor columns 4 to 6, with column 3 a 24-pixel gap; the title and the message span all
    // seven columns.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 8, 14, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->addWidget(title_, 0, 0, 1, 7);
    grid->addWidget(captions_[0], 1, 0);
    grid->addWidget(startsPerHour_, 1, 1);
    grid->addWidget(captions_[1], 2, 0);
    grid->addWidget(temperature_, 2, 1);
    grid->addWidget(temperatureUnit_, 2, 2);
    grid->addWidget(captions_[2], 3, 0);
    grid->addWidget(altitude_, 3, 1);
    grid->addWidget(altitudeUnit_, 3, 2);
    grid->setColumnMinimumWidth(3, 24);
    grid->addWidget(captions_[3], 1, 4);
    grid->addWidget(inertia_, 1, 5);
    grid->addWidget(inertiaUnit_, 1, 6);
    grid->addWidget(captions_[4], 2, 4);
    grid->addWidget(dutyFactor_, 2, 5);
    grid->addWidget(message_, 4, 0, 1, 7);
    // Extra width goes to the last column and extra height to the empty row 5, keeping the fields
    // together at the top left.
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(5, 1);
    message_->setWordWrap(true);

    // Each list passes its new index on unchanged, dropped only while show is refilling.
    connect(startsPerHour_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_)
            emit startsPerHourChosen(index);
    });
    connect(temperature_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_)
            emit temperatureChosen(index);
    });
    connect(altitude_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_)
            emit altitudeChosen(index);
    });
    connect(inertia_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!filling_)
            emit inertiaTyped(value);
    });
    // The whole percent is emitted as the signal's double.
    connect(dutyFactor_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!filling_)
            emit dutyFactorTyped(value);
    });
    // The card stays hidden until show is called.
    hide();
}

void WhatIfPanel::show(const wizard::WhatIf& whatIf, const std::string& inertiaMultiple, const Captions& captions)
{
    // Raised for the whole refill, so none of the setText, fill or setValue calls below is
    // reported as a user change.
    filling_ = true;
    setSizedText(title_, qs(captions.title));
    const std::string* texts[] = {&captions.startsPerHour, &captions.temperature, &captions.altitude,
                                  &captions.inertia, &captions.dutyFactor};
    for (std::size_t i = 0; i < captions_.size(); ++i)
        captions_[i]->setText(qs(*texts[i] + ":"));
    fill(startsPerHour_, whatIf.startsPerHour());
    fill(temperature_, whatIf.temperatures());
    fill(altitude_, whatIf.altitudes());
    temperatureUnit_->setText(qs(whatIf.temperatureUnit()));
    altitudeUnit_->setText(qs(whatIf.altitudeUnit()));
    inertiaUnit_->setText(qs(whatIf.inertiaMultipleUnit()));
    // A multiple that parseRegional cannot read shows as 0.
    inertia_->setValue(parseRegional(inertiaMultiple).value_or(0));
    // The duty factor is truncated to a whole percent: a parsed 62.5 shows as 62.
    dutyFactor_->setValue(static_cast<int>(parseRegional(whatIf.dutyFactor()).value_or(0)));
    filling_ = false;
}

void WhatIfPanel::showMessage(const std::string& message)
{
    // Only the message line changes; show leaves it untouched, so a message stays until the next
    // call here.
    message_->setText(qs(message));
}

} // namespace pelgo::app
