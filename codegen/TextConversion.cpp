#include "TextConversion.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Windows1252.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace codegen {

namespace {

constexpr char16_t kQuote = u'"';
constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

constexpr bool IsQuoteOrBreak(char16_t c) { return c == kQuote || c == kCr || c == kLf; }

// Characters looked at together: a block is tested whole for quotes, CRs and LFs
// into a 64-bit mask, and the ordinary stretches between them go out with stores of
// fixed size. Ordinary prose has long stretches without any of the three.
constexpr std::size_t kBlock = 64;
// The most one input character adds to the result: a line break that closes a run,
// joins and writes chr(13) (`" & chr(13)`), or a character that joins and opens a run.
constexpr std::size_t kMaxPerChar = 11;
// Room kept free at each step: a whole block's worst case, plus the whole block that
// is stored before the length of its ordinary part is known.
constexpr std::size_t kRoom = kBlock * kMaxPerChar + kBlock;

// Bit k set when p[k] is a quote, CR or LF, for k in 0..63.
std::uint64_t QuoteOrBreakMask(const char16_t* p) {
    std::uint64_t mask = 0;
#if defined(__SSE2__)
    // Sixteen characters packed into bytes: a character above 255 saturates to 255
    // and one read as negative to 0, so only the three codes themselves compare equal.
    const __m128i quote = _mm_set1_epi8(static_cast<char>(kQuote));
    const __m128i cr = _mm_set1_epi8(static_cast<char>(kCr));
    const __m128i lf = _mm_set1_epi8(static_cast<char>(kLf));
    for (std::size_t k = 0; k < kBlock; k += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k + 8));
        const __m128i bytes = _mm_packus_epi16(low, high);
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, cr)),
                         _mm_cmpeq_epi8(bytes, lf));
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
        mask |= static_cast<std::uint64_t>(bits) << k;
    }
#else
    for (std::size_t k = 0; k < kBlock; ++k) {
        mask |= static_cast<std::uint64_t>(IsQuoteOrBreak(p[k])) << k;
    }
#endif
    return mask;
}

template <std::size_t N>
char16_t* Put(char16_t* write, const char16_t (&piece)[N]) {
    std::memcpy(write, piece, (N - 1) * sizeof(char16_t));
    return write + (N - 1);
}

// The expression being written: a pointer into `out` past what it held, which
// grows itself, so that the common steps are plain stores; and whether a string
// run is open. The run's quotes and the " & " joins are written here.
class ExpressionWriter {
public:
    ExpressionWriter(std::u16string& out, std::size_t size) : m_out(out), m_start(out.size()) {
        out.resize(m_start + size + size / 4 + kRoom);
        m_write = out.data() + m_start;
        m_end = out.data() + out.size();
    }

    // At least kRoom free, for the next step.
    void KeepRoom() {
        if (static_cast<std::size_t>(m_end - m_write) >= kRoom) return;
        const auto used = static_cast<std::size_t>(m_write - m_out.data());
        m_out.resize(std::max(m_out.size() * 2, used + kRoom));
        m_write = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }

    void OpenRun() {
        if (m_inRun) return;
        if (!Empty()) m_write = Put(m_write, u" & ");
        m_write = Put(m_write, u"\"");
        m_inRun = true;
    }

    // A whole block stored from `from`, of which the first `kept` characters are kept.
    void PutBlock(const char16_t* from, std::size_t kept) {
        std::memcpy(m_write, from, kBlock * sizeof(char16_t));
        m_write += kept;
    }
    void PutChar(char16_t c) { *m_write++ = c; }
    void PutQuote() { m_write = Put(m_write, u"\"\""); }

    // A line break closes the run, and is chr(13) joined on.
    void PutBreak() {
        CloseRun();
        if (!Empty()) m_write = Put(m_write, u" & ");
        m_write = Put(m_write, u"chr(13)");
    }

    // Closes the run; an empty text is the empty string.
    void Finish() {
        CloseRun();
        if (Empty()) m_write = Put(m_write, u"\"\"");
        m_out.resize(static_cast<std::size_t>(m_write - m_out.data()));
    }

private:
    [[nodiscard]] bool Empty() const { return m_write == m_out.data() + m_start; }
    void CloseRun() {
        if (!m_inRun) return;
        m_write = Put(m_write, u"\"");
        m_inRun = false;
    }

    std::u16string& m_out;
    const std::size_t m_start;
    char16_t* m_write = nullptr;
    char16_t* m_end = nullptr;
    bool m_inRun = false;
};

}  // namespace

void AppendTextForMsgbox(std::u16string& out, std::u16string_view text) {
    const char16_t* data = text.data();
    const std::size_t size = text.size();
    ExpressionWriter writer(out, size);

    // The block being worked through starts at `base`; `mask` marks its quotes and
    // line breaks. Blocks are used while a whole block can still be read past any
    // position inside the current one; the last characters go one at a time.
    std::size_t base = 0;
    std::uint64_t mask = 0;
    bool inBlock = false;
    std::size_t i = 0;
    while (i < size) {
        writer.KeepRoom();
        if (!inBlock || i - base >= kBlock) {
            inBlock = size - i >= 2 * kBlock;
            if (inBlock) {
                base = i;
                mask = QuoteOrBreakMask(data + base);
            }
        }
        if (inBlock) {
            const std::size_t offset = i - base;
            const std::uint64_t ahead = mask & (~std::uint64_t{0} << offset);
            const std::size_t next =
                ahead == 0 ? kBlock : static_cast<std::size_t>(std::countr_zero(ahead));
            if (next > offset) {
                writer.OpenRun();
                // A whole block is stored; only its ordinary part is kept.
                writer.PutBlock(data + i, next - offset);
                i = base + next;
                if (next == kBlock) continue;
            }
        } else if (!IsQuoteOrBreak(data[i])) {
            writer.OpenRun();
            writer.PutChar(data[i++]);
            continue;
        }

        // data[i] is a quote, CR or LF.
        if (data[i] == kQuote) {
            writer.OpenRun();
            writer.PutQuote();
            ++i;
            continue;
        }
        // A CR, or an LF that no CR or LF came before, breaks the line; an LF
        // right after a CR or another LF belongs to that break and is dropped.
        writer.PutBreak();
        ++i;
        while (i < size && data[i] == kLf) ++i;
    }
    writer.Finish();
}

namespace {

// Runs and line breaks only: a text with no character that needs an item.
std::u16string ConvertTextForRuns(std::u16string_view text) {
    std::u16string out;
    AppendTextForMsgbox(out, text);
    return out;
}

constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// How the character at `i` is written: in a run, as chr(N) (a control
// character but the tab and the line breaks: a literal of the VB editors
// cannot hold it), or as the item of `function` (a lone half of a surrogate
// pair, which no file's encoding holds, or with `chrWOutside` any character
// outside Windows-1252).
enum class Written { InRun, Chr, Function };

Written HowWritten(std::u16string_view text, std::size_t i, bool chrWOutside) {
    const char16_t c = text[i];
    if (c < 0x20) return c == kCr || c == kLf || c == u'\t' ? Written::InRun : Written::Chr;
    if (chrWOutside && !InWindows1252(c)) return Written::Function;
    if (IsHighSurrogate(c))
        return i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? Written::InRun
                                                                   : Written::Function;
    if (IsLowSurrogate(c))
        return i > 0 && IsHighSurrogate(text[i - 1]) ? Written::InRun : Written::Function;
    return Written::InRun;
}

void AppendNumber(std::u16string& out, unsigned value, unsigned radix) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string digits;
    do {
        digits.insert(digits.begin(), kDigits[value % radix]);
        value /= radix;
    } while (value != 0);
    out += digits;
}

}  // namespace

std::u16string ConvertText(std::u16string_view text, bool chrWOutside,
                           std::u16string_view function) {
    std::size_t i = 0;
    while (i < text.size() && HowWritten(text, i, chrWOutside) == Written::InRun) ++i;
    if (i == text.size()) return ConvertTextForRuns(text);
    std::u16string out;
    std::size_t start = 0;
    auto runUpTo = [&](std::size_t end) {
        if (end == start) return;
        if (!out.empty()) out += u" & ";
        AppendTextForMsgbox(out, text.substr(start, end - start));
    };
    for (; i < text.size(); ++i) {
        const Written how = HowWritten(text, i, chrWOutside);
        if (how == Written::InRun) continue;
        runUpTo(i);
        start = i + 1;
        if (!out.empty()) out += u" & ";
        if (how == Written::Chr) {
            out += u"chr(";
            AppendNumber(out, text[i], 10);
        } else {
            out += function;
            out += u"(&H";
            AppendNumber(out, text[i], 16);
        }
        out += u')';
    }
    runUpTo(text.size());
    return out;
}

std::u16string ConvertTextForMsgbox(std::u16string_view text) {
    return ConvertText(text, false, u"ChrW");
}

std::u16string ConvertTextWithChrW(std::u16string_view text, std::u16string_view function) {
    return ConvertText(text, true, function);
}

std::u16string QuoteLiteral(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + 2);
    out += kQuote;
    std::size_t i = 0;
    for (;;) {
        const std::size_t quote = text.find(kQuote, i);
        if (quote == std::u16string_view::npos) break;
        out.append(text.data() + i, quote + 1 - i);
        out += kQuote;
        i = quote + 1;
    }
    out.append(text.data() + i, text.size() - i);
    out += kQuote;
    return out;
}

}  // namespace codegen
