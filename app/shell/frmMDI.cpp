#include "frmMDI.h"

#include "ScreenTable.h"
#include "SizingDocument.h"
#include "frmFundo.h"
#include "kit/AppText.h"
#include "kit/Messages.h"
#include "kit/PagePictures.h"
#include "kit/ShellTexts.h"
#include "kit/frmHelp.h"

#include "pelgo/DataError.h"
#include "pelgo/clsPelgo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>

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

} // namespace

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
    setCentralWidget(screenArea_);
    document_->addMenu(*menuBar());
    setFixedSize(kPageSize + QSize(0, menuBar()->sizeHint().height()));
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
    document_->refreshCaption();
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

void frmMDI::showHelp(const QString& pageFile)
{
    help().showPage(pageFile);
}

void frmMDI::open(int number)
{
    router_->setNextForm(static_cast<std::int16_t>(number));
    router_->show();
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
