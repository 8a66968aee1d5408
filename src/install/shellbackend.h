#pragma once

#include "common/fileresult.h"

#include <QString>

#include <chrono>
#include <optional>

namespace vox::install {

// The desktop shell the installer adds its program item to, spoken to in the command texts
// of a Windows 3.x Program Manager ("[CreateGroup(...)]", "[AddItem(...)]",
// "[ShowGroup(...)]"). Each platform has its own backend: on Linux the freedesktop.org menu
// (DesktopMenuBackend); a backend for Program Manager would pass the texts on unchanged over
// dynamic data exchange.
class ShellBackend
{
public:
    virtual ~ShellBackend() = default;

    // The shell's answer to a request for its groups: each name ended by carriage return and
    // line feed. Empty when no conversation could be opened or the request failed.
    virtual std::optional<QString> requestGroupList() = 0;

    // A conversation for commands; false when the shell does not answer.
    virtual bool openCommands() = 0;
    // Runs one command text, waiting at most `replyTimeout`. A refusal names what it concerns
    // (the file the shell could not write, or else the command's subject) and the reason.
    virtual FileResult execute(const QString& commandText, std::chrono::seconds replyTimeout) = 0;
    virtual void closeCommands(std::chrono::seconds timeout) = 0;

    // Brings the shell's own window back to its normal size; false when it has none.
    virtual bool restoreShellWindow() = 0;
};

} // namespace vox::install
