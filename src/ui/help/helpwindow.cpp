#include "ui/help/helpwindow.h"

#include "common/twips.h"
#include "common/windowrole.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

namespace vox {
namespace {

inline const QString kWindowTitle = QStringLiteral("Voxtally Help");
inline const QUrl kNoHelpFileUrl = QUrl(QStringLiteral("builtin:no-help-file"));
constexpr int kTopicRole = Qt::UserRole + 1;

QString page(const QString& body)
{
    return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
}

QString builtinPage(const QUrl& url)
{
    if (url == kUsingHelpUrl) {
        QFile file(QStringLiteral(":/voxhelp/usinghelp.html"));
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return page(QStringLiteral("<h1>No help file</h1><p>The help file is not loaded, so only "
                               "this window's own page on using help can be shown.</p>"));
}

// Up and Down in the search box move through the keyword list, as in a combined box.
class SearchKeys final : public QObject
{
public:
    SearchKeys(QListWidget* list, QObject* parent) : QObject(parent), m_list(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                key == Qt::Key_PageDown) {
                QCoreApplication::sendEvent(m_list, event);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* m_list;
};

} // namespace

QUrl TopicUrl(const QString& topicId)
{
    QUrl url;
    url.setScheme(QLatin1String(kHelpTopicScheme));
    url.setPath(topicId);
    return url;
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    setAccessibleName(QStringLiteral("Help topic"));
    setOpenLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::HtmlResource)
        return {}; // the help file has no images or style sheets of its own
    if (name.scheme() == QLatin1String(kHelpTopicScheme)) {
        const HelpTopic* topic = m_file ? m_file->topic(name.path()) : nullptr;
        if (topic)
            return page(topic->html);
        return page(QStringLiteral("<h1>Topic not found</h1><p>This help file has no topic "
                                   "of that name.</p>"));
    }
    if (name.scheme() == QLatin1String("builtin"))
        return builtinPage(name);
    return {}; // nothing outside the help file is opened
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    SetWindowAccessibleRole(this);
    setWindowTitle(kWindowTitle);
    buildControls();
    resize(TwipsSize(10080, 8640));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Beside the dialer, which opens at the top-left corner.
        const QRect area = screen->availableGeometry();
        move(qMax(area.left(), area.right() - width() - 16), area.top());
    }
}

void HelpWindow::buildControls()
{
    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_contents = button(QStringLiteral("&Contents"), "HelpContents");
    m_indexButton = button(QStringLiteral("&Index"), "HelpIndex");
    m_indexButton->setCheckable(true);
    m_back = button(QStringLiteral("&Back"), "HelpBack");
    m_forward = button(QStringLiteral("&Forward"), "HelpForward");
    m_usingHelp = button(QStringLiteral("&Using Help"), "HelpUsingHelp");
    buttons->addStretch();

    m_indexPane = new QWidget(this);
    auto* indexLayout = new QVBoxLayout(m_indexPane);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    auto* lookFor = new QLabel(QStringLiteral("&Look for:"), m_indexPane);
    m_search = new QLineEdit(m_indexPane);
    m_search->setObjectName(QStringLiteral("HelpIndexSearch"));
    m_search->setAccessibleName(QStringLiteral("Look for"));
    m_search->setAccessibleDescription(
        QStringLiteral("Type the first letters of the word you are looking for."));
    lookFor->setBuddy(m_search);
    m_keywords = new QListWidget(m_indexPane);
    m_keywords->setObjectName(QStringLiteral("HelpIndexList"));
    m_keywords->setAccessibleName(QStringLiteral("Index keywords"));
    m_display = new QPushButton(QStringLiteral("&Display"), m_indexPane);
    m_display->setObjectName(QStringLiteral("HelpDisplay"));
    m_display->setAutoDefault(false);
    indexLayout->addWidget(lookFor);
    indexLayout->addWidget(m_search);
    indexLayout->addWidget(m_keywords, 1);
    indexLayout->addWidget(m_display);
    m_search->installEventFilter(new SearchKeys(m_keywords, this));

    m_browser = new HelpBrowser(this);
    m_browser->setHelpFile(&m_file);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->addWidget(m_indexPane);
    m_splitter->addWidget(m_browser);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({TwipsToPixelsX(3600), TwipsToPixelsX(6400)});
    m_splitter->setChildrenCollapsible(false);
    m_indexPane->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_splitter, 1);

    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(m_usingHelp, &QPushButton::clicked, this, &HelpWindow::showUsingHelp);
    connect(m_indexButton, &QPushButton::toggled, this, &HelpWindow::toggleIndex);
    connect(m_search, &QLineEdit::textEdited, this, &HelpWindow::fillIndex);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::displaySelectedKeyword);
    connect(m_display, &QPushButton::clicked, this, &HelpWindow::displaySelectedKeyword);
    connect(m_keywords, &QListWidget::itemActivated, this,
            [this](QListWidgetItem*) { displaySelectedKeyword(); });
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String(kHelpTopicScheme) ||
            url.scheme() == QLatin1String("builtin"))
            showPage(url);
        else if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment())
            m_browser->scrollToAnchor(url.fragment());
    });
}

void HelpWindow::setHelpFile(HelpFile file)
{
    m_file = std::move(file);
    m_index = m_file.index();
    setWindowTitle(m_file.title.isEmpty() ? kWindowTitle : m_file.title);
    fillIndex(m_search->text());
    if (m_browser->source().scheme() == QLatin1String(kHelpTopicScheme))
        m_browser->reload(); // the topic as the file now has it
}

void HelpWindow::showContents()
{
    const HelpTopic* contents = m_file.contentsTopic();
    showPage(contents ? TopicUrl(contents->id) : kNoHelpFileUrl);
}

bool HelpWindow::showTopic(const QString& topicId)
{
    if (!m_file.topic(topicId))
        return false;
    showPage(TopicUrl(topicId));
    return true;
}

bool HelpWindow::showContext(int context)
{
    const HelpTopic* topic = m_file.topicForContext(context);
    if (!topic)
        return false;
    showPage(TopicUrl(topic->id));
    return true;
}

void HelpWindow::showIndex(const QString& key)
{
    m_indexButton->setChecked(true);
    m_search->setText(key);
    fillIndex(key);
    m_search->setFocus();
    m_search->selectAll();
    if (m_browser->source().isEmpty())
        showContents();
}

void HelpWindow::showUsingHelp()
{
    showPage(kUsingHelpUrl);
}

QUrl HelpWindow::currentPage() const
{
    return m_browser->source();
}

bool HelpWindow::indexShown() const
{
    return m_indexButton->isChecked();
}

void HelpWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

void HelpWindow::showPage(const QUrl& url)
{
    if (url == m_browser->source())
        m_browser->reload();
    else
        m_browser->setSource(url, QTextDocument::HtmlResource);
}

void HelpWindow::fillIndex(const QString& key)
{
    m_shownEntries = MatchIndexEntries(m_index, key);
    m_keywords->clear();
    int best = -1;
    const QString wanted = key.simplified();
    for (qsizetype i = 0; i < m_shownEntries.size(); ++i) {
        const HelpIndexEntry& entry = m_shownEntries[i];
        auto* item = new QListWidgetItem(entry.label, m_keywords);
        item->setData(kTopicRole, entry.topicId);
        item->setToolTip(entry.label); // a long label is cut at the pane's edge
        if (best < 0 && !wanted.isEmpty() && entry.keyword.startsWith(wanted, Qt::CaseInsensitive))
            best = int(i);
    }
    if (!m_shownEntries.isEmpty())
        m_keywords->setCurrentRow(best < 0 ? 0 : best);
    m_display->setEnabled(!m_shownEntries.isEmpty());
}

void HelpWindow::displaySelectedKeyword()
{
    const QListWidgetItem* item = m_keywords->currentItem();
    if (item)
        showTopic(item->data(kTopicRole).toString());
}

void HelpWindow::toggleIndex(bool shown)
{
    m_indexPane->setVisible(shown);
    if (shown)
        m_search->setFocus();
}

} // namespace vox
