#include "ui/help/helpfile.h"

#include "common/ansi.h"
#include "common/recordfile.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace vox {
namespace {

const QRegularExpression& headingOpenTag()
{
    static const QRegularExpression re(QStringLiteral("<h1\\b([^>]*)>"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& topicEnd()
{
    static const QRegularExpression re(QStringLiteral("<h1\\b|</body\\s*>"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The value of attribute `name` in the text of a tag, entities decoded; empty when absent.
QString attribute(const QString& tagAttributes, const QString& name);

QString characterOf(uint code, const QString& otherwise)
{
    if (code == 0 || code >= 0x110000)
        return otherwise;
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

// What an entity ("amp", "#38", "#x26") stands for; the entity as written when it stands
// for nothing.
QString entityText(const QString& name, const QString& written)
{
    if (name.startsWith(u'#')) {
        const bool hex = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive);
        bool ok = false;
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        return ok ? characterOf(code, written) : written;
    }
    static const std::pair<QLatin1String, QChar> named[] = {
        {QLatin1String("amp"), u'&'},   {QLatin1String("lt"), u'<'},
        {QLatin1String("gt"), u'>'},    {QLatin1String("quot"), u'"'},
        {QLatin1String("apos"), u'\''}, {QLatin1String("nbsp"), u' '},
    };
    for (const auto& [entity, character] : named) {
        if (name == entity)
            return QString(character);
    }
    return written;
}

QString decodeEntities(const QString& text)
{
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);"));
    QString out;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += entityText(m.captured(1), m.captured(0));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// Text of an HTML fragment: tags dropped, entities decoded, white space folded.
QString plainText(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.replace(tag, QString());
    return decodeEntities(text).simplified();
}

QString attribute(const QString& tagAttributes, const QString& name)
{
    static const QRegularExpression attr(QStringLiteral(
        "([A-Za-z][-A-Za-z0-9_:.]*)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"));
    for (auto it = attr.globalMatch(tagAttributes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (int group = 2; group <= 4; ++group) {
            if (m.capturedStart(group) >= 0)
                return decodeEntities(m.captured(group));
        }
    }
    return {};
}

QList<int> contextIds(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    QList<int> ids;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.toInt(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

// A keyword given again in other letters is left out: the index ignores letter case, so it
// would be listed twice for the same topic.
QStringList keywordList(const QString& text)
{
    QStringList keywords;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const QString keyword = part.simplified();
        if (!keyword.isEmpty() && !keywords.contains(keyword, Qt::CaseInsensitive))
            keywords.append(keyword);
    }
    return keywords;
}

QString documentTitle(const QString& html)
{
    static const QRegularExpression title(QStringLiteral("<title\\b[^>]*>(.*?)</title\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(html);
    return m.hasMatch() ? plainText(m.captured(1)) : QString();
}

// Links to topics ("#phone-list") become help: URLs; anchors inside a topic stay as they are.
void linkTopics(QList<HelpTopic>& topics)
{
    static const QRegularExpression link(QStringLiteral("(href\\s*=\\s*)([\"'])#([^\"']*)\\2"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList ids;
    for (const HelpTopic& topic : topics)
        ids.append(topic.id);
    for (HelpTopic& topic : topics) {
        QString html;
        qsizetype last = 0;
        for (auto it = link.globalMatch(topic.html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString target = decodeEntities(m.captured(3));
            if (!ids.contains(target))
                continue;
            html += QStringView(topic.html).mid(last, m.capturedStart() - last);
            html += m.captured(1) + m.captured(2) + QLatin1String(kHelpTopicScheme) +
                    QLatin1Char(':') + target + m.captured(2);
            last = m.capturedEnd();
        }
        html += QStringView(topic.html).mid(last);
        topic.html = html;
    }
}

} // namespace

const HelpTopic* HelpFile::topic(const QString& id) const
{
    for (const HelpTopic& t : topics) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

const HelpTopic* HelpFile::topicForContext(int context) const
{
    for (const HelpTopic& t : topics) {
        if (t.contexts.contains(context))
            return &t;
    }
    return nullptr;
}

const HelpTopic* HelpFile::contentsTopic() const
{
    if (const HelpTopic* contents = topic(kContentsTopic))
        return contents;
    return topics.isEmpty() ? nullptr : &topics.front();
}

QList<HelpIndexEntry> HelpFile::index() const
{
    QList<HelpIndexEntry> entries;
    for (const HelpTopic& t : topics) {
        for (const QString& keyword : t.keywords)
            entries.append({keyword, t.id, keyword});
    }
    const auto before = [this](const HelpIndexEntry& a, const HelpIndexEntry& b) {
        const int byKeyword = a.keyword.compare(b.keyword, Qt::CaseInsensitive);
        if (byKeyword != 0)
            return byKeyword < 0;
        return topic(a.topicId)->title.compare(topic(b.topicId)->title, Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(entries.begin(), entries.end(), before);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const bool shared =
            (i > 0 &&
             entries[i - 1].keyword.compare(entries[i].keyword, Qt::CaseInsensitive) == 0) ||
            (i + 1 < entries.size() &&
             entries[i + 1].keyword.compare(entries[i].keyword, Qt::CaseInsensitive) == 0);
        if (shared)
            entries[i].label =
                entries[i].keyword + QStringLiteral(" - ") + topic(entries[i].topicId)->title;
    }
    return entries;
}

HelpFile ParseHelpFile(const QString& source)
{
    // Comments may mention <h1> and hold anything else: they are not part of the text.
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString html = source;
    html.remove(comment);
    HelpFile file;
    file.title = documentTitle(html);
    qsizetype from = 0;
    while (true) {
        const QRegularExpressionMatch open = headingOpenTag().match(html, from);
        if (!open.hasMatch())
            break;
        const QRegularExpressionMatch end = topicEnd().match(html, open.capturedEnd());
        const qsizetype stop = end.hasMatch() ? end.capturedStart() : html.size();

        HelpTopic topic;
        const QString attributes = open.captured(1);
        topic.id = attribute(attributes, QStringLiteral("id"));
        if (topic.id.isEmpty())
            topic.id = QStringLiteral("topic-%1").arg(file.topics.size() + 1);
        topic.contexts = contextIds(attribute(attributes, QStringLiteral("data-context")));
        topic.keywords = keywordList(attribute(attributes, QStringLiteral("data-keywords")));
        topic.html = html.mid(open.capturedStart(), stop - open.capturedStart());
        const qsizetype closeHeading =
            topic.html.indexOf(QLatin1String("</h1"), 0, Qt::CaseInsensitive);
        const qsizetype textStart = open.capturedLength();
        topic.title = plainText(topic.html.mid(
            textStart, (closeHeading < 0 ? topic.html.size() : closeHeading) - textStart));
        file.topics.append(topic);
        // Nothing after </body> is read.
        const bool anotherTopic =
            end.hasMatch() && !end.captured(0).startsWith(QLatin1String("</"));
        if (!anotherTopic)
            break;
        from = stop;
    }
    linkTopics(file.topics);
    return file;
}

FileResult ReadHelpFile(const QString& path, HelpFile& file)
{
    QByteArray bytes;
    if (const FileResult read = ReadExistingFile(path, bytes); !read)
        return read;
    file = ParseHelpFile(fromAnsi(bytes));
    return FileResult::success();
}

QList<HelpIndexEntry> MatchIndexEntries(const QList<HelpIndexEntry>& entries, const QString& key)
{
    const QString wanted = key.simplified();
    if (wanted.isEmpty())
        return entries;
    static const QRegularExpression wordStart(QStringLiteral("[\\s,;/()\\-]+"));
    QList<HelpIndexEntry> found;
    for (const HelpIndexEntry& entry : entries) {
        bool match = entry.keyword.startsWith(wanted, Qt::CaseInsensitive);
        if (!match) {
            // "port" finds "COM port"; "phone" finds "log, phone".
            const QStringList words = entry.keyword.split(wordStart, Qt::SkipEmptyParts);
            match = std::any_of(words.begin(), words.end(), [&wanted](const QString& word) {
                return word.startsWith(wanted, Qt::CaseInsensitive);
            });
        }
        if (match)
            found.append(entry);
    }
    return found;
}

} // namespace vox
