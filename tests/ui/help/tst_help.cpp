#include "common/controlprops.h"
#include "common/programfiles.h"
#include "ui/help/contexthelp.h"
#include "ui/help/helpcontexts.h"
#include "ui/help/helpengine.h"
#include "ui/help/helpfile.h"
#include "ui/help/helpwindow.h"
#include "ui/help/helpwindowengine.h"

#include "widgettestsupport.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace vox;

namespace {

// Installed upper case, asked for lower case.
const QByteArray kFixture = R"(<html><head><title>Test Help</title></head><body>
<!-- an <h1 id="commented"> in a comment starts no topic -->
<h1 id="contents">Contents</h1>
<p><a href="#port">COM PORT</a> <a href="#list">List</a></p>
<h1 id="port" data-keywords="COM port; serial port; modem">COM PORT</h1>
<p>Ports.</p>
<h1 id="list" data-context="3, 9" data-keywords="phone list; list, phone; modem; Phone List">Phone &amp; list</h1>
<p>Entries. <a href="#entries">below</a> <a href = '#port'>ports</a></p>
<h2><a name="entries"></a>Entries</h2>
</body><h1 id="after">never read</h1></html>
)";

struct HelpCall
{
    QWidget* owner;
    QString file;
    quint32 command;
    quint32 data;
};

class FakeHelpEngine final : public HelpEngine
{
public:
    bool winHelp(QWidget* owner, const QString& helpFile, quint32 command, quint32 data) override
    {
        calls.append({owner, helpFile, command, data});
        return true;
    }
    QList<HelpCall> calls;
};

QStringList labels(const QList<HelpIndexEntry>& entries)
{
    QStringList out;
    for (const HelpIndexEntry& e : entries)
        out.append(e.label);
    return out;
}

HelpFile shippedHelpFile()
{
    HelpFile file;
    const FileResult read = ReadHelpFile(test::sourceDir() + "/resources/VOXTAL.hlp", file);
    if (!read.ok())
        qWarning("%s", qPrintable(read.message()));
    return file;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void parsesTopicsContextsKeywordsAndLinks()
    {
        const HelpFile file = ParseHelpFile(QString::fromLatin1(kFixture));
        QCOMPARE(file.title, QStringLiteral("Test Help"));
        QCOMPARE(file.topics.size(), 3); // nothing after </body>
        QCOMPARE(file.contentsTopic()->id, QStringLiteral("contents"));
        const HelpTopic* list = file.topicForContext(9);
        QVERIFY(list);
        QCOMPARE(list->id, QStringLiteral("list"));
        QCOMPARE(list->title, QStringLiteral("Phone & list"));
        QCOMPARE(list->contexts, (QList<int>{3, 9}));
        // A keyword given again in other letters is one keyword: the index ignores case.
        QCOMPARE(list->keywords, (QStringList{"phone list", "list, phone", "modem"}));
        // Links to topics become help: URLs, whatever their quotes; anchors stay in the topic.
        QVERIFY(list->html.contains(QStringLiteral("href = 'help:port'")));
        QVERIFY(list->html.contains(QStringLiteral("href=\"#entries\"")));
        QVERIFY(file.contentsTopic()->html.contains(QStringLiteral("href=\"help:list\"")));
        QCOMPARE(labels(file.index()),
                 (QStringList{"COM port", "list, phone", "modem - COM PORT", "modem - Phone & list",
                              "phone list", "serial port"}));
    }

    void partialKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty key: every keyword")
            << ""
            << QStringList{"COM port",   "list, phone", "modem - COM PORT", "modem - Phone & list",
                           "phone list", "serial port"};
        QTest::newRow("first letters") << "ser" << QStringList{"serial port"};
        QTest::newRow("a later word") << "port" << QStringList{"COM port", "serial port"};
        QTest::newRow("letter case ignored") << "LIST" << QStringList{"list, phone", "phone list"};
        QTest::newRow("several words") << "phone l" << QStringList{"phone list"};
        QTest::newRow("inside a word is no match") << "odem" << QStringList{};
    }
    void partialKey()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, found);
        const HelpFile file = ParseHelpFile(QString::fromLatin1(kFixture));
        QCOMPARE(labels(MatchIndexEntries(file.index(), key)), found);
    }

    void commandsReachTheirPage_data()
    {
        QTest::addColumn<quint32>("command");
        QTest::addColumn<quint32>("data");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QUrl>("page");
        QTest::addColumn<bool>("carriedOut");
        QTest::newRow("contents") << HELP_CONTENTS << 0u << "voxtal.hlp" << TopicUrl("contents")
                                  << true;
        QTest::newRow("context 3")
            << HELP_CONTEXT << 3u << "voxtal.hlp" << TopicUrl("list") << true;
        QTest::newRow("context 9, same topic")
            << HELP_CONTEXT << 9u << "VOXTAL.hlp" << TopicUrl("list") << true;
        QTest::newRow("unknown context opens the contents")
            << HELP_CONTEXT << 42u << "voxtal.hlp" << TopicUrl("contents") << false;
        QTest::newRow("index") << HELP_PARTIALKEY << 0u << "voxtal.hlp" << TopicUrl("contents")
                               << true;
        QTest::newRow("using help names no file")
            << HELP_HELPONHELP << 0u << "" << kUsingHelpUrl << true;
    }
    void commandsReachTheirPage()
    {
        QFETCH(quint32, command);
        QFETCH(quint32, data);
        QFETCH(QString, file);
        QFETCH(QUrl, page);
        QFETCH(bool, carriedOut);
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("VOXTAL.HLP"), kFixture);
        test::RecordingMessageBoxes boxes;
        HelpWindowEngine engine(boxes);
        QCOMPARE(engine.winHelp(nullptr, file, command, data), carriedOut);
        QVERIFY(engine.window() && engine.window()->isVisible());
        QCOMPARE(engine.window()->currentPage(), page);
        QCOMPARE(engine.window()->indexShown(), command == HELP_PARTIALKEY);
        QVERIFY(boxes.shown.isEmpty());

        QVERIFY(engine.winHelp(nullptr, file, HELP_QUIT, 0));
        QTRY_VERIFY(!engine.window());
    }

    void indexSearchBoxFindsByPartialKey()
    {
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("voxtal.hlp"), kFixture);
        test::RecordingMessageBoxes boxes;
        HelpWindowEngine engine(boxes);
        QVERIFY(engine.winHelp(nullptr, kHelpFile, HELP_PARTIALKEY, 0));
        HelpWindow* window = engine.window();
        auto* search = window->findChild<QLineEdit*>(QStringLiteral("HelpIndexSearch"));
        auto* list = window->findChild<QListWidget*>(QStringLiteral("HelpIndexList"));
        QVERIFY(search && list);
        QCOMPARE(list->count(), 6);

        QTest::keyClicks(search, QStringLiteral("mo"));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("modem - COM PORT"));
        QTest::keyClick(search, Qt::Key_Down); // the arrow keys walk the list from the box
        QCOMPARE(list->currentItem()->text(), QStringLiteral("modem - Phone & list"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(window->currentPage(), TopicUrl("list"));
    }

    void missingHelpFileIsReportedAndHelpGoesOn()
    {
        test::TempWorkDir dir;
        test::RecordingMessageBoxes boxes;
        HelpWindowEngine engine(boxes);
        QVERIFY(!engine.winHelp(nullptr, kHelpFile, HELP_CONTENTS, 0));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].style, MessageStyle::Stop);
        QVERIFY(boxes.shown[0].text.contains(QStringLiteral("\"voxtal.hlp\"")));
        QVERIFY(boxes.shown[0].text.contains(dir.path()));
        QVERIFY(!engine.window());

        // The page on using help is the program's own.
        QVERIFY(engine.winHelp(nullptr, QString(), HELP_HELPONHELP, 0));
        QCOMPARE(engine.window()->currentPage(), kUsingHelpUrl);
        auto* browser = engine.window()->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("How to Use Help")));
        QCOMPARE(boxes.shown.size(), 1);
    }

    // An installed dialer's help is found among its installed files, in whatever letter case;
    // a help file named with its folder is looked for there only.
    void installedHelpFileWhenTheWorkingDirectoryHasNone()
    {
        QTemporaryDir installed;
        test::writeFile(installed.filePath(QStringLiteral("VOXTAL.hlp")), kFixture);
        test::TempWorkDir dir;
        test::RecordingMessageBoxes boxes;
        HelpWindowEngine engine(boxes, ProgramFiles(installed.path()));
        QVERIFY(engine.winHelp(nullptr, kHelpFile, HELP_CONTENTS, 0));
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(!engine.winHelp(nullptr, QStringLiteral("./voxtal.hlp"), HELP_CONTENTS, 0));
        QCOMPARE(boxes.shown.size(), 1);
    }

    void fileWithoutTopicsIsReported()
    {
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("voxtal.hlp"), "<html><body>nothing</body></html>");
        test::RecordingMessageBoxes boxes;
        HelpWindowEngine engine(boxes);
        QVERIFY(!engine.winHelp(nullptr, kHelpFile, HELP_CONTEXT, 3));
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.shown[0].text.contains(QStringLiteral("no help topics")));
    }

    // A modal dialog blocks every other window: help asked for from it belongs to it.
    void helpFromAModalDialogCanBeUsed()
    {
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("voxtal.hlp"), kFixture);
        test::RecordingMessageBoxes boxes;
        HelpWindowEngine engine(boxes);
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(engine.winHelp(&dialog, kHelpFile, HELP_CONTEXT, 3));
        QCOMPARE(engine.window()->parentWidget(), &dialog);
        QVERIFY(engine.window()->isWindow());

        dialog.hide();
        QVERIFY(engine.window());
        QCOMPARE(engine.window()->parentWidget(), nullptr);
        QVERIFY(engine.window()->isVisible());
        QCOMPARE(engine.window()->currentPage(), TopicUrl("list"));
    }

    // The dialog goes while its help is open: the help window stays the engine's.
    void modalDialogDeletedWithItsHelpOpen()
    {
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("voxtal.hlp"), kFixture);
        test::RecordingMessageBoxes boxes;
        HelpWindowEngine engine(boxes);
        auto dialog = std::make_unique<QDialog>();
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        QVERIFY(engine.winHelp(dialog.get(), kHelpFile, HELP_CONTEXT, 3));
        QCOMPARE(engine.window()->parentWidget(), dialog.get());

        dialog.reset();
        QVERIFY(engine.window());
        QCOMPARE(engine.window()->parentWidget(), nullptr);
        QVERIFY(engine.window()->isVisible());
    }

    // Closed by the user, the window goes; the next request opens a new one.
    void closedWindowIsLetGo()
    {
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("voxtal.hlp"), kFixture);
        test::RecordingMessageBoxes boxes;
        HelpWindowEngine engine(boxes);
        QVERIFY(engine.winHelp(nullptr, kHelpFile, HELP_CONTEXT, 3));
        const QPointer<HelpWindow> first = engine.window();
        first->close();
        QTRY_VERIFY(!first);
        QVERIFY(!engine.window());

        QVERIFY(engine.winHelp(nullptr, kHelpFile, HELP_CONTENTS, 0));
        QVERIFY(engine.window() && engine.window()->isVisible());
        QCOMPARE(engine.window()->currentPage(), TopicUrl("contents"));
    }

    void f1AsksForTheFocusedControlsTopic_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<quint32>("command");
        QTest::addColumn<quint32>("data");
        QTest::newRow("control with an identifier") << "CmndDial" << HELP_CONTEXT << 4u;
        QTest::newRow("control without: its window's") << "TxtNote" << HELP_CONTEXT << 7u;
        QTest::newRow("control in a frame without: its window's")
            << "CmndInFrame" << HELP_CONTEXT << 7u;
        QTest::newRow("none anywhere: the contents") << "CmndOther" << HELP_CONTENTS << 0u;
    }
    void f1AsksForTheFocusedControlsTopic()
    {
        QFETCH(QString, control);
        QFETCH(quint32, command);
        QFETCH(quint32, data);
        QWidget window;
        SetHelpContextId(&window, 7);
        auto* dial = new QPushButton(QStringLiteral("&Dial"), &window);
        dial->setObjectName(QStringLiteral("CmndDial"));
        SetHelpContextId(dial, 4);
        (new QLineEdit(&window))->setObjectName(QStringLiteral("TxtNote"));
        auto* frame = new QWidget(&window);
        (new QPushButton(frame))->setObjectName(QStringLiteral("CmndInFrame"));
        QWidget other;
        (new QPushButton(&other))->setObjectName(QStringLiteral("CmndOther"));

        FakeHelpEngine engine;
        ContextHelp f1(engine, kHelpFile);
        qApp->installEventFilter(&f1);
        QWidget* target = window.findChild<QWidget*>(control);
        if (!target)
            target = other.findChild<QWidget*>(control);
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key_F1);
        QTest::keyClick(target, Qt::Key_F1, Qt::ShiftModifier); // not context help
        qApp->removeEventFilter(&f1);

        QCOMPARE(engine.calls.size(), 1);
        QCOMPARE(engine.calls[0].owner, target->window());
        QCOMPARE(engine.calls[0].file, kHelpFile);
        QCOMPARE(engine.calls[0].command, command);
        QCOMPARE(engine.calls[0].data, data);
    }

    void f1InTheHelpWindowExplainsHelp()
    {
        FakeHelpEngine engine;
        ContextHelp f1(engine, kHelpFile);
        HelpWindow window;
        f1.showHelpFor(window.findChild<QWidget*>(QStringLiteral("HelpBrowser")));
        QCOMPARE(engine.calls.size(), 1);
        QCOMPARE(engine.calls[0].command, HELP_HELPONHELP);
        QVERIFY(engine.calls[0].file.isEmpty());
    }

    // Every help identifier the windows carry has its topic in the help file that ships.
    void shippedHelpFileHasEveryTopic_data()
    {
        QTest::addColumn<int>("context");
        QTest::newRow("3 the phone list") << kHelpPhoneList;
        QTest::newRow("4 dialing") << kHelpDialing;
        QTest::newRow("5 saving a call") << kHelpSavingCall;
        QTest::newRow("6 the call log viewer") << kHelpLogViewer;
        QTest::newRow("7 the call log editor") << kHelpLogEditor;
        QTest::newRow("9 the phone list editor") << kHelpPhoneListEditor;
        QTest::newRow("11 the dial prefix") << kHelpDialPrefix;
        QTest::newRow("12 the COM port dialog") << kHelpComPort;
        QTest::newRow("13 the Cardfile chooser") << kHelpCardfile;
        QTest::newRow("14 the About window") << kHelpAbout;
        QTest::newRow("15 the read-me window") << kHelpReadMe;
        QTest::newRow("20 the dialing rules dialog") << kHelpDialingRules;
        QTest::newRow("30 the contact import") << kHelpContactImport;
        QTest::newRow("31 the call summary") << kHelpCallSummary;
        QTest::newRow("32 the call log export") << kHelpCallLogExport;
    }
    void shippedHelpFileHasEveryTopic()
    {
        QFETCH(int, context);
        const HelpFile file = shippedHelpFile();
        const HelpTopic* topic = file.topicForContext(context);
        QVERIFY(topic);
        QVERIFY(!topic->keywords.isEmpty());
    }

    void shippedHelpFileHangsTogether()
    {
        const QByteArray bytes = test::readFile(test::sourceDir() + "/resources/VOXTAL.hlp");
        for (const char c : bytes)
            QVERIFY2(uchar(c) < 128, "the help file is plain 8-bit text without accents");
        const HelpFile file = shippedHelpFile();
        QVERIFY(file.topics.size() >= 10);
        const HelpTopic* contents = file.contentsTopic();
        QCOMPARE(contents->id, kContentsTopic);

        // The first-run hint sends the user to "COM PORT" under the contents.
        const HelpTopic* port = file.topic(QStringLiteral("com-port"));
        QVERIFY(port);
        QCOMPARE(port->title, QStringLiteral("COM PORT"));

        const QRegularExpression unresolved(QStringLiteral("href\\s*=\\s*[\"']#"));
        for (const HelpTopic& topic : file.topics) {
            QVERIFY2(!topic.html.contains(unresolved), qPrintable(topic.id + " links nowhere"));
            if (&topic == contents)
                continue;
            QVERIFY2(contents->html.contains(QStringLiteral("\"help:%1\"").arg(topic.id)),
                     qPrintable(topic.id + " is not in the contents"));
            QVERIFY2(!topic.keywords.isEmpty(), qPrintable(topic.id + " has no keywords"));
        }
        const QList<HelpIndexEntry> index = file.index();
        for (qsizetype i = 1; i < index.size(); ++i) {
            const bool again =
                index[i].topicId == index[i - 1].topicId &&
                index[i].keyword.compare(index[i - 1].keyword, Qt::CaseInsensitive) == 0;
            QVERIFY2(!again, qPrintable(index[i].keyword + " is listed twice"));
        }
        for (const char* key : {"COM port", "prefix", "Cardfile", "printing", "Mark"})
            QVERIFY2(!MatchIndexEntries(index, QString::fromLatin1(key)).isEmpty(), key);
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
