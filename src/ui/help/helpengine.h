#pragma once

#include "common/controlprops.h"

#include <QString>
#include <QtGlobal>

class QWidget;

// The help engine the dialer asks for help, in the form of the Windows help call: a help
// file, a command and its data.
namespace vox {

inline constexpr quint32 HELP_CONTEXT = 0x0001;    // data: a help context identifier
inline constexpr quint32 HELP_QUIT = 0x0002;       // the program needs no help any more
inline constexpr quint32 HELP_CONTENTS = 0x0003;   // the contents page
inline constexpr quint32 HELP_HELPONHELP = 0x0004; // how to use help; needs no file
inline constexpr quint32 HELP_PARTIALKEY = 0x0105; // the keyword index

inline const QString kHelpFile = QStringLiteral("voxtal.hlp");

class HelpEngine
{
public:
    virtual ~HelpEngine() = default;
    // Carries out `command` on `helpFile` for the window `owner`. A help file that cannot
    // be used is reported to the user here; the result says whether the help was shown.
    virtual bool winHelp(QWidget* owner, const QString& helpFile, quint32 command,
                         quint32 data) = 0;
};

} // namespace vox
