// The main window with a phone list of 100,000 entries: start-up, filling ListNames from
// "ADDRESS.lst", and switching the sort order. Run with QT_QPA_PLATFORM=offscreen.
#include "common/clock.h"
#include "common/messages.h"
#include "data/phonelist.h"
#include "ui/main/dialerwindow.h"
#include "ui/session/session.h"

#include "benchmessages.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace vox;

namespace {

constexpr int kEntries = 100000;

QByteArray generatedPhoneList()
{
    QRandomGenerator random(42);
    QByteArray bytes;
    bytes.reserve(kEntries * kPhoneRecordSize);
    for (int i = 0; i < kEntries; ++i) {
        QString name;
        for (int c = 0; c < 12; ++c)
            name += QChar(char16_t((c == 0 ? 'A' : 'a') + random.bounded(26)));
        const QString number = QStringLiteral("1-%1-555-%2")
                                   .arg(random.bounded(200, 999))
                                   .arg(random.bounded(10000), 4, 10, QLatin1Char('0'));
        bytes += EncodePhoneEntry({name, number});
    }
    return bytes;
}

} // namespace

class BenchPhoneList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        QFile file(kPhoneListFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(generatedPhoneList());
    }

    void startUp()
    {
        QBENCHMARK
        {
            Session session({&m_messages, &m_clock});
            DialerWindow window(session);
            window.start();
            window.show();
            QCoreApplication::processEvents();
            QCOMPARE(window.phoneListCount(), kEntries);
        }
    }

    void fillPhoneList()
    {
        Session session({&m_messages, &m_clock});
        DialerWindow window(session);
        window.start();
        QBENCHMARK
        {
            window.refillPhoneList();
        }
        QCOMPARE(window.phoneListCount(), kEntries);
    }

    void sortToggle()
    {
        Session session({&m_messages, &m_clock});
        DialerWindow window(session);
        window.start();
        window.show();
        QBENCHMARK
        {
            window.toggleSort();
            QCoreApplication::processEvents();
        }
        QCOMPARE(window.phoneListCount(), kEntries);
    }

private:
    QTemporaryDir m_dir;
    bench::BenchMessageBoxes m_messages{bench::BenchMessageBoxes::OnBox::Ignore};
    SystemClock m_clock;
};

QTEST_MAIN(BenchPhoneList)
#include "bench_phonelist.moc"
