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

namespace cli {

namespace {

// The text itself stops here, as for --read; past it the text goes back as it came.
constexpr std::size_t kMaxInput = std::size_t{64} << 20;

#ifdef _WIN32
constexpr std::u16string_view kSystemLineEnd = u"\r\n";
#else
constexpr std::u16string_view kSystemLineEnd = u"\n";
#endif

// The standard input's bytes, and how they are text: the edit writes the
// changed part in the same encoding and leaves every other byte as it was.
struct InputText {
    enum class Encoding { Utf8, Utf16Le, Utf16Be };
    std::string bytes;
    Encoding encoding = Encoding::Utf8;
    std::size_t bomBytes = 0;
    std::u16string text;
};

// One step of UTF-8: how many bytes and UTF-16 units the character at `i`
// takes, and its code. A byte that begins no valid character is one unit
// (U+FFFD) of one byte, so that the units can be counted back into bytes.
struct Utf8Step {
    std::size_t bytes = 1;
    char32_t code = 0xFFFD;
};

Utf8Step StepUtf8(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        return {1, lead};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (i + length > text.size()) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {length, code};
}

std::size_t Units(char32_t code) { return code >= 0x10000 ? 2 : 1; }

InputText Decode(std::string bytes) {
    InputText in;
    in.bytes = std::move(bytes);
    const std::string_view b = in.bytes;
    const auto byte = [&b](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
        const bool little = byte(0) == 0xFF;
        in.encoding = little ? InputText::Encoding::Utf16Le : InputText::Encoding::Utf16Be;
        in.bomBytes = 2;
        in.text.reserve(b.size() / 2);
        for (std::size_t i = 2; i + 1 < b.size(); i += 2) {
            const unsigned first = byte(i);
            const unsigned second = byte(i + 1);
            in.text += static_cast<char16_t>(little ? (first | (second << 8)) : ((first << 8) | second));
        }
        return in;
    }
    if (b.substr(0, 3) == "\xEF\xBB\xBF") in.bomBytes = 3;
    in.text.reserve(b.size());
    for (std::size_t i = in.bomBytes; i < b.size();) {
        const Utf8Step step = StepUtf8(b, i);
        const char32_t c = step.code;
        if (c >= 0x10000) {
            in.text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            in.text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            in.text += static_cast<char16_t>(c);
        }
        i += step.bytes;
    }
    return in;
}

// The same bytes as UTF-16 without a byte-order mark, as --read tries them
// (some editors save so): when nearly every second byte is NUL and the others
// nearly never are.
std::optional<InputText> AsUtf16WithoutMark(const InputText& utf8) {
    const std::string& b = utf8.bytes;
    if (utf8.bomBytes != 0 || b.size() < 4 || b.size() % 2 != 0) return std::nullopt;
    std::array<std::size_t, 2> nuls{};
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (b[i] == '\0') ++nuls[i % 2];
    }
    const std::size_t half = b.size() / 2;
    std::optional<bool> little;
    if (nuls[1] * 4 >= half * 3 && nuls[0] * 8 < half) little = true;
    if (nuls[0] * 4 >= half * 3 && nuls[1] * 8 < half) little = false;
    if (!little) return std::nullopt;
    InputText in;
    in.bytes = b;
    in.encoding = *little ? InputText::Encoding::Utf16Le : InputText::Encoding::Utf16Be;
    in.text.reserve(half);
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        const auto first = static_cast<unsigned char>(b[i]);
        const auto second = static_cast<unsigned char>(b[i + 1]);
        in.text += static_cast<char16_t>(*little ? (first | (second << 8)) : ((first << 8) | second));
    }
    return in;
}

// The byte offset of each of `units` (ascending UTF-16 offsets into in.text).
std::vector<std::size_t> ByteOffsets(const InputText& in, const std::vector<std::size_t>& units) {
    std::vector<std::size_t> out;
    out.reserve(units.size());
    if (in.encoding != InputText::Encoding::Utf8) {
        for (std::size_t u : units) out.push_back(in.bomBytes + 2 * u);
        return out;
    }
    const std::string_view b = in.bytes;
    std::size_t byte = in.bomBytes;
    std::size_t unit = 0;
    for (std::size_t wanted : units) {
        while (unit < wanted && byte < b.size()) {
            const Utf8Step step = StepUtf8(b, byte);
            unit += Units(step.code);
            byte += step.bytes;
        }
        out.push_back(byte);
    }
    return out;
}

std::string Encode(std::u16string_view text, InputText::Encoding encoding) {
    if (encoding == InputText::Encoding::Utf8) return presenter::ToUtf8(text);
    std::string out;
    out.reserve(text.size() * 2);
    const bool little = encoding == InputText::Encoding::Utf16Le;
    for (char16_t c : text) {
        const char low = static_cast<char>(c & 0xFF);
        const char high = static_cast<char>(c >> 8);
        out += little ? low : high;
        out += little ? high : low;
    }
    return out;
}

// The input's bytes with the edits made, every other byte as it came.
std::string Edited(const InputText& in, const std::vector<codegen::TextEdit>& edits) {
    std::vector<std::size_t> units;
    for (const codegen::TextEdit& e : edits) {
        units.push_back(e.begin);
        units.push_back(e.end);
    }
    const std::vector<std::size_t> offsets = ByteOffsets(in, units);
    std::string out;
    out.reserve(in.bytes.size() + 256);
    std::size_t at = 0;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        out.append(in.bytes, at, offsets[2 * i] - at);
        out += Encode(edits[i].text, in.encoding);
        at = offsets[2 * i + 1];
    }
    out.append(in.bytes, at, std::string::npos);
    return out;
}

// The window's copies, put into the text in place of its call.
class EditTarget : public presenter::CopyTarget {
public:
    EditTarget(const InputText& in, std::optional<codegen::CallPlace> place)
        : m_in(in), m_place(place) {}

    bool takeCopy(const codegen::MsgboxSetting& setting, codegen::TargetLanguage language,
                  std::optional<codegen::AnswerForm> answer) override {
        if (m_result) return true;  // the first copy ended the edit already
        const std::optional<std::vector<codegen::TextEdit>> edits =
            codegen::CallSplice(m_in.text, m_place, setting, language, answer, kSystemLineEnd);
        if (!edits) return false;
        m_result = Edited(m_in, *edits);
        return true;
    }

    [[nodiscard]] const std::optional<std::string>& result() const { return m_result; }

private:
    const InputText& m_in;
    std::optional<codegen::CallPlace> m_place;
    std::optional<std::string> m_result;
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

bool WantsEdit(int argc, const char* const* argv) {
    return argc >= 2 && argv[1] != nullptr && std::strcmp(argv[1], "--edit") == 0;
}

int RunEdit(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
            std::ostream& err, const EditWindowRunner& runWindow, WindowProcess process) {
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

    InputText text = Decode(std::move(bytes));
    presenter::EditStart start;
    start.style = options.style;
    start.language = options.language;
    std::optional<codegen::CallPlace> place;
    codegen::PlacedCallResult read = codegen::ReadPlacedMsgboxCall(text.text);
    if (std::holds_alternative<codegen::NotUnderstood>(read)) {
        if (std::optional<InputText> utf16 = AsUtf16WithoutMark(text)) {
            codegen::PlacedCallResult again = codegen::ReadPlacedMsgboxCall(utf16->text);
            if (std::holds_alternative<codegen::PlacedCall>(again)) {
                text = std::move(*utf16);
                read = std::move(again);
            }
        }
    }
    if (auto* error = std::get_if<codegen::NotUnderstood>(&read)) {
        if (error->what != codegen::kNoCallInText) {
            err << presenter::ToUtf8(codegen::NotUnderstoodText(*error)) << '\n';
            err.flush();
            return Put(out, err, text.bytes, 1);
        }
    } else {
        auto& placed = std::get<codegen::PlacedCall>(read);
        start.call = std::move(placed.reading);
        place = placed.place;
    }

    EditTarget target(text, place);
    WindowEnd end;
    if (process == WindowProcess::Own) {
        const StopSignals stops;
        err.flush();
        out.flush();
        end = RunWindowApart([&] {
            WindowEnd window;
            std::ostringstream said;
            window.status = runWindow(start, target, said);
            window.text = target.result();
            window.said = Said(said.str());
            return window;
        });
        if (!end.said.empty()) {
            err << end.said << '\n';
            err.flush();
        }
        if (end.text) return Put(out, err, *end.text, 0);
        return Put(out, err, text.bytes, end.status == 0 ? kEditCancelled : 1);
    }
    end.status = runWindow(start, target, err);
    if (target.result()) return Put(out, err, *target.result(), 0);
    return Put(out, err, text.bytes, end.status == 0 ? kEditCancelled : 1);
}

}  // namespace cli
