#pragma once

// The program's own boxes and help topics as a user meets them, written out
// once for every test that checks them.

#include <cstdint>
#include <string>
#include <string_view>

namespace prompts {

struct Box {
    std::u16string_view prompt;
    std::int32_t style;
    std::u16string_view title;  // empty: none given, the box shows the program's name
};

inline constexpr Box kInvalidHelpContext{
    u"The value of the help context is invalid. \rIt has to be within the limit of zero to 32767.",
    48, u"Invalid Help Context"};
inline constexpr Box kHelpFileMissing{
    u"The specified help file cannot be found. \r"
    u"Do you want to try to find the file or specify another file?",
    52, u"Help File Missing"};
inline constexpr Box kAfterCopy{u"Message box declaration copied to clipboard.", 64,
                                u"Paste Declaration"};
// In place of the confirmation, when another program holds the clipboard.
inline constexpr Box kNotCopied{
    u"The message box declaration could not be copied to the clipboard. \r"
    u"Another program may be using the clipboard; please try again in a moment.",
    16, u"VB Alertsmith"};
// After a copy for LibreOffice Basic that left something out.
inline constexpr Box kLibreOfficeLeftOutHelpFile{
    u"LibreOffice Basic cannot take everything this box has. The copied code leaves out:\r"
    u"- the help file and help context (LibreOffice shows no help for a message box)",
    64, u"LibreOffice Basic"};
inline constexpr Box kUnknownButtonSet{u"Error in GetMsgboxParameter routine.", 0, u""};
inline constexpr Box kUnexpectedTrialAnswer{u"Error in frmMsgMain.cmdDefaultButton.click", 0, u""};
inline constexpr Box kExit{u"Exit this program?", 33, u"Exit Program"};
// The trial box's prompt: 60 characters, the words with 19 blanks before and 16 after.
inline constexpr std::u16string_view kDefaultButtonPrompt =
    u"                   Choose the default button                ";
inline constexpr std::u16string_view kDefaultButtonTitle = u"Default Button";

// F1 on each control: the topic of the program's help file it opens, 0 for none.
struct Topic {
    const char* control;
    std::int32_t topic;
};
inline constexpr Topic kF1Topics[] = {
    {"cmdShow", 4},
    {"cmdPaste", 4},
    {"cmdReset", 4},
    {"cmdDefaultButton(2)", 4},
    {"optPasteSettings(0)", 5},
    {"optPasteSettings(1)", 5},
    {"chkESCMinimize", 6},
    {"chkAutoPaste", 6},
    {"chkAfterPaste", 6},
    {"chkOmitDefault", 6},
    {"txtSetting(2)", 7},
    {"txtSetting(3)", 7},
    {"txtSetting(0)", 0},
    {"txtSetting(1)", 0},
    {"cmdBrowse", 0},
    {"optIcon(0)", 0},
    {"optButton(0)", 0},
    {"optModalState(0)", 0},
};

}  // namespace prompts
