#include "CommandLine.h"

#include <array>
#include <cerrno>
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

constexpr std::string_view kUsage =
    "Usage: alertsmith                           start the window\n"
    "       alertsmith --code [OPTION]... MESSAGE\n"
    "       alertsmith --read [--style STYLE] [--answer FORM] [--language LANG] < FILE\n"
    "       alertsmith --edit [--style STYLE] [--language LANG] < FILE\n"
    "       alertsmith --help | --version\n"
    "\n"
    "--code prints the message box call that Copy Code copies for this box:\n"
    "  --title TEXT         the title (empty by default)\n"
    "  --icon ICON          none (default), information, question, exclamation,\n"
    "                       critical\n"
    "  --buttons SET        ok (default), okcancel, abortretryignore, yesnocancel,\n"
    "                       yesno, retrycancel\n"
    "  --default N          the default button: 1 (default), 2, 3 or 4\n"
    "  --system-modal       system modal instead of application modal\n"
    "  --help-button, --set-foreground, --right, --rtl-reading\n"
    "                       the style items: a Help button, the box brought to the\n"
    "                       front, right-aligned text, right-to-left reading\n"
    "  --help-file PATH     the help file (not looked for)\n"
    "  --help-context N     its context number, 0 to 32767 (0 by default)\n"
    "--read reads a MsgBox call from standard input and prints it as Copy Code\n"
    "writes it; a call it cannot read is named on standard error.\n"
    "Both take:\n"
    "  --style STYLE        number (default), constants, omit-default\n"
    "  --answer FORM        none (default), if, select: the call inside the\n"
    "                       If ... Then or Select Case that handles its answer\n"
    "  --language LANG      vb (default: VB6, VBA, VBScript) or libreoffice\n"
    "                       (LibreOffice Basic: what it cannot take is left out\n"
    "                       and named on standard error)\n"
    "--edit opens the window set to the MsgBox call in the text on standard input\n"
    "(with --style and --language); Copy Code there writes the whole text back with\n"
    "the call replaced (status 0), the window closed without it writes the text back\n"
    "unchanged (status 3).\n"
    "\n"
    "A line break in MESSAGE or TITLE is a line break of the message. The lines\n"
    "printed are joined by CR LF, as copied, and end with one line feed.\n"
    "Exit status: 0 done, 1 a call that could not be read, 2 a bad option or value.\n";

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

// The switches of the style items (the Extras menu's check items), in the order
// of codegen::kStyleItems.
constexpr std::array<std::string_view, 4> kFlagSwitches = {"--help-button", "--set-foreground",
                                                           "--right", "--rtl-reading"};

enum class Style { Number, Constants, OmitDefault };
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
    codegen::MsgboxSetting setting;
    bool helpContextGiven = false;
    std::optional<std::string> message;
    Style style = Style::Number;
    Answer answer = Answer::None;
    codegen::TargetLanguage language = codegen::TargetLanguage::VisualBasic;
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

template <std::size_t N>
std::optional<std::u16string_view> NameOf(const std::array<Choice, N>& choices,
                                          std::string_view value) {
    for (const Choice& c : choices) {
        if (c.word == value) return c.name;
    }
    return std::nullopt;
}

// Reads the options after the command word. `forCode` allows the box's own
// options and the MESSAGE; without it only --style and --answer.
std::optional<BadArguments> ReadOptions(const std::vector<std::string>& args, bool forCode,
                                        Request& r) {
    const std::string_view command = forCode ? "--code" : "--read";
    bool optionsEnd = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnd || arg.size() < 2 || arg.substr(0, 2) != "--") {
            if (arg.size() >= 2 && arg[0] == '-' && !optionsEnd)
                return BadArguments{"unknown option: " + std::string(arg)};
            if (!forCode) return BadArguments{"unexpected argument: " + std::string(arg)};
            if (r.message) return BadArguments{"one MESSAGE only: " + std::string(arg)};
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
        const auto styleFlag = IndexOf(kFlagSwitches, name);
        const bool flag = name == "--system-modal" || styleFlag.has_value();
        constexpr std::array<std::string_view, 9> kValued = {
            "--title",        "--icon",  "--buttons", "--default", "--help-file",
            "--help-context", "--style", "--answer",  "--language"};
        if (!flag && !IndexOf(kValued, name))
            return BadArguments{"unknown option: " + std::string(name)};
        const bool boxOption = name != "--style" && name != "--answer" && name != "--language";
        if (boxOption && !forCode)
            return BadArguments{std::string(name) + " is for --code, not " + std::string(command)};
        if (flag) {
            if (inlineValue) return BadArguments{std::string(name) + " takes no value"};
            if (styleFlag)
                r.setting.*codegen::kStyleItems[*styleFlag].member = codegen::kTrue;
            else
                r.setting.MsgModal = codegen::kModalNames[1];
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= args.size()) return BadArguments{std::string(name) + " needs a value"};
            value = args[++i];
        }
        auto bad = [&] {
            return BadArguments{"bad value for " + std::string(name) + ": " + std::string(value)};
        };
        if (name == "--title") {
            r.setting.MsgTitle = FieldText(value);
        } else if (name == "--help-file") {
            r.setting.MsgHelpFile = FieldText(value);
        } else if (name == "--icon") {
            const auto n = NameOf(kIcons, value);
            if (!n) return bad();
            r.setting.MsgIcon = *n;
        } else if (name == "--buttons") {
            const auto n = NameOf(kButtons, value);
            if (!n) return bad();
            r.setting.MsgButtons = *n;
        } else if (name == "--default") {
            const auto n = NameOf(kDefaults, value);
            if (!n) return bad();
            r.setting.MsgDefaultButton = *n;
        } else if (name == "--help-context") {
            // Digits only, 0..32767, as the window's field takes them; leading
            // zeros count for nothing, however many.
            if (value.empty()) return bad();
            std::int32_t n = 0;
            for (char c : value) {
                if (c < '0' || c > '9') return bad();
                n = n * 10 + (c - '0');
                if (n > 32767) return bad();
            }
            r.setting.MsgHelpContext = n;
            r.helpContextGiven = true;
        } else if (name == "--style") {
            const auto n = IndexOf(kStyles, value);
            if (!n) return bad();
            r.style = static_cast<Style>(*n);
        } else if (name == "--language") {
            const auto n = IndexOf(kLanguages, value);
            if (!n) return bad();
            r.language = static_cast<codegen::TargetLanguage>(*n);
        } else {
            const auto n = IndexOf(kAnswers, value);
            if (!n) return bad();
            r.answer = static_cast<Answer>(*n);
        }
    }
    if (forCode && !r.message) return BadArguments{"--code needs a MESSAGE"};
    if (r.helpContextGiven && r.setting.MsgHelpFile.empty())
        return BadArguments{"--help-context needs --help-file"};
    return std::nullopt;
}

// What Copy Code (or Copy as If ... Then, Copy as Select Case) copies for the setting.
codegen::CopiedCode CopiedText(codegen::MsgboxSetting setting, const Request& r) {
    setting.CopyNumber = r.style == Style::Number ? codegen::kTrue : codegen::kFalse;
    setting.OmitDefault = r.style == Style::OmitDefault ? codegen::kTrue : codegen::kFalse;
    std::optional<codegen::AnswerForm> form;
    if (r.answer == Answer::If) form = codegen::AnswerForm::IfThen;
    if (r.answer == Answer::Select) form = codegen::AnswerForm::SelectCase;
    // The setting holds names of the vocabulary only, so each form has its text.
    return codegen::CodeToCopy(setting, r.language, form).value_or(codegen::CopiedCode{});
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

// The four commands, alone as the first argument of a command line.
bool IsCommand(std::string_view arg) {
    return arg == "--code" || arg == "--read" || arg == "--help" || arg == "--version";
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

int RunCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err) {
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
            out << kUsage;
        } else {
            out << ALERTSMITH_PRODUCT_NAME << ' ' << ALERTSMITH_VERSION << '\n';
        }
        return Finish(out, err, 0);
    }
    if (command != "--code" && command != "--read")
        return Fail(err, "unknown option: " + command.substr(0, command.find('=')), 2);

    Request request;
    codegen::InitMsgboxSetting(request.setting);
    if (const auto bad = ReadOptions(arguments, command == "--code", request))
        return Fail(err, bad->line, 2);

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
        const codegen::CallReadResult result = codegen::ReadMsgboxCall(text.text);
        if (const auto* error = std::get_if<codegen::NotUnderstood>(&result)) {
            errno = 0;
            err << ToUtf8(codegen::NotUnderstoodText(*error)) << '\n';
            return Finish(out, err, 1);
        }
        setting = std::get<codegen::CallReading>(result).setting;
    }
    const codegen::CopiedCode code = CopiedText(setting, request);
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

}  // namespace cli
