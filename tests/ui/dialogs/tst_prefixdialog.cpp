#include "ui/dialogs/prefixdialog.h"

#include "common/controlprops.h"
#include "common/twips.h"
#include "fakedialerwindowlink.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

using namespace vox;

class TestPrefixDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<test::TempWorkDir>();
        m_session = std::make_unique<Session>(Services{.messages = &m_messages, .clock = &m_clock});
        m_session->settings().DialPrefix = QStringLiteral("9");
        m_dialer = std::make_unique<test::FakeDialerWindowLink>(*m_session);
        m_dialog = std::make_unique<PrefixDialog>(*m_session, *m_dialer, &m_dialer->window);
        m_dialog->show();
    }
    void cleanup()
    {
        m_dialog.reset();
        m_dialer.reset();
        m_session.reset();
        m_dir.reset();
    }

    void layout()
    {
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("OPTIONAL DIALING PREFIX "));
        QVERIFY(m_dialog->isModal());
        QVERIFY(!(m_dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(!m_dialog->windowIcon().isNull());
        QCOMPARE(m_dialog->palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(HelpContextId(m_dialog.get()), 11);
        QCOMPARE(HelpContextId(text()), 11);

        auto* label = m_dialog->findChild<QLabel*>("Label1");
        QCOMPARE(label->text(), QStringLiteral("ENTER PREFIX NUMBER  "));
        QCOMPARE(label->geometry(), TwipsRect(600, 360, 2655, 375));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        QCOMPARE(text()->geometry(), TwipsRect(1320, 840, 1175, 360));
        QCOMPARE(text()->maxLength(), 6);
        QCOMPARE(text()->font().pointSizeF(), 9.75);
        QVERIFY(!text()->accessibleName().isEmpty());
        QCOMPARE(button("CmndSave")->geometry(), TwipsRect(1800, 1560, 735, 495));
        QCOMPARE(button("CmndDone")->geometry(), TwipsRect(2640, 1560, 735, 495));
        QCOMPARE(text()->nextInFocusChain(), button("CmndDone"));
        QCOMPARE(button("CmndDone")->nextInFocusChain(), button("CmndSave"));

        // The sunken frame around the box: dark grey just above it, white just below.
        const QImage surface = m_dialog->grab().toImage();
        const QRect box = text()->geometry();
        QCOMPARE(QColor(surface.pixel(box.left() + 3, box.top() - 1)), QColor(128, 128, 128));
        QCOMPARE(QColor(surface.pixel(box.left() + 3, box.bottom() + 1)), QColor(Qt::white));
    }

    void loadAndClick()
    {
        QCOMPARE(text()->text(), QStringLiteral("9"));
        QTest::mouseClick(text(), Qt::LeftButton);
        QCOMPARE(text()->text(), QString());
    }

    void keyFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a letter between digits") << "9a1"
                                                 << "91";
        QTest::newRow("dash, dot, slash, space") << "1-2./3 4"
                                                 << "1234";
        QTest::newRow("a comma would split the settings line") << "1,2"
                                                               << "12";
        QTest::newRow("seventh digit refused") << "1234567"
                                               << "123456";
    }
    void keyFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QTest::mouseClick(text(), Qt::LeftButton);
        QTest::keyClicks(text(), typed);
        QCOMPARE(text()->text(), kept);
    }

    void backspaceEnterAndPasteKeysDiscarded()
    {
        text()->end(false);
        QTest::keyClicks(text(), "12");
        QTest::keyClick(text(), Qt::Key_Backspace);
        QCOMPARE(text()->text(), QStringLiteral("912"));
        QTest::keyClick(text(), Qt::Key_Return);
        QVERIFY(m_dialog->isVisible());
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        QTest::keyClick(text(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text()->text(), QStringLiteral("912"));
    }

    void pastedTextIsDigitsOnly()
    {
        QTest::mouseClick(text(), Qt::LeftButton);
        QGuiApplication::clipboard()->setText(QStringLiteral("1,2\r\n"));
        text()->paste();
        QCOMPARE(text()->text(), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("42"));
        text()->paste();
        QCOMPARE(text()->text(), QStringLiteral("42"));
    }

    void saveStoresAndSaves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("lastLine");
        QTest::newRow("digits") << "91" << QByteArray("\r\n91\r\n");
        QTest::newRow("empty prefix") << "" << QByteArray(" 2 \r\n\r\n");
    }
    void saveStoresAndSaves()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, lastLine);
        QTest::mouseClick(text(), Qt::LeftButton);
        QTest::keyClicks(text(), typed);
        QTest::mouseClick(button("CmndSave"), Qt::LeftButton);
        QCOMPARE(m_session->settings().DialPrefix, typed);
        QVERIFY(test::readFile(kSettingsFile).endsWith(lastLine));
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    }

    void doneDiscards()
    {
        QTest::mouseClick(text(), Qt::LeftButton);
        QTest::keyClicks(text(), "55");
        QTest::mouseClick(button("CmndDone"), Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_session->settings().DialPrefix, QStringLiteral("9"));
        QVERIFY(!test::fileExists(kSettingsFile));
    }

    void cueOverTheBareSurface()
    {
        QMouseEvent overButton(QEvent::MouseMove, QPointF(2, 2), QPointF(), Qt::NoButton,
                               Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button("CmndSave"), &overButton);
        QVERIFY(m_dialer->cues.isEmpty());
        QMouseEvent overSurface(QEvent::MouseMove, QPointF(3, m_dialog->height() - 3), QPointF(),
                                Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_dialog.get(), &overSurface);
        QCOMPARE(m_dialer->cues, QStringList{kPrefixCue});
    }

private:
    QLineEdit* text() const { return m_dialog->findChild<QLineEdit*>("TxtPrefix"); }
    QPushButton* button(const char* name) const
    {
        return m_dialog->findChild<QPushButton*>(QLatin1String(name));
    }

    test::RecordingMessageBoxes m_messages;
    test::FixedClock m_clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    std::unique_ptr<test::FakeDialerWindowLink> m_dialer;
    std::unique_ptr<test::TempWorkDir> m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<PrefixDialog> m_dialog;
};

QTEST_MAIN(TestPrefixDialog)
#include "tst_prefixdialog.moc"
