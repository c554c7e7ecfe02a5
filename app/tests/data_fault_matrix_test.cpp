// Every data file the wizard reads, broken in turn: missing, not well-formed,
// and each of its top elements removed (with the text catalogue, each section
// of the language in use). The wizard is walked over each broken copy from
// the language screen to the results as a user would. It must either end
// with a message naming the broken file, or reach the results with exactly
// the figures of the complete data: never a crash, a hang or a result
// computed from a default.

#include "ShellTestSupport.h"
#include "WizardDriver.h"

#include "frmDialog.h"

#include "Report.h"

#include <QTextEdit>
#include <QTimer>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace pelgo::app;
using pelgo::app::test::DataCopy;
using pelgo::app::test::MessageRecorder;
using pelgo::app::test::WizardDriver;

namespace {

const QString kLanguage = QStringLiteral("ENG");
const QString kMarket = QStringLiteral("IEC");
constexpr int kPowerIndex = 3;

// The files of XML/ the wizard reads (the update catalogue is the updater's).
std::vector<std::string> wizardDataFiles()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(pelgo::app::test::shippedData() + "/XML"))
        if (entry.path().extension() == ".xml" && entry.path().filename() != "atualizacao.xml")
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// One way of breaking the data: a name for the report, the file it breaks,
// the element it removes (empty for a whole-file fault) and the change.
struct Fault {
    std::string name;
    std::string file;
    std::string element;
    std::function<void(const std::string& xmlFolder)> apply;
};

std::vector<Fault> faults()
{
    std::vector<Fault> all;
    const std::string xml = pelgo::app::test::shippedData() + "/XML/";
    for (const std::string& file : wizardDataFiles()) {
        all.push_back({file + " missing", file, {}, [file](const std::string& folder) {
                           std::filesystem::remove(folder + file);
                       }});
        all.push_back({file + " not well-formed", file, {}, [file](const std::string& folder) {
                           std::ofstream(folder + file, std::ios::trunc) << "<?xml version=\"1.0\"?>\n<raiz><a></raiz>";
                       }});
        pugi::xml_document document;
        if (!document.load_file((xml + file).c_str()))
            continue;
        // The top elements, and for the catalogue the sections of the walk's language.
        std::vector<std::string> paths;
        for (const pugi::xml_node child : document.document_element().children()) {
            if (child.type() != pugi::node_element)
                continue;
            paths.push_back(std::string("/*/") + child.name());
            if (file == "Textos_pagina_pelgo.xml" && kLanguage == QLatin1String(child.name()))
                for (const pugi::xml_node section : child.children())
                    if (section.type() == pugi::node_element)
                        paths.push_back(std::string("/*/") + child.name() + "/" + section.name());
        }
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        for (const std::string& path : paths) {
            const std::string element = path.substr(3);
            all.push_back({file + " without " + element, file, element, [file, path](const std::string& folder) {
                               pugi::xml_document copy;
                               copy.load_file((folder + file).c_str());
                               // Every element of that name, so no twin stands in for it.
                               for (const pugi::xpath_node found : copy.select_nodes(path.c_str()))
                                   found.node().parent().remove_child(found.node());
                               copy.save_file((folder + file).c_str());
                           }});
        }
    }
    return all;
}

// What a walk ended with: every message the user saw and, when the results
// screen was reached, its record as JSON.
struct Walk {
    QStringList messages;
    std::string results;
    bool offered = true; // the walk's language and market were on offer
};

// Closes the failed-sizing dialog as soon as it shows, keeping its text.
class DialogCloser {
public:
    explicit DialogCloser(QStringList& messages)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [&messages] {
            if (auto* dialog = qobject_cast<frmDialog*>(QApplication::activeModalWidget())) {
                const auto texts = dialog->findChildren<QTextEdit*>();
                for (const QTextEdit* text : texts)
                    messages << text->toPlainText();
                dialog->reject();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

Walk walkToResults()
{
    Walk walk;
    MessageRecorder recorder;
    DialogCloser closer(walk.messages);
    {
        WizardDriver wizard;
        const auto seen = [&] {
            const QString shown = wizard.message();
            if (!shown.isEmpty())
                walk.messages << shown;
        };
        walk.offered = wizard.startAt1(kLanguage, kMarket);
        if (walk.offered) {
            QComboBox* powers = wizard.list(QStringLiteral("cmbPotenciaNominal"));
            if (powers && powers->count() > kPowerIndex)
                wizard.choose(QStringLiteral("cmbPotenciaNominal"), powers->itemText(kPowerIndex));
            // A screen that stays after forward says why in its message box
            // (others show information there too).
            for (int step = 1; step <= 5; ++step) {
                if (wizard.shown() != wizard.screen(step))
                    break;
                wizard.forward();
                if (wizard.shown() == wizard.screen(step)) {
                    seen();
                    break;
                }
            }
            if (wizard.shown() == wizard.screen(6) && wizard.screen(6))
                walk.results = pelgo::size::recordJson(wizard.mdi().pelgo()).dump();
        }
    }
    walk.messages << recorder.messages;
    return walk;
}

} // namespace

class DataFaultMatrixTest : public QObject {
    Q_OBJECT

    std::string reference;

private slots:
    void initTestCase()
    {
        const Walk complete = walkToResults();
        QVERIFY2(complete.messages.isEmpty(), qPrintable(complete.messages.join(QLatin1Char('\n'))));
        QVERIFY(!complete.results.empty());
        reference = complete.results;
    }

    void eachFaultIsNamedOrHarmless_data()
    {
        QTest::addColumn<int>("index");
        const std::vector<Fault> all = faults();
        for (std::size_t i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name.c_str()) << static_cast<int>(i);
    }
    void eachFaultIsNamedOrHarmless()
    {
        QFETCH(int, index);
        const Fault fault = faults()[static_cast<std::size_t>(index)];
        DataCopy data;
        fault.apply(pelgo::programFolder() + "/XML/");
        const Walk walk = walkToResults();
        const QString all = walk.messages.join(QStringLiteral("\n---\n"));
        if (walk.results == reference && walk.messages.isEmpty())
            return; // an element the walk does not need
        if (!walk.offered && walk.messages.isEmpty())
            return; // the data no longer offer the walk's language or market: nothing is sized
        QVERIFY2(walk.results.empty() || walk.results == reference,
                 qPrintable(QStringLiteral("sized from a default; messages: ") + all));
        QVERIFY2(all.contains(QString::fromStdString(fault.file)),
                 qPrintable(QStringLiteral("no message names the file: ") + (all.isEmpty() ? QStringLiteral("(none)") : all)));
    }
};

PELGO_SHELL_TEST_MAIN(DataFaultMatrixTest)
#include "data_fault_matrix_test.moc"
