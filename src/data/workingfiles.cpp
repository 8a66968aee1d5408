#include "data/workingfiles.h"

#include "common/fileutil.h"
#include "data/calllog.h"
#include "data/cardfile.h"
#include "data/dialingrules.h"
#include "data/phonelist.h"
#include "data/readme.h"
#include "data/settings.h"

#include <QDir>
#include <QFileInfo>

namespace vox {
namespace {

const QString* const kDialerFiles[] = {&kPhoneListFile,    &kCallLogFile, &kSettingsFile,
                                       &kDialingRulesFile, &kReadMeFile,  &kCardfileIndexFile,
                                       &kCardfileLinesFile};

// A dialer file's name in the working directory, whether or not the file exists.
bool namesDialerFile(const QFileInfo& file)
{
    if (QFileInfo(file.absolutePath()).canonicalFilePath() != QDir::current().canonicalPath())
        return false;
    for (const QString* name : kDialerFiles) {
        if (file.fileName().compare(*name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A dialer file that is a link: the file it stands for.
bool isLinkedDialerFile(const QString& canonicalPath)
{
    for (const QString* name : kDialerFiles) {
        const QString own = QFileInfo(WorkingFileName(*name)).canonicalFilePath();
        if (!own.isEmpty() && own == canonicalPath)
            return true;
    }
    return false;
}

} // namespace

bool IsDialerFile(const QString& path)
{
    const QFileInfo file(path);
    if (namesDialerFile(file))
        return true;
    const QString target = file.canonicalFilePath(); // empty when there is no such file
    return !target.isEmpty() && (namesDialerFile(QFileInfo(target)) || isLinkedDialerFile(target));
}

} // namespace vox
