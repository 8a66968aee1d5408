#pragma once

#include "common/fileresult.h"

#include <QList>
#include <QString>
#include <QStringList>

// The help file "voxtal.hlp": one HTML file, plain 8-bit ANSI text. Every <h1> starts a
// topic that runs to the next <h1>; the heading's attributes name the topic (id), the help
// context identifiers it answers (data-context, numbers separated by spaces or commas) and
// its index keywords (data-keywords, separated by semicolons). Links between topics are
// <a href="#id">. The topic "contents" is the contents page. docs/help-file.md has the rules.
namespace vox {

struct HelpTopic
{
    QString id;
    QString title;       // the heading's text
    QList<int> contexts; // help context identifiers
    QStringList keywords;
    QString html; // the topic from its heading on, links to topics as help: URLs
};

// One line of the keyword index.
struct HelpIndexEntry
{
    QString keyword;
    QString topicId;
    QString label; // the keyword, with the topic's title when several topics share it
};

struct HelpFile
{
    QString title; // the document's <title>
    QList<HelpTopic> topics;

    bool isEmpty() const { return topics.isEmpty(); }
    const HelpTopic* topic(const QString& id) const;
    const HelpTopic* topicForContext(int context) const;
    // The topic "contents", or the first one when there is none of that name.
    const HelpTopic* contentsTopic() const;
    // Every keyword of every topic, in alphabetical order without regard to letter case.
    QList<HelpIndexEntry> index() const;
};

inline constexpr char kHelpTopicScheme[] = "help";
inline const QString kContentsTopic = QStringLiteral("contents");

HelpFile ParseHelpFile(const QString& html);
FileResult ReadHelpFile(const QString& path, HelpFile& file);

// The entries a partial key finds: those whose keyword, or one of its words, begins with
// the key (letter case ignored); all of them for an empty key.
QList<HelpIndexEntry> MatchIndexEntries(const QList<HelpIndexEntry>& entries, const QString& key);

} // namespace vox
