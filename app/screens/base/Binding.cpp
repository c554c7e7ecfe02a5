/*
 * Keeps ordered lists of bound text boxes, list refillers, refresh actions and focus-leave
 * handlers. run executes a handler through the guard, then refresh pushes every member back into
 * its widget in the order the bindings were made. Two flags gate the work: refreshing_ blocks
 * nested refreshes and focus-out handlers raised while widgets are rewritten, and stopped_
 * silences everything once stop has been called.
 */
#include "Binding.h"

#include "kit/AppText.h"

#include <QEvent>
#include <QLineEdit>
#include <QWidget>

namespace pelgo::app {

Binding::Binding(QWidget& screen, Guard guard, Check check)
    : QObject(&screen), screen_(screen), guard_(std::move(guard)), check_(std::move(check))
{
}

void Binding::text(QLineEdit* edit, std::string& member)
{
    texts_.push_back({edit, &member});
    // The member is captured by reference and must outlive the edit box.
    connect(edit, &QLineEdit::textEdited, this, [&member](const QString& typed) { member = ss(typed); });
}

void Binding::onLeave(QWidget* widget, std::function<void()> handler)
{
    leaveHandlers_.emplace_back(widget, std::move(handler));
    widget->installEventFilter(this);
}

void Binding::onRefresh(std::function<void()> action)
{
    actions_.push_back(std::move(action));
}

void Binding::run(const std::function<void()>& handler)
{
    if (stopped_)
        return;
    guard_(handler);
    refresh();
}

void Binding::refresh()
{
    if (refreshing_ || stopped_)
        return;
    refreshing_ = true;
    guard_([this] {
        for (const TextBox& box : texts_) {
            const QString shown = qs(*box.member);
            // Comparing first leaves an unchanged box untouched, so its cursor and selection stay
            // put.
            if (box.edit->text() != shown)
                box.edit->setText(shown);
        }
        for (const auto& refill : refills_)
            refill();
        for (const auto& action : actions_)
            action();
    });
    refreshing_ = false;
}

bool Binding::show(const wizard::FieldMessage& result)
{
    if (result.ok())
        return true;
    // An empty field name gives no field to focus; otherwise the widget is found by object name
    // anywhere under the screen.
    QWidget* field = result.field.empty() ? nullptr : screen_.findChild<QWidget*>(qs(result.field));
    return check_(result.message, field);
}

void Binding::fill(QComboBox* combo, const std::vector<std::string>& entries, int selected)
{
    const QSignalBlocker quiet(combo);
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto& entry : entries)
        shown << qs(entry);
    // Three identical entries keep the items; only the current index is set.
    bool same = combo->count() == shown.size();
    for (int i = 0; same && i < combo->count(); ++i)
        same = combo->itemText(i) == shown[i];
    if (!same) {
        combo->clear();
        combo->addItems(shown);
    }
    // An index past the end clears the selection; for example, selected 3 with 3 items gives -1.
    combo->setCurrentIndex(selected < combo->count() ? selected : -1);
}

bool Binding::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !refreshing_ && !stopped_) {
        // Every handler registered for this widget runs, each followed by its own refresh.
        for (const auto& [widget, handler] : leaveHandlers_)
            if (widget == watched)
                run(handler);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelgo::app
