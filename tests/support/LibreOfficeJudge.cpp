/*
 * Judges Basic texts by running them in a headless LibreOffice and reading back what happened.
 * RunInLibreOffice makes a throwaway profile, writes two modules for each text (one as given, one
 * with its msgbox and inputbox calls sent to recorders) and installs a Basic driver that runs them
 * in turn. Driver and C++ side share only files: the modules go in, and a line-based results file
 * comes back, which ReadResults turns into one Outcome per text. The profile has to exist before
 * the driver is put in, and the results are read only after the second soffice process has ended.
 */
#include "LibreOfficeJudge.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "Utf8.h"

// POSIX leaves this declaration to the program. RunProcess hands it to the child, so soffice and
// timeout see the same environment as the tests.
extern char** environ;

namespace judge {

namespace fs = std::filesystem;

namespace {

// Lines of the module before the text's first line: Option Explicit, the
// procedure's head and its error trap. Erl counts from the module's top.
constexpr long kLinesBeforeText = 3;

// The same name has to appear in the library index, in the .xba file's name and its script:name,
// and in the macro URL that starts Main. All of them are built from this constant.
constexpr const char* kModuleName = "AlertsmithJudge";

// The driver, the recorder and the helpers, in the profile's Standard library.
// @RESULTS@, @TEXTS@ and @COUNT@ are filled in. Every routine that may fail
// traps its error: one that escapes opens the Basic IDE, and the run never ends.
// Asc gives the UTF-16 code unit in LibreOffice Basic (AscW exists only with
// VBA support). A one-line If with Else and a procedure call does not compile.
constexpr const char* kDriver = R"(Option Explicit
Public JudgeCurrent As Long

Sub JudgeWrite(ByVal s As String)
  Dim f As Integer
  f = FreeFile
  Open "@RESULTS@" For Append As #f
  Print #f, s
  Close #f
End Sub

Sub JudgeWriteText(ByVal tag As String, ByVal s As String)
  Dim f As Integer, i As Long, k As Long, piece As String, chunk As String
  f = FreeFile
  Open "@RESULTS@" For Append As #f
  Print #f, tag;
  ' Mid on a long text costs its length: take it apart in pieces first.
  For i = 1 To Len(s) Step 500
    piece = Mid(s, i, 500)
    chunk = ""
    For k = 1 To Len(piece)
      chunk = chunk & " " & Asc(Mid(piece, k, 1))
    Next
    Print #f, chunk;
  Next
  Print #f, ""
  Close #f
End Sub

Sub JudgeDone(ByVal n As Long, ByVal kind As String)
  JudgeWrite "done " & n & " " & kind
End Sub

Sub JudgeFail(ByVal n As Long, ByVal kind As String, ByVal number As Long, ByVal lineNo As Long, ByVal text As String)
  JudgeWriteText "error " & n & " " & kind & " " & number & " " & lineNo, text
End Sub

' An argument of a recorded call: its value, or that it was left out.
Sub JudgeArgument(ByVal name As String, Optional value)
  If IsMissing(value) Then
    JudgeWrite "missing " & name
  Else
    JudgeWriteText "value " & name, CStr(value)
  End If
End Sub

Function JudgeMsgBox(Optional Prompt, Optional Buttons, Optional Title, Optional HelpFile, Optional Context) As Integer
  JudgeWrite "call " & JudgeCurrent
  JudgeArgument "prompt", Prompt
  JudgeArgument "buttons", Buttons
  JudgeArgument "title", Title
  JudgeArgument "helpfile", HelpFile
  JudgeArgument "context", Context
  JudgeMsgBox = 0
End Function

Function JudgeInputBox(Optional Prompt, Optional Title, Optional DefaultText, Optional XPos, Optional YPos) As String
  JudgeWrite "inputcall " & JudgeCurrent
  JudgeArgument "prompt", Prompt
  JudgeArgument "title", Title
  JudgeArgument "default", DefaultText
  JudgeArgument "x", XPos
  JudgeArgument "y", YPos
  JudgeInputBox = ""
End Function

Function JudgeReadText(ByVal path As String) As String
  Dim sfa As Object, inp As Object, tis As Object, s As String, delimiters()
  sfa = createUnoService("com.sun.star.ucb.SimpleFileAccess")
  inp = sfa.openFileRead(ConvertToURL(path))
  tis = createUnoService("com.sun.star.io.TextInputStream")
  tis.setInputStream(inp)
  tis.setEncoding("UTF-8")
  Do While Not tis.isEOF()
    s = s & tis.readString(delimiters, False)
  Loop
  tis.closeInput()
  JudgeReadText = s
End Function

Sub JudgeRunOne(ByVal n As Long, ByVal kind As String)
  Dim libraryName As String, library As Object, provider As Object, script As Object
  Dim args(), outIndexes(), outArgs()
  On Error GoTo JudgeHarnessFailed
  JudgeCurrent = n
  libraryName = "Judge" & kind & n
  BasicLibraries.createLibrary(libraryName)
  library = BasicLibraries.getByName(libraryName)
  library.insertByName("Snippet", JudgeReadText("@TEXTS@/" & kind & n & ".bas"))
  provider = createUnoService("com.sun.star.script.provider.MasterScriptProviderFactory").createScriptProvider("")
  script = provider.getScript("vnd.sun.star.script:" & libraryName & ".Snippet.JudgeBody?language=Basic&location=application")
  script.invoke(args, outIndexes, outArgs)
  JudgeWrite "returned " & n & " " & kind
  Exit Sub
JudgeHarnessFailed:
  JudgeWriteText "harness " & n & " " & kind & " " & Err, Error$
End Sub

Sub Main
  Dim n As Long
  On Error GoTo JudgeMainFailed
  For n = 1 To @COUNT@
    JudgeRunOne n, "run"
    JudgeRunOne n, "record"
  Next
  JudgeWrite "end"
  StarDesktop.terminate
  Exit Sub
JudgeMainFailed:
  JudgeWriteText "harness 0 main " & Err, Error$
  StarDesktop.terminate
End Sub
)";

// Only the opening part of script.xlb: RunInLibreOffice adds the element naming the driver module
// and the closing tag.
constexpr const char* kLibraryHead =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE library:library PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "library.dtd">
<library:library xmlns:library="http://openoffice.org/2000/library" library:name="Standard" library:readonly="false" library:passwordprotected="false">
)";

// Replaces every occurrence in place. The search goes on behind the inserted text, so a
// replacement that itself contains `what` is not expanded again. `what` must not be empty: an
// empty one matches at every position and the loop would not end.
void Replace(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// The driver is stored as XML element text, and Basic uses & to join strings and quotes around
// literals, so its source would not parse unescaped. For example, "done " & n becomes &quot;done
// &quot; &amp; n. Other bytes pass through unchanged.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A Basic string literal's inside for a path.
std::string BasicQuoted(const std::string& text) {
    // Doubles each quote, so a"b becomes a""b. The enclosing quotes are not added here, because
    // the driver already has them around its placeholders.
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out;
}

// The two ranges are half-open and meet at 0xDC00: high surrogates run from D800 to DBFF, low ones
// from DC00 to DFFF.
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// UTF-8 of a text; an unpaired surrogate becomes U+FFFD, or, when `strict`,
// makes the result empty.
std::optional<std::string> ToUtf8(const std::u16string& text, bool strict) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The bounds test comes before the look at the next unit, so a high surrogate at the very
        // end of the text falls through to the unpaired case.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Each half carries ten bits. For D83D DE00 the high half gives 0x3D << 10 = 0xF400
            // and the low half 0x200, so the sum with 0x10000 is U+1F600.
            test_support::AppendUtf8(
                out, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half has been used up with the high one; without this step the next round
            // would take it for an unpaired surrogate.
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            if (strict) return std::nullopt;
            test_support::AppendUtf8(out, 0xFFFD);
        } else {
            test_support::AppendUtf8(out, c);
        }
    }
    return out;
}

// Decides where words begin and end in Recording. A digit counts as part of a word even at its
// start, and any character outside ASCII ends the word.
bool IsNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

// Compares without regard to ASCII case, as Basic does for names, so MsgBox and MSGBOX both match.
// Only `word` is lowered: `kName` has to be given in lower case already.
bool IsName(std::u16string_view word, std::u16string_view kName) {
    if (word.size() != kName.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char16_t c = word[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != kName[i]) return false;
    }
    return true;
}

// The text with every msgbox name outside string literals and comments
// calling the recorder.
std::u16string Recording(const std::u16string& text) {
    // One pass over the text that copies everything but the replaced names. Line breaks are copied
    // as they are, so a line number reported for the recorded module means the same line as in the
    // plain one.
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'"') {
            // A literal, doubled quotes included, up to its closing quote or the line's end.
            out += c;
            ++i;
            while (i < text.size() && text[i] != u'\n' && text[i] != u'\r') {
                out += text[i];
                if (text[i] == u'"') {
                    if (i + 1 < text.size() && text[i + 1] == u'"') {
                        // A doubled quote stands for one quote inside the literal and does not
                        // close it. Both are copied here, so in "say ""msgbox""" the word stays
                        // part of the string and is not replaced.
                        out += text[++i];
                    } else {
                        ++i;
                        break;
                    }
                }
                ++i;
            }
        } else if (c == u'\'') {
            while (i < text.size() && text[i] != u'\n' && text[i] != u'\r') out += text[i++];
        } else if (IsNameChar(c)) {
            const std::size_t start = i;
            while (i < text.size() && IsNameChar(text[i])) ++i;
            // A view into `text`, which stays unchanged during the pass; the output is built in a
            // separate string.
            const std::u16string_view word(text.data() + start, i - start);
            // After a dot the word is a member of some object, not the built-in function, and is
            // left alone.
            const bool member = start > 0 && text[start - 1] == u'.';
            if (!member && IsName(word, u"msgbox")) {
                out += u"JudgeMsgBox";
            } else if (!member && IsName(word, u"inputbox")) {
                out += u"JudgeInputBox";
            } else {
                out += word;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The module for one text: its lines with LF breaks inside the wrapper that
// reports how it ended.
std::optional<std::string> SnippetModule(const std::u16string& text, std::size_t n,
                                         const char* kind, bool optionExplicit) {
    // CR LF, a lone CR and a lone LF each become exactly one LF. Were CR LF to count as two
    // breaks, the error lines reported by Erl would drift away from the text's own lines.
    std::u16string body;
    body.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            body += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            body += text[i];
        }
    }
    // Strict, because a replacement character would mean judging a different text from the one
    // given. The caller gets no module and records the reason itself.
    const std::optional<std::string> utf8 = ToUtf8(body, true);
    if (!utf8) return std::nullopt;
    const std::string number = std::to_string(n);
    std::string out;
    // Without Option Explicit an empty line takes its place, so the text starts on the module's
    // fourth line either way and kLinesBeforeText holds for both.
    out += optionExplicit ? "Option Explicit\n" : "\n";
    out += "Sub JudgeBody\n";
    out += "On Error GoTo JudgeFailed\n";
    out += *utf8;
    // The leading break ends the text's last line, which may have none of its own; otherwise the
    // call would be glued to it. This line is reached only when the text has run through to its
    // end.
    out += "\nJudgeDone " + number + ", \"" + kind + "\"\n";
    // Keeps a successful run from falling into the error handler below and reporting a failure as
    // well.
    out += "Exit Sub\n";
    out += "JudgeFailed:\n";
    out += "JudgeFail " + number + ", \"" + kind + "\", Err, Erl, Error$\n";
    out += "End Sub\n";
    return out;
}

// Binary mode keeps the bytes as given. Flushing before the result is taken makes a failed
// buffered write, such as on a full disk, show up as false; a file that could not be opened also
// gives false.
bool WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    return static_cast<bool>(out.flush());
}

// Runs a program to its end with stdout and stderr into `log`; its wait status.
int RunProcess(const std::vector<std::string>& argv, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The log has to be opened as descriptor 1 before 2 is duplicated from it, because the actions
    // run in the order they are added. O_APPEND lets the second soffice run add to the log of the
    // first.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    // The pointers refer to the strings in `argv`, which outlive the spawn. The cast only
    // satisfies the signature, and the null pushed after the loop marks the end of the list.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // -1 stands for a program that could not be started or waited for; ExitText tests for it
    // before it takes the value apart as a wait status.
    if (spawned != 0) return -1;
    int status = 0;
    // A signal delivered to the test process can interrupt the wait while the child is still
    // running, so EINTR means wait again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

std::string ExitText(int status) {
    if (status == -1) return "could not be started";
    if (WIFEXITED(status)) {
        // Both soffice runs go through timeout, which itself exits with 124 when the limit is hit.
        // 137 is 128 + 9, the status when the -k option had to follow up with SIGKILL.
        const int code = WEXITSTATUS(status);
        if (code == 124 || code == 137) return "did not end in time (killed by timeout)";
        return "ended with status " + std::to_string(code);
    }
    if (WIFSIGNALED(status)) return "was ended by signal " + std::to_string(WTERMSIG(status));
    return "ended oddly";
}

// Widens byte by byte, which is right for ASCII only. The callers pass it numbers turned into
// text.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The code units that end a results line.
std::u16string CodesAfter(std::istringstream& words) {
    // Reads decimal numbers up to the end of the line, so "72 105" gives "Hi". A line with no
    // numbers left gives an empty text. Sending code units as numbers keeps line breaks and quotes
    // in a value from disturbing the line format.
    std::u16string out;
    long code = 0;
    while (words >> code) out += static_cast<char16_t>(code);
    return out;
}

// A file that cannot be opened gives an empty string, so a missing log does not stop a problem
// from being reported.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the driver's lines in order. Each starts with a tag; lines about a text then carry its
// number, and value lines belong to the call line before them. If the file is missing, no line is
// read, `sawEnd` stays as it was and the last loop marks the texts as not reached.
void ReadResults(const fs::path& path, std::vector<Outcome>& outcomes, bool& sawEnd,
                 std::string& problem) {
    std::ifstream in(path);
    std::string line;
    // (text, kind) pairs that reported their own end, well or with an error.
    std::map<std::pair<std::size_t, std::string>, bool> reported;
    // The call that the following value lines fill; at most one of the two pointers is set. They
    // point into vectors that may move when they grow, which is harmless because every new call
    // line resets both before they are used again.
    MsgBoxCall* call = nullptr;
    InputBoxCall* input = nullptr;
    // Text numbers start at 1. A number that is 0 or beyond the outcomes gives null, and the line
    // is then skipped.
    auto outcomeOf = [&outcomes](std::size_t n) -> Outcome* {
        return n >= 1 && n <= outcomes.size() ? &outcomes[n - 1] : nullptr;
    };
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "end") {
            sawEnd = true;
        } else if (tag == "done" || tag == "error" || tag == "returned" || tag == "harness") {
            std::size_t n = 0;
            std::string kind;
            words >> n >> kind;
            if (tag == "harness" && n == 0) {
                problem += "the driver failed: " + Utf8(CodesAfter(words)) + "; ";
                continue;
            }
            Outcome* o = outcomeOf(n);
            if (!o) continue;
            // The plain module and the recorded one have separate results in the same Outcome, so
            // one can fail while the other succeeds.
            const bool run = kind == "run";
            bool& ok = run ? o->ran : o->recorded;
            std::u16string& error = run ? o->error : o->recordError;
            if (tag == "done") {
                ok = true;
                reported[{n, kind}] = true;
            } else if (tag == "error") {
                long number = 0, erl = 0;
                words >> number >> erl;
                const std::u16string text = CodesAfter(words);
                error = Ascii(std::to_string(number)) + u" " + text + u" (line " +
                        Ascii(std::to_string(erl - kLinesBeforeText)) + u")";
                reported[{n, kind}] = true;
            } else if (tag == "harness") {
                long number = 0;
                words >> number;
                error = u"the driver could not run it: " + Ascii(std::to_string(number)) + u" " +
                        CodesAfter(words);
                reported[{n, kind}] = true;
            } else if (!reported[{n, kind}]) {
                // Returned without a word from the text's own wrapper: LibreOffice
                // did not compile the module, and ran nothing of it.
                if (error.empty()) error = u"did not compile";
                reported[{n, kind}] = true;
            }
        } else if (tag == "call" || tag == "inputcall") {
            std::size_t n = 0;
            words >> n;
            Outcome* o = outcomeOf(n);
            const bool msgBox = tag == "call";
            // A call line with an unknown text number clears both pointers, so the value lines
            // after it are dropped and do not overwrite the arguments of an earlier call.
            call = o && msgBox ? &o->calls.emplace_back() : nullptr;
            input = o && !msgBox ? &o->inputBoxCalls.emplace_back() : nullptr;
        } else if (tag == "value" || tag == "missing") {
            std::string name;
            words >> name;
            std::optional<std::u16string> value;
            // An argument left out stays nullopt, while one passed as an empty string becomes an
            // empty text. The two have to stay distinct for the tests to see which arguments a
            // call really gave.
            if (tag == "value") value = CodesAfter(words);
            if (input) {
                if (name == "prompt") input->prompt = value;
                if (name == "title") input->title = value;
                if (name == "default") input->defaultText = value;
                if (name == "x") input->x = value;
                if (name == "y") input->y = value;
            } else if (call) {
                if (name == "prompt") call->prompt = value;
                if (name == "buttons") call->buttons = value;
                if (name == "title") call->title = value;
                if (name == "helpfile") call->helpFile = value;
                if (name == "context") call->context = value;
            }
        }
    }
    // Catches the texts the driver did not get to, for instance when timeout ended the run. An
    // error that is already set, such as the one for an unpaired surrogate, is kept.
    for (std::size_t n = 1; n <= outcomes.size(); ++n) {
        for (const char* kind : {"run", "record"}) {
            Outcome& o = outcomes[n - 1];
            std::u16string& error = std::string(kind) == "run" ? o.error : o.recordError;
            if (!reported[{n, kind}] && error.empty()) error = u"LibreOffice never reached it";
        }
    }
}

}  // namespace

// Looks for an executable soffice in the PATH folders without starting it, so it is quick. An
// unset PATH counts as not installed, and empty entries are skipped.
bool LibreOfficeInstalled() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::istringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const fs::path candidate = fs::path(dir) / "soffice";
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The dereference relies on `strict` being false: ToUtf8 returns nullopt only in strict mode.
std::string Utf8(const std::u16string& text) { return *ToUtf8(text, false); }

// One line for test failure messages. An argument left out shows as -, an empty one as [], for
// example: ran; recorded; 1 call(s) ([Hi], [0], [], -, -).
std::string Describe(const Outcome& o) {
    std::string out = o.ran ? "ran" : "failed: " + Utf8(o.error);
    out += o.recorded ? "; recorded" : "; recording failed: " + Utf8(o.recordError);
    out += "; " + std::to_string(o.calls.size()) + " call(s)";
    for (const MsgBoxCall& c : o.calls) {
        auto arg = [](const std::optional<std::u16string>& a) {
            return a ? "[" + Utf8(*a) + "]" : std::string("-");
        };
        out += " (" + arg(c.prompt) + ", " + arg(c.buttons) + ", " + arg(c.title) + ", " +
               arg(c.helpFile) + ", " + arg(c.context) + ")";
    }
    return out;
}

// Returns one outcome per text, in the order given. A text that fails is a normal result, held in
// its outcome; `completed` and `problem` speak of the run as a whole.
Judgement RunInLibreOffice(const std::vector<std::u16string>& texts, Options options) {
    const auto started = std::chrono::steady_clock::now();
    Judgement j;
    // Sized up front, because ReadResults finds an outcome by its number and ignores numbers
    // outside the vector.
    j.outcomes.resize(texts.size());
    // Every return goes through here, so `seconds` is set for failed runs too.
    auto finish = [&]() -> Judgement {
        j.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return j;
    };

    // mkdtemp overwrites the six X in place, so the path has to be in a string of its own that can
    // be changed; afterwards it holds the real folder's name.
    std::string pattern = (fs::temp_directory_path() / "alertsmith-judge-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        j.problem = "no temporary folder";
        return finish();
    }
    const fs::path root = pattern;
    const fs::path profile = root / "profile";
    const fs::path textsDir = root / "texts";
    const fs::path results = root / "results.txt";
    const fs::path log = root / "soffice.log";
    // A user installation of its own keeps the run apart from the user's settings and from a
    // LibreOffice that is already open.
    const std::string profileUrl = "-env:UserInstallation=file://" + profile.string();
    // Removes the folder on every way out once it exists. Text from the log is copied into
    // `problem` before that. Setting ALERTSMITH_KEEP_JUDGE to anything but an empty value leaves
    // the modules, results and log in place for a look.
    struct Cleanup {
        fs::path root;
        ~Cleanup() {
            const char* keep = std::getenv("ALERTSMITH_KEEP_JUDGE");
            std::error_code ignored;
            if (!keep || !*keep) fs::remove_all(root, ignored);
        }
    } cleanup{root};

    // A fresh profile: LibreOffice fills its Basic folder from its presets on
    // the first start, so it is made first and the driver put in afterwards.
    const int made = RunProcess({"timeout", "-k", "5", "60", "soffice", "--headless", "--norestore",
                                 "--nologo", "--terminate_after_init", profileUrl},
                                log);
    const fs::path standard = profile / "user" / "basic" / "Standard";
    // The exit status alone is not enough: the driver's files go into this folder, so it has to be
    // there as well.
    if (made != 0 || !fs::is_directory(standard)) {
        j.problem = "making a LibreOffice profile: soffice " + ExitText(made) + ": " + ReadAll(log);
        return finish();
    }

    fs::create_directories(textsDir);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t n = i + 1;
        // The kind and number form the file name, such as run1.bas and record1.bas. JudgeRunOne
        // builds the same names, so a change here needs one in the driver too.
        for (const char* kind : {"run", "record"}) {
            const std::u16string text = std::string(kind) == "run" ? texts[i] : Recording(texts[i]);
            std::optional<std::string> module =
                SnippetModule(text, n, kind, options.optionExplicit);
            if (!module) {
                // Nothing to run; the outcome says why.
                j.outcomes[i].error = j.outcomes[i].recordError =
                    u"holds an unpaired surrogate, which no module can carry";
                // The driver loads both modules for each number without asking, so a file has to
                // exist. This one returns without a done line, which leaves `ran` and `recorded`
                // as they were, and the error set above is kept.
                module = "Sub JudgeBody\nEnd Sub\n";
            }
            WriteFile(textsDir / (std::string(kind) + std::to_string(n) + ".bas"), *module);
        }
    }

    std::string driver = kDriver;
    // Both paths land inside Basic string literals and need their quotes doubled; the count is
    // used as a bare number.
    Replace(driver, "@RESULTS@", BasicQuoted(results.string()));
    Replace(driver, "@TEXTS@", BasicQuoted(textsDir.string()));
    Replace(driver, "@COUNT@", std::to_string(texts.size()));
    std::error_code ignored;
    // The index written next names only the driver module. A Module1 that is not there is no
    // failure, so the error is ignored.
    fs::remove(standard / "Module1.xba", ignored);
    const bool written = WriteFile(standard / "script.xlb",
                                   std::string(kLibraryHead) + " <library:element library:name=\"" +
                                       kModuleName + "\"/>\n</library:library>\n") &&
                         WriteFile(standard / (std::string(kModuleName) + ".xba"),
                                   std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE script:module PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "module.dtd">
<script:module xmlns:script="http://openoffice.org/2000/script" script:name=")") +
                                       kModuleName + R"(" script:language="StarBasic">)" +
                                       XmlEscaped(driver) + "</script:module>\n");
    if (!written) {
        j.problem = "could not write the driver into the profile";
        return finish();
    }

    // Generous, for a loaded machine: a run of a few hundred texts takes a few
    // seconds, a text of 60,000 characters some 10 s more.
    const std::string limit = std::to_string(90 + texts.size() / 2);
    // For 300 texts the limit is 90 + 150 = 240 seconds. If soffice is still there 5 seconds after
    // timeout's first signal, -k kills it.
    const int status =
        RunProcess({"timeout", "-k", "5", limit, "soffice", "--headless", "--norestore", "--nologo",
                    profileUrl, std::string("macro:///Standard.") + kModuleName + ".Main"},
                   log);
    bool sawEnd = false;
    // Read whatever the exit status was: the driver closes the file after each line, so the
    // results from before a crash or timeout are still usable.
    ReadResults(results, j.outcomes, sawEnd, j.problem);
    if (status != 0) j.problem += "soffice " + ExitText(status) + "; ";
    if (!sawEnd) j.problem += "the driver did not reach its end; ";
    // Needs a zero status, the driver's end line and no problem noted on the way. Zero alone could
    // also come from a soffice that closed without running the driver through.
    j.completed = status == 0 && sawEnd && j.problem.empty();
    // Added last and only for a run that did not complete, so ordinary soffice output does not
    // appear in the result of a good one.
    if (!j.completed) j.problem += "log: " + ReadAll(log);
    return finish();
}

}  // namespace judge
