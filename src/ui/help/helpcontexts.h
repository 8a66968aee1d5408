#pragma once

// The help context identifiers of the dialer's windows and controls: the topics of its help
// file that F1 and the Help buttons open (docs/help-file.md).
namespace vox {

inline constexpr int kHelpPhoneList = 3;
inline constexpr int kHelpDialing = 4;
inline constexpr int kHelpSavingCall = 5;
inline constexpr int kHelpLogViewer = 6;
inline constexpr int kHelpLogEditor = 7;
inline constexpr int kHelpPhoneListEditor = 9;
inline constexpr int kHelpDialPrefix = 11;
inline constexpr int kHelpComPort = 12;
inline constexpr int kHelpCardfile = 13;
inline constexpr int kHelpAbout = 14;
inline constexpr int kHelpReadMe = 15;
inline constexpr int kHelpDialingRules = 20;
inline constexpr int kHelpContactImport = 30;
inline constexpr int kHelpCallSummary = 31;
inline constexpr int kHelpCallLogExport = 32;

} // namespace vox
