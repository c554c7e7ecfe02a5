#pragma once

// The sizing file behind the main window: the File menu (New, Open, Save,
// Save As, recent files, Quit), the file name and the unsaved mark in the caption,
// and the question before unsaved changes are left. A sizing opens by
// entering its case into the screens of steps 1 to 5 the way a user would,
// so every value can be changed afterwards; a file with several sizings
// opens on its project list.

#include "ProjectList.h"
#include "pelgo/sizing/SizingFile.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;

namespace pelgo {
class clsPelgo;
}

namespace pelgo::app {

class ScreenHost;
class frmFundo;

class SizingDocument : public QObject, public SizingProject {
    Q_OBJECT
public:
    enum class Answer { Save, Discard, Cancel };
    // The path the user picks in a file dialog ("" when cancelled).
    using PathChooser = std::function<QString(bool forSaving, const QString& suggested)>;
    using UnsavedQuestion = std::function<Answer(const QString& fileName)>;
    // The project list: the index of the sizing to open, or -1 (tests replace it).
    using ProjectChooser = std::function<int(SizingDocument& document)>;

    // Replace the dialogs (tests); an empty function restores the dialog.
    static void setPathChooser(PathChooser chooser);
    static void setUnsavedQuestion(UnsavedQuestion question);
    static void setProjectChooser(ProjectChooser chooser);

    // The document of window, whose screens host shows through router.
    SizingDocument(QWidget& window, ScreenHost& host, frmFundo& router);

    // Adds the File menu to the bar.
    void addMenu(QMenuBar& bar);
    // Captions of the menu in the shell's language.
    void retranslate();

    // The menu's commands; false when cancelled or refused (the user has been told).
    bool newSizing();
    bool open();
    bool save();
    bool saveAs();
    // Closes the window (after the question about unsaved changes).
    bool quit();
    // Opens a path without asking for one (recent files, the command line).
    bool openFile(const QString& path);
    // Saves the current sizing into path (its other sizings kept).
    bool saveTo(const QString& path);

    // True when nothing unsaved is lost: no changes, or the user saved or discarded them.
    bool confirmLeave();
    bool isModified() const;
    QString path() const { return path_; }
    QString displayName() const override;

    // The case of the wizard's steps 1 to 5; empty until the user has been
    // through all of them.
    std::optional<nlohmann::json> currentCase() const;

    // The project: its sizings and the one shown.
    const size::SizingFile& file() const override { return file_; }
    int currentIndex() const override { return index_; }
    // Opens one sizing of the project into the wizard.
    bool openSizing(int index);
    // Project list commands: a new sizing (the wizard starts afresh; the
    // next save adds it), a copy, and removing one. Each marks the project
    // changed.
    void addSizing() override;
    void duplicateSizing(int index) override;
    void removeSizing(int index) override;
    void updateResults(const std::vector<nlohmann::json>& results) override;

    // The device the user chose for the sizing shown (step 6), saved with it
    // as its chosen_method; none: the smaller device counts.
    std::optional<size::StartMethod> chosenMethod() const { return chosen_; }
    void setChosenMethod(std::optional<size::StartMethod> method);

    QStringList recentFiles() const;

    // Updates the window caption and the unsaved mark.
    void refreshCaption();

    QString text(const char* tag, const QString& fallback) const override;
    // The language the wizard's texts are shown in.
    QString textLanguage() const override;

signals:
    // The wizard is to start afresh on its language screen (a new sizing).
    void startWizard();

private:
    // Why a file does not open, in the user's language, the particulars in
    // parentheses.
    QString refusalText(size::SizingFileProblem problem, const std::string& detail) const;
    bool sizingStarted() const;
    // Enters a sizing into the wizard, from its language screen's choices on.
    bool enterCase(const nlohmann::json& sizingCase, const clsPelgo& started);
    void resetWizard();
    void rememberRecent(const QString& path);
    // Where the file dialogs start: the open file's folder, else the user's documents.
    QString dialogFolder() const;
    // The name Save As offers: the case file's, else the application's reference.
    QString suggestedName() const;
    void fillRecentMenu();
    bool chooseAndOpenSizing();
    void storeCurrent();

    QWidget& window_;
    ScreenHost& host_;
    frmFundo& router_;
    QString path_;        // the sizing file saved into; "" until there is one
    QString openedName_;  // the name of a case file opened (saved as a new sizing file)
    size::SizingFile file_;
    int index_ = -1;
    std::optional<nlohmann::json> savedCase_; // the case as last opened or saved
    bool projectChanged_ = false;             // sizings added, copied or removed
    std::optional<size::StartMethod> chosen_;      // the choice for the sizing shown
    std::optional<size::StartMethod> savedChosen_; // as last opened or saved
    bool stoppedAtStep_ = false;              // opened, but stopped at a value no longer offered

    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* newAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* projectAction_ = nullptr;
    QAction* quitAction_ = nullptr;
};

} // namespace pelgo::app
