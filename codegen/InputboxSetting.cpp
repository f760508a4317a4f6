/*
 * Decides whether an input box setting can be written as code, and if not, says why in a sentence
 * for the user. InputboxRefusal checks the variable's name through IsVbVariableName, then that
 * help file and context come together, then the context's range, and stops at the first failure.
 * Prompt, title, default text and position are not looked at.
 */
#include "InputboxSetting.h"

#include <array>

#include "HelpContext.h"

namespace codegen {

namespace {

// The most characters VB takes in a name.
constexpr std::size_t kMaxNameLength = 255;

// Words of VB6, VBA and VBScript that no variable may be named (compared in
// any letter case), and the two dialogs' own names, which an assignment to
// would not compile.
constexpr auto kReservedWords = std::to_array<std::u16string_view>({
    u"and",      u"as",       u"boolean", u"byref",      u"byte",     u"byval",    u"call",
    u"case",     u"class",    u"const",   u"currency",   u"date",     u"declare",  u"dim",
    u"do",       u"double",   u"each",    u"else",       u"elseif",   u"empty",    u"end",
    u"enum",     u"eqv",      u"erase",   u"event",      u"exit",     u"false",    u"for",
    u"friend",   u"function", u"get",     u"global",     u"gosub",    u"goto",     u"if",
    u"imp",      u"implements", u"in",    u"inputbox",   u"integer",  u"is",       u"let",
    u"like",     u"long",     u"loop",    u"me",         u"mod",      u"msgbox",   u"new",
    u"next",     u"not",      u"nothing", u"null",       u"on",       u"option",   u"optional",
    u"or",       u"paramarray", u"preserve", u"private", u"property", u"public",   u"redim",
    u"rem",      u"resume",   u"select",  u"set",        u"single",   u"static",   u"step",
    u"stop",     u"string",   u"sub",     u"then",       u"to",       u"true",     u"type",
    u"until",    u"variant",  u"wend",    u"while",      u"with",     u"withevents", u"xor",
});

// Only the 52 ASCII letters count, so a name with an accented letter is refused.
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Lower case stands 32 above upper case in ASCII: A is 65, a is 97. Other characters pass
// unchanged.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Only `name` is lowered, so the words in the list must be in lower case; one with a capital would
// never match.
bool SameWord(std::u16string_view name, std::u16string_view lowerWord) {
    if (name.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (Lower(name[i]) != lowerWord[i]) return false;
    }
    return true;
}

}  // namespace

bool IsVbVariableName(std::u16string_view name) {
    // The empty test must stay ahead of name[0]. A name of 255 characters passes, one of 256 does
    // not.
    if (name.empty() || name.size() > kMaxNameLength || !IsLetter(name[0])) return false;
    for (char16_t c : name) {
        if (!IsLetter(c) && !IsDigit(c) && c != u'_') return false;
    }
    // Words are compared whole: "Date" is refused in whatever letter case, "Date1" is accepted.
    for (std::u16string_view word : kReservedWords) {
        if (SameWord(name, word)) return false;
    }
    return true;
}

std::optional<std::u16string> InputboxRefusal(const InputboxSetting& setting) {
    if (!IsVbVariableName(setting.InputVariable)) {
        return u"The variable name \"" + setting.InputVariable +
               u"\" is not a Visual Basic name: it has to start with a letter and hold only "
               u"letters, digits and underscores (at most 255), and not be a word of the "
               u"language.";
    }
    // A context of 0 counts as given, since presence is tested and not the value.
    const bool file = !setting.InputHelpFile.empty();
    const bool context = setting.InputHelpContext.has_value();
    if (file && !context) {
        return u"A help file needs a help context: InputBox takes the two together or "
               u"neither.";
    }
    if (context && !file) {
        return u"A help context needs a help file: InputBox takes the two together or "
               u"neither.";
    }
    // Both ends are allowed: 0 and 32767 pass, -1 and 32768 are refused. Testing `context` first
    // keeps an empty optional from being read.
    if (context && (*setting.InputHelpContext < 0 || *setting.InputHelpContext > kMaxHelpContext))
        return std::u16string(kInvalidHelpContextPrompt);
    return std::nullopt;
}

}  // namespace codegen
