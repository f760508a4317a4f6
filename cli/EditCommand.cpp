#include "EditCommand.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <variant>

#include "cli/CommandLine.h"
#include "cli/EditGuard.h"
#include "codegen/CallSplice.h"
#include "presenter/Text.h"
#include "textcodec/TextCodec.h"

namespace cli {

namespace {

// The text itself stops here, as for --read; past it the text goes back as it came.
constexpr std::size_t kMaxInput = std::size_t{64} << 20;

#ifdef _WIN32
constexpr std::u16string_view kSystemLineEnd = u"\r\n";
#else
constexpr std::u16string_view kSystemLineEnd = u"\n";
#endif

// The standard input's bytes, and the text they hold: the edit writes the
// changed part in the same encoding and leaves every other byte as it was.
struct InputText {
    std::string bytes;
    textcodec::DecodedText decoded;
};

// The input's bytes with the edits made, every other byte as it came; nothing
// when a changed part holds a character the text's encoding cannot hold.
std::optional<std::string> Edited(const InputText& in,
                                  const std::vector<codegen::TextEdit>& edits) {
    std::vector<std::size_t> units;
    for (const codegen::TextEdit& e : edits) {
        units.push_back(e.begin);
        units.push_back(e.end);
    }
    const std::vector<std::size_t> offsets = textcodec::ByteOffsets(in.bytes, in.decoded, units);
    std::string out;
    out.reserve(in.bytes.size() + 256);
    std::size_t at = 0;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        out.append(in.bytes, at, offsets[2 * i] - at);
        const std::optional<std::string> bytes =
            textcodec::Encode(edits[i].text, in.decoded.encoding);
        if (!bytes) return std::nullopt;
        out += *bytes;
        at = offsets[2 * i + 1];
    }
    out.append(in.bytes, at, std::string::npos);
    return out;
}

// The window's copies, put into the text in place of its call.
class EditTarget : public presenter::CopyTarget {
public:
    // `assigned`: the input box call's answer goes to the plain variable at
    // place->assignedFrom.
    EditTarget(const InputText& in, std::optional<codegen::CallPlace> place, bool assigned = false)
        : m_in(in), m_place(place), m_assigned(assigned) {}

    bool takeCopy(const codegen::MsgboxSetting& setting, codegen::TargetLanguage language,
                  std::optional<codegen::AnswerForm> answer) override {
        if (m_result || !m_refused.empty()) return true;  // the first copy ended the edit already
        codegen::MsgboxSetting copied = setting;
        if (InCodePage()) copied.ChrWOutside = codegen::kTrue;
        return Take(codegen::CallSplice(m_in.decoded.text, m_place, copied, language, answer,
                                        kSystemLineEnd));
    }

    bool takeInputCopy(const codegen::InputboxSetting& setting, codegen::TargetLanguage language,
                       std::optional<codegen::InputAnswerDialect> answer) override {
        if (m_result || !m_refused.empty()) return true;
        codegen::InputboxSetting copied = setting;
        if (InCodePage()) copied.ChrWOutside = codegen::kTrue;
        return Take(codegen::InputboxSplice(m_in.decoded.text, m_place, m_assigned, copied,
                                            language, answer, kSystemLineEnd));
    }

    [[nodiscard]] const std::optional<std::string>& result() const { return m_result; }
    // Why the copy could not go into the text, if it could not.
    [[nodiscard]] const std::string& refused() const { return m_refused; }

private:
    // A code page holds few characters: the others go in as ChrW() items.
    [[nodiscard]] bool InCodePage() const {
        return m_in.decoded.encoding == textcodec::Encoding::Windows1252;
    }

    // The edits made to the text; false (the copy goes to the clipboard) for none.
    bool Take(const std::optional<std::vector<codegen::TextEdit>>& edits) {
        if (!edits) return false;
        m_result = Edited(m_in, *edits);
        if (!m_result) {
            m_refused = "the call holds a character that " +
                        std::string(textcodec::EncodingName(m_in.decoded.encoding)) +
                        " cannot hold (in the help file's name): the text is unchanged";
        }
        return true;
    }

    const InputText& m_in;
    std::optional<codegen::CallPlace> m_place;
    bool m_assigned;
    std::optional<std::string> m_result;
    std::string m_refused;
};

// Writes the text whole: the stop signals wait until it is out. A write that
// fails is said, with its reason, where it still can be.
int Put(std::ostream& out, std::ostream& err, std::string_view bytes, int status) {
    const StopSignalsHeld held;
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        const int error = errno;
        err << "alertsmith: cannot write to standard output";
        if (error != 0) err << ": " << std::strerror(error);
        err << '\n';
        err.flush();
        return 1;
    }
    return status;
}

// The lines written to `said`, without the last line break.
std::string Said(const std::string& said) {
    std::string line = said;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

}  // namespace

// Looks at the first argument alone and wants an exact match, so --edit further on does not count.
bool WantsEdit(int argc, const char* const* argv) {
    return argc >= 2 && argv[1] != nullptr && std::strcmp(argv[1], "--edit") == 0;
}

int RunEdit(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
            std::ostream& err, const EditWindowRunner& runWindow, WindowProcess process,
            const EditWindowRunner& runInputWindow) {
    // The whole input, first: whatever happens next, the text goes back.
    std::string bytes;
    bool tooLong = false;
    {
        std::array<char, 1 << 16> buffer;
        while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
            bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
            if (bytes.size() > kMaxInput) {
                tooLong = true;
                break;
            }
        }
    }
    if (in.bad()) {
        // A folder, or a descriptor not open for reading: there is no text to give back.
        err << "alertsmith: cannot read standard input\n";
        err.flush();
        return 1;
    }
    if (tooLong) {
        // Bounded as --read is: an endless input (a device) must not run for ever.
        err << "alertsmith: standard input holds more than 64 MiB: the text is not edited, "
               "and only the part read comes back\n";
        err.flush();
        Put(out, err, bytes, 1);
        return 1;
    }

    CopyOptions options;
    if (const std::optional<std::string> bad = ReadEditOptions(arguments, options)) {
        err << "alertsmith: " << *bad << '\n';
        err.flush();
        return Put(out, err, bytes, 2);
    }

    InputText text{std::move(bytes), {}};
    text.decoded = textcodec::Decode(text.bytes);
    if (!text.decoded.refused.empty()) {
        err << "alertsmith: " << text.decoded.refused << ": the text is unchanged\n";
        err.flush();
        return Put(out, err, text.bytes, 1);
    }
    presenter::EditStart start;
    start.style = options.style;
    start.language = options.language;
    std::optional<codegen::CallPlace> place;
    bool assigned = false;
    codegen::PlacedDialogCallResult read = codegen::ReadPlacedDialogCall(text.decoded.text);
    if (auto* error = std::get_if<codegen::NotUnderstood>(&read)) {
        if (error->what != codegen::kNoDialogCallInText) {
            err << presenter::ToUtf8(codegen::NotUnderstoodText(*error)) << '\n';
            err.flush();
            return Put(out, err, text.bytes, 1);
        }
    } else {
        auto& placed = std::get<codegen::PlacedDialogCall>(read);
        place = placed.place;
        if (auto* input = std::get_if<codegen::InputCallReading>(&placed.reading)) {
            assigned = input->assigned;
            start.inputCall = std::move(*input);
        } else {
            start.call = std::move(std::get<codegen::CallReading>(placed.reading));
        }
    }
    if (start.inputCall && !runInputWindow) {
        err << "alertsmith: the text's call is an InputBox call, and this program's --edit "
               "opens the message box window only: the text is unchanged\n";
        err.flush();
        return Put(out, err, text.bytes, 1);
    }
    const EditWindowRunner& window = start.inputCall ? runInputWindow : runWindow;

    EditTarget target(text, place, assigned);
    // What the window did with the text: the edited text or why not.
    const auto ended = [&target](int status, const std::string& said) {
        WindowEnd end;
        end.status = status;
        end.text = target.result();
        end.said = said;
        if (!target.refused().empty()) {
            end.status = 1;
            end.said = "alertsmith: " + target.refused();
        }
        return end;
    };
    std::optional<StopSignals> stops;
    WindowEnd end;
    if (process == WindowProcess::Own) {
        stops.emplace();
        err.flush();
        out.flush();
        end = RunWindowApart([&] {
            std::ostringstream said;
            const int status = window(start, target, said);
            return ended(status, Said(said.str()));
        });
    } else {
        const int status = window(start, target, err);
        end = ended(status, {});
    }
    if (!end.said.empty()) {
        err << end.said << '\n';
        err.flush();
    }
    if (end.text) return Put(out, err, *end.text, 0);
    return Put(out, err, text.bytes, end.status == 0 ? kEditCancelled : 1);
}

}  // namespace cli
