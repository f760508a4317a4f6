#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "InputboxSetting.h"
#include "MsgboxSetting.h"

namespace codegen {

// A message box call read back from VB source: the setting it describes and
// what the window's fields show for it.
struct CallReading {
    // The four choices, the message, title and help file as the fields hold them
    // (every line break, CR, LF or CR LF, as CR LF), and the help context.
    // OmitDefault and CopyNumber are false: a call says nothing of the copy style.
    MsgboxSetting setting;
    // What the help context field shows: the context's decimal digits ("0"
    // for a call that gives none).
    std::u16string helpContextText = u"0";

    bool operator==(const CallReading&) const = default;
};

// The first thing in a text that the reader did not understand, and where it
// stands: line and column from 1, lines ended by CR LF, CR or LF, a column
// being one character (a surrogate pair counts once).
struct NotUnderstood {
    std::u16string what;
    std::size_t line = 1;
    std::size_t column = 1;

    bool operator==(const NotUnderstood&) const = default;
};

using CallReadResult = std::variant<CallReading, NotUnderstood>;

// Where a call stands in the text it was read from, in UTF-16 units.
struct CallPlace {
    std::size_t begin = 0;      // the call's name, its qualifier (VBA.) included
    std::size_t nameBegin = 0;  // the name MsgBox (or InputBox), after any qualifier
    std::size_t end = 0;        // just after its closing parenthesis or its last argument
    // The call is a statement of its own (`MsgBox a, b`, or `MsgBox (a)`),
    // rather than a function call inside an expression.
    bool statement = false;
    // For `variable = MsgBox(...)` (or `Let variable = ...`): where the
    // variable's name begins; npos otherwise.
    std::size_t assignedFrom = std::u16string_view::npos;

    bool operator==(const CallPlace&) const = default;
};

struct PlacedCall {
    CallReading reading;
    CallPlace place;
};
using PlacedCallResult = std::variant<PlacedCall, NotUnderstood>;

// Reads the first MsgBox call in `text` (any letter case, also VBA.MsgBox,
// Interaction.MsgBox and VBA.Interaction.MsgBox), skipping the code, strings
// and comments before it.
//
// Forms: the statement (`MsgBox a, b, c`, its arguments up to the end of the
// logical line, a `:`, a comment or `Else`) and the function call
// (`MsgBox(a, b, c)` anywhere in an expression; what follows its closing
// parenthesis is not read). Line continuations (` _` ending a line) may stand
// between any two items. Arguments may be omitted (`MsgBox "a", , "t"`) or
// named (Prompt:=, Buttons:=, Title:=, HelpFile:=, Context:=); the message is
// required.
//
// Message, title and help file: string literals, Chr/Chr$ of 0..127 and of
// 256..65535 (LibreOffice Basic's, which takes any UTF-16 value),
// ChrW/ChrW$ of 0..65535, vbCr, vbLf, vbCrLf, vbNewLine, vbTab and
// vbNullString, joined by & or +, with parentheses, and string variables that
// statements before the call assign such texts to (`v = "..."`,
// `v = v & "..."`, as long copied texts are built up). The style: numbers
// (decimal, &H, &O, with a % or & type suffix) and the window's constant
// names, VB's (the four choices, vbDefaultButton4 and the four style flags)
// or LibreOffice Basic's (MB_OK ... MB_SYSTEMMODAL), joined by + or Or, each
// group (button set, icon, default button, modality, each flag) given at most
// once. The context: a number from 0 to 32767.
//
// Linear in the length of the text, with no recursion: any depth of
// parentheses, any length, any 16-bit values. No text it builds grows past
// 1,048,576 characters, or the length of `text` when that is longer, and the
// variables' texts together stay within the same limit: code that copies a
// text over and over (`s = s & s`) is refused where it passes the limit
// ("s (the text grows past 1048576 characters)"), so memory stays within a
// small multiple of the text read.
[[nodiscard]] CallReadResult ReadMsgboxCall(std::u16string_view text);

// The same reading, with where the call stands.
[[nodiscard]] PlacedCallResult ReadPlacedMsgboxCall(std::u16string_view text);

// What a text with no call at all is said to lack (at line 1, column 1).
inline constexpr std::u16string_view kNoCallInText = u"no MsgBox call in the text";

// An InputBox call read back from VB source: the setting it describes, texts
// as the fields hold them (every line break as CR LF). X, Y and the help
// context are empty where the call gives none. InputVariable is the variable
// the answer is assigned to when the call's result goes straight into a plain
// name (`strName = InputBox(...)`, `Let strName = ...`), else
// kDefaultInputVariable; ChrWOutside is false, as a call says nothing of the
// copy style.
struct InputCallReading {
    InputboxSetting setting;
    // The call's result is assigned to a plain variable (InputVariable).
    bool assigned = false;

    bool operator==(const InputCallReading&) const = default;
};

// Either dialog's call, as ReadDialogCall found it.
using DialogCallReading = std::variant<CallReading, InputCallReading>;
using DialogCallResult = std::variant<CallReading, InputCallReading, NotUnderstood>;

struct PlacedDialogCall {
    DialogCallReading reading;
    CallPlace place;
};
using PlacedDialogCallResult = std::variant<PlacedDialogCall, NotUnderstood>;

// Reads the first MsgBox or InputBox call in `text`, whichever comes first:
// Read Call, --read and --edit open the window of the call they find.
//
// An InputBox call (also InputBox$) is read as a MsgBox call is (the same forms, qualifiers,
// continuations, string expressions, variables and directives, the same
// limits and the same words for what is not understood), with InputBox's
// arguments: prompt, title, default (string expressions, named Prompt:=,
// Title:=, Default:=), XPos and YPos (whole numbers of twips, a minus sign
// allowed, named XPos:= and YPos:=), HelpFile and Context (named HelpFile:=
// and Context:=; given both or neither, as VB requires, the context from 0
// to 32767). The prompt is required.
[[nodiscard]] DialogCallResult ReadDialogCall(std::u16string_view text);

// The same reading, with where the call stands.
[[nodiscard]] PlacedDialogCallResult ReadPlacedDialogCall(std::u16string_view text);

// What a text with neither call is said to lack (at line 1, column 1).
inline constexpr std::u16string_view kNoDialogCallInText =
    u"no MsgBox or InputBox call in the text";

// The line that names what was not understood:
// "Not understood at line 2, column 15: vbFoo".
[[nodiscard]] std::u16string NotUnderstoodText(const NotUnderstood& error);

// Title of the box that shows a call that could not be read, and its style.
inline constexpr std::u16string_view kReadCallTitle = u"Read Call";
inline constexpr std::int16_t kReadCallStyle = 48;

}  // namespace codegen
