/*
 * The router is driven through a queue: show() only posts route(), and route() reads the pending
 * number when it runs. It creates the screen from that number's factory unless one is kept under
 * its slot, loads it, and on a failed load hands over to fallBack() and drops it. Report numbers
 * share one slot, so whichever number opened the report, the same instance is reused. Screens are
 * kept as QPointer, so a screen deleted elsewhere reads as null.
 */
#include "frmFundo.h"

#include "screens/base/WizardScreen.h"

#include "pelgo/wizard/Router.h"

#include <QThread>

namespace pelgo::app {

namespace screens = wizard::screens;

frmFundo::frmFundo(ScreenHost& host, QObject* parent)
    : QObject(parent), host_(host)
{
    setObjectName(QStringLiteral("frmFundo"));
}

// For example, every number whose route kind is Report maps to ReportFromResults, so screen()
// finds the same report for any of them. Any other number is its own slot.
int frmFundo::slotOf(int number)
{
    // The report is one screen, whichever caller it was opened for.
    return wizard::route(number).kind == wizard::ScreenKind::Report ? screens::ReportFromResults : number;
}

void frmFundo::show()
{
    QMetaObject::invokeMethod(this, &frmFundo::route, Qt::QueuedConnection);
}

void frmFundo::registerScreen(int number, Factory factory)
{
    factories_[number] = std::move(factory);
}

WizardScreen* frmFundo::screen(int number) const
{
    // Looked up by slot, not by number, so a report number finds the report that another number
    // opened.
    const auto found = loaded_.find(slotOf(number));
    return found == loaded_.end() ? nullptr : found->second.data();
}

WizardScreen* frmFundo::shown() const
{
    // The map runs in ascending slot order, so the first visible entry is the lowest slot shown.
    // Null QPointers are skipped.
    for (const auto& [slot, loaded] : loaded_)
        if (loaded && loaded->isVisible())
            return loaded.data();
    return nullptr;
}

void frmFundo::unload(int number)
{
    unload(screen(number));
}

void frmFundo::unloadAll()
{
    // Goes by screen number rather than through loaded_, because each unload erases from loaded_.
    // A second report number finds its shared slot already empty and stops at the null check.
    for (const int number : screens::all)
        unload(number);
}

void frmFundo::unload(WizardScreen* target)
{
    if (!target)
        return;
    // The slot isn't known here, so the entry is found by pointer, and the loop breaks at once
    // because erase invalidates the iterator.
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        if (it->second == target) {
            loaded_.erase(it);
            break;
        }
    }
    target->hide();
    // deleteLater, so a screen that unloads itself from its own handler isn't destroyed while that
    // handler is still running.
    target->deleteLater();
}

void frmFundo::route()
{
    // Read when the queued call runs, so a later setNextForm before the event loop turns wins.
    const int number = nextForm_;
    const auto factory = factories_.find(number);
    if (factory == factories_.end())
        return;

    WizardScreen* target = screen(number);
    if (!target) {
        target = factory->second(host_, number);
        if (!target)
            return;
        loaded_[slotOf(number)] = target;
        if (!target->load()) {
            fallBack(*target);
            unload(target);
            return;
        }
        // A failed sizing has already been told to the user by the results
        // screen: the user lands on step 1 with the entries kept there.
        if (number == screens::Results && target->Inicia() != 0) {
            unload(target);
            nextForm_ = screens::FirstInput;
            show();
            return;
        }
    }
    // Both a reused and a freshly loaded screen are told the number they were opened as, since one
    // report instance serves several numbers.
    target->openedAs(number);
    target->move(0, 0);
    target->show();
    target->raise();
    target->takeFocus();
    emit opened(number);
}

void frmFundo::fallBack(const WizardScreen& failed)
{
    const int previous = failed.fallBackTarget();
    if (previous == WizardScreen::kNoScreen)
        return;
    // A screen that is still loaded reappears with its entries, optionally grown over 25 steps of
    // 1 ms. Otherwise the target is routed afresh through the queue.
    if (WizardScreen* shown = screen(previous)) {
        if (failed.growsOnFallBack())
            ExpandeFormulario(shown, 25, 1);
        shown->move(0, 0);
        shown->show();
        shown->raise();
        shown->takeFocus();
        return;
    }
    setNextForm(static_cast<std::int16_t>(previous));
    show();
}

// Example: with W = 800 and 25 steps, step 5 gives w = 160 at x = (800 - 160) / 2 = 320. The last
// step is full width at 0. Each step sleeps the calling thread.
void ExpandeFormulario(QWidget* form, int steps, int milliseconds)
{
    try {
        // A minimized or maximized window keeps its geometry, but the move below still runs for
        // any non-null form.
        if (!form || steps <= 0 || form->isMinimized() || form->isMaximized())
            return;
        const int W = form->width();
        const int H = form->height();
        for (int i = 1; i <= steps; ++i) {
            const int w = W * i / steps;
            const int h = H * i / steps;
            form->setGeometry((W - w) / 2, (H - h) / 2, w, h);
            form->show();
            form->repaint();
            QThread::msleep(static_cast<unsigned long>(std::max(milliseconds, 0)));
        }
        form->setGeometry(0, 0, W, H);
    } catch (...) {
        // The animation is decoration; the window is still placed below.
    }
    if (form)
        form->move(0, 0);
}

} // namespace pelgo::app
