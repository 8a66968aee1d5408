#pragma once

#include <QString>

class QWidget;

namespace vox {

// The seam for choosing a file to read or write: production asks the user with the system's
// file dialog; tests give the path themselves.
class FileChooser
{
public:
    virtual ~FileChooser() = default;

    // The file to read; empty when the user cancelled. `filter` is a name filter in
    // QFileDialog's form: "vCard files (*.vcf *.vcard)".
    virtual QString openFileName(QWidget* parent, const QString& caption,
                                 const QString& filter) = 0;
    // The file to write, after the user agreed to replace one that exists; empty when the
    // user cancelled. `suggested` is the path offered; a name typed without an extension
    // gets `defaultSuffix`.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                 const QString& filter, const QString& defaultSuffix) = 0;
};

class StandardFileChooser final : public FileChooser
{
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter, const QString& defaultSuffix) override;
};

// Where a file the user exports is offered first: the documents folder, or the home folder
// where there is none.
QString ExportFolder();

} // namespace vox
