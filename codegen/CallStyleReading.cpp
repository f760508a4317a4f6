// The style argument of a MsgBox call (numbers and constant names of VB and
// LibreOffice Basic, each group given once) and its help context: the part of
// the reader that knows the style's groups, and turns a style value back into
// the window's choices.

#include <array>
#include <cstdint>

#include "MsgboxCallReader.h"

namespace codegen::callreader {

namespace {

// The style's four groups, and what each constant name gives.
// The style's groups: the four choices, then the flags, each a group of its own.
enum Group : std::uint8_t {
    kButtons,
    kIcon,
    kDefault,
    kModal,
    kHelpButton,
    kSetForeground,
    kRight,
    kRtlReading,
    kGroups
};
// The bits of each group in a style value.
constexpr std::array<std::uint32_t, kGroups> kGroupBits = {0xFu,    0xF0u,    0xF00u,   0x1000u,
                                                           0x4000u, 0x10000u, 0x80000u, 0x100000u};

struct StyleName {
    std::u16string_view lower;
    Group group;
    std::uint32_t value;
};

// VB's names, then LibreOffice Basic's own for the same values: a call is read
// in either language.
constexpr std::array<StyleName, 35> kStyleNames = {{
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
    {u"vbmsgboxhelpbutton", kHelpButton, 16384},
    {u"vbmsgboxsetforeground", kSetForeground, 65536},
    {u"vbmsgboxright", kRight, 524288},
    {u"vbmsgboxrtlreading", kRtlReading, 1048576},
}};

constexpr std::array<const char*, kGroups> kSecondOf = {
    " (a second button set)", " (a second icon)",        " (a second default button)",
    " (a second modality)",   " (a second help button)", " (given twice)",
    " (given twice)",         " (given twice)"};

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
            const StyleName* found = nullptr;
            for (const StyleName& n : kStyleNames) {
                if (SameName(word, n.lower)) found = &n;
            }
            if (!found) {
                return FailAt(m_tok, u"");
            }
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
            if (claimed[g]) return FailAt(m_tok, Ascii(kSecondOf[g]));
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
    for (const StyleFlag& flag : kStyleFlags) {
        if ((style & static_cast<std::uint32_t>(flag.value)) != 0) s.*flag.member = kTrue;
    }
}

}  // namespace codegen::callreader
