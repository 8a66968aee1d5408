#pragma once

#include "common/filecopy.h"

#include <QObject>
#include <QString>

#include <memory>

class QLabel;
class QThread;

namespace vox {

class MessageBoxes;
class ProgramEnd;

inline const QString kInstallFailureTitle = QStringLiteral("INSTALLATION FAILURE");

// The text of a failure box of the installer: the system's reason, then the file it concerns.
QString InstallFailureText(const FileResult& result);

// Copies one file at a time with CopyFileInBlocks on a thread of its own, so the window's
// events go on meanwhile without being dispatched from within the copy; nothing of the
// window is touched from that thread.
class FileCopier final : public QObject
{
    Q_OBJECT

public:
    FileCopier(QLabel* progressLabel, MessageBoxes& messages, ProgramEnd& end,
               QObject* parent = nullptr);
    // Waits for a copy still under way: it cannot be stopped halfway.
    ~FileCopier() override;

    // Starts copying `source` to `destination` and returns at once; `progressLabel` reads
    // "Copying " + source (the path as given) until the copy has ended. Then, after a
    // success, the label is empty; after a failure, which is final, a stop-icon box titled
    // "INSTALLATION FAILURE" has shown the system's text and `end` has been asked to end
    // the program. finished() says which. Not while a copy is under way.
    void CopyFileWithProgress(const QString& source, const QString& destination,
                              CopyMode mode = CopyMode::Plain);
    bool isCopying() const { return m_thread != nullptr; }

signals:
    // False after a failure: the caller must not go on.
    void finished(bool copied);

private:
    void reportResult();

    QLabel* m_progressLabel;
    MessageBoxes& m_messages;
    ProgramEnd& m_end;
    std::unique_ptr<QThread> m_thread;
    FileResult m_result; // written by the copying thread until it has finished
};

} // namespace vox
