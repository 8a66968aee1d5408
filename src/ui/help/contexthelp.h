#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace vox {

class HelpEngine;

// F1 anywhere in the program: the help topic of the focused control's help context
// identifier, or of the nearest window part around it that has one (its frame, its window);
// the contents when none has. In the help window F1 explains the help window.
// Installed on the application by the main window.
class ContextHelp final : public QObject
{
    Q_OBJECT

public:
    ContextHelp(HelpEngine& engine, QString helpFile, QObject* parent = nullptr);

    // The identifier F1 asks for on `control`, 0 when neither it nor its window has one.
    static int helpContextFor(const QWidget* control);
    void showHelpFor(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpEngine& m_engine;
    QString m_helpFile;
};

} // namespace vox
