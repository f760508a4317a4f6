#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>

#include "codegen/AnswerSkeleton.h"
#include "codegen/CallReader.h"
#include "codegen/CopiedCode.h"
#include "codegen/Declaration.h"
#include "codegen/InputboxCode.h"
#include "codegen/MsgboxSetting.h"
#include "presenter/Text.h"
#include "textcodec/TextCodec.h"

namespace cli {

using presenter::FromUtf8;
using presenter::ToUtf8;

namespace {

// Standard input read by --read stops here: a text a thousand times the size of
// any real module is no longer a call to read.
constexpr std::size_t kMaxInput = std::size_t{64} << 20;

// Qt's own options, which it also takes with two dashes: with these the window starts.
constexpr std::array<std::string_view, 14> kToolkitOptions = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "display",         "geometry",
    "style",           "stylesheet",
    "reverse",         "session",
    "qwindowgeometry", "qwindowicon",
    "qwindowtitle",    "widgetcount"};
// The start-up benchmark's switch.
constexpr std::string_view kQuitAfterShow = "--quit-after-show";

struct Choice {
    std::string_view word;
    std::u16string_view name;
};

constexpr std::array<Choice, 5> kIcons = {{{"none", u""},
                                           {"information", u"vbInformation"},
                                           {"question", u"vbQuestion"},
                                           {"exclamation", u"vbExclamation"},
                                           {"critical", u"vbCritical"}}};
constexpr std::array<Choice, 6> kButtons = {{{"ok", u"vbOKOnly"},
                                             {"okcancel", u"vbOKCancel"},
                                             {"abortretryignore", u"vbAbortRetryIgnore"},
                                             {"yesnocancel", u"vbYesNoCancel"},
                                             {"yesno", u"vbYesNo"},
                                             {"retrycancel", u"vbRetryCancel"}}};
constexpr std::array<Choice, 4> kDefaults = {{{"1", u"vbDefaultButton1"},
                                              {"2", u"vbDefaultButton2"},
                                              {"3", u"vbDefaultButton3"},
                                              {"4", codegen::kFourthDefaultButton}}};

// In the order of presenter::CopyStyle.
constexpr std::array<std::string_view, 3> kStyles = {"number", "constants", "omit-default"};
enum class Answer { None, If, Select };
constexpr std::array<std::string_view, 3> kAnswers = {"none", "if", "select"};
// In the order of codegen::TargetLanguage.
constexpr std::array<std::string_view, 2> kLanguages = {"vb", "libreoffice"};

// A failure of the arguments: its one line, and status 2.
struct BadArguments {
    std::string line;
};

// The options, as read so far.
struct Request {
    // The options both dialogs take (the title, the help file and its context)
    // go here for either.
    codegen::MsgboxSetting setting;
    // The input box's own.
    codegen::InputboxSetting input;
    bool helpContextGiven = false;
    std::optional<std::string> message;
    Answer answer = Answer::None;
    CopyOptions copy;
};

// Line breaks of an argument (a shell gives LF) as the CR LF of the window's fields.
std::u16string FieldText(std::string_view argument) {
    std::u16string out;
    for (char16_t c : FromUtf8(argument)) {
        if (c == u'\n' && (out.empty() || out.back() != u'\r')) out += u'\r';
        out += c;
    }
    return out;
}

template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& words,
                                   std::string_view value) {
    for (std::size_t i = 0; i < N; ++i) {
        if (words[i] == value) return i;
    }
    return std::nullopt;
}

// Sets `target` to the name of the choice `value` names; false for none.
template <std::size_t N>
bool Choose(const std::array<Choice, N>& choices, std::string_view value, std::u16string& target) {
    for (const Choice& c : choices) {
        if (c.word != value) continue;
        target = c.name;
        return true;
    }
    return false;
}

// Sets `target` to the word's place in `words`, as the enumeration T counts; false for none.
template <typename T, std::size_t N>
bool Pick(const std::array<std::string_view, N>& words, std::string_view value, T& target) {
    const std::optional<std::size_t> n = IndexOf(words, value);
    if (n) target = static_cast<T>(*n);
    return n.has_value();
}

// A position of the input box: a whole number of twips, a minus sign allowed.
bool Twips(std::string_view v, std::optional<std::int32_t>& target) {
    const bool negative = !v.empty() && v[0] == '-';
    if (negative) v.remove_prefix(1);
    if (v.empty()) return false;
    std::int64_t n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        if (n > INT32_MAX) return false;
    }
    target = static_cast<std::int32_t>(negative ? -n : n);
    return true;
}

// Takes an option's value into the request; false for a value it refuses.
// A switch is given the empty value.
using Apply = bool (*)(Request&, std::string_view);

// The commands that take an option.
enum Commands : unsigned { kCode = 1, kRead = 2, kEdit = 4, kInput = 8 };
constexpr unsigned kBox = kCode;  // the box's own options
constexpr unsigned kCopying = kCode | kRead | kEdit;

// The options of the commands, in the order the usage lists them. The style
// items are one row: each item's switch, from codegen::kStyleItems.
struct Option {
    std::string_view name;   // empty: the style items' switches
    std::string_view value;  // what the usage calls its value; empty for a switch
    unsigned commands;       // the Commands that take it
    std::string_view help;   // the usage's words; a line feed breaks their line there
    Apply apply;
};

constexpr std::string_view kStyleItemsHelp = "the style items: ";

constexpr Option kOptions[] = {
    {"--title", "TEXT", kBox | kInput, "the title (empty by default)",
     [](Request& r, std::string_view v) {
         r.setting.MsgTitle = FieldText(v);
         return true;
     }},
    {"--icon", "ICON", kBox, "none (default), information, question, exclamation, critical",
     [](Request& r, std::string_view v) { return Choose(kIcons, v, r.setting.MsgIcon); }},
    {"--buttons", "SET", kBox,
     "ok (default), okcancel, abortretryignore, yesnocancel, yesno, retrycancel",
     [](Request& r, std::string_view v) { return Choose(kButtons, v, r.setting.MsgButtons); }},
    {"--default", "N", kBox, "the default button: 1 (default), 2, 3 or 4",
     [](Request& r, std::string_view v) {
         return Choose(kDefaults, v, r.setting.MsgDefaultButton);
     }},
    {"--system-modal", "", kBox, "system modal instead of application modal",
     [](Request& r, std::string_view) {
         r.setting.MsgModal = codegen::kModalNames[1];
         return true;
     }},
    {"", "", kBox, kStyleItemsHelp, nullptr},
    {"--help-file", "PATH", kBox | kInput, "the help file (not looked for)",
     [](Request& r, std::string_view v) {
         r.setting.MsgHelpFile = FieldText(v);
         return true;
     }},
    {"--help-context", "N", kBox | kInput, "its context number, 0 to 32767 (0 by default)",
     [](Request& r, std::string_view v) {
         // Digits only, 0..32767, as the window's field takes them; leading
         // zeros count for nothing, however many.
         if (v.empty()) return false;
         std::int32_t n = 0;
         for (char c : v) {
             if (c < '0' || c > '9') return false;
             n = n * 10 + (c - '0');
             if (n > 32767) return false;
         }
         r.setting.MsgHelpContext = n;
         r.helpContextGiven = true;
         return true;
     }},
    {"--default", "TEXT", kInput, "the answer field's text at first (empty by default)",
     [](Request& r, std::string_view v) {
         r.input.InputDefault = FieldText(v);
         return true;
     }},
    {"--x", "TWIPS", kInput,
     "the box's left edge in twips from the screen's left (by default centred)",
     [](Request& r, std::string_view v) { return Twips(v, r.input.InputX); }},
    {"--y", "TWIPS", kInput,
     "its top edge in twips from the screen's top (by default a third of the way down)",
     [](Request& r, std::string_view v) { return Twips(v, r.input.InputY); }},
    {"--variable", "NAME", kInput, "the variable that takes the answer (default strInput)",
     [](Request& r, std::string_view v) {
         // It goes into the code as it stands: a Visual Basic name and nothing else.
         const std::u16string name = FromUtf8(v);
         if (!codegen::IsVbVariableName(name)) return false;
         r.input.InputVariable = name;
         return true;
     }},
    {"--style", "STYLE", kCopying | kInput, "number (default), constants, omit-default",
     [](Request& r, std::string_view v) { return Pick(kStyles, v, r.copy.style); }},
    {"--answer", "FORM", kCode | kRead,
     "none (default), if, select: the call inside the\n"
     "If ... Then or Select Case that handles its answer",
     [](Request& r, std::string_view v) { return Pick(kAnswers, v, r.answer); }},
    {"--language", "LANG", kCopying | kInput,
     "vb (default: VB6, VBA, VBScript) or libreoffice (LibreOffice Basic: what it cannot take "
     "is left out and named on standard error)",
     [](Request& r, std::string_view v) { return Pick(kLanguages, v, r.copy.language); }},
};

// The option a command-line word names, and for the style items' row which item.
struct Named {
    const Option* option = nullptr;
    const codegen::StyleItem* item = nullptr;
};

// The option of that name `command` takes, else the first of that name.
Named OptionNamed(std::string_view name, unsigned command) {
    const Option* first = nullptr;
    for (const Option& o : kOptions) {
        if (!o.name.empty()) {
            if (o.name != name) continue;
            if ((o.commands & command) != 0) return {&o, nullptr};
            if (first == nullptr) first = &o;
            continue;
        }
        for (const codegen::StyleItem& item : codegen::kStyleItems) {
            if (item.option == name) return {&o, &item};
        }
    }
    return {first, nullptr};
}

// The usage's list of options: each option's name and value, and its words
// from the 24th column, wrapped to lines of 77 characters at most. A name too
// long for its column stands on a line of its own.
constexpr std::size_t kHelpColumn = 23;
constexpr std::size_t kUsageWidth = 77;

// `words` from the help column on, after `line` (already that long or
// longer), broken before a word that would pass the usage's width and at each
// line feed.
void AppendWrapped(std::string& out, std::string line, std::string_view words) {
    const std::string indent(kHelpColumn, ' ');
    bool empty = true;  // the line holds no word yet
    for (std::size_t start = 0; start <= words.size();) {
        const std::size_t end = std::min(words.find_first_of(" \n", start), words.size());
        const std::string_view word = words.substr(start, end - start);
        if (!empty && line.size() + 1 + word.size() > kUsageWidth) {
            out += line + '\n';
            line = indent;
            empty = true;
        }
        if (!empty) line += ' ';
        line += word;
        empty = false;
        if (end < words.size() && words[end] == '\n') {
            out += line + '\n';
            line = indent;
            empty = true;
        }
        start = end + 1;
    }
    if (!empty) out += line + '\n';
}

void AppendOption(std::string& out, const Option& o) {
    std::string label;
    std::string help(o.help);
    if (o.name.empty()) {
        // The style items' switches together, and what each does.
        for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i) {
            const std::string_view comma = i == 0 ? "" : ", ";
            label += std::string(comma) + std::string(codegen::kStyleItems[i].option);
            help += std::string(comma) + std::string(codegen::kStyleItems[i].meaning);
        }
    } else {
        label = std::string(o.name);
        if (!o.value.empty()) label += " " + std::string(o.value);
    }
    std::string line = "  " + label;
    if (line.size() + 1 > kHelpColumn) {
        out += line + '\n';
        line.clear();
    }
    line.resize(kHelpColumn, ' ');
    AppendWrapped(out, line, help);
}

// The options `listed` picks by their takers, one or more lines each.
template <typename Listed>
std::string UsageOf(Listed listed) {
    std::string out;
    for (const Option& o : kOptions) {
        if (listed(o.commands)) AppendOption(out, o);
    }
    return out;
}

// " [--style STYLE] ...": the options a command takes, for its usage line.
std::string SynopsisOf(unsigned command) {
    std::string out;
    for (const Option& o : kOptions) {
        if ((o.commands & command) != 0)
            out += " [" + std::string(o.name) + " " + std::string(o.value) + "]";
    }
    return out;
}

std::string Usage() {
    std::string out =
        "Usage: alertsmith                           start the window\n"
        "       alertsmith --code [OPTION]... MESSAGE\n"
        "       alertsmith --input-box [OPTION]... PROMPT\n";
    out += "       alertsmith --read" + SynopsisOf(kRead) + " < FILE\n";
    out += "       alertsmith --edit" + SynopsisOf(kEdit) + " < FILE\n";
    out +=
        "       alertsmith --help | --version\n"
        "\n"
        "--code prints the message box call that Copy Code copies for this box:\n";
    out += UsageOf([](unsigned commands) {
        return (commands & kBox) != 0 && (commands & kRead) == 0;
    });
    out +=
        "--read reads the first MsgBox or InputBox call from standard input and prints\n"
        "it as Copy Code writes it (an InputBox call as --input-box prints it, and\n"
        "with --answer if followed by the test of its answer); a call it cannot read\n"
        "is named on standard error.\n"
        "Both take:\n";
    out += UsageOf([](unsigned commands) { return (commands & kRead) != 0; });
    out +=
        "--edit opens the window of the first MsgBox or InputBox call in the text on\n"
        "standard input, set to that call (with --style and --language); Copy Code there\n"
        "writes the whole text back with the call replaced (status 0), the window closed\n"
        "without it writes the text back unchanged (status 3); an edit that cannot end\n"
        "so (a signal, the window or its display gone, a call the text's encoding cannot\n"
        "hold) writes it back unchanged with one line on standard error (status 1).\n";
    out +=
        "--input-box prints the InputBox line that Copy Code copies for this input box,\n"
        "with --title, --help-file and --help-context as for --code (the file and the\n"
        "context together or neither), --style (which changes nothing: the line has no\n"
        "style) and --language, and:\n";
    out += UsageOf([](unsigned commands) { return commands == kInput; });
    out +=
        "\n"
        "A line break in MESSAGE, PROMPT or TITLE is a line break of that text. The\n"
        "lines printed are joined by CR LF, as copied, and end with one line feed.\n"
        "Exit status: 0 done, 1 a call that could not be read, 2 a bad option or value.\n";
    return out;
}

// The word of one of Commands.
std::string_view CommandName(unsigned command) {
    switch (command) {
        case kCode: return "--code";
        case kRead: return "--read";
        case kEdit: return "--edit";
        default: return "--input-box";
    }
}

// Reads the options after the command word: those the table gives `command`
// (one of Commands), and for --code its MESSAGE. --edit takes its two
// options and nothing else, not even "--".
std::optional<BadArguments> ReadOptions(const std::vector<std::string>& args, unsigned command,
                                        Request& r) {
    // --code's MESSAGE or --input-box's PROMPT.
    const bool forCode = command == kCode || command == kInput;
    const std::string_view text = command == kInput ? "PROMPT" : "MESSAGE";
    const bool forEdit = command == kEdit;
    bool optionsEnd = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnd || arg.size() < 2 || arg.substr(0, 2) != "--" || (forEdit && arg == "--")) {
            if ((arg.size() >= 2 || forEdit) && arg.substr(0, 1) == "-" && !optionsEnd)
                return BadArguments{"unknown option: " + std::string(arg)};
            if (!forCode) return BadArguments{"unexpected argument: " + std::string(arg)};
            if (r.message)
                return BadArguments{"one " + std::string(text) + " only: " + std::string(arg)};
            r.message = std::string(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        // --name VALUE, or --name=VALUE.
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const Named named = OptionNamed(name, command);
        if (named.option == nullptr) return BadArguments{"unknown option: " + std::string(name)};
        if ((named.option->commands & command) == 0) {
            // --edit has only ever known its own two.
            if (forEdit) return BadArguments{"unknown option: " + std::string(name)};
            const std::string_view taker =
                (named.option->commands & kCode) != 0 ? "--code" : "--input-box";
            return BadArguments{std::string(name) + " is for " + std::string(taker) + ", not " +
                                std::string(CommandName(command))};
        }
        if (named.option->value.empty()) {
            if (inlineValue) return BadArguments{std::string(name) + " takes no value"};
            if (named.item != nullptr)
                r.setting.*named.item->member = codegen::kTrue;
            else
                named.option->apply(r, {});
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= args.size()) return BadArguments{std::string(name) + " needs a value"};
            value = args[++i];
        }
        if (!named.option->apply(r, value))
            return BadArguments{"bad value for " + std::string(name) + ": " + std::string(value)};
    }
    if (forCode && !r.message)
        return BadArguments{std::string(CommandName(command)) + " needs a " + std::string(text)};
    if (command == kInput && !r.setting.MsgHelpFile.empty() && !r.helpContextGiven)
        return BadArguments{"--help-file needs --help-context: InputBox takes the two together"};
    if (r.helpContextGiven && r.setting.MsgHelpFile.empty())
        return BadArguments{"--help-context needs --help-file"};
    return std::nullopt;
}

// What Copy Code (or Copy as If ... Then, Copy as Select Case) copies for the setting.
codegen::CopiedCode CopiedText(codegen::MsgboxSetting setting, const Request& r) {
    setting.CopyNumber =
        r.copy.style == presenter::CopyStyle::Number ? codegen::kTrue : codegen::kFalse;
    setting.OmitDefault =
        r.copy.style == presenter::CopyStyle::OmitDefault ? codegen::kTrue : codegen::kFalse;
    std::optional<codegen::AnswerForm> form;
    if (r.answer == Answer::If) form = codegen::AnswerForm::IfThen;
    if (r.answer == Answer::Select) form = codegen::AnswerForm::SelectCase;
    // The setting holds names of the vocabulary only, so each form has its text.
    return codegen::CodeToCopy(setting, r.copy.language, form).value_or(codegen::CopiedCode{});
}

int Fail(std::ostream& err, const std::string& line, int status) {
    err << "alertsmith: " << line << '\n';
    err.flush();
    return status;
}


// Flushes `stream` and says whether all written to it arrived: a full disk, a
// closed descriptor or a broken pipe lose the text, and the run then fails.
// `error` is the errno of the failed write: the caller clears errno before it
// writes.
bool Delivered(std::ostream& stream, int& error) {
    stream.flush();
    error = errno;
    return !stream.fail();
}

// Status 1, with one line on standard error (if that can still be written).
int WriteFailed(std::ostream& err, std::string_view what, int error) {
    std::string line = "cannot write to " + std::string(what);
    if (error != 0) line += std::string(": ") + std::strerror(error);
    Fail(err, line, 1);
    return 1;
}

// The end of a run that printed on `out` and perhaps on `err`.
int Finish(std::ostream& out, std::ostream& err, int status) {
    int error = 0;
    if (!Delivered(out, error)) return WriteFailed(err, "standard output", error);
    if (!Delivered(err, error)) return 1;
    return status;
}

// Prints the copied code, and on standard error what the window would say of
// it in a box after the copy; status 0, or 1 when the text did not arrive.
int PrintCopied(const codegen::CopiedCode& code, std::ostream& out, std::ostream& err);

// What the InputBox Builder copies for the input box: Copy Code's line, or
// with --answer if the line and the test of its answer.
int PrintInputbox(const codegen::InputboxSetting& input, const Request& r, std::ostream& out,
                  std::ostream& err) {
    if (r.answer == Answer::Select) {
        return Fail(err,
                    "--answer select is for a MsgBox call: an InputBox call's answer is tested "
                    "with --answer if",
                    2);
    }
    const std::optional<codegen::CopiedCode> code =
        r.answer == Answer::If
            ? codegen::InputboxAnswerSkeleton(input,
                                              r.copy.language == codegen::TargetLanguage::VisualBasic
                                                  ? codegen::InputAnswerDialect::VisualBasic
                                                  : codegen::InputAnswerDialect::LibreOfficeBasic)
            : codegen::InputboxCodeToCopy(input, r.copy.language);
    // The options were checked one by one; this is what is left of the refusals.
    if (!code) return Fail(err, ToUtf8(codegen::InputboxRefusal(input).value_or(u"")), 2);
    return PrintCopied(*code, out, err);
}

// The commands, alone as the first argument of a command line.
bool IsCommand(std::string_view arg) {
    return arg == "--code" || arg == "--read" || arg == "--input-box" || arg == "--help" ||
           arg == "--version";
}

}  // namespace

bool WantsCommandLine(int argc, const char* const* argv) {
    if (argc < 2 || argv[1] == nullptr) return false;
    // A command after the window's options (`-platform offscreen --code x`) is
    // still a command: it is refused with a word, not dropped for the window.
    for (int i = 2; i < argc && argv[i] != nullptr; ++i) {
        if (IsCommand(argv[i])) return true;
    }
    const std::string_view first = argv[1];
    if (first.size() < 3 || first.substr(0, 2) != "--" || first == kQuitAfterShow) return false;
    std::string_view name = first.substr(2);
    name = name.substr(0, name.find('='));
    for (std::string_view option : kToolkitOptions) {
        if (name == option) return false;
    }
    return true;
}

std::optional<std::string> ReadEditOptions(const std::vector<std::string>& arguments,
                                           CopyOptions& options) {
    Request request;
    if (const auto bad = ReadOptions(arguments, kEdit, request)) return bad->line;
    options = request.copy;
    return std::nullopt;
}

int RunCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err) {
#ifndef _WIN32
    // A reader that goes away (`| head -c1`) makes the write fail, said in one
    // line with status 1 as on Windows, instead of ending the program silently.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    if (arguments.empty()) return Fail(err, "no command: see alertsmith --help", 2);
    const std::string& command = arguments[0];
    if (!IsCommand(command)) {
        for (const std::string& later : arguments) {
            if (IsCommand(later))
                return Fail(err,
                            command.substr(0, command.find('=')) + " comes before " + later +
                                ": the command goes first",
                            2);
        }
    }
    if (command == "--help" || command == "--version") {
        if (arguments.size() > 1) return Fail(err, "unexpected argument: " + arguments[1], 2);
        errno = 0;
        if (command == "--help") {
            out << Usage();
        } else {
            out << ALERTSMITH_PRODUCT_NAME << ' ' << ALERTSMITH_VERSION << '\n';
        }
        return Finish(out, err, 0);
    }
    if (command != "--code" && command != "--read" && command != "--input-box")
        return Fail(err, "unknown option: " + command.substr(0, command.find('=')), 2);

    Request request;
    codegen::InitMsgboxSetting(request.setting);
    const unsigned taker = command == "--code" ? kCode : command == "--read" ? kRead : kInput;
    if (const auto bad = ReadOptions(arguments, taker, request)) return Fail(err, bad->line, 2);
    if (taker == kInput) {
        codegen::InputboxSetting input = request.input;
        input.InputPrompt = FieldText(*request.message);
        input.InputTitle = request.setting.MsgTitle;
        input.InputHelpFile = request.setting.MsgHelpFile;
        if (request.helpContextGiven) input.InputHelpContext = request.setting.MsgHelpContext;
        return PrintInputbox(input, request, out, err);
    }

    codegen::MsgboxSetting setting = request.setting;
    if (command == "--code") {
        setting.MsgPrompt = FieldText(*request.message);
    } else {
        std::string bytes;
        char buffer[1 << 16];
        errno = 0;
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
            if (bytes.size() > kMaxInput)
                return Fail(err, "standard input holds more than 64 MiB", 1);
        }
        // A folder, or a descriptor that is closed or not open for reading.
        if (in.bad()) {
            const int error = errno;
            std::string line = "cannot read standard input";
            if (error != 0) line += std::string(": ") + std::strerror(error);
            return Fail(err, line, 1);
        }
        const textcodec::DecodedText text = textcodec::Decode(bytes);
        if (!text.refused.empty()) return Fail(err, "cannot read standard input: " + text.refused, 1);
        const codegen::DialogCallResult result = codegen::ReadDialogCall(text.text);
        if (const auto* error = std::get_if<codegen::NotUnderstood>(&result)) {
            errno = 0;
            err << ToUtf8(codegen::NotUnderstoodText(*error)) << '\n';
            return Finish(out, err, 1);
        }
        if (const auto* input = std::get_if<codegen::InputCallReading>(&result))
            return PrintInputbox(input->setting, request, out, err);
        setting = std::get<codegen::CallReading>(result).setting;
    }
    return PrintCopied(CopiedText(setting, request), out, err);
}

namespace {

int PrintCopied(const codegen::CopiedCode& code, std::ostream& out, std::ostream& err) {
    errno = 0;
    out << ToUtf8(code.text) << '\n';
    int error = 0;
    if (!Delivered(out, error)) return WriteFailed(err, "standard output", error);
    // What the window says in a box after the copy, here on standard error.
    std::u16string notice = codegen::LibreOfficeNotice(code);
    if (!notice.empty()) {
        for (char16_t& c : notice) {
            if (c == u'\r') c = u'\n';
        }
        err << ToUtf8(notice) << '\n';
    }
    return Finish(out, err, 0);
}

}  // namespace

}  // namespace cli
