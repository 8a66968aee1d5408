#pragma once

#include <QString>

namespace vox {

class MessageBoxes;
class SingleInstance;

// The first step of start-up: true when this is the only dialer on the desktop. Otherwise
// the program ends without having read or written anything. Started with an argument
// (`handOverText`, a tel: link say), it hands the argument to the running dialer, which
// checks it and shows it; when that dialer takes it nothing more is said here. Without an
// argument, or when the running dialer does not take it, the user is told "Voxtally is
// already running."; an argument too long to hand over is refused with a stop box.
bool StartAsFirstInstance(SingleInstance& instance, MessageBoxes& messages,
                          const QString& handOverText = QString());

} // namespace vox
