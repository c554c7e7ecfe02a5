#pragma once

// The main window: hosts one wizard screen at a time under the File menu, and
// owns the one sizing record for the whole run and the sizing file it is saved
// in. It is the screens' host. The screens keep their fixed layout; the window
// is resizable and shows them centred in a scroll area, so every button can be
// reached on a small or scaled screen and the window can be maximised.

#include "screens/base/ScreenHost.h"

#include <QMainWindow>

#include <memory>

namespace pelgo {
class clsPelgo;
}

namespace pelgo::app {

class frmFundo;
class frmHelp;
class SizingDocument;

// The window's first size: what the screens want, within the available area
// of the screen (the room for the window manager's frame kept aside).
QSize fittedWindowSize(const QSize& wanted, const QSize& available);

class frmMDI : public QMainWindow, public ScreenHost {
    Q_OBJECT
public:
    frmMDI();
    ~frmMDI() override;

    // Loads the product title in "POR" and opens the language screen.
    void start();

    frmFundo& router() { return *router_; }
    SizingDocument& document() { return *document_; }
    frmHelp& help(); // created on first use
    // The size that shows a whole screen under the menu, without scroll bars.
    QSize pageWindowSize() const;
    bool hasHelp() const { return help_ != nullptr; }

    // ---- ScreenHost ----
    clsPelgo& pelgo() override { return *pelgo_; }
    QWidget* screenArea() const override { return screenArea_; }
    // The language of the shell's own texts: the chosen language once there
    // is one, else the language of the title.
    QString textLanguage() const override;
    // Loads the title of a language into the record and the caption.
    void setTitleLanguage(const QString& code) override;
    void showHelp(const QString& pageFile) override;
    void open(int number) override;
    WizardScreen* loadedScreen(int number) const override;
    void unload(int number) override;
    void unload(WizardScreen* screen) override;
    bool confirmLeave() override;
    std::optional<wizard::StartMethod> chosenMethod() const override;
    void setChosenMethod(std::optional<wizard::StartMethod> method) override;

protected:
    // Unsaved changes are asked about before the window closes.
    void closeEvent(QCloseEvent* event) override;
    // A sizing or case file dropped on the window opens as File > Open opens it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void addScreenShortcuts();

    std::unique_ptr<clsPelgo> pelgo_;
    frmFundo* router_;
    frmHelp* help_ = nullptr;
    SizingDocument* document_;
    QWidget* screenArea_;
    QString titleLanguage_;
};

} // namespace pelgo::app
