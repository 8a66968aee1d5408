#include "ui/dialogs/dialingrulesdialog.h"

#include "common/controlprops.h"
#include "common/fileresult.h"
#include "data/modemnumber.h"
#include "filesizelimit.h"
#include "ui/help/contexthelp.h"
#include "ui/help/helpcontexts.h"
#include "ui/help/helpwindowengine.h"
#include "widgettestsupport.h"

#include <QAccessible>
#include <QCollator>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vox;

Q_DECLARE_METATYPE(vox::DialingRules)

namespace {

const DialingRules kCurrent{QStringLiteral("US"), QString()};
const QString kBritain = QStringLiteral("+44 20 7946 0958");
const QString kRefused = QStringLiteral("An access code is digits only, no more than 8 of them.");

} // namespace

class TestDialingRulesDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The region names follow the locale; the tests read the English ones.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init()
    {
        m_dir = std::make_unique<test::TempWorkDir>();
        m_dialog = std::make_unique<DialingRulesDialog>(kCurrent, m_messages, &m_help, nullptr);
        m_dialog->show();
        m_shown = m_dialog.get();
    }
    void cleanup()
    {
        m_dialog.reset();
        m_messages.shown.clear();
        m_dir.reset();
    }

    void looksLikeTheOtherSmallDialogs()
    {
        QCOMPARE(m_dialog->windowTitle(), kDialingRulesTitle);
        QVERIFY(m_dialog->isModal());
        QVERIFY(!(m_dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(!m_dialog->windowIcon().isNull());
        QCOMPARE(m_dialog->palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(label("RegionLabel")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(HelpContextId(m_dialog.get()), kHelpDialingRules);
        QCOMPARE(m_dialog->focusWidget(), region());
        for (const char* next : {"AccessCode", "CmndOk", "CmndCancel", "CmndHelp", "Region"}) {
            QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Tab);
            QCOMPARE(m_dialog->focusWidget()->objectName(), QLatin1String(next));
        }
        QVERIFY(button("CmndOk")->isDefault());
        for (QWidget* control :
             m_dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (control->isVisible())
                QVERIFY2(m_dialog->rect().contains(control->geometry()),
                         qPrintable(control->objectName() + " is cut off"));
        }
        // The sunken frame around the code's box, as around the dial prefix's.
        const QImage surface = m_dialog->grab().toImage();
        const QRect box = code()->geometry();
        QCOMPARE(QColor(surface.pixel(box.left() + 3, box.top() - 1)), QColor(128, 128, 128));
        QCOMPARE(QColor(surface.pixel(box.left() + 3, box.bottom() + 1)), QColor(Qt::white));
    }

    // A screen reader presents a dialog, and every control by what a person reads on it or
    // by what it is; the boxes explain themselves in their descriptions.
    void assistiveTechnology()
    {
        QCOMPARE(QAccessible::queryAccessibleInterface(m_dialog.get())->role(),
                 QAccessible::Dialog);
        QCOMPARE(QAccessible::queryAccessibleInterface(m_dialog.get())->text(QAccessible::Name),
                 kDialingRulesTitle);
        for (QWidget* control :
             m_dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible())
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            const QString name = accessible->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName() + " has no name"));
            QVERIFY2(name != control->objectName(), qPrintable(name));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(region())->role(), QAccessible::ComboBox);
        QCOMPARE(QAccessible::queryAccessibleInterface(code())->role(), QAccessible::EditableText);
        QVERIFY(!code()->accessibleDescription().isEmpty());
        QVERIFY(!region()->accessibleDescription().isEmpty());
        QCOMPARE(label("RegionLabel")->buddy(), region());
        QCOMPARE(label("AccessCodeLabel")->buddy(), code());
    }

    void regionNames_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("shown");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("English") << english << "DE"
                                 << "Germany (DE)";
        QTest::newRow("English, two words") << english << "GB"
                                            << "United Kingdom (GB)";
        QTest::newRow("German at home") << german << "DE"
                                        << "Deutschland (DE)";
        QTest::newRow("German where it is spoken")
            << german << "AT" << QString::fromUtf8("Österreich (AT)");
        QTest::newRow("German where Qt has no German name") << german << "FR"
                                                            << "France (FR)";
        QTest::newRow("a system without a language") << QLocale::c() << "FR"
                                                     << "France (FR)";
    }
    void regionNames()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, region);
        QFETCH(QString, shown);
        QCOMPARE(RegionChoiceText(region, locale), shown);
    }

    void everyRegionSortedByName()
    {
        QStringList regions;
        QStringList texts;
        for (int i = 0; i < region()->count(); ++i) {
            regions.append(region()->itemData(i).toString());
            texts.append(region()->itemText(i));
        }
        QStringList sortedRegions = regions;
        sortedRegions.sort();
        QCOMPARE(sortedRegions, DialingRegions());
        QStringList sortedTexts = texts;
        QCollator collator(QLocale{});
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(sortedTexts.begin(), sortedTexts.end(), collator);
        QCOMPARE(texts, sortedTexts);
        QCOMPARE(region()->currentText(), QStringLiteral("United States (US)"));
    }

    void typingFindsARegion()
    {
        QTest::keyClicks(region(), QStringLiteral("germ"));
        QCOMPARE(region()->currentData().toString(), QStringLiteral("DE"));
    }

    // The line under the boxes follows the choice, and a code that is not one is refused
    // there with the reason, OK greyed.
    void exampleFollowsTheChoice_data()
    {
        QTest::addColumn<QString>("regionCode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("example");
        QTest::addColumn<bool>("noteShown");
        const auto dialed = [](const QString& sample, const QString& modem) {
            return QStringLiteral("%1 is dialed as %2").arg(sample, modem);
        };
        const auto row = [](const char* name, const char* regionCode, const char* typed,
                            const char* placeholder, const QString& example, bool noteShown) {
            QTest::newRow(name) << QString::fromLatin1(regionCode) << QString::fromLatin1(typed)
                                << QString::fromLatin1(placeholder) << example << noteShown;
        };
        row("US, its own code", "US", "", "011", dialed(kBritain, "011-44-20-7946-0958"), false);
        row("Germany, its own code", "DE", "", "00", dialed(kBritain, "00-44-20-7946-0958"), false);
        row("US, a code of the exchange", "US", "0011", "011",
            dialed(kBritain, "0011-44-20-7946-0958"), false);
        row("Russia waits for a second dial tone", "RU", "", "8W10",
            dialed(kBritain, "8W10-44-20-7946-0958"), false);
        row("Britain: a number abroad from there", "GB", "", "00",
            dialed("+1 202 555 0142", "00-1-202-555-0142"), false);
        row("Brazil has no single code", "BR", "", "", dialed(kBritain, "+44-20-7946-0958"), true);
        row("Brazil with the carrier's code", "BR", "0021", "",
            dialed(kBritain, "0021-44-20-7946-0958"), false);
        row("a letter", "US", "01a", "011", kRefused, false);
        row("a dash", "US", "00-1", "011", kRefused, false);
        row("a space", "DE", "00 ", "00", kRefused, false);
        row("nine digits", "US", "123456789", "011", kRefused, false);
    }
    void exampleFollowsTheChoice()
    {
        QFETCH(QString, regionCode);
        QFETCH(QString, typed);
        QFETCH(QString, placeholder);
        QFETCH(QString, example);
        QFETCH(bool, noteShown);
        choose(regionCode, typed);
        QCOMPARE(code()->placeholderText(), placeholder);
        QCOMPARE(label("Example")->text(), example);
        QCOMPARE(label("Note")->isVisible(), noteShown);
        if (noteShown)
            QVERIFY(label("Note")->text().startsWith(QStringLiteral("Brazil has no single")));
        QCOMPARE(button("CmndOk")->isEnabled(), example != kRefused);
    }

    void okSavesTheChoice()
    {
        QSignalSpy saved(m_dialog.get(), &DialingRulesDialog::rulesSaved);
        const DialingRules chosen{QStringLiteral("DE"), QStringLiteral("0011")};
        choose(chosen.region, chosen.internationalAccessCode);
        button("CmndOk")->click();
        QVERIFY(m_messages.shown.isEmpty());
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_dialog->rules(), chosen);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved[0][0].value<DialingRules>(), chosen);
        QCOMPARE(test::readFile(kDialingRulesFile), DialingRulesFileBytes(chosen));
        QCOMPARE(ReadDialingRules(QStringLiteral("US")), chosen);
    }

    void aRefusedCodeSavesNothing()
    {
        choose(QStringLiteral("DE"), QStringLiteral("+49"));
        QTest::keyClick(code(), Qt::Key_Return);
        button("CmndOk")->click(); // greyed: no click reaches it
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!test::fileExists(kDialingRulesFile));
        QCOMPARE(m_dialog->rules(), kCurrent);
    }

    void leavingWithoutOkChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("the window manager's close") << "close";
    }
    void leavingWithoutOkChangesNothing()
    {
        QFETCH(QString, how);
        const QByteArray before = DialingRulesFileBytes({QStringLiteral("FR"), QString()});
        test::writeFile(kDialingRulesFile, before);
        QSignalSpy saved(m_dialog.get(), &DialingRulesDialog::rulesSaved);
        choose(QStringLiteral("GB"), QStringLiteral("001"));
        if (how == "Cancel")
            button("CmndCancel")->click();
        else if (how == "Escape")
            QTest::keyClick(code(), Qt::Key_Escape);
        else
            m_dialog->close();
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QCOMPARE(m_dialog->rules(), kCurrent);
        QCOMPARE(saved.size(), 0);
        QCOMPARE(test::readFile(kDialingRulesFile), before);
    }

    // What the main window calls: the rules saved, or the ones it had.
    void editingReturnsTheRulesInForce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<DialingRules>("inForce");
        QTest::newRow("OK") << "CmndOk" << DialingRules{QStringLiteral("AU"), QString()};
        QTest::newRow("Cancel") << "CmndCancel" << kCurrent;
    }
    void editingReturnsTheRulesInForce()
    {
        QFETCH(QString, button);
        QFETCH(DialingRules, inForce);
        m_dialog.reset();
        QTimer::singleShot(0, this, [&] {
            m_shown = qobject_cast<DialingRulesDialog*>(QApplication::activeModalWidget());
            QVERIFY(m_shown);
            choose(QStringLiteral("AU"), QString());
            m_shown->findChild<QPushButton*>(button)->click();
            if (m_shown->isVisible()) // the click failed: the comparison below tells
                m_shown->reject();
        });
        QCOMPARE(EditDialingRules(kCurrent, m_messages, &m_help, nullptr), inForce);
    }

    // F1 on any control, and the Help button, show the dialog's topic of the shipped help.
    void helpShowsTheTopic_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("F1 on the region") << "Region";
        QTest::newRow("F1 on the access code") << "AccessCode";
        QTest::newRow("Help button") << "CmndHelp";
    }
    void helpShowsTheTopic()
    {
        QFETCH(QString, where);
        QVERIFY(
            QFile::copy(test::sourceDir() + "/resources/VOXTAL.hlp", QStringLiteral("VOXTAL.hlp")));
        ContextHelp f1(m_help, kHelpFile);
        qApp->installEventFilter(&f1);
        auto* control = m_dialog->findChild<QWidget*>(where);
        if (auto* help = qobject_cast<QPushButton*>(control)) {
            help->click();
        } else {
            control->setFocus();
            QTest::keyClick(control, Qt::Key_F1);
        }
        qApp->removeEventFilter(&f1);
        QVERIFY(m_messages.shown.isEmpty());
        QVERIFY(m_help.window());
        QCOMPARE(m_help.window()->currentPage(), TopicUrl(QStringLiteral("dialing-rules")));
        m_help.winHelp(m_dialog.get(), kHelpFile, HELP_QUIT, 0);
    }

    // A full disk: the file error box over the dialog, the old file, and the dialog still open
    // with the choice, so that OK once there is room saves it.
    void fullDiskKeepsTheDialogOpen()
    {
        const QByteArray before = DialingRulesFileBytes({QStringLiteral("FR"), QString()});
        test::writeFile(kDialingRulesFile, before);
        QSignalSpy saved(m_dialog.get(), &DialingRulesDialog::rulesSaved);
        const DialingRules chosen{QStringLiteral("GB"), QStringLiteral("0011")};
        choose(chosen.region, chosen.internationalAccessCode);
        const QString expected =
            FileResult::failure(kDialingRulesFile, test::FileTooLargeText()).message();
        for (const qint64 limit : {qint64(0), qint64(1), qint64(before.size() / 2)}) {
            {
                test::FileSizeLimit full(limit);
                button("CmndOk")->click();
            }
            QCOMPARE(m_messages.shown.size(), 1);
            QCOMPARE(m_messages.shown[0].style, MessageStyle::Stop);
            QCOMPARE(m_messages.shown[0].title, kFileErrorTitle);
            QCOMPARE(m_messages.shown[0].text, expected);
            m_messages.shown.clear();
            QVERIFY(m_dialog->isVisible());
            QCOMPARE(m_dialog->chosenRules(), chosen);
            QCOMPARE(m_dialog->rules(), kCurrent);
            QCOMPARE(saved.size(), 0);
            QCOMPARE(test::readFile(kDialingRulesFile), before);
        }
        button("CmndOk")->click();
        QVERIFY(m_messages.shown.isEmpty());
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(test::readFile(kDialingRulesFile), DialingRulesFileBytes(chosen));
    }

private:
    // Picks the region in the list and types the code into the emptied box, as a user does.
    void choose(const QString& regionCode, const QString& typed)
    {
        const int index = region()->findData(regionCode);
        QVERIFY(index >= 0);
        region()->setCurrentIndex(index);
        code()->selectAll();
        QTest::keyClick(code(), Qt::Key_Delete);
        QTest::keyClicks(code(), typed);
        QCOMPARE(code()->text(), typed);
    }

    QComboBox* region() const { return m_shown->findChild<QComboBox*>("Region"); }
    QLineEdit* code() const { return m_shown->findChild<QLineEdit*>("AccessCode"); }
    QLabel* label(const char* name) const
    {
        return m_shown->findChild<QLabel*>(QLatin1String(name));
    }
    QPushButton* button(const char* name) const
    {
        return m_shown->findChild<QPushButton*>(QLatin1String(name));
    }

    test::RecordingMessageBoxes m_messages;
    HelpWindowEngine m_help{m_messages};
    std::unique_ptr<test::TempWorkDir> m_dir;
    std::unique_ptr<DialingRulesDialog> m_dialog;
    QPointer<DialingRulesDialog> m_shown; // the one the helpers find controls in
};

QTEST_MAIN(TestDialingRulesDialog)
#include "tst_dialingrulesdialog.moc"
