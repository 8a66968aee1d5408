#pragma once

#include "common/clock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What every test may use, windows or none: the clock, the working directory, fixture files.
namespace vox::test {

class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime time) : m_time(std::move(time)) {}
    QDateTime now() const override { return m_time; }
    void set(QDateTime time) { m_time = std::move(time); }

private:
    QDateTime m_time;
};

// A fresh temporary directory as the working directory for the lifetime of the object.
class TempWorkDir
{
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Whole-file helpers for fixtures (relative names are in the working directory).
void writeFile(const QString& name, const QByteArray& bytes);
QByteArray readFile(const QString& name);
bool fileExists(const QString& name);

// The source tree, for tests that read shipped files (set by CTest).
QString sourceDir();

// The text of each page of a PDF file, or nothing when pdftotext is not installed.
QStringList pdfPages(const QString& path);

} // namespace vox::test
