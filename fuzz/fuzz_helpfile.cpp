// The help file reader on arbitrary bytes, read from a file as the help window reads it. It
// never crashes and never fails on a file it could open, and what it gives the window holds
// together: every topic has a name, a one-line title and its text from its heading on, and
// nothing from after </body>; keywords are trimmed, hold no ";" and none comes twice in a
// topic in any letter case; every context a topic answers finds a topic that answers it; the
// contents is the topic "contents", or the first; the index has one entry a keyword, in the
// order the window lists them, each naming a topic of that keyword and labelled with the
// keyword (and the title of the topic it shows when several topics share the keyword), and
// a keyword typed in full finds its entry.
#include "scratchdir.h"
#include "ui/help/helpfile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace vox;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// How many keywords, from the start of the index, are looked up again by their own text:
// enough to reach shared keywords, few enough to keep a run short.
constexpr qsizetype kKeywordsSearched = 16;

void checkKeywords(const HelpTopic& topic)
{
    for (qsizetype i = 0; i < topic.keywords.size(); ++i) {
        const QString& keyword = topic.keywords[i];
        check(!keyword.isEmpty() && keyword == keyword.simplified());
        check(!keyword.contains(QLatin1Char(';')));
        for (qsizetype j = 0; j < i; ++j)
            check(keyword.compare(topic.keywords[j], Qt::CaseInsensitive) != 0);
    }
}

void checkTopic(const HelpFile& file, const HelpTopic& topic)
{
    check(!topic.id.isEmpty());
    check(topic.title == topic.title.simplified());
    check(topic.html.startsWith(QLatin1String("<h1"), Qt::CaseInsensitive));
    static const QRegularExpression bodyEnd(QStringLiteral("</body\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    // After the heading's own tag: an attribute can hold anything up to its ">".
    const qsizetype tagEnd = topic.html.indexOf(QLatin1Char('>'));
    check(tagEnd > 0 && !topic.html.sliced(tagEnd).contains(bodyEnd));
    checkKeywords(topic);
    for (const int context : topic.contexts) {
        const HelpTopic* answer = file.topicForContext(context);
        check(answer && answer->contexts.contains(context));
    }
}

void checkContents(const HelpFile& file)
{
    const HelpTopic* contents = file.contentsTopic();
    check(file.isEmpty() == !contents);
    if (!contents)
        return;
    const HelpTopic* named = file.topic(kContentsTopic);
    check(contents == (named ? named : &file.topics.front()));
}

void checkIndex(const HelpFile& file)
{
    const QList<HelpIndexEntry> index = file.index();
    qsizetype keywords = 0;
    for (const HelpTopic& topic : file.topics)
        keywords += topic.keywords.size();
    check(index.size() == keywords);
    for (qsizetype i = 0; i < index.size(); ++i) {
        const HelpIndexEntry& entry = index[i];
        // The window shows the first topic of the entry's name (names can repeat).
        const HelpTopic* shown = file.topic(entry.topicId);
        check(shown && std::any_of(file.topics.begin(), file.topics.end(), [&](const HelpTopic& t) {
                  return t.id == entry.topicId && t.keywords.contains(entry.keyword);
              }));
        check(entry.label == entry.keyword ||
              entry.label == entry.keyword + QStringLiteral(" - ") + shown->title);
        if (i > 0)
            check(index[i - 1].keyword.compare(entry.keyword, Qt::CaseInsensitive) <= 0);
    }
    for (qsizetype i = 0; i < std::min(index.size(), kKeywordsSearched); ++i) {
        const QList<HelpIndexEntry> found = MatchIndexEntries(index, index[i].keyword);
        check(std::any_of(found.begin(), found.end(), [&](const HelpIndexEntry& entry) {
            return entry.keyword == index[i].keyword && entry.topicId == index[i].topicId;
        }));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vox::fuzz::EnterScratchDirectory();
    const QString path = QStringLiteral("VOXTAL.hlp");
    {
        QFile out(path);
        check(out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              out.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    HelpFile file;
    check(ReadHelpFile(path, file).ok());
    for (const HelpTopic& topic : file.topics)
        checkTopic(file, topic);
    checkContents(file);
    checkIndex(file);
    return 0;
}
