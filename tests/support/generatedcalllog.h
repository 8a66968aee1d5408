#pragma once

#include "data/calllog.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace vox::test {

// A log of random calls over a few years, some marked, with names that differ only in case
// and blanks, and lengths the call timer never writes (minutes and seconds above 59,
// letters, blanks), as a damaged or hand-edited log holds them.
inline QByteArray GeneratedCallLog(quint32 seed, int count)
{
    QRandomGenerator random(seed);
    const QStringList names{QStringLiteral("Smith"),        QStringLiteral("SMITH"),
                            QStringLiteral(" smith"),       QStringLiteral("Smith  Jones"),
                            QStringLiteral("Smith Jones"),  QStringLiteral("Jos\u00e9"),
                            QStringLiteral("Jose"),         QString(),
                            QStringLiteral("\u20ac Caller")};
    const QStringList odd{QStringLiteral("0:99:99"), QStringLiteral("a:bc:de"),
                          QStringLiteral("       "), QStringLiteral("9: 5:7x"),
                          QStringLiteral("12-31-1")};
    const QStringList marks{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                            QStringLiteral("X"), QStringLiteral("x")};
    QByteArray log;
    for (int i = 0; i < count; ++i) {
        const QString date = random.bounded(20) == 0
                                 ? QStringLiteral("13-01-1996")
                                 : QStringLiteral("%1-%2-%3")
                                       .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0'))
                                       .arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'))
                                       .arg(1994 + random.bounded(4));
        const QString length = random.bounded(6) == 0
                                   ? odd[random.bounded(odd.size())]
                                   : QStringLiteral("%1:%2:%3")
                                         .arg(random.bounded(10))
                                         .arg(random.bounded(60), 2, 10, QLatin1Char('0'))
                                         .arg(random.bounded(60), 2, 10, QLatin1Char('0'));
        log += EncodeCallRecord({marks[random.bounded(marks.size())], date,
                                 QStringLiteral("02:35 PM"), names[random.bounded(names.size())],
                                 QStringLiteral("555-1234"), length});
    }
    return log;
}

} // namespace vox::test
