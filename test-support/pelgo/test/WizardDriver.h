#pragma once

// Drives Pelgo_CD through its widgets as a user does: choose the language and
// the market, press the buttons, pick list entries and type into text boxes
// (the focus then leaves the box, as it does when the user goes on).

#include "ShellTestSupport.h"

#include "kit/ImageButton.h"
#include "screens/base/WizardScreen.h"
#include "screens/frmInicio.h"
#include "shell/frmFundo.h"
#include "shell/frmMDI.h"

#include "pelgo/clsPelgo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

#include <memory>

namespace pelgo::app::test {

// Puts a sizing record into the main window and opens a screen on it.
inline WizardScreen* openOnRecord(frmMDI& mdi, const clsPelgo& record, int number)
{
    mdi.pelgo() = record;
    mdi.router().setNextForm(static_cast<std::int16_t>(number));
    mdi.router().route();
    return mdi.router().screen(number);
}

class WizardDriver {
public:
    WizardDriver()
        : mdi_(std::make_unique<frmMDI>())
    {
        mdi_->show();
        mdi_->activateWindow();
        (void)QTest::qWaitForWindowActive(mdi_.get());
        mdi_->start();
        settle();
    }
    ~WizardDriver()
    {
        mdi_.reset();
        settle();
    }

    frmMDI& mdi() { return *mdi_; }
    frmFundo& router() { return mdi_->router(); }
    WizardScreen* screen(int number) { return router().screen(number); }

    // The screen the user sees.
    WizardScreen* shown() { return router().shown(); }

    // Language and market by their codes (POR, ENG, ESP; BR, U, IEC, LA),
    // then forward to the opening and its access button: step 1 is shown.
    bool startAt1(const QString& language, const QString& market)
    {
        auto* inicio = qobject_cast<frmInicio*>(screen(-1));
        if (!inicio)
            return false;
        const int languageIndex = inicio->idiomas()->findData(language);
        if (languageIndex < 0)
            return false;
        inicio->idiomas()->setCurrentIndex(languageIndex);
        const int marketIndex = inicio->mercados()->findData(market);
        if (marketIndex < 0)
            return false;
        inicio->mercados()->setCurrentIndex(marketIndex);
        click(QStringLiteral("imgbtAvancar"));
        click(QStringLiteral("imgAcessar"));
        return screen(1) && screen(1)->isVisible();
    }

    template <class Widget = QWidget>
    Widget* control(const QString& name)
    {
        WizardScreen* current = shown();
        return current ? current->findChild<Widget*>(name) : nullptr;
    }
    QComboBox* list(const QString& name) { return control<QComboBox>(name); }
    QLineEdit* box(const QString& name) { return control<QLineEdit>(name); }
    QString message()
    {
        auto* messages = control<QTextEdit>(QStringLiteral("rtbMensagem"));
        return messages ? messages->toPlainText() : QString();
    }

    void click(const QString& name)
    {
        if (auto* button = control<ImageButton>(name)) {
            button->setFocus();
            button->click();
        }
        settle();
    }
    void forward() { click(QStringLiteral("imgbtAvancar")); }
    void back() { click(QStringLiteral("imgbtVoltar")); }

    // Picks the entry showing text; false when the list does not offer it.
    bool choose(const QString& name, const QString& text)
    {
        QComboBox* target = list(name);
        const int index = target ? target->findText(text) : -1;
        if (index < 0)
            return false;
        target->setFocus();
        target->setCurrentIndex(index);
        settle();
        return true;
    }

    // Replaces the text of a box by typing, then moves the focus on (Tab).
    bool type(const QString& name, const QString& text)
    {
        QLineEdit* target = box(name);
        if (!target)
            return false;
        target->setFocus();
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Delete);
        QTest::keyClicks(target, text);
        QTest::keyClick(target, Qt::Key_Tab);
        settle();
        return true;
    }

private:
    std::unique_ptr<frmMDI> mdi_;
};

} // namespace pelgo::app::test
