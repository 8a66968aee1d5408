// Find as you type in the main window at 100k and 1M entries (other sizes as arguments):
// each keystroke in the find box, from the key until the narrowed list is laid out and
// painted, against `LC_ALL=C grep -i -c -F` of the typed text in the list's lines (a
// program that only counts them, without folding accents); and the peak memory of a
// process that holds the list and searches it for a letter most names hold, against one
// that holds it alone. Runs on Qt's headless platform
// unless QT_QPA_PLATFORM says otherwise.
//   build/release/bench/bench_phonelistfind [sizes...]
#include "benchmessages.h"
#include "benchsupport.h"
#include "common/clock.h"
#include "common/messages.h"
#include "data/phonelist.h"
#include "data/phonelistindex.h"
#include "ui/main/dialerwindow.h"
#include "ui/main/findbox.h"
#include "ui/main/phonelistview.h"
#include "ui/session/session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

using namespace vox;
using namespace vox::bench;

namespace {

constexpr char kLinesFile[] = "lines.txt";
constexpr char kHoldOption[] = "--hold-searched";

// No modem here: the box that says so at start goes unseen.
Command grepCommand(const QString& text)
{
    return {{QStringLiteral("grep"), QStringLiteral("-i"), QStringLiteral("-c"),
             QStringLiteral("-F"), QStringLiteral("--"), text, QLatin1String(kLinesFile)},
            {},
            // Not /dev/null: grep takes that for -q and stops at the first line found.
            QStringLiteral("count.txt"),
            {QStringLiteral("LC_ALL=C")}};
}

class Typist
{
public:
    Typist(DialerWindow& window)
        : m_box(window.findChild<FindBox*>(QStringLiteral("TxtFind"))),
          m_list(window.findChild<PhoneListView*>(QStringLiteral("ListNames")))
    {
        window.openFindBox();
    }

    // What a keystroke costs: the narrowing, and the list laid out and painted.
    void key(QChar c)
    {
        press([&] { QTest::keyClick(m_box, c.toLatin1()); });
    }
    void backspace()
    {
        press([&] { QTest::keyClick(m_box, Qt::Key_Backspace); });
    }
    void set(const QString& text)
    {
        m_box->setText(text);
        settle();
    }

private:
    template <typename Key> void press(Key key)
    {
        key();
        settle();
    }
    void settle()
    {
        QCoreApplication::processEvents();
        m_list->viewport()->repaint();
    }

    FindBox* m_box;
    PhoneListView* m_list;
};

void keystroke(qint64 size, const QString& work, const QString& before, const QString& after,
               Typist& typist)
{
    const bool adding = after.size() > before.size();
    const double program = MedianMs(
        Runs(), [&] { adding ? typist.key(after.back()) : typist.backspace(); },
        [&] { typist.set(before); });
    const Command grep = grepCommand(after);
    PrintRow({QStringLiteral("find, %1 (\"%2\" to \"%3\")").arg(work, before, after),
              SizeText(size, "entries"), program, Shown(grep), MedianProcessMs(Runs(), grep),
              double(size)});
}

// The child whose memory is measured: the list of the working directory loaded and held,
// and searched for `text` when it is given.
int holdSearched(const char* text)
{
    PhoneListIndex list;
    if (!FillPhoneList(false, list))
        return 1;
    const std::vector<quint32> found =
        text ? list.rowsFound(PhoneListSearch(QString::fromUtf8(text))) : std::vector<quint32>();
    std::printf("%lld %zu\n", qlonglong(list.count()), found.size());
    return 0;
}

Command holdCommand(const QString& text)
{
    QStringList argv{QCoreApplication::applicationFilePath(), QLatin1String(kHoldOption)};
    if (!text.isEmpty())
        argv << text;
    return {argv, {}, QStringLiteral("/dev/null"), {}, true};
}

void memory(qint64 size, const QByteArray& phoneList)
{
    const QString text = QStringLiteral("e"); // in most names
    const qsizetype found =
        PhoneListIndex(phoneList, false).rowsFound(PhoneListSearch(text)).size();
    Row row{QStringLiteral("memory, list held and searched (\"%1\" finds %2)").arg(text).arg(found),
            SizeText(size, "entries"),
            double(RunProcess(holdCommand(text)).peakRssKb) / 1024,
            QStringLiteral("peak RSS of the list held alone"),
            double(RunProcess(holdCommand({})).peakRssKb) / 1024,
            double(size)};
    row.unit = QStringLiteral("MiB");
    PrintRow(row);
}

} // namespace

int main(int argc, char* argv[])
{
    if (int exitCode = 0; RunAsMemoryMeter(argc, argv, exitCode))
        return exitCode;
    if (argc >= 2 && std::strcmp(argv[1], kHoldOption) == 0)
        return holdSearched(argc >= 3 ? argv[2] : nullptr);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = TableArguments();
    bench::BenchMessageBoxes messages{bench::BenchMessageBoxes::OnBox::Ignore};
    SystemClock clock;
    for (const qint64 size : Sizes(arguments, {100000, 1000000})) {
        QTemporaryDir dir;
        if (!dir.isValid() || !QDir::setCurrent(dir.path()))
            qFatal("no temporary directory");
        const QByteArray phoneList = GeneratedPhoneList(size);
        WriteFile(kPhoneListFile, phoneList);
        WriteFile(QLatin1String(kLinesFile), PhoneListLinesText(phoneList, false));
        {
            Session session({&messages, &clock});
            DialerWindow window(session);
            window.start();
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                qFatal("the window did not show");
            window.selectPhoneListLine(window.phoneListCount() / 3);
            Typist typist(window);
            keystroke(size, QStringLiteral("first letter"), {}, QStringLiteral("l"), typist);
            keystroke(size, QStringLiteral("one more letter"), QStringLiteral("l"),
                      QStringLiteral("le"), typist);
            keystroke(size, QStringLiteral("one more letter"), QStringLiteral("len"),
                      QStringLiteral("lena"), typist);
            keystroke(size, QStringLiteral("first digit"), {}, QStringLiteral("7"), typist);
            keystroke(size, QStringLiteral("digits and a dash"), QStringLiteral("555-0"),
                      QStringLiteral("555-01"), typist);
            keystroke(size, QStringLiteral("a letter rubbed out"), QStringLiteral("lena"),
                      QStringLiteral("len"), typist);
            keystroke(size, QStringLiteral("the last letter rubbed out"), QStringLiteral("l"),
                      QString(), typist);
        }
        memory(size, phoneList);
        QDir::setCurrent(QDir::tempPath());
    }
    return 0;
}
