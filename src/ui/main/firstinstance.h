#pragma once

namespace vox {

class MessageBoxes;
class SingleInstance;

// The first step of start-up: true when this is the only dialer on the desktop. Otherwise
// the user is told "Voxtally is already running." and the program ends without having read
// or written anything.
bool StartAsFirstInstance(SingleInstance& instance, MessageBoxes& messages);

} // namespace vox
