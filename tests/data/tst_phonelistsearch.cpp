#include "data/phonelistindex.h"
#include "data/phonelistsearch.h"

#include "common/ansi.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace vox;

namespace {

// Names with the letter case and accents people type them with, and numbers as they are
// written: many lines alike in all but an accent or a capital.
QByteArray generatedList(int count)
{
    const QStringList names{
        "José Smith",      "JOSE SMITH",  "jose smith", "Zoë Ærø", "Straße 5",
        "STRASSE",         "Œuvre Šimon", "Émile",      "emile",   "Ça va",
        "µ-Tech",          "Ana-María",   "O'Brien",    "Ñandú",   "naNDU",
        "Dvořák (Dvorak)", "Łukasz",      "¿Qué?",      "",        "25 characters long name!!"};
    const QStringList numbers{"1-800-555-0142", "555-1212", "(0)30 1234", "",
                              "+44 20 7946",    "-",        "0142"};
    QRandomGenerator random(16);
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const QString& name = names[random.bounded(int(names.size()))];
        const QString& number = numbers[random.bounded(int(numbers.size()))];
        bytes += EncodePhoneEntry({PhoneNameText(name), number});
    }
    return bytes;
}

// The plain statement of what is found: the entry's name or number, without its padding,
// holding the typed text once both are folded; what the list cannot hold stands as it was
// stored.
bool plainlyFound(const PhoneEntry& entry, const QString& typed)
{
    const QString needle = FoldedForSearch(toNearestAnsi(typed));
    const auto holds = [&](const QString& field) {
        return FoldedForSearch(trimTrailingSpaces(field)).contains(needle);
    };
    return holds(entry.Name) || holds(entry.Number);
}

} // namespace

class TestPhoneListSearch : public QObject
{
    Q_OBJECT

private slots:
    void foundAsAPlainFilterOfTheLines_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("findsSome");
        QTest::newRow("nothing typed") << "" << true;
        QTest::newRow("without accents") << "jose" << true;
        QTest::newRow("capitals and accents") << "JOSÉ" << true;
        QTest::newRow("an accent typed as a combining mark") << "Jose\u0301 s" << true;
        QTest::newRow("accents on the typed text only") << "émîlé" << true;
        QTest::newRow("ß and ss") << "strasse" << true;
        QTest::newRow("ß typed") << "ß" << true;
        QTest::newRow("ligatures") << "æRø" << true;
        QTest::newRow("Œ and Š") << "œuvre s" << true;
        QTest::newRow("micro sign as Greek mu") << "\u03bc-t" << true;
        QTest::newRow("a letter stored as its nearest form") << "ł" << true;
        QTest::newRow("digits of a number") << "555" << true;
        QTest::newRow("a dash") << "-" << true;
        QTest::newRow("digits across a dash") << "5-01" << true;
        QTest::newRow("a space inside a name") << "e s" << true;
        QTest::newRow("name and number together span no fields") << "smith 555" << false;
        QTest::newRow("trailing space: no padding found") << "smith " << false;
        QTest::newRow("no match") << "xylophone" << false;
        QTest::newRow("punctuation") << "(d" << true;
        QTest::newRow("a whole field") << "25 characters long name!!" << true;
    }
    void foundAsAPlainFilterOfTheLines()
    {
        QFETCH(QString, typed);
        QFETCH(bool, findsSome);
        const QByteArray bytes = generatedList(1000);
        const PhoneListSearch search(typed);
        for (const bool byNumber : {false, true}) {
            const PhoneListIndex list(bytes, byNumber);
            std::vector<quint32> expected;
            for (qsizetype row = 0; row < list.count(); ++row) {
                if (plainlyFound(list.entry(row), typed))
                    expected.push_back(quint32(row));
            }
            const std::vector<quint32> found = list.rowsFound(search);
            QCOMPARE(found, expected);
            QCOMPARE(!found.empty(), findsSome);
            // Among rows found before, as typing on does: many of them and a few; and the
            // same lines held as text.
            for (const int step : {2, 50}) {
                std::vector<quint32> among;
                std::vector<quint32> expectedAmong;
                for (qsizetype row = 0; row < list.count(); row += step) {
                    among.push_back(quint32(row));
                    const bool plainly = plainlyFound(list.entry(row), typed);
                    QCOMPARE(search.findsLine(list.line(row)), plainly);
                    if (plainly)
                        expectedAmong.push_back(quint32(row));
                }
                QCOMPARE(list.rowsFound(search, &among), expectedAmong);
            }
        }
    }

    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("accents and capitals") << "JOSÉ Zoë"
                                              << "jose zoe";
        QTest::newRow("an accent as a combining mark") << "Jose\u0301"
                                                       << "jose";
        QTest::newRow("ß as ss") << "Straße"
                                 << "strasse";
        QTest::newRow("letters that do not decompose") << "ŒUVRE ÆRØ Ð"
                                                       << "œuvre ærø ð";
        QTest::newRow("micro sign") << "µ"
                                    << "\u03bc";
        QTest::newRow("digits and punctuation") << "(0)30-12"
                                                << "(0)30-12";
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(FoldedForSearch(text), folded);
    }

    // A letter of a script the list cannot hold finds nothing, rather than being left out
    // and finding everything.
    void unheldLettersFindNothing()
    {
        const PhoneListIndex list(generatedList(200), false);
        for (const char* typed : {"Σ", "jose Σ", "李", "😀"})
            QVERIFY2(list.rowsFound(PhoneListSearch(QString::fromUtf8(typed))).empty(), typed);
    }

    void narrows_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("narrows");
        QTest::newRow("one more letter") << "jo"
                                         << "jos" << true;
        QTest::newRow("a letter in front") << "os"
                                           << "jos" << true;
        QTest::newRow("an accent more") << "jose"
                                        << "josé" << true;
        QTest::newRow("from nothing") << ""
                                      << "a" << true;
        QTest::newRow("a letter less") << "jos"
                                       << "jo" << false;
        QTest::newRow("another letter") << "jos"
                                        << "jot" << false;
        QTest::newRow("to nothing") << "a"
                                    << "" << false;
        QTest::newRow("to a letter that finds nothing") << "jo"
                                                        << "joΣ" << true;
        QTest::newRow("from a letter that finds nothing") << "joΣ"
                                                          << "jo" << false;
    }
    void narrows()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, narrows);
        QCOMPARE(PhoneListSearch(after).narrows(PhoneListSearch(before)), narrows);
    }
};

QTEST_GUILESS_MAIN(TestPhoneListSearch)
#include "tst_phonelistsearch.moc"
