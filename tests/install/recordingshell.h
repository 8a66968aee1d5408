#pragma once

#include "install/shellbackend.h"

#include <QStringList>

namespace vox::test {

// A shell that records the command texts it is given; `running` false plays a shell that
// is not there at all.
class RecordingShell final : public install::ShellBackend
{
public:
    bool running = true;
    QString groupReply;
    QStringList executed;
    int restoreRequests = 0;

    std::optional<QString> requestGroupList() override
    {
        if (!running)
            return std::nullopt;
        return groupReply;
    }
    bool openCommands() override { return running; }
    FileResult execute(const QString& commandText, std::chrono::seconds) override
    {
        executed.append(commandText);
        return running ? FileResult::success()
                       : FileResult::failure(commandText, QStringLiteral("not running"));
    }
    void closeCommands(std::chrono::seconds) override {}
    bool restoreShellWindow() override
    {
        ++restoreRequests;
        return false;
    }
};

} // namespace vox::test
