#pragma once

#include "ui/help/helpfile.h"

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;

namespace vox {

// The page of the help window: topics of the help file as help: URLs, and the page on
// using help, which is built into the program.
class HelpBrowser final : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    void setHelpFile(const HelpFile* file) { m_file = file; }
    QVariant loadResource(int type, const QUrl& name) override;

private:
    const HelpFile* m_file = nullptr;
};

QUrl TopicUrl(const QString& topicId);
inline const QUrl kUsingHelpUrl = QUrl(QStringLiteral("builtin:using-help"));

// The program's help window: a button row (Contents, Index, Back, Forward, Using Help), the
// keyword index with its search box, which can be shown beside the page, and the page.
class HelpWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void setHelpFile(HelpFile file);
    const HelpFile& helpFile() const { return m_file; }

    void showContents();
    // False when the help file has no such topic.
    bool showTopic(const QString& topicId);
    bool showContext(int context);
    // The keyword index beside the page, its search box holding `key` and the first keyword
    // that begins with it selected.
    void showIndex(const QString& key);
    void showUsingHelp();

    QUrl currentPage() const;
    bool indexShown() const;

signals:
    // The window has been closed: by its close box, Alt+F4 or HELP_QUIT.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showPage(const QUrl& url);
    void fillIndex(const QString& key);
    void displaySelectedKeyword();
    void toggleIndex(bool shown);

    HelpFile m_file;
    QList<HelpIndexEntry> m_index;
    QList<HelpIndexEntry> m_shownEntries;
    HelpBrowser* m_browser = nullptr;
    QWidget* m_indexPane = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_keywords = nullptr;
    QPushButton* m_contents = nullptr;
    QPushButton* m_indexButton = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QPushButton* m_usingHelp = nullptr;
    QPushButton* m_display = nullptr;
    QSplitter* m_splitter = nullptr;
};

} // namespace vox
