#pragma once

#include "common/fileresult.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QIODevice;

// The block-wise file copy shared by both programs: fixed blocks through one reused buffer,
// with a call after each full block.
namespace vox {

inline constexpr qint64 kCopyBlockSize = 25000;

// Called after each full block with the bytes copied so far and the length being copied.
using CopyProgress = std::function<void(qint64 copied, qint64 length)>;

enum class CopyOutcome
{
    Done,
    ReadFailed,  // the source gave an error or ended early
    WriteFailed, // the destination took fewer bytes than it was given
};

// Copies `length` bytes from the current position of `source` to `destination`: every full
// block through one buffer of kCopyBlockSize bytes, `betweenBlocks` after each of them, then
// the remainder in one read of exactly its size.
CopyOutcome CopyBlocks(QIODevice& source, QIODevice& destination, qint64 length,
                       const CopyProgress& betweenBlocks = {});

enum class CopyMode
{
    Plain,
    Executable, // the copy is marked executable for everyone who may read it
};

// Copies the file `source` to `destination` byte for byte, replacing what was there. The
// bytes go to a new file under a temporary name beside the destination, which is renamed
// over the destination's name itself only when complete: a failed or interrupted copy leaves
// the old destination (or none) in place, and a symbolic link at the destination is replaced,
// never followed, so the copy cannot write into a file the link points to. A file that was
// there keeps its permissions; a new one gets those of any new file.
// A failure names the file concerned (as the caller gave it) and the system's reason.
FileResult CopyFileInBlocks(const QString& source, const QString& destination,
                            const CopyProgress& betweenBlocks = {},
                            CopyMode mode = CopyMode::Plain);

// Replaces the file `destination` by `bytes` in the same way as CopyFileInBlocks.
FileResult ReplaceWholeFile(const QString& destination, const QByteArray& bytes);

// Makes the directory `path` and any of its parents that are missing; an existing directory
// (or a link to one) is fine. A failure names `path` and the system's reason.
FileResult MakeDirectories(const QString& path);

} // namespace vox
