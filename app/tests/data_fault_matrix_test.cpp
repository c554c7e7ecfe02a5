// Every data file the wizard reads, broken in turn. The variants come from
// the data and from what a walk over the complete data reads (a read trace):
// each file missing and not well-formed; each top element removed (with the
// text catalogue, each section of the language in use); each element the walk
// required by name, or read below, removed; each attribute it read removed;
// each attribute it read as a number made a word. The wizard is walked over
// each broken copy from the language screen to the results, the energy-saving
// dialog, the report page and the device settings as a user would.
// It must either end with a message naming the broken file and the element or
// attribute, or reach the results with exactly the figures of the complete
// data: never a crash, a hang or a result computed from a default.

#include "pelgo/test/ShellTestSupport.h"
#include "pelgo/test/WizardDriver.h"

#include "kit/frmDialog.h"
#include "screens/frmCalculoEconomia.h"

#include "pelgo/sizing/ResultJson.h"
#include "kit/ShellTexts.h"

#include "pelgo/DataReadTrace.h"
#include "pelgo/wizard/PrintablePage.h"
#include "pelgo/wizard/Report.h"

#include <QTextEdit>
#include <QTimer>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace pelgo::app;
using pelgo::DataReadTrace;
using pelgo::app::test::DataCopy;
using pelgo::app::test::MessageRecorder;
using pelgo::app::test::WizardDriver;

namespace {

const QString kLanguage = QStringLiteral("ENG");
const QString kMarket = QStringLiteral("IEC");
constexpr int kPowerIndex = 14;
const std::string kCatalogue = "Textos_pagina_pelgo.xml";

using Position = std::vector<std::size_t>;

// One broken copy: the file, the element (its position below the document
// element) and the attribute it breaks, and the names of which a message
// must show one besides the file's.
struct Fault {
    enum class Kind { FileMissing, NotWellFormed, ElementRemoved, AttributeRemoved, AttributeNotANumber };
    Kind kind;
    std::string file;
    Position position;
    std::string attribute;
    std::string where; // the element's path of names, for the report
    std::vector<std::string> named;
};

pugi::xml_node elementAt(const pugi::xml_document& document, const Position& position)
{
    pugi::xml_node node = document.document_element();
    for (const std::size_t index : position) {
        std::size_t seen = 0;
        pugi::xml_node child = node.first_child();
        for (; child; child = child.next_sibling())
            if (child.type() == pugi::node_element && seen++ == index)
                break;
        node = child;
    }
    return node;
}

bool hasTwin(pugi::xml_node element)
{
    return element.next_sibling(element.name()) || element.previous_sibling(element.name());
}

// The names from the document element's child down to the element; a name
// its siblings share carries the element's index among them.
std::string pathOf(pugi::xml_node element)
{
    std::string path;
    for (pugi::xml_node node = element; node.parent().type() == pugi::node_element; node = node.parent()) {
        std::string step = node.name();
        if (hasTwin(node)) {
            std::size_t index = 0;
            for (pugi::xml_node before = node.previous_sibling(node.name()); before;
                 before = before.previous_sibling(node.name()))
                ++index;
            step += "[" + std::to_string(index) + "]";
        }
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

// One helper per kind of fault, each changing the file at a path.
void removeFile(const std::string& path, const Fault&)
{
    std::filesystem::remove(path);
}

void writeNotWellFormed(const std::string& path, const Fault&)
{
    std::ofstream(path, std::ios::trunc) << "<?xml version=\"1.0\"?>\n<raiz><a></raiz>";
}

template <class Change>
void editElement(const std::string& path, const Fault& fault, Change change)
{
    pugi::xml_document document;
    document.load_file(path.c_str());
    change(elementAt(document, fault.position));
    document.save_file(path.c_str());
}

// The element goes with every element of its name below the same parent, so
// no twin stands in for it in a lookup by name (a list loses every entry).
void removeElement(const std::string& path, const Fault& fault)
{
    editElement(path, fault, [](pugi::xml_node element) {
        std::vector<pugi::xml_node> twins;
        for (const pugi::xpath_node found : element.parent().select_nodes((std::string(".//") + element.name()).c_str()))
            twins.push_back(found.node());
        for (const pugi::xml_node twin : twins)
            twin.parent().remove_child(twin);
    });
}

void removeAttribute(const std::string& path, const Fault& fault)
{
    editElement(path, fault, [&](pugi::xml_node element) { element.remove_attribute(fault.attribute.c_str()); });
}

void writeWord(const std::string& path, const Fault& fault)
{
    editElement(path, fault, [&](pugi::xml_node element) { element.attribute(fault.attribute.c_str()).set_value("x"); });
}

struct KindOfFault {
    Fault::Kind kind;
    const char* description;
    void (*apply)(const std::string& path, const Fault& fault);
};

const KindOfFault kKindsOfFault[] = {
    {Fault::Kind::FileMissing, "missing", removeFile},
    {Fault::Kind::NotWellFormed, "not well-formed", writeNotWellFormed},
    {Fault::Kind::ElementRemoved, "without the element", removeElement},
    {Fault::Kind::AttributeRemoved, "without attribute", removeAttribute},
    {Fault::Kind::AttributeNotANumber, "with a word for the number", writeWord},
};

const KindOfFault& kindOf(const Fault& fault)
{
    return *std::find_if(std::begin(kKindsOfFault), std::end(kKindsOfFault),
                         [&](const KindOfFault& kind) { return kind.kind == fault.kind; });
}

std::string describe(const Fault& fault)
{
    std::string text = fault.file;
    if (!fault.where.empty())
        text += " " + fault.where;
    text += std::string(" ") + kindOf(fault).description;
    if (!fault.attribute.empty())
        text += " " + fault.attribute;
    return text;
}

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

// An attribute name without its digits: the points of one curve
// (TA_C0 ... TA_C100) are read by one loop.
std::string family(const std::string& attribute)
{
    std::string name;
    std::copy_if(attribute.begin(), attribute.end(), std::back_inserter(name), [](char c) { return c < '0' || c > '9'; });
    return name;
}

// Builds the variants of every file from its shipped content and the reads
// of a walk over the complete data. Reads that one line of code repeats (the
// same attribute of every entry of a list, the points of a curve) give one
// variant, from the first of them; every text of the catalogue gives its own.
class FaultList {
public:
    explicit FaultList(const std::vector<DataReadTrace::Read>& reads)
    {
        for (const std::string& file : wizardDataFiles()) {
            add({Fault::Kind::FileMissing, file, {}, {}, {}, {}});
            add({Fault::Kind::NotWellFormed, file, {}, {}, {}, {}});
            pugi::xml_document& document = documents_[file];
            if (document.load_file((pelgo::app::test::shippedData() + "/XML/" + file).c_str()))
                addTopElements(file, document);
        }
        for (const DataReadTrace::Read& read : reads)
            addRead(read);
    }

    const std::vector<Fault>& all() const { return faults_; }

private:
    // What makes two faults the same test: the kind, the file, the list or
    // element, and the attribute.
    using Key = std::tuple<Fault::Kind, std::string, Position, std::string>;

    void add(Fault fault, Key key)
    {
        if (seen_.insert(std::move(key)).second)
            faults_.push_back(std::move(fault));
    }
    void add(Fault fault)
    {
        Key key{fault.kind, fault.file, fault.position, fault.attribute};
        add(std::move(fault), std::move(key));
    }

    // A removed entry of a list takes its twins along: the list is empty, and
    // a message may name the list instead.
    void addElement(const std::string& file, pugi::xml_node element, const Position& position)
    {
        if (!hasTwin(element)) {
            add({Fault::Kind::ElementRemoved, file, position, {}, pathOf(element), {element.name()}});
            return;
        }
        Position list(position.begin(), position.end() - 1);
        const std::string where = pathOf(element.parent()).empty() ? element.name()
                                                                    : pathOf(element.parent()) + "/" + element.name();
        add({Fault::Kind::ElementRemoved, file, position, {}, "every " + where, {element.name(), element.parent().name()}},
            {Fault::Kind::ElementRemoved, file, list, element.name()});
    }

    // The top elements, and for the catalogue the sections of the walk's language.
    void addTopElements(const std::string& file, const pugi::xml_document& document)
    {
        std::size_t index = 0;
        for (const pugi::xml_node top : document.document_element().children()) {
            if (top.type() != pugi::node_element)
                continue;
            addElement(file, top, {index});
            if (file == kCatalogue && kLanguage == QLatin1String(top.name())) {
                std::size_t section = 0;
                for (const pugi::xml_node child : top.children())
                    if (child.type() == pugi::node_element)
                        addElement(file, child, {index, section++});
            }
            ++index;
        }
    }

    // A required element is removed, and every element above one read from.
    // An attribute read is removed, and one read as a number gets a word.
    void addRead(const DataReadTrace::Read& read)
    {
        const auto document = documents_.find(read.file);
        if (document == documents_.end())
            return;
        const pugi::xml_node element = elementAt(document->second, read.position);
        if (!element)
            return;
        const bool attribute = read.kind != DataReadTrace::Kind::Element;
        Position up = read.position;
        if (attribute)
            up.pop_back();
        for (; !up.empty(); up.pop_back())
            addElement(read.file, elementAt(document->second, up), up);
        if (!attribute)
            return;
        // The catalogue is asked for a text by its tag, and an element's
        // first attribute is read whatever its name: the message may name the element.
        const std::vector<std::string> named{read.attribute, element.name()};
        for (const Fault::Kind kind : {Fault::Kind::AttributeRemoved, Fault::Kind::AttributeNotANumber}) {
            if (kind == Fault::Kind::AttributeNotANumber && read.kind != DataReadTrace::Kind::Number)
                continue;
            Fault fault{kind, read.file, read.position, read.attribute, pathOf(element), named};
            if (read.file == kCatalogue) {
                add(std::move(fault));
                continue;
            }
            Position list(read.position.begin(), read.position.end() - 1);
            add(std::move(fault), {kind, read.file, list, family(read.attribute)});
        }
    }

    std::map<std::string, pugi::xml_document> documents_;
    std::set<Key> seen_;
    std::vector<Fault> faults_;
};

// An absence the data format gives a meaning: a device family that offers
// nothing for the supply voltage gives way to family 3, and family 3 to the
// "not available" text, so the results change without a message.
bool documentedAbsence(const Fault& fault)
{
    return fault.kind == Fault::Kind::ElementRemoved && fault.file == "Tarvo.xml" &&
           fault.named.front().rfind("vlta", 0) == 0;
}

// What a walk ended with: every message the user saw and, when the results
// screen was reached, its record as JSON.
struct Walk {
    QStringList messages;
    std::string results;
    bool offered = true; // the walk's language, market and motor were on offer
    bool motorNotInTable = false; // step 2 asked for the motor's data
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

Walk walkToSettings()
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
            // A line that offers no powers for its poles is not an error:
            // the user chooses other poles.
            QComboBox* powers = wizard.list(QStringLiteral("cmbPotenciaNominal"));
            walk.offered = powers && powers->count() > kPowerIndex;
        }
        if (walk.offered) {
            wizard.choose(QStringLiteral("cmbPotenciaNominal"),
                          wizard.list(QStringLiteral("cmbPotenciaNominal"))->itemText(kPowerIndex));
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
            walk.motorNotInTable = wizard.screen(2) && wizard.screen(2)->Inicia() == 1;
            if (wizard.shown() == wizard.screen(6) && wizard.screen(6)) {
                // The product title is a caption: a missing one has its
                // message and changes no figure.
                auto record = pelgo::size::recordJson(wizard.mdi().pelgo());
                record.erase("Titulo");
                walk.results = record.dump();
                // The energy-saving dialog reads texts of its own (its link shows only
                // where a second device line is offered, not for this motor).
                frmCalculoEconomia saving(wizard.screen(6), kLanguage, kMarket);
                // The report page, as the report screen writes it before its browser shows it.
                try {
                    const std::string failure =
                        pelgo::wizard::writeReport(wizard.mdi().pelgo(), pelgo::wizard::printablePagePath(),
                                                   pelgo::wizard::PictureLinks::Carried);
                    if (!failure.empty())
                        walk.messages << QString::fromStdString(failure);
                } catch (const pelgo::DataError& error) {
                    walk.messages << dataErrorText(error, kLanguage);
                }
                // The device settings read the thermal classes.
                wizard.click(QStringLiteral("imgbtPara"));
            }
        }
    }
    walk.messages << recorder.messages;
    return walk;
}

} // namespace

class DataFaultMatrixTest : public QObject {
    Q_OBJECT

    std::string reference;
    std::vector<Fault> faults;

private slots:
    void initTestCase()
    {
        // A copy: the settings screen writes its printable page into the program folder.
        DataCopy data;
        DataReadTrace trace;
        const Walk complete = walkToSettings();
        QVERIFY2(complete.messages.isEmpty(), qPrintable(complete.messages.join(QLatin1Char('\n'))));
        QVERIFY(!complete.results.empty());
        reference = complete.results;
        faults = FaultList(trace.reads()).all();
    }

    void eachFaultIsNamedOrHarmless_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < faults.size(); ++i)
            QTest::newRow(describe(faults[i]).c_str()) << static_cast<int>(i);
    }
    void eachFaultIsNamedOrHarmless()
    {
        QFETCH(int, index);
        const Fault& fault = faults[static_cast<std::size_t>(index)];
        DataCopy data;
        kindOf(fault).apply(pelgo::programFolder() + "/XML/" + fault.file, fault);
        const Walk walk = walkToSettings();
        const QString all = walk.messages.join(QStringLiteral("\n---\n"));
        if (walk.results == reference && walk.messages.isEmpty())
            return; // something the walk does not need
        if (!walk.offered && walk.messages.isEmpty())
            return; // the data no longer offer the walk's language, market or motor: nothing is sized
        if (documentedAbsence(fault) && walk.messages.isEmpty())
            return;
        if (fault.file == "Dados_Motor.xml" && walk.motorNotInTable && walk.results.empty())
            return; // a motor the table does not hold is one whose data the user types at step 2
        QVERIFY2(walk.results.empty() || walk.results == reference,
                 qPrintable(QStringLiteral("sized from a default; messages: ") + all));
        const QString none = all.isEmpty() ? QStringLiteral("(none)") : all;
        QVERIFY2(all.contains(QString::fromStdString(fault.file)),
                 qPrintable(QStringLiteral("no message names the file: ") + none));
        for (const std::string& name : fault.named)
            if (all.contains(QString::fromStdString(name)))
                return;
        if (!fault.named.empty())
            QFAIL(qPrintable(
                QStringLiteral("no message names %1: %2").arg(QString::fromStdString(fault.named.front()), none)));
    }
};

PELGO_SHELL_TEST_MAIN(DataFaultMatrixTest)
#include "data_fault_matrix_test.moc"
