/*
 * Judges VBScript snippets by having `cscript.exe` run them under Wine. Snippets queued by
 * `addCompile` and `addRun` are written by `Script` into one file, whose helpers record calls of
 * msgbox and inputbox as tagged records in a UTF-16 output file. `RunScript` starts Wine and
 * waits, and `OutputReader` turns the records into verdicts, stored at the index the add call
 * returned. VBScript compiles a file as a whole, so one faulty snippet silences the others;
 * `judge` then halves the range until the faulty one stands alone. The writer in `Script` and the
 * parser in `OutputReader` share one record format and must change together.
 */
#include "VbScriptJudge.h"

#include <fcntl.h>
#include <iconv.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace vb_judge {

namespace {

namespace fs = std::filesystem;

// A script of many snippets takes Wine well under a second; a stuck one is ended.
constexpr std::chrono::seconds kScriptDeadline{300};
// Now and then, under load, Wine fails to start a program at all, before the
// program runs; it says so in these words (in its "virtual" error channel).
constexpr std::string_view kWineStartFailure = "failed to map the shared user data";
// Counts all starts, the first included: after the third, the output is read whatever the log
// says.
constexpr int kStartAttempts = 3;
// The arities tried when a snippet names none: msgbox's; InputBox's six and
// seven must be named.
constexpr int kMaxArity = 5;
constexpr int kMaxNamedArity = 7;

// Widens byte by byte, so it suits plain ASCII text only.
std::u16string Ascii(std::string_view text) { return {text.begin(), text.end()}; }

std::u16string Number(std::size_t n) { return Ascii(std::to_string(n)); }

// Z:\ names the root of this machine's file system inside Wine.
std::u16string WinePath(const fs::path& path) {
    // A path such as /tmp/a/judge.vbs becomes Z:\tmp\a\judge.vbs.
    std::u16string out = u"Z:";
    for (char c : path.string()) out += c == '/' ? u'\\' : static_cast<char16_t>(c);
    return out;
}

// Makes a VBScript string literal: a quote inside it is doubled, so a"b becomes "a""b".
std::u16string Quoted(std::u16string_view text) {
    std::u16string out = u"\"";
    for (char16_t c : text) {
        out += c;
        if (c == u'"') out += c;
    }
    return out + u"\"";
}

// The parameters of the recording msgbox of the given arity.
std::u16string Parameters(int arity) {
    // Arity 2 gives `Judge_A0, Judge_A1`. The same text serves as the parameter list and as the
    // arguments of `Array(...)`, so the names must agree in both places.
    std::u16string out;
    for (int k = 0; k < arity; ++k) {
        if (k > 0) out += u", ";
        out += u"Judge_A" + Number(static_cast<std::size_t>(k));
    }
    return out;
}

// Builds the script in two parts: `m_text` takes the helpers and the snippets' definitions,
// `m_driver` the statements that call them. `finish` joins them, so it comes last and once, after
// the snippets were added.
class Script {
public:
    // These lines run before any error trap is set, so if the output file cannot be created the
    // script stops and leaves no end record.
    explicit Script(const fs::path& output) {
        line(u"Option Explicit");
        line(u"Dim Judge_Fso, Judge_Out, Judge_Obj, Judge_Done");
        line(u"Set Judge_Fso = CreateObject(\"Scripting.FileSystemObject\")");
        // The two True arguments mean overwrite and Unicode: the file is UTF-16 with a byte order
        // mark, as `ReadUtf16File` expects.
        line(u"Set Judge_Out = Judge_Fso.CreateTextFile(" + Quoted(WinePath(output)) +
             u", True, True)");
        // ChrW as VB has it; its result is marked so that the reader can tell it from
        // the text around it, which never holds U+0001.
        line(u"Function ChrW(Judge_Code)");
        // Negative codes wrap as 16-bit values: ChrW(-1) gives the mark U+0001 followed by
        // `FFFF;`. The mask needs its trailing ampersand, because `&HFFFF` alone is the Integer -1
        // and would mask nothing.
        line(u"    If Judge_Code < -32768 Or Judge_Code > 65535 Then Err.Raise 5");
        line(u"    ChrW = Chr(1) & Hex(Judge_Code And &HFFFF&) & \";\"");
        line(u"End Function");
        line(u"Function Judge_Arg(Judge_V)");
        // VarType 10 is an Error value, which is how an argument left out between commas arrives.
        line(u"    If VarType(Judge_V) = 10 Then");
        line(u"        Judge_Arg = \"M\"");
        line(u"    ElseIf IsObject(Judge_V) Or IsArray(Judge_V) Then");
        // CStr cannot turn these into text, so only the type is written, with length 0.
        line(u"        Judge_Arg = \"V\" & VarType(Judge_V) & \",0:\"");
        line(u"    Else");
        line(u"        Dim Judge_S");
        line(u"        Judge_S = CStr(Judge_V)");
        // The length goes before the text, so the text may hold line breaks or letters that look
        // like tags. "Hi" becomes `V8,2:Hi`. Len counts the ChrW marks as they stand, so the
        // reader has to cut the text before it unmarks it.
        line(u"        Judge_Arg = \"V\" & VarType(Judge_V) & \",\" & Len(Judge_S) & \":\" & Judge_S");
        line(u"    End If");
        line(u"End Function");
        line(u"Sub Judge_Record(Judge_Args)");
        line(u"    Dim Judge_I");
        // UBound is one less than the number of arguments: two arguments give `C2`, then two
        // argument records with nothing between them.
        line(u"    Judge_Out.Write \"C\" & (UBound(Judge_Args) + 1) & vbLf");
        line(u"    For Judge_I = 0 To UBound(Judge_Args)");
        line(u"        Judge_Out.Write Judge_Arg(Judge_Args(Judge_I))");
        line(u"    Next");
        line(u"End Sub");
    }

    // The procedure is never called; it is there only to be compiled. A name that is not defined
    // therefore goes unnoticed here, since VBScript reports that only when the statement runs.
    void compileOnly(std::size_t index, std::u16string_view code) {
        line(u"Sub Judge_Compile" + Number(index) + u"()");
        line(u"If False Then");
        line(code);
        line(u"End If");
        line(u"End Sub");
    }

    // One class per arity: VBScript has no optional parameters, and the snippet's
    // calls pick the class whose msgbox takes their number of arguments.
    void run(std::size_t index, std::u16string_view code, int arguments) {
        // With 0 arguments named, classes for 1 to 5 are made and tried in turn; otherwise low and
        // high are equal and there is one class.
        const int low = arguments == 0 ? 1 : arguments;
        const int high = arguments == 0 ? kMaxArity : arguments;
        for (int arity = low; arity <= high; ++arity) {
            line(u"Class " + className(index, arity));
            // The snippet becomes the body of `Run` in the same class, so a bare `msgbox` in it
            // finds this method before VBScript's own function and no box opens.
            line(u"Public Function msgbox(" + Parameters(arity) + u")");
            line(u"    Judge_Record Array(" + Parameters(arity) + u")");
            // Inside the function its own name is the return value, so the snippet gets 1, the
            // value of vbOK.
            line(u"    msgbox = 1");
            line(u"End Function");
            line(u"Public Function inputbox(" + Parameters(arity) + u")");
            // Writes the same kind of record as msgbox, so the calls of both end up in one list,
            // in the order they were made.
            line(u"    Judge_Record Array(" + Parameters(arity) + u")");
            line(u"    inputbox = \"\"");
            line(u"End Function");
            line(u"Public Sub Run()");
            line(code);
            line(u"End Sub");
            line(u"End Class");
        }
        // For a snippet at index 3 that passes two arguments, the records are `S3`, `A`, an `E`
        // line for arity 1, then `A`, a `C2` record and `K` for arity 2. `Judge_Done` then skips
        // the higher arities.
        m_driver += u"Judge_Done = False\r\n";
        m_driver += u"Judge_Out.Write \"S" + Number(index) + u"\" & vbLf\r\n";
        for (int arity = low; arity <= high; ++arity) {
            m_driver += u"If Not Judge_Done Then\r\n";
            m_driver += u"Judge_Out.Write \"A\" & vbLf\r\n";
            m_driver += u"Set Judge_Obj = New " + className(index, arity) + u"\r\n";
            m_driver += u"Judge_Obj.Run\r\n";
            // In a one-line If the statements joined by colons belong to their branch, so
            // `Judge_Done` is set only on success. Err.Clear is needed because the next arity
            // tests Err.Number again and would otherwise see this error.
            m_driver +=
                u"If Err.Number = 0 Then Judge_Out.Write \"K\" & vbLf : Judge_Done = True Else "
                u"Judge_Out.Write \"E\" & Err.Number & vbLf : Err.Clear\r\n";
            m_driver += u"End If\r\n";
        }
    }

    std::u16string finish() {
        // The trap stands at script level, after the definitions. An error in a snippet that sets
        // no trap of its own leaves `Run` and continues in the driver, which records its number.
        line(u"On Error Resume Next");
        m_text += m_driver;
        // The last record: without it the reader treats the whole output as unusable.
        line(u"Judge_Out.Write \"D\" & vbLf");
        line(u"Judge_Out.Close");
        return m_text;
    }

private:
    static std::u16string className(std::size_t index, int arity) {
        return u"Judge_Run" + Number(index) + u"_" + Number(static_cast<std::size_t>(arity));
    }
    void line(std::u16string_view text) {
        m_text += text;
        m_text += u"\r\n";
    }

    std::u16string m_text;
    std::u16string m_driver;
};

// Returns the first match in PATH order. Empty entries, which a shell takes as the current folder,
// are skipped.
std::optional<std::string> FindOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const fs::path candidate = fs::path(dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

// Runs `wine cscript.exe //nologo script`; false with a reason when it could not
// run or did not end in time. The script's own success shows in its output file.
// Wine's debug channels are the environment's (all off when it sets none), but
// for Wine's own start failure, which must show in the log.
bool RunScript(const fs::path& script, const fs::path& log, std::string& why) {
    // The child gets a copy of the environment in which WINEDEBUG occurs once. Unset, it becomes
    // `-all,err+virtual`; the last part keeps the start failure visible that `judge` looks for in
    // the log.
    std::vector<std::string> env;
    constexpr std::string_view kDebug = "WINEDEBUG=";
    for (char** e = environ; *e; ++e) {
        if (std::string_view(*e).substr(0, kDebug.size()) != kDebug) env.emplace_back(*e);
    }
    const char* debug = std::getenv("WINEDEBUG");
    env.emplace_back(std::string(kDebug) + (debug ? debug : "-all") + ",err+virtual");
    // Holds pointers into the strings of `env`, so `env` must not change from here until the
    // spawn.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string wine = "wine", cscript = "cscript.exe", nologo = "//nologo";
    std::string target;
    // Each unit came from a single byte in `WinePath`, so narrowing gives that byte back.
    for (char16_t c : WinePath(script)) target += static_cast<char>(c);
    char* argv[] = {wine.data(), cscript.data(), nologo.data(), target.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output and errors share one log: it has to hold both cscript's compile message and Wine's
    // own complaint.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, hence strerror of the result.
    const int spawned = posix_spawnp(&pid, "wine", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        why = std::string("could not start wine: ") + std::strerror(spawned);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kScriptDeadline;
    // Polls every 5 ms instead of blocking, so that the deadline can be checked.
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // The exit status is not looked at: true means only that the process ended.
        if (done == pid) return true;
        if (done < 0 && errno != EINTR) {
            why = "lost the wine process";
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            why = "the script did not end in time";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Says that Wine did not start a script and that it is started again: in the
// case's output, and as a line of the run's count when the run keeps one
// (ALERTSMITH_WINE_RETRIES names its file).
void NoteStartedAgain(int attempt) {
    std::fprintf(stderr, "Wine did not start the judge's script (\"%.*s\"), attempt %d: "
                 "starting it again\n", static_cast<int>(kWineStartFailure.size()),
                 kWineStartFailure.data(), attempt);
    if (const char* count = std::getenv("ALERTSMITH_WINE_RETRIES")) {
        std::ofstream(count, std::ios::app) << "judge script\n";
    }
}

// A file that is missing gives an empty text, which `OutputReader::read` answers with false. That
// is how a script that did not compile shows itself.
std::u16string ReadUtf16File(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Low byte first: 0x53 0x00 becomes `S`. Without the unsigned casts a byte above 0x7F
        // would spread its sign over the high half.
        out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    // The byte order mark must go, as the reader takes the first character for a tag.
    if (!out.empty() && out.front() == 0xFEFF) out.erase(0, 1);
    return out;
}

// Turns the judge's ChrW marks back into the characters they stand for.
std::u16string Unmark(std::u16string_view text) {
    // For the mark with `20AC;` the code grows 2, 32, 522, 8364, the euro sign. Digits are taken
    // as upper case, as VBScript's Hex writes them. A surrogate pair built from two ChrW calls
    // comes back as two adjacent units.
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\x01') {
            out += text[i];
            continue;
        }
        unsigned code = 0;
        std::size_t j = i + 1;
        for (; j < text.size() && text[j] != u';'; ++j) {
            const char16_t c = text[j];
            code = code * 16 + static_cast<unsigned>(c <= u'9' ? c - u'0' : c - u'A' + 10);
        }
        out += static_cast<char16_t>(code);
        i = j;
    }
    return out;
}

// Reads the records of the script's output file into the verdicts of its run
// snippets. False when the script did not reach its end (it did not compile).
class OutputReader {
public:
    explicit OutputReader(std::u16string text) : m_text(std::move(text)) {}

    // Walks the records by their one-letter tags. Argument texts are consumed by length inside
    // `C`, so their content is never mistaken for a tag.
    bool read(std::vector<Verdict>& verdicts) {
        Verdict* current = nullptr;
        std::vector<std::string> errors;
        while (m_pos < m_text.size()) {
            const char16_t tag = m_text[m_pos++];
            switch (tag) {
            case u'S':
                // The index is the one in the judge's whole list, not in the range of this script,
                // so `verdicts` must be sized for all snippets.
                current = &verdicts.at(number());
                errors.clear();
                break;
            case u'A':
                skipNewline();
                // A new arity starts afresh: calls recorded by a failed attempt before its error
                // are dropped.
                if (current) current->calls.clear();
                break;
            case u'C': {
                const std::size_t count = number();
                JudgedCall call;
                for (std::size_t k = 0; k < count; ++k) call.arguments.push_back(argument());
                if (current) current->calls.push_back(std::move(call));
                break;
            }
            case u'K':
                skipNewline();
                if (current) {
                    current->ran = true;
                    // Errors of lower arities were only wrong guesses once one arity has run to
                    // its end.
                    current->error.clear();
                }
                break;
            case u'E': {
                const std::size_t start = m_pos;
                while (m_pos < m_text.size() && m_text[m_pos] != u'\n') ++m_pos;
                std::string err;
                // Kept as text because Err.Number can be negative, which `number` could not read.
                for (std::size_t k = start; k < m_pos; ++k) err += static_cast<char>(m_text[k]);
                ++m_pos;
                errors.push_back(err);
                if (current) {
                    // Rebuilt at each failure, so a snippet that fails at all five arities lists
                    // five numbers.
                    current->error = "run-time errors:";
                    for (const std::string& e : errors) current->error += " " + e;
                }
                break;
            }
            case u'D':
                return true;
            default:
                return false;
            }
        }
        return false;
    }

private:
    // Also takes the line feed after the digits, so after `C2` the position is already on the
    // first argument.
    std::size_t number() {
        std::size_t n = 0;
        while (m_pos < m_text.size() && m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9') {
            n = n * 10 + (m_text[m_pos++] - u'0');
        }
        skipNewline();
        return n;
    }
    void skipNewline() {
        if (m_pos < m_text.size() && m_text[m_pos] == u'\n') ++m_pos;
    }
    // The counterpart of `Judge_Arg`: `M` alone for an argument left out, else type, comma,
    // length, colon and text. From `V8,2:Hi` it reads type 8 and length 2, then takes `Hi`.
    JudgedArgument argument() {
        JudgedArgument arg;
        if (m_pos < m_text.size() && m_text[m_pos] == u'M') {
            ++m_pos;
            arg.missing = true;
            return arg;
        }
        ++m_pos;  // 'V'
        std::size_t type = 0;
        while (m_pos < m_text.size() && m_text[m_pos] != u',') {
            type = type * 10 + (m_text[m_pos++] - u'0');
        }
        ++m_pos;
        std::size_t length = 0;
        while (m_pos < m_text.size() && m_text[m_pos] != u':') {
            length = length * 10 + (m_text[m_pos++] - u'0');
        }
        ++m_pos;
        arg.varType = static_cast<int>(type);
        // Cut first, unmark second: the length counts the marked form, in which one ChrW character
        // takes several units.
        arg.text = Unmark(std::u16string_view(m_text).substr(m_pos, length));
        m_pos += length;
        return arg;
    }

    std::u16string m_text;
    std::size_t m_pos = 0;
};

}  // namespace

// Gives nothing when the text cannot be converted whole, which is how `judge` finds snippets it
// has to refuse.
std::optional<std::string> ToWindows1252(std::u16string_view text) {
    // UTF-16LE is named explicitly, so iconv expects no byte order mark; the loop below writes the
    // low byte first to match.
    iconv_t cd = iconv_open("CP1252", "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in;
    in.reserve(text.size() * 2);
    for (char16_t c : text) {
        in += static_cast<char>(c & 0xFF);
        in += static_cast<char>(c >> 8);
    }
    // A unit yields at most one byte in this code page, so the text's length is enough; the extra
    // byte keeps the buffer from being empty.
    std::string out(text.size() + 1, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// An empty result means the judge can be used; otherwise it is the reason to show. Only the
// presence of `wine` is tested, nothing is started.
std::optional<std::string> VbScriptJudge::Unavailable() {
    if (!FindOnPath("wine")) {
        return std::string("Wine is not installed (wine not on PATH); tools/install-deps.sh "
                           "installs it");
    }
    return std::nullopt;
}

// The returned index is also the place of the snippet's verdict in the result of `judge`.
std::size_t VbScriptJudge::addCompile(std::u16string_view code) {
    m_snippets.push_back({false, std::u16string(code), 0});
    return m_snippets.size() - 1;
}

// A count outside 0 to 7 is treated as not named, so the arities 1 to 5 are tried.
std::size_t VbScriptJudge::addRun(std::u16string_view code, int arguments) {
    if (arguments < 0 || arguments > kMaxNamedArity) arguments = 0;
    m_snippets.push_back({true, std::u16string(code), arguments});
    return m_snippets.size() - 1;
}

std::vector<Verdict> VbScriptJudge::judge() {
    std::vector<Verdict> verdicts(m_snippets.size());
    if (m_snippets.empty()) return verdicts;

    // mkdtemp replaces the X's in place, so the string must be writable and holds the real folder
    // name afterwards.
    std::string made = (fs::temp_directory_path() / "vbjudge-XXXXXX").string();
    if (!::mkdtemp(made.data())) {
        for (Verdict& v : verdicts) v.error = "could not make a temporary folder";
        return verdicts;
    }
    const fs::path folder = made;

    // Judges the snippets [first, last) in one script; a script that does not
    // compile is split in two until each faulty snippet stands alone.
    auto judgeRange = [&](auto& self, std::size_t first, std::size_t last) -> void {
        const fs::path script = folder / "judge.vbs";
        const fs::path output = folder / "judge.out";
        const fs::path log = folder / "judge.log";

        Script text(output);
        bool representable = true;
        for (std::size_t i = first; i < last; ++i) {
            const Snippet& s = m_snippets[i];
            // U+0001 is refused because it introduces a ChrW mark, and a snippet's own would be
            // read as one.
            if (s.code.find(u'\x01') != std::u16string::npos || !ToWindows1252(s.code)) {
                verdicts[i].error = "the code is not all in Windows-1252 (or holds U+0001)";
                representable = false;
                continue;
            }
            if (s.run) {
                text.run(i, s.code, s.arguments);
            } else {
                text.compileOnly(i, s.code);
            }
        }
        // A refused snippet alone leaves nothing to run; in a larger range the others are still
        // judged.
        if (!representable && last - first == 1) return;
        const std::optional<std::string> bytes = ToWindows1252(text.finish());
        if (!bytes) return;  // only the snippets can hold such characters, and they were refused
        {
            std::ofstream out(script, std::ios::binary);
            out << *bytes;
        }
        std::string why;
        std::string said;
        for (int attempt = 1;; ++attempt) {
            // The ranges and attempts share one file name, so old output would otherwise pass for
            // the result of a script that wrote none.
            fs::remove(output);
            if (!RunScript(script, log, why)) {
                for (std::size_t i = first; i < last; ++i) verdicts[i].error = why;
                return;
            }
            said = ReadFile(log);
            if (said.find(kWineStartFailure) == std::string::npos || attempt == kStartAttempts) {
                break;
            }
            NoteStartedAgain(attempt);
        }
        // Read into a separate list, so that records of an output without its end never reach the
        // result.
        std::vector<Verdict> attempt(m_snippets.size());
        if (OutputReader(ReadUtf16File(output)).read(attempt)) {
            for (std::size_t i = first; i < last; ++i) {
                // Refused snippets were not in the script and keep their error.
                if (!verdicts[i].error.empty()) continue;
                // The end record proves that the whole file compiled, and so each snippet in it.
                attempt[i].compiled = true;
                verdicts[i] = std::move(attempt[i]);
            }
            return;
        }
        if (last - first == 1) {
            verdicts[first].error = "does not compile" + (said.empty() ? "" : ": " + said);
            return;
        }
        // Both halves hold at least one snippet because the range has two or more here, so the
        // recursion ends.
        const std::size_t middle = first + (last - first) / 2;
        self(self, first, middle);
        self(self, middle, last);
    };
    judgeRange(judgeRange, 0, m_snippets.size());

    // With an error code remove_all reports failure without throwing, so a folder that cannot be
    // removed does not cost the verdicts.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return verdicts;
}

}  // namespace vb_judge
