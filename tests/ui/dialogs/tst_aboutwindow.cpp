#include "common/systemqueries.h"
#include "device/modemport.h"
#include "ui/dialogs/aboutwindow.h"

#include "testsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace vox;

namespace {

class FakeSystem final : public SystemQueries
{
public:
    quint32 winFlags() const override { return flags; }
    quint64 freeSpace() const override { return bytes; }
    quint32 flags = 0;
    quint64 bytes = 0;
};

QString labelText(const QWidget& window, const char* name)
{
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

} // namespace

class TestAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void systemInfo_data()
    {
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("mem");
        QTest::addColumn<QString>("free");
        QTest::newRow("standard mode without co-processor")
            << quint32(0) << quint64(2048) << "Standard Mode\nMemory:\nMath Co-Processor:"
            << "\n2 KB Free\nNone";
        QTest::newRow("enhanced mode with co-processor, other flags ignored")
            << quint32(WF_ENHANCED | WF_80x87 | 0x0001 | 0x0008) << quint64(1024 * 1024)
            << "386 Enhanced Mode\nMemory:\nMath Co-Processor:"
            << "\n1024 KB Free\nPresent";
        QTest::newRow("co-processor only")
            << quint32(WF_80x87) << quint64(0) << "Standard Mode\nMemory:\nMath Co-Processor:"
            << "\n0 KB Free\nPresent";
        QTest::newRow("bytes rounded down to whole KB")
            << quint32(WF_ENHANCED) << quint64(1234567)
            << "386 Enhanced Mode\nMemory:\nMath Co-Processor:"
            << "\n1205 KB Free\nNone";
        QTest::newRow("more than 4 GB") << quint32(WF_ENHANCED) << quint64(17179869184ULL + 1023)
                                        << "386 Enhanced Mode\nMemory:\nMath Co-Processor:"
                                        << "\n16777216 KB Free\nNone";
    }
    void systemInfo()
    {
        QFETCH(quint32, flags);
        QFETCH(quint64, bytes);
        QFETCH(QString, mem);
        QFETCH(QString, free);
        FakeSystem system;
        system.flags = flags;
        system.bytes = bytes;
        AboutWindow about(system, m_port);
        QCOMPARE(labelText(about, "LblMem"), mem);
        QCOMPARE(labelText(about, "LblFree"), free);
        QCOMPARE(labelText(about, "LblModem"), QStringLiteral("Modem: port closed"));
    }

    void takesTheFiguresAnewAtEveryActivation()
    {
        FakeSystem system;
        system.flags = WF_ENHANCED;
        system.bytes = 4096;
        AboutWindow about(system, m_port);
        QCOMPARE(labelText(about, "LblFree"), QStringLiteral("\n4 KB Free\nNone"));

        system.bytes = 8192;
        system.flags = 0;
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&about, &activate);
        QCOMPARE(labelText(about, "LblFree"), QStringLiteral("\n8 KB Free\nNone"));
        QCOMPARE(labelText(about, "LblMem").section(u'\n', 0, 0), QStringLiteral("Standard Mode"));
    }

    void windowAndOkButton()
    {
        FakeSystem system;
        AboutWindow about(system, m_port);
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QVERIFY(!about.isModal());
        QCOMPARE(labelText(about, "LblProgName"), QStringLiteral("VOXTALLY vers. 1.3"));
        const auto* picture = about.findChild<QLabel*>(QStringLiteral("Picture1"));
        QVERIFY(picture && !picture->pixmap().isNull());
        QCOMPARE(picture->pixmap().size(), QSize(32, 32));
        QVERIFY(!picture->accessibleName().isEmpty());

        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }

private:
    ModemPort m_port{nullptr}; // no port opens: its check reads "port closed"
};

QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
