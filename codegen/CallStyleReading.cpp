// The style argument of a MsgBox call (numbers and constant names of VB and
// LibreOffice Basic, each group given once), its help context and an input
// box's position: the part of the reader that knows the style's groups, and
// turns a style value back into the window's choices.

#include <array>
#include <cstdint>
#include <optional>

#include "MsgboxCallReader.h"

namespace codegen::callreader {

namespace {

// The style's groups: the four choices, then each style item, a group of its own.
enum Group : std::uint8_t { kButtons, kIcon, kDefault, kModal, kChoiceGroups };
constexpr std::size_t kGroups = kChoiceGroups + kStyleItemCount;

// The bits of each group in a style value.
constexpr std::array<std::uint32_t, kGroups> GroupBits() {
    std::array<std::uint32_t, kGroups> bits = {0xFu, 0xF0u, 0xF00u, 0x1000u};
    for (std::size_t i = 0; i < kStyleItemCount; ++i)
        bits[kChoiceGroups + i] = static_cast<std::uint32_t>(kStyleItems[i].value);
    return bits;
}
constexpr std::array<std::uint32_t, kGroups> kGroupBits = GroupBits();

struct StyleName {
    std::u16string_view lower;
    Group group;
    std::uint32_t value;
};

// The choices' names: VB's, then LibreOffice Basic's own for the same values:
// a call is read in either language.
constexpr std::array<StyleName, 31> kChoiceNames = {{
    {u"vbokonly", kButtons, 0},
    {u"vbokcancel", kButtons, 1},
    {u"vbabortretryignore", kButtons, 2},
    {u"vbyesnocancel", kButtons, 3},
    {u"vbyesno", kButtons, 4},
    {u"vbretrycancel", kButtons, 5},
    {u"vbcritical", kIcon, 16},
    {u"vbquestion", kIcon, 32},
    {u"vbexclamation", kIcon, 48},
    {u"vbinformation", kIcon, 64},
    {u"vbdefaultbutton1", kDefault, 0},
    {u"vbdefaultbutton2", kDefault, 256},
    {u"vbdefaultbutton3", kDefault, 512},
    {u"vbapplicationmodal", kModal, 0},
    {u"vbsystemmodal", kModal, 4096},
    {u"mb_ok", kButtons, 0},
    {u"mb_okcancel", kButtons, 1},
    {u"mb_abortretryignore", kButtons, 2},
    {u"mb_yesnocancel", kButtons, 3},
    {u"mb_yesno", kButtons, 4},
    {u"mb_retrycancel", kButtons, 5},
    {u"mb_iconstop", kIcon, 16},
    {u"mb_iconquestion", kIcon, 32},
    {u"mb_iconexclamation", kIcon, 48},
    {u"mb_iconinformation", kIcon, 64},
    {u"mb_defbutton1", kDefault, 0},
    {u"mb_defbutton2", kDefault, 256},
    {u"mb_defbutton3", kDefault, 512},
    {u"mb_applmodal", kModal, 0},
    {u"mb_systemmodal", kModal, 4096},
    {u"vbdefaultbutton4", kDefault, 768},
}};

constexpr std::array<std::u16string_view, kChoiceGroups> kSecondChoice = {
    u" (a second button set)", u" (a second icon)", u" (a second default button)",
    u" (a second modality)"};

// The note for a group given twice.
std::u16string_view SecondOf(std::size_t group) {
    return group < kChoiceGroups ? kSecondChoice[group] : kStyleItems[group - kChoiceGroups].twice;
}

// A name of the source, in any letter case, against one written in any.
bool SameAnyCase(std::u16string_view word, std::u16string_view name) {
    if (word.size() != name.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(word[i]) != Lower(name[i])) return false;
    }
    return true;
}

// The group and value a constant name gives; empty for a name of none.
std::optional<StyleName> NamedPart(std::u16string_view word) {
    for (const StyleName& n : kChoiceNames) {
        if (SameName(word, n.lower)) return n;
    }
    for (std::size_t i = 0; i < kStyleItemCount; ++i) {
        const StyleItem& item = kStyleItems[i];
        const std::u16string_view libreOffice = item.libreOffice.name;
        if (SameAnyCase(word, item.name) ||
            (!libreOffice.empty() && SameAnyCase(word, libreOffice)))
            return StyleName{item.name, static_cast<Group>(kChoiceGroups + i),
                             static_cast<std::uint32_t>(item.value)};
    }
    return std::nullopt;
}

}  // namespace

bool MsgboxCallReader::ReadStyle() {
    std::array<bool, kGroups> claimed{};
    std::uint32_t style = 0;
    auto readPart = [&] {
        std::array<std::uint32_t, kGroups> parts{};
        std::array<bool, kGroups> claims{};
        if (m_tok.kind == Kind::Number) {
            if (!m_tok.wellFormed)
                return FailAt(m_tok, m_tok.past32Bits ? u" (a style the window cannot show)" : u"");
            const auto v = static_cast<std::uint32_t>(m_tok.value);
            std::uint32_t known = 0;
            for (std::size_t g = 0; g < kGroups; ++g) {
                parts[g] = v & kGroupBits[g];
                known |= kGroupBits[g];
            }
            // Bits of no group (vbMsgBoxRight's neighbours, a task-modal box)
            // and values past a group's last name are boxes this window cannot build.
            const bool shown = (v & ~known) == 0 && parts[kButtons] <= 5 && parts[kIcon] <= 64 &&
                               parts[kDefault] <= 768;
            if (!shown) return FailAt(m_tok, u" (a style the window cannot show)");
            for (std::size_t g = 0; g < kGroups; ++g) claims[g] = parts[g] != 0;
        } else if (m_tok.kind == Kind::Word) {
            const std::u16string_view word = Source(m_tok);
            const std::optional<StyleName> found = NamedPart(word);
            if (!found) return FailAt(m_tok, u"");
            parts[found->group] = found->value;
            claims[found->group] = true;
        } else {
            return FailAt(
                m_tok, m_tok.kind == Kind::OpenString ? u" (a string with no closing quote)" : u"");
        }
        // Named constants claim their group even at 0 (vbOKOnly); numbers the
        // groups they set.
        for (std::size_t g = 0; g < kGroups; ++g) {
            if (!claims[g]) continue;
            if (claimed[g]) return FailAt(m_tok, SecondOf(g));
            claimed[g] = true;
            style += parts[g];
        }
        Advance();
        return true;
    };
    if (!ReadJoined(readPart, [&] { return IsPunct(m_tok, u"+") || IsWord(m_tok, u"or"); }))
        return false;
    m_values.style = style;
    return true;
}

bool MsgboxCallReader::ReadContext() {
    auto readNumber = [&] {
        if (m_tok.kind != Kind::Number || !(m_tok.wellFormed || m_tok.past32Bits))
            return FailAt(m_tok, u"");
        if (m_tok.past32Bits || m_tok.value > static_cast<std::uint64_t>(kMaxContext))
            return FailAt(m_tok, u" (a help context outside 0 to 32767)");
        m_values.context = static_cast<std::int32_t>(m_tok.value);
        Advance();
        return true;
    };
    return ReadJoined(readNumber, [] { return false; });
}

bool MsgboxCallReader::ReadPosition(std::int32_t& value) {
    auto readNumber = [&] {
        const bool negative = m_tok.kind == Kind::Other && Source(m_tok) == u"-";
        const Token sign = m_tok;
        if (negative) Advance();
        if (m_tok.kind != Kind::Number || !(m_tok.wellFormed || m_tok.past32Bits))
            return FailAt(m_tok, u"");
        const std::uint64_t most = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
        if (m_tok.past32Bits || m_tok.value > most) {
            return Fail(negative ? sign.begin : m_tok.begin, m_tok.end,
                        u" (a position outside -2147483648 to 2147483647 twips)");
        }
        value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(m_tok.value))
                         : static_cast<std::int32_t>(m_tok.value);
        Advance();
        return true;
    };
    return ReadJoined(readNumber, [] { return false; });
}

void SetStyleChoices(MsgboxSetting& s, std::uint32_t style) {
    s.MsgButtons = kButtonNames[style & 0xFu];
    s.MsgIcon.clear();
    for (const IconValue& icon : kIconValues) {
        if (icon.value == static_cast<std::int16_t>(style & 0xF0u)) s.MsgIcon = icon.name;
    }
    const std::uint32_t defaultButton = (style & kGroupBits[kDefault]) >> 8;
    s.MsgDefaultButton = defaultButton < kDefaultButtonNames.size()
                             ? kDefaultButtonNames[defaultButton]
                             : kFourthDefaultButton;
    s.MsgModal = kModalNames[(style & kGroupBits[kModal]) != 0 ? 1 : 0];
    for (const StyleItem& flag : kStyleItems) {
        if ((style & static_cast<std::uint32_t>(flag.value)) != 0) s.*flag.member = kTrue;
    }
}

}  // namespace codegen::callreader
