#pragma once

// Shared pieces of the shell's Qt tests: the program folder pointed at the
// source tree's data (or at a changed copy of it), message boxes recorded
// instead of shown, and a test main that prepares the toolkit as the program
// does.

#include "kit/Messages.h"
#include "kit/Style.h"

#include "pelgo/ProgramFolder.h"
#include "pelgo/test/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pelgo::app::test {

// The helpers every test shares (locale, data folders, sized records and
// cases) answer to the shell tests' own name too.
using namespace pelgo::test;

// Lets the queued routing and the deferred deletes run.
inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks the button of that object name in a window (fails the test when
// there is none).
inline void press(QWidget* window, const QString& name)
{
    auto* target = window ? window->findChild<QAbstractButton*>(name) : nullptr;
    QVERIFY2(target, qPrintable(name));
    target->click();
}

// The same, then lets what the click queued run.
inline void pressAndSettle(QWidget* window, const QString& name)
{
    press(window, name);
    settle();
}

// Records every message box for the length of a scope.
class MessageRecorder {
public:
    MessageRecorder()
    {
        setMessageHandler([this](const QString& text) { messages << text; });
    }
    ~MessageRecorder() { setMessageHandler({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList messages;
};

// A copy of the shipped data in a temporary folder, used as the program
// folder for the length of a scope; edit() changes one of its XML files.
class DataCopy {
public:
    DataCopy()
    {
        std::filesystem::copy(shippedData(), dir_.path().toStdString(), std::filesystem::copy_options::recursive);
        setProgramFolder(dir_.path().toStdString());
    }
    ~DataCopy() { setProgramFolder(shippedData()); }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    // Replaces the first occurrence of from by to in XML/<file>.
    bool edit(const std::string& file, const std::string& from, const std::string& to)
    {
        const std::string path = dir_.path().toStdString() + "/XML/" + file;
        std::ifstream in(path);
        std::stringstream content;
        content << in.rdbuf();
        std::string text = content.str();
        const auto at = text.find(from);
        if (at == std::string::npos)
            return false;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << text;
        return true;
    }

private:
    QTemporaryDir dir_;
};

// The room a text box leaves for its text: inside its frame and padding.
inline QRect textRoomOf(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    return edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
}

// The controls of a screen whose text does not fit: every shown label (a
// wrapped label in its height), every button with a text, every list for its
// longest entry and every text box for its text. Each entry names the
// control and the text.
inline QStringList clippedControls(const QWidget& screen)
{
    QStringList clipped;
    const auto report = [&](const QWidget* control, const QString& text) {
        clipped << QStringLiteral("%1: \"%2\"").arg(control->objectName(), text);
    };
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&screen) || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        const QRect room = label->contentsRect();
        const QFontMetrics metrics = label->fontMetrics();
        const bool fits = label->wordWrap()
            ? label->heightForWidth(label->width()) <= label->height()
            : metrics.horizontalAdvance(label->text()) <= room.width() && metrics.height() <= room.height();
        if (!fits)
            report(label, label->text());
    }
    for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&screen) && !button->text().isEmpty()
            && button->sizeHint().width() > button->width())
            report(button, button->text());
    }
    for (const QComboBox* list : screen.findChildren<QComboBox*>()) {
        if (list->isVisibleTo(&screen) && list->count() > 0 && list->sizeHint().width() > list->width())
            report(list, list->itemText(0) + QStringLiteral("..."));
    }
    for (const QLineEdit* edit : screen.findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(&screen) || edit->text().isEmpty() || qobject_cast<QComboBox*>(edit->parentWidget()))
            continue;
        const QRect room = textRoomOf(*edit);
        const int margin = 2; // the text box's own margin on each side of the text
        if (edit->fontMetrics().horizontalAdvance(edit->text()) > room.width() - 2 * margin)
            report(edit, edit->text());
    }
    return clipped;
}

} // namespace pelgo::app::test

#define PELGO_SHELL_TEST_MAIN(TestClass)                                        \
    int main(int argc, char* argv[])                                            \
    {                                                                           \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);             \
        QApplication application(argc, argv);                                   \
        pelgo::setProgramFolder(pelgo::app::test::shippedData());               \
        pelgo::app::applyWizardStyle(application);                              \
        TestClass tests;                                                        \
        return QTest::qExec(&tests, argc, argv);                                \
    }
