#include "frmMDI.h"

#include "ScreenTable.h"
#include "SizingDocument.h"
#include "frmFundo.h"
#include "kit/AppText.h"
#include "kit/Messages.h"
#include "kit/PagePictures.h"
#include "kit/ShellTexts.h"
#include "kit/ToolkitLanguage.h"
#include "kit/frmHelp.h"
#include "screens/base/WizardScreen.h"

#include "pelgo/DataError.h"
#include "pelgo/clsPelgo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>

namespace pelgo::app {

namespace {

// The area the screens live in; it shows the page picture while no screen is open.
class ScreenArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), pagePicture());
    }
};

// Room the window manager's title bar and borders take around the window.
constexpr QSize kFrameReserve(8, 40);

// The one local file of a drag, or "" when it carries anything else.
QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return QString();
    return data->urls().first().toLocalFile();
}

} // namespace

QSize fittedWindowSize(const QSize& wanted, const QSize& available)
{
    if (available.isEmpty())
        return wanted;
    const QSize room = (available - kFrameReserve).expandedTo(QSize(1, 1));
    return wanted.boundedTo(room);
}

frmMDI::frmMDI()
    : pelgo_(std::make_unique<clsPelgo>()),
      router_(new frmFundo(*this, this)),
      document_(new SizingDocument(*this, *this, *router_)),
      screenArea_(new ScreenArea(this))
{
    preloadPagePictures();
    setObjectName(QStringLiteral("frmMDI"));
    screenArea_->setObjectName(QStringLiteral("screenArea"));
    screenArea_->setFixedSize(kPageSize);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("screenScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes through the screen's controls only
    scroll->setWidget(screenArea_);
    setCentralWidget(scroll);
    document_->addMenu(*menuBar());
    resize(fittedWindowSize(pageWindowSize(), screen() ? screen()->availableGeometry().size() : QSize()));
    addScreenShortcuts();
    setAcceptDrops(true);
    registerScreens(*router_);
    connect(document_, &SizingDocument::startWizard, this, &frmMDI::start);
    // The caption's unsaved mark follows the screens and the fields the user leaves.
    connect(router_, &frmFundo::opened, document_, [this] {
        document_->retranslate();
        document_->refreshCaption();
    });
    connect(qApp, &QApplication::focusChanged, document_, [this] { document_->refreshCaption(); });
}

frmMDI::~frmMDI()
{
    // The screens are destroyed after this body, moving the focus as they go:
    // the document must not follow them into a half-destroyed window.
    delete document_;
    document_ = nullptr;
}

void frmMDI::start()
{
    setTitleLanguage(QStringLiteral("POR"));
    router_->setNextForm(-1);
    router_->route();
}

void frmMDI::setTitleLanguage(const QString& code)
{
    titleLanguage_ = code;
    try {
        pelgo_->SetTitulo(ss(code));
    } catch (const DataError& error) {
        mostraMensagem(this, dataErrorText(error, code));
    }
    // The menu and the toolkit's dialogs speak the language being chosen, as the screen does.
    useToolkitLanguage(code);
    document_->retranslate();
    document_->refreshCaption();
}

QSize frmMDI::pageWindowSize() const
{
    return kPageSize + QSize(0, menuBar()->sizeHint().height());
}

QString frmMDI::textLanguage() const
{
    const QString chosen = qs(pelgo_->Idioma());
    return chosen.isEmpty() ? titleLanguage_ : chosen;
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    if (document_->confirmLeave())
        event->accept();
    else
        event->ignore();
}

bool frmMDI::confirmLeave()
{
    return document_->confirmLeave();
}

void frmMDI::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmMDI::dropEvent(QDropEvent* event)
{
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop has returned, so a question or a refusal shows
    // over the window as File > Open's would.
    QMetaObject::invokeMethod(
        this,
        [this, file] {
            if (document_->confirmLeave())
                document_->openFile(file);
        },
        Qt::QueuedConnection);
}

void frmMDI::addScreenShortcuts()
{
    // Keys that press a button of the screen shown, where it has one.
    const auto pressOnShown = [this](QKeySequence keys, QStringList buttons) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, buttons] {
            if (WizardScreen* shown = router_->shown())
                for (const QString& name : buttons)
                    if (shown->pressButton(name))
                        return;
        });
        addAction(action);
    };
    pressOnShown(QKeySequence(Qt::Key_F1), {QStringLiteral("imgbtAjuda")});
    pressOnShown(QKeySequence(Qt::CTRL | Qt::Key_P), {QStringLiteral("imgbtImprimir"), QStringLiteral("impImprimir")});
}

void frmMDI::showHelp(const QString& pageFile)
{
    help().showPage(pageFile);
}

void frmMDI::open(int number)
{
    router_->setNextForm(static_cast<std::int16_t>(number));
    router_->show();
}

WizardScreen* frmMDI::loadedScreen(int number) const
{
    return router_->screen(number);
}

void frmMDI::unload(int number)
{
    router_->unload(number);
}

void frmMDI::unload(WizardScreen* screen)
{
    router_->unload(screen);
}

std::optional<wizard::StartMethod> frmMDI::chosenMethod() const
{
    return document_->chosenMethod();
}

void frmMDI::setChosenMethod(std::optional<wizard::StartMethod> method)
{
    document_->setChosenMethod(method);
}

frmHelp& frmMDI::help()
{
    if (!help_)
        help_ = new frmHelp(this);
    return *help_;
}

} // namespace pelgo::app
