#pragma once

#include "install/desktopshell.h"

#include <QStringList>

namespace vox::test {

// A shell that records what it is asked, one "operation(arguments)" text a call; `running`
// false plays a shell that is not there at all and refuses everything.
class RecordingShell final : public install::DesktopShell
{
public:
    bool running = true;
    QStringList groupNames;
    QStringList calls;

    QStringList groups() override { return running ? groupNames : QStringList(); }
    FileResult createGroup(const QString& name) override
    {
        return record(QStringLiteral("createGroup(%1)").arg(name), name);
    }
    FileResult addItem(const install::ProgramItem& item) override
    {
        return record(QStringLiteral("addItem(%1, %2)").arg(item.commandLine, item.title),
                      item.commandLine);
    }
    FileResult showGroup(const QString& name) override
    {
        return record(QStringLiteral("showGroup(%1)").arg(name), name);
    }
    bool restoreWindow() override
    {
        calls.append(QStringLiteral("restoreWindow()"));
        return false;
    }

private:
    FileResult record(const QString& call, const QString& subject)
    {
        calls.append(call);
        return running ? FileResult::success()
                       : FileResult::failure(subject, QStringLiteral("not running"));
    }
};

} // namespace vox::test
