/*
 * Keeps the sizing file behind the wizard: the project's sizings, which one is on screen, what was
 * last saved, and the File menu commands. The case on screen is read back from the first five
 * steps by currentCase. Comparing it with savedCase_ decides whether there are unsaved changes,
 * and storeCurrent writes it into file_ before a save, or before another sizing is opened or
 * added. To open, the file is read, the chosen sizing's case is checked with runCase before the
 * wizard is reset, and enterCase then replays that case through CaseEntry. If no sizing of the new
 * file opens, every field goes back to the previous file. The path chooser, the unsaved-changes
 * question and the project chooser are process-wide functions that can be replaced; while one is
 * empty, the matching Qt dialog is shown instead.
 */
#include "SizingDocument.h"

#include "CaseEntry.h"
#include "frmFundo.h"

#include "kit/AppText.h"
#include "kit/Messages.h"
#include "kit/ShellTexts.h"
#include "screens/base/InputScreen.h"
#include "screens/base/ScreenHost.h"

#include "pelgo/sizing/ResultJson.h"

#include "pelgo/clsPelgo.h"
#include "pelgo/wizard/Product.h"
#include "pelgo/wizard/Router.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include <map>

namespace pelgo::app {

namespace {

using nlohmann::json;

namespace screens = wizard::screens;

// The length of the recent list in the settings; entries past this count drop off its end.
constexpr int kRecentFiles = 8;
const QString kRecentKey = QStringLiteral("files/recent");

// Empty until setPathChooser fills it; while it is empty, open and saveAs show the Qt file
// dialogs.
SizingDocument::PathChooser& pathChooser()
{
    static SizingDocument::PathChooser chooser;
    return chooser;
}
// Empty until set; while it is empty, confirmLeave shows its own message box.
SizingDocument::UnsavedQuestion& unsavedQuestion()
{
    static SizingDocument::UnsavedQuestion question;
    return question;
}
// Empty until set; while it is empty, the project list dialog is shown.
SizingDocument::ProjectChooser& projectChooser()
{
    static SizingDocument::ProjectChooser chooser;
    return chooser;
}

// The step data of router screen `number`, or null when that screen is not loaded or is not a
// StepScreen of type Step.
template <class Step>
const Step* stepOf(frmFundo& router, int number)
{
    const auto* screen = dynamic_cast<const StepScreen<Step>*>(router.screen(number));
    return screen ? screen->stepClass() : nullptr;
}

// The caption label of the field a case key enters, for naming the field in
// a message as the screen shows it.
QString captionLabelOf(const std::string& key)
{
    // Maps each case key to the object name of the QLabel that captions its field. A value and its
    // unit share one caption: motor.power and motor.unit both name the power's label.
    static const std::map<std::string, const char*> labels = {
        {"motor.line", "lblTTipoMotorL"},
        {"motor.poles", "lblTNumeroPolos"},
        {"motor.category", "lblTCategoria"},
        {"motor.voltage", "lblTTensaoNominal"},
        {"motor.power", "lblTPotenciaNominal"},
        {"motor.unit", "lblTPotenciaNominal"},
        {"motor.service_factor", "lblTFatorServico"},
        {"motor.use_service_factor", "lblTFatorServico"},
        {"load.type", "lblTTipoCarga"},
        {"load.inertia_unit", "lblTInerciaCarga"},
        {"load.starts_per_hour", "lblTNumeroPartidasHora"},
        {"load.interval_unit", "lblTIntervaloEntrePartidas"},
        {"installation.altitude", "lblTAltitude"},
        {"installation.altitude_unit", "lblTAltitude"},
        {"installation.temperature", "lblTTemperaturaAmbiente"},
        {"installation.temperature_unit", "lblTTemperaturaAmbiente"},
        {"installation.supply_voltage", "lblTTensaoRedeTrifasica"},
        {"installation.voltage_drop", "lblTQuedaTensaoPartida"},
        {"installation.control_voltage", "lblTTencaoComando"},
        {"installation.connection", "lblTLigacaoMotor"},
        {"installation.bypass", "lblTOMotor"},
    };
    const auto found = labels.find(key);
    // An empty name makes captionOf skip the label lookup and fall back to the key.
    return found == labels.end() ? QString() : QString::fromLatin1(found->second);
}

// The caption of the field a case key enters on `screen`, without a closing
// colon; the key itself when the screen shows no caption for it.
QString captionOf(const QWidget& screen, const std::string& key)
{
    const QString name = captionLabelOf(key);
    // findChild searches the screen's whole widget tree for a label of that object name.
    const auto* label = name.isEmpty() ? nullptr : screen.findChild<QLabel*>(name);
    QString caption = label ? label->text().trimmed() : QString();
    // Every trailing colon is removed, so "Altitude:" becomes "Altitude"; the final trimmed() then
    // drops any space that stood before the colon.
    while (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.isEmpty() ? qs(key) : caption.trimmed();
}

} // namespace

// Each setter replaces the function for every document in the process.
void SizingDocument::setPathChooser(PathChooser chooser) { pathChooser() = std::move(chooser); }
void SizingDocument::setUnsavedQuestion(UnsavedQuestion question) { unsavedQuestion() = std::move(question); }
void SizingDocument::setProjectChooser(ProjectChooser chooser) { projectChooser() = std::move(chooser); }

// Parenting the object to the window makes Qt delete it together with the window.
SizingDocument::SizingDocument(QWidget& window, ScreenHost& host, frmFundo& router)
    : QObject(&window), window_(window), host_(host), router_(router)
{
    setObjectName(QStringLiteral("sizingDocument"));
    // Reaching the results screen clears stoppedAtStep_. A sizing that stopped at a step on a
    // value no longer offered therefore yields a case again once the user has gone through to the
    // results.
    connect(&router, &frmFundo::opened, this, [this](int number) {
        if (number == screens::Results)
            stoppedAtStep_ = false;
    });
}

QString SizingDocument::textLanguage() const
{
    return host_.textLanguage();
}

// An empty text found for the tag also falls back, so a menu entry or button never shows a blank
// label.
QString SizingDocument::text(const char* tag, const QString& fallback) const
{
    const QString found = shellText(host_.textLanguage(), tag, fallback);
    return found.isEmpty() ? fallback : found;
}

void SizingDocument::addMenu(QMenuBar& bar)
{
    // The menu and its actions are created with empty texts; retranslate at the end of this method
    // fills them in the host's text language.
    fileMenu_ = bar.addMenu(QString());
    fileMenu_->setObjectName(QStringLiteral("mnuArquivo"));
    // Each action calls a member that returns bool; when the action is triggered from the menu,
    // that result is dropped.
    auto add = [this](const char* name, const QKeySequence& key, bool (SizingDocument::*command)()) {
        QAction* action = fileMenu_->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return action;
    };
    newAction_ = add("mnuNovo", QKeySequence::New, &SizingDocument::newSizing);
    openAction_ = add("mnuAbrir", QKeySequence::Open, &SizingDocument::open);
    saveAction_ = add("mnuSalvar", QKeySequence::Save, &SizingDocument::save);
    // The keys every desktop uses, whatever the platform's own key scheme says.
    saveAsAction_ = add("mnuSalvarComo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &SizingDocument::saveAs);
    fileMenu_->addSeparator();
    // The empty key sequence gives this action no shortcut, because add only sets keys that are
    // not empty.
    projectAction_ = add("mnuProjeto", QKeySequence(), &SizingDocument::chooseAndOpenSizing);
    fileMenu_->addSeparator();
    recentMenu_ = fileMenu_->addMenu(QString());
    recentMenu_->setObjectName(QStringLiteral("mnuRecentes"));
    // The recent files are read from the settings when the menu opens, not at
    // every screen change; the File menu's opening also sets whether the
    // submenu can open at all.
    connect(fileMenu_, &QMenu::aboutToShow, this, &SizingDocument::fillRecentMenu);
    connect(recentMenu_, &QMenu::aboutToShow, this, &SizingDocument::fillRecentMenu);
    fileMenu_->addSeparator();
    // Closing the window asks about unsaved changes first.
    quitAction_ = add("mnuSair", QKeySequence(Qt::CTRL | Qt::Key_Q), &SizingDocument::quit);
    // Gives the menu its texts at once, in the language in use.
    retranslate();
}

void SizingDocument::retranslate()
{
    // Until addMenu has run, neither the menu nor its actions exist.
    if (!fileMenu_)
        return;
    fileMenu_->setTitle(text("FMENUARQUIVO", QStringLiteral("&File")));
    newAction_->setText(text("FMENUNOVO", QStringLiteral("&New")));
    openAction_->setText(text("FMENUABRIR", QStringLiteral("&Open…")));
    saveAction_->setText(text("FMENUSALVAR", QStringLiteral("&Save")));
    saveAsAction_->setText(text("FMENUSALVARCOMO", QStringLiteral("Save &As…")));
    projectAction_->setText(text("FMENUPROJETO", QStringLiteral("&Project list…")));
    recentMenu_->setTitle(text("FMENURECENTES", QStringLiteral("&Recent files")));
    quitAction_->setText(text("FMENUSAIR", QStringLiteral("&Quit")));
}

bool SizingDocument::quit()
{
    // Returns whether the window accepted the close; a close that was refused leaves everything
    // open.
    return window_.close();
}

QStringList SizingDocument::recentFiles() const
{
    // Uses a default QSettings, so the application's organisation and name decide where the list
    // is stored; when nothing is stored yet, the list is empty.
    return QSettings().value(kRecentKey).toStringList();
}

void SizingDocument::rememberRecent(const QString& path)
{
    // The list holds absolute paths, so one file reached by different relative paths appears only
    // once. Reopening a file already listed moves it to the front. With 8 entries listed, a ninth
    // file goes first and the oldest entry is dropped.
    QStringList recent = recentFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kRecentFiles)
        recent.removeLast();
    QSettings().setValue(kRecentKey, recent);
    // Rebuilt at once, so the submenu's enabled state follows the new list.
    fillRecentMenu();
}

void SizingDocument::fillRecentMenu()
{
    if (!recentMenu_)
        return;
    // Removes the actions of the previous fill before the current list is read.
    recentMenu_->clear();
    const QStringList recent = recentFiles();
    // With no recent files the submenu is disabled, and the File menu shows it greyed out.
    recentMenu_->setEnabled(!recent.isEmpty());
    int number = 1;
    for (const QString& path : recent) {
        // "&1" to "&8" make the entry's number its keyboard mnemonic.
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(path));
        // The path is captured by value for each action; unsaved changes are asked about before
        // the file is opened.
        connect(action, &QAction::triggered, this, [this, path] {
            if (confirmLeave())
                openFile(path);
        });
    }
}

QString SizingDocument::displayName() const
{
    // The name comes from the saved path if there is one, then from a file opened that has no path
    // to save to, and otherwise from "Untitled".
    if (!path_.isEmpty())
        return QFileInfo(path_).fileName();
    return openedName_.isEmpty() ? text("FSEMTITULO", QStringLiteral("Untitled")) : openedName_;
}

void SizingDocument::refreshCaption()
{
    const QString title = qs(host_.pelgo().Titulo());
    const bool modified = isModified();
    // Until there is a file or something to save, the caption is the product's title alone.
    // In a project of several sizings the caption also names the one shown.
    QString shownName = displayName() + QStringLiteral("[*]");
    // For example, for Pumps.pelgo with two sizings, the second one named P-101 and shown, the
    // title reads "Pumps.pelgo[*] - P-101 - " followed by the product title.
    if (file_.sizings.size() > 1 && index_ >= 0 && index_ < static_cast<int>(file_.sizings.size())
        && !file_.sizings[static_cast<std::size_t>(index_)].name.empty())
        shownName += QStringLiteral(" - ") + qs(file_.sizings[static_cast<std::size_t>(index_)].name);
    if (path_.isEmpty() && openedName_.isEmpty() && !modified)
        window_.setWindowTitle(title);
    else
        window_.setWindowTitle(title.isEmpty() ? shownName : shownName + QStringLiteral(" - ") + title);
    window_.setWindowModified(modified);
}

std::optional<json> SizingDocument::currentCase() const
{
    frmFundo& router = router_;
    // Steps 1 to 5 hold the case; if any of these screens is not loaded, there is no case.
    const auto* motor = stepOf<wizard::Etapa1>(router, 1);
    const auto* motorData = stepOf<wizard::Etapa2>(router, 2);
    const auto* motorCurves = stepOf<wizard::Etapa3>(router, 3);
    const auto* load = stepOf<wizard::Etapa4>(router, 4);
    const auto* installation = stepOf<wizard::Etapa5>(router, 5);
    // A sizing opened with a value no longer offered holds that step's
    // defaults until the user has chosen and gone through to the results.
    if (stoppedAtStep_ || !motor || !motorData || !motorCurves || !load || !installation)
        return std::nullopt;
    const clsPelgo& record = host_.pelgo();
    // The case JSON is built from the record's language and market and the five steps' data.
    json sizingCase = size::caseOfSteps(record.Idioma(), record.Mercado(),
                                        {*motor, *motorData, *motorCurves, *load, *installation});
    // A setting of the user's own stays until the user goes back from the results.
    if (record.NovoPedestalTensao() > 0)
        sizingCase[size::kOwnPedestal] = record.NovoPedestalTensao();
    if (record.NovaLimitacaoCorrente() > 0)
        sizingCase[size::kOwnCurrentLimit] = record.NovaLimitacaoCorrente();
    return sizingCase;
}

bool SizingDocument::isModified() const
{
    // Changes at project level count before anything else: another sizing changed in file_, or a
    // start method chosen that differs from the saved one.
    if (projectChanged_ || chosen_ != savedChosen_)
        return true;
    const auto current = currentCase();
    // Both are optional: a case present while savedCase_ is empty also counts as modified.
    if (current)
        return current != savedCase_;
    // A sizing opened but stopped at a step, or one partly entered.
    if (index_ >= 0)
        return true;
    // The loop starts after FirstInput, so a loaded first input screen alone does not count as a
    // change, while any later input screen does.
    for (int number = screens::FirstInput + 1; number <= screens::LastInput; ++number)
        if (router_.screen(number))
            return true;
    return false;
}

bool SizingDocument::sizingStarted() const
{
    // Unlike the loop in isModified, this one counts the first input screen as well.
    for (int number = screens::FirstInput; number <= screens::LastInput; ++number)
        if (router_.screen(number))
            return true;
    return false;
}

bool SizingDocument::confirmLeave()
{
    if (!isModified())
        return true;
    // Cancel stays the answer unless the question or the box gives another.
    Answer answer = Answer::Cancel;
    if (unsavedQuestion()) {
        answer = unsavedQuestion()(displayName());
    } else {
        QMessageBox box(QMessageBox::Question, window_.windowTitle(), QString(), QMessageBox::NoButton, &window_);
        box.setTextFormat(Qt::PlainText); // a file's name is shown as it is, never as markup
        box.setText(text("FPERGUNTASALVAR", QStringLiteral("Save the changes to %1?")).arg(displayName()));
        QPushButton* saveButton = box.addButton(text("FBTSALVAR", QStringLiteral("Save")), QMessageBox::AcceptRole);
        QPushButton* discardButton =
            box.addButton(text("FBTDESCARTAR", QStringLiteral("Discard")), QMessageBox::DestructiveRole);
        box.addButton(text("FBTCANCELAR", QStringLiteral("Cancel")), QMessageBox::RejectRole);
        box.setDefaultButton(saveButton);
        box.exec();
        // Any other outcome, including closing the box without a button, counts as Cancel.
        answer = box.clickedButton() == saveButton      ? Answer::Save
                 : box.clickedButton() == discardButton ? Answer::Discard
                                                        : Answer::Cancel;
    }
    switch (answer) {
    case Answer::Save:
        // Leaving goes ahead only if the save succeeded; cancelling the save dialog also stops it.
        return save();
    case Answer::Discard:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void SizingDocument::resetWizard()
{
    // With every screen unloaded, currentCase returns nothing until steps 1 to 5 are loaded again.
    router_.unloadAll();
}

bool SizingDocument::newSizing()
{
    if (!confirmLeave())
        return false;
    resetWizard();
    path_.clear();
    openedName_.clear();
    file_ = {};
    index_ = -1;
    savedCase_.reset();
    projectChanged_ = false;
    chosen_.reset();
    savedChosen_.reset();
    // Emitted after all the state has been cleared, so the new wizard starts against an empty
    // document.
    emit startWizard();
    refreshCaption();
    return true;
}

bool SizingDocument::open()
{
    if (!confirmLeave())
        return false;
    const QString filter = text("FFILTRO", QStringLiteral("Sizing files (*.pelgo)"));
    // The dialog starts at the open file; with no open file, it starts in the documents folder or
    // the home folder.
    const QString start = path_.isEmpty() ? dialogFolder() : path_;
    const QString path = pathChooser() ? pathChooser()(false, start)
                                       : QFileDialog::getOpenFileName(&window_, QString(), start, filter);
    // An empty path, from a cancelled dialog, returns false and changes nothing.
    return !path.isEmpty() && openFile(path);
}

QString SizingDocument::refusalText(size::SizingFileProblem problem, const std::string& detail) const
{
    QString reason;
    switch (problem) {
    case size::SizingFileProblem::Unreadable:
        reason = text("FNAOLIDO", QStringLiteral("it cannot be read"));
        break;
    case size::SizingFileProblem::NotSizingFile:
        reason = text("FNAOEDIMENSIONAMENTO", QStringLiteral("it is not a sizing file"));
        break;
    case size::SizingFileProblem::Damaged:
        reason = text("FDANIFICADO", QStringLiteral("the sizing file is damaged"));
        break;
    case size::SizingFileProblem::Empty:
        reason = text("FVAZIO", QStringLiteral("it holds no sizing"));
        break;
    case size::SizingFileProblem::NeedsNewer:
        reason = text("FVERSAONOVA", QStringLiteral("it needs a newer version of the program"));
        break;
    case size::SizingFileProblem::None:
        break;
    }
    // The particulars are the program's own words: in parentheses, after the reason.
    return detail.empty() ? reason : reason + QStringLiteral(" (") + qs(detail) + QLatin1Char(')');
}

bool SizingDocument::openFile(const QString& path)
{
    // When the read fails, read.file is empty and read.problem with read.detail give the reason.
    size::SizingFileRead read = size::readSizingFile(ss(path).c_str());
    if (!read.file) {
        mostraMensagem(&window_, text("FERROABRIR", QStringLiteral("The file %1 cannot be opened: %2."))
                                  .arg(QDir::toNativeSeparators(path), refusalText(read.problem, read.detail)));
        return false;
    }
    // The file still opens; this note is only shown before it does.
    if (read.fromNewerProgram)
        mostraMensagem(&window_, text("FAVISO", QStringLiteral("%1: %2"))
                                  .arg(QFileInfo(path).fileName(),
                                       text("FGRAVADONOVA", QStringLiteral("it was written by a newer version; what "
                                                                           "this version does not know is kept but "
                                                                           "not shown."))));

    // Copies of every field that this method and openSizing change, so they can be put back if the
    // new file opens nothing.
    const size::SizingFile previousFile = file_;
    const QString previousPath = path_;
    const QString previousName = openedName_;
    const int previousIndex = index_;
    const auto previousCase = savedCase_;
    const bool previousChanged = projectChanged_;
    const auto previousChosen = chosen_;
    const auto previousSavedChosen = savedChosen_;
    file_ = std::move(*read.file);
    // A case file keeps its own form: saving it asks for a sizing file to write.
    path_ = size::isSizingFilePath(ss(path)) ? path : QString();
    openedName_ = QFileInfo(path).fileName();
    // With index_ at -1, openSizing does not store the previous file's sizing on screen into the
    // new file.
    index_ = -1;
    projectChanged_ = false;
    // A file with one sizing opens it directly; a file with several goes through the project list.
    const bool opened = file_.sizings.size() == 1 ? openSizing(0) : chooseAndOpenSizing();
    // If projectChanged_ is set, the project list changed the new file, by adding, duplicating,
    // removing or updating results. The new file is then kept even though no sizing was opened.
    if (!opened && !projectChanged_) {
        // Nothing of the new file reached the wizard: the old file stays open.
        file_ = previousFile;
        path_ = previousPath;
        openedName_ = previousName;
        index_ = previousIndex;
        savedCase_ = previousCase;
        projectChanged_ = previousChanged;
        chosen_ = previousChosen;
        savedChosen_ = previousSavedChosen;
        refreshCaption();
        return false;
    }
    rememberRecent(path);
    refreshCaption();
    return true;
}

bool SizingDocument::chooseAndOpenSizing()
{
    // An empty project has nothing to list, so the chooser is not shown.
    if (file_.sizings.empty())
        return false;
    const int chosen = projectChooser() ? projectChooser()(*this) : ProjectList::choose(*this, &window_);
    // -1 means the list was closed without a choice.
    return chosen >= 0 && openSizing(chosen);
}

bool SizingDocument::openSizing(int index)
{
    if (index < 0 || index >= static_cast<int>(file_.sizings.size()))
        return false;
    // Stores the current sizing only when switching to another one while a complete case on screen
    // differs from what was saved.
    if (index != index_ && index_ >= 0 && currentCase() &&
        (*currentCase() != savedCase_ || chosen_ != savedChosen_)) {
        // Changes to the sizing shown stay in the project when another one is opened.
        storeCurrent();
        projectChanged_ = true;
    }
    const json sizingCase = file_.sizings[static_cast<std::size_t>(index)].sizingCase;
    // The whole case is read before the wizard is touched: a broken case
    // leaves the wizard as it was.
    const size::CaseResult checked = size::runCase(sizingCase);
    const QString file = QDir::toNativeSeparators(path_.isEmpty() ? openedName_ : path_);
    // A data fault blames the installation's data files rather than the file being opened, so it
    // has a message of its own.
    if (checked.outcome == size::Outcome::DataFault) {
        mostraMensagem(&window_, shellText(host_.textLanguage(), "MERRODADOS",
                                        QStringLiteral("The installation's data files are incomplete or damaged."))
                                  + QStringLiteral("\n\n") + qs(checked.message));
        return false;
    }
    QString reason;
    // A case that does not run is reported as a damaged file. A language or market not offered is
    // reported with the value it names.
    if (checked.outcome == size::Outcome::BadCase)
        reason = refusalText(size::SizingFileProblem::Damaged, size::errorText(checked));
    else if (checked.field == "language" || checked.field == "market")
        reason = text("FIDIOMAMERCADO", QStringLiteral("it uses a language or a market the installed data does not "
                                                      "offer")) +
                 QStringLiteral(" (\"%1\")").arg(qs(checked.value));
    if (!reason.isEmpty()) {
        mostraMensagem(&window_, text("FERROABRIR", QStringLiteral("The file %1 cannot be opened: %2.")).arg(file, reason));
        return false;
    }
    index_ = index;
    // chosen_ and savedChosen_ start equal, so the stored start method does not count as a change.
    chosen_ = savedChosen_ = file_.sizings[static_cast<std::size_t>(index)].chosenMethod;
    enterCase(sizingCase, checked.record);
    refreshCaption();
    return true;
}

bool SizingDocument::enterCase(const json& sizingCase, const clsPelgo& started)
{
    resetWizard();
    // Only the language, the market and the standard are taken: the steps write the rest.
    clsPelgo record;
    record.SetTitulo(started.Idioma());
    record.setMercado(started.Mercado());
    record.setNorma(started.Norma());
    record.SetIdioma(started.Idioma());
    host_.pelgo() = record;
    // The title is shown in the case's language, which is the same value SetTitulo received.
    host_.setTitleLanguage(qs(record.Idioma()));

    CaseEntry entry(router_);
    size::Entered notOffered;
    // enterSteps reports whether every step was entered. A value the data no longer offers comes
    // back in notOffered, and the step holding it stays open.
    const bool complete = entry.enterSteps(sizingCase, notOffered);
    if (!notOffered.ok()) {
        // The step that stays open names the field as it shows it.
        const QString value = qs(notOffered.value.empty() ? notOffered.message : notOffered.value);
        const QWidget* step = router_.shown();
        mostraMensagem(&window_, text("FNAOOFERECIDO", QStringLiteral("This file holds a value the installed "
                                                                      "data no longer offers: %1 \"%2\". Choose "
                                                                      "another value on this step and go on."))
                                     .arg(step ? captionOf(*step, notOffered.field) : qs(notOffered.field), value));
    }
    // The user's own settings are entered only after all the steps were entered.
    const bool applied = complete && entry.enterOwnSettings(sizingCase);
    // A sizing that stopped at a step has no case, so isModified counts it as changed and saveTo
    // refuses it until the user has gone through to the results.
    stoppedAtStep_ = !applied;
    if (applied)
        savedCase_ = currentCase();
    else
        savedCase_.reset();
    retranslate();
    // True only when the case was fully applied and the results screen is loaded.
    return applied && router_.screen(screens::Results);
}

void SizingDocument::storeCurrent()
{
    const auto current = currentCase();
    if (!current)
        return;
    // The sizing on screen is not yet in the file, for example after New or Add. It goes at the
    // end, named after the load's reference, or with an empty name when there is none.
    if (index_ < 0 || index_ >= static_cast<int>(file_.sizings.size())) {
        size::Sizing sizing;
        sizing.name = current->value("load", json::object()).value("reference", "");
        file_.sizings.push_back(std::move(sizing));
        index_ = static_cast<int>(file_.sizings.size()) - 1;
    }
    size::Sizing& sizing = file_.sizings[static_cast<std::size_t>(index_)];
    // The start method is written only when it changed; otherwise a key this program could not
    // read stays as it was.
    if (chosen_ != savedChosen_) {
        // The user's choice replaces one this program could not read.
        sizing.chosenMethod = chosen_;
        sizing.unknownKeys.erase(size::kChosenMethodKey);
    }
    // Compares the case with the optional saved case: an empty savedCase_ never equals a case.
    if (current == savedCase_) {
        // Unchanged: the sizing keeps the form it was written in.
        if (sizing.results.is_null())
            sizing.results = size::lastResults(size::runCase(sizing.sizingCase));
        return;
    }
    // Keys of the case this wizard does not enter (a script's own keys) are
    // kept; a setting of the user's own is the wizard's, kept only while shown.
    json merged = sizing.sizingCase.is_object() ? sizing.sizingCase : json::object();
    // The user's own settings are removed first, so one no longer shown is not kept from before;
    // the case on screen puts them back when it holds them.
    for (const char* key : {size::kOwnPedestal, size::kOwnCurrentLimit})
        merged.erase(key);
    // Top-level keys are replaced whole. A stored {"load":{…,"x":1},"script":2} merged with a
    // current {"load":{…}} loses "x" but keeps "script".
    for (const auto& [key, value] : current->items())
        merged[key] = value;
    sizing.sizingCase = merged;
    // The results are recomputed from the merged case, so the stored results match the stored
    // case.
    sizing.results = size::lastResults(size::runCase(merged));
}

bool SizingDocument::save()
{
    return path_.isEmpty() ? saveAs() : saveTo(path_);
}

bool SizingDocument::saveAs()
{
    const QString filter = text("FFILTRO", QStringLiteral("Sizing files (*.pelgo)"));
    // For example, the documents folder plus "/Pump 1.pelgo". With no reference, suggestedName is
    // empty and the suggestion ends with the slash.
    const QString suggested = path_.isEmpty() ? dialogFolder() + QLatin1Char('/') + suggestedName() : path_;
    QString path = pathChooser() ? pathChooser()(true, suggested)
                                 : QFileDialog::getSaveFileName(&window_, QString(), suggested, filter);
    if (path.isEmpty())
        return false;
    // "pump" becomes "pump.pelgo", while a name with a suffix, such as "pump.txt", is kept as it
    // is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pelgo");
    return saveTo(path);
}

QString SizingDocument::dialogFolder() const
{
    if (!path_.isEmpty())
        return QFileInfo(path_).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the platform's documents folder does not exist.
    return QDir(documents).exists() ? documents : QDir::homePath();
}

QString SizingDocument::suggestedName() const
{
    if (!openedName_.isEmpty())
        return QFileInfo(openedName_).completeBaseName() + QStringLiteral(".pelgo");
    // The application's reference names the sizing best; characters that
    // cannot stand in a file name become spaces.
    QString reference;
    if (const auto current = currentCase(); current && current->contains("load") && (*current)["load"].is_object()) {
        const json& load = (*current)["load"];
        if (load.contains("reference") && load["reference"].is_string())
            reference = qs(load["reference"].get<std::string>());
    }
    // For example, "P-1/A: main" becomes "P-1 A  main", and simplified() then collapses that to
    // "P-1 A main".
    reference.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral(" "));
    reference = reference.simplified();
    return reference.isEmpty() ? QString() : reference + QStringLiteral(".pelgo");
}

bool SizingDocument::saveTo(const QString& path)
{
    // A project can be saved without a sizing on screen, but not with half of one.
    if (!currentCase() && (sizingStarted() || file_.sizings.empty())) {
        mostraMensagem(&window_, text("FINCOMPLETO", QStringLiteral("Go through steps 1 to 5 before saving.")));
        return false;
    }
    // A copy taken before storeCurrent changes file_ and index_, so a failed write puts both back.
    size::SizingFile saved = file_;
    const int savedIndex = index_;
    storeCurrent();
    // The product's version is written along with the file.
    const FileWrite written = size::writeSizingFile(ss(path).c_str(), file_, wizard::productVersion());
    if (!written.ok()) {
        file_ = std::move(saved);
        index_ = savedIndex;
        mostraMensagem(&window_, text("FERROSALVAR", QStringLiteral("The sizing could not be saved to %1 (%2)."))
                                  .arg(QDir::toNativeSeparators(path), qs(written.reason)));
        return false;
    }
    path_ = path;
    // The screen is unchanged by the save, so the case read again is the saved state;
    // projectChanged_ is cleared because file_ now matches the disk.
    savedCase_ = currentCase();
    savedChosen_ = chosen_;
    projectChanged_ = false;
    rememberRecent(path);
    refreshCaption();
    return true;
}

void SizingDocument::addSizing()
{
    // The sizing on screen goes into file_ before the wizard is cleared, so it is not lost.
    storeCurrent();
    resetWizard();
    index_ = -1; // the next save adds the new sizing at the end of the project
    savedCase_.reset();
    chosen_.reset();
    savedChosen_.reset();
    projectChanged_ = true;
    emit startWizard();
    refreshCaption();
}

void SizingDocument::duplicateSizing(int index)
{
    if (index < 0 || index >= static_cast<int>(file_.sizings.size()))
        return;
    storeCurrent();
    size::Sizing copy = file_.sizings[static_cast<std::size_t>(index)];
    // The copy is inserted right after its source. For example, "Pump" gives "Pump (2)", and
    // duplicating "Pump (2)" gives "Pump (2) (2)".
    copy.name += " (2)";
    file_.sizings.insert(file_.sizings.begin() + index + 1, std::move(copy));
    // A shown sizing that comes after the inserted copy moves down by one, so index_ still points
    // at it.
    if (index_ > index)
        ++index_;
    projectChanged_ = true;
    refreshCaption();
}

void SizingDocument::updateResults(const std::vector<nlohmann::json>& results)
{
    // A count that does not match the project leaves every result as it was.
    if (results.size() != file_.sizings.size())
        return;
    // results[i] belongs to the sizing at position i.
    for (std::size_t i = 0; i < results.size(); ++i)
        file_.sizings[i].results = results[i];
    projectChanged_ = true;
    refreshCaption();
}

void SizingDocument::setChosenMethod(std::optional<size::StartMethod> method)
{
    // isModified compares this value with savedChosen_.
    chosen_ = method;
    refreshCaption();
}

void SizingDocument::removeSizing(int index)
{
    if (index < 0 || index >= static_cast<int>(file_.sizings.size()))
        return;
    file_.sizings.erase(file_.sizings.begin() + index);
    // Removing the shown sizing keeps the wizard's screens as they are. With index_ at -1, the
    // next storeCurrent adds what the wizard shows as a new sizing at the end.
    if (index_ == index) {
        index_ = -1;
        savedCase_.reset();
        chosen_.reset();
        savedChosen_.reset();
    } else if (index_ > index) {
        // A shown sizing that came after the removed one moves up by one.
        --index_;
    }
    projectChanged_ = true;
    refreshCaption();
}

} // namespace pelgo::app
