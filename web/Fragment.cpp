/*
 * Turns the state of the page into the fragment of a link and back, and words what to tell the
 * user when a link could not be used in full. The encoder writes only what differs from a default
 * PageState, as name=value parts joined by "&"; the decoder starts from the same defaults, so a
 * part left out means the default, and changing a default changes what existing links say. Both go
 * through kStyleItems and kPageStyleItems by one index, so the two tables must keep the same
 * order. The decoder stops at the first part it cannot read and notes it in LinkLeftovers, which
 * LinkNotice takes together with the decoder's result.
 */
#include "Fragment.h"

#include <string>
#include <string_view>

#include "codegen/HelpContext.h"
#include "codegen/MsgboxSetting.h"
#include "textcodec/TextCodec.h"

namespace web {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The characters a URI may hold unescaped anywhere. As "&", "=" and "%" are not among them, a text
// value cannot contain a bare separator, which is what lets the decoder split the fragment before
// it decodes.
bool unreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~';
}

std::u16string percentEncoded(std::u16string_view text) {
    std::u16string out;
    // Goes over the UTF-8 bytes, not the UTF-16 units, so one character may give several groups: é
    // gives "%C3%A9".
    for (const char c : textcodec::EncodeUtf8Replacing(text)) {
        if (unreserved(c)) {
            out += static_cast<char16_t>(c);
        } else {
            // A plain char may be signed; without the cast a byte such as 0xC3 would be negative
            // and give an index outside kHex.
            const auto b = static_cast<unsigned char>(c);
            out += u'%';
            out += static_cast<char16_t>(kHex[b >> 4]);
            out += static_cast<char16_t>(kHex[b & 15]);
        }
    }
    return out;
}

// The style item an address names by `name`, or none.
std::optional<std::size_t> styleItemKeyed(std::u16string_view name) {
    // The index returned serves for kPageStyleItems as well.
    for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i)
        if (codegen::kStyleItems[i].key == name) return i;
    return std::nullopt;
}

// Takes digits of either case, though the encoder writes upper case. -1 marks any other character.
int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Gathers all the bytes first and decodes them together at the end, since one character may be
// spread over several "%" groups. A "+" stays a plus, not a space.
std::optional<std::u16string> percentDecoded(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'%') {
            // Two digits must follow: "%41" gives A, "%4" is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else {
            // A browser may hand over the address with its characters as typed: the
            // run of them as UTF-8. A lone half of a character beyond U+FFFF, which
            // UTF-8 cannot hold, does not come back as it went: it is refused.
            std::size_t end = i;
            while (end < text.size() && text[end] >= 0x80) ++end;
            const std::optional<std::string> utf8 = textcodec::EncodeUtf8(text.substr(i, end - i));
            if (!utf8) return std::nullopt;
            bytes += *utf8;
            // The loop's own step moves on to end.
            i = end - 1;
        }
    }
    return textcodec::DecodeUtf8(bytes);
}

// At most two digits, without sign or space, so the sum cannot overflow. "07" reads as 7, "007" is
// refused.
std::optional<int> number(std::u16string_view text, int low, int high) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

std::u16string EncodeFragment(const PageState& s) {
    const PageState defaults;
    std::u16string out;
    const auto add = [&out](std::u16string_view name, std::u16string_view value) {
        if (!out.empty()) out += u'&';
        out += name;
        out += u'=';
        out += value;
    };
    const auto addText = [&](std::u16string_view name, const std::u16string& value,
                             const std::u16string& plain) {
        if (value != plain) add(name, percentEncoded(value));
    };
    const auto addNumber = [&](std::u16string_view name, int value, int plain) {
        // Writes a single digit, so the value must be from 0 to 9; a flag arrives as 0 or 1.
        if (value != plain) add(name, std::u16string(1, static_cast<char16_t>(u'0' + value)));
    };
    addText(u"m", s.message, defaults.message);
    addText(u"t", s.title, defaults.title);
    addText(u"f", s.helpFile, defaults.helpFile);
    addText(u"c", s.helpContext, defaults.helpContext);
    addNumber(u"i", s.icon, defaults.icon);
    addNumber(u"b", s.buttons, defaults.buttons);
    addNumber(u"d", s.defaultButton, defaults.defaultButton);
    addNumber(u"s", s.modal, defaults.modal);
    // These flags are compared with false, not with the defaults, and so appear only when set. For
    // the link to read back the same, their defaults in PageState must be false.
    for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i)
        addNumber(codegen::kStyleItems[i].key, s.*kPageStyleItems[i], false);
    addNumber(u"w", s.chrW, false);
    addNumber(u"p", s.constants, false);
    addNumber(u"o", s.omitDefault, false);
    // Visual Basic is not written, so it has to be the default language. The decoder still takes
    // "vb" when a link names it.
    if (s.language == codegen::TargetLanguage::LibreOfficeBasic) add(u"lang", u"lo");
    return out;
}

std::optional<PageState> DecodeFragment(std::u16string_view fragment, LinkLeftovers* leftovers) {
    PageState s;
    // Keeps the part as it stood in the link, still encoded. `leftovers` may be null when the
    // caller wants no details.
    const auto refused = [leftovers](std::u16string_view part) -> std::optional<PageState> {
        if (leftovers) leftovers->unreadable = std::u16string(part);
        return std::nullopt;
    };
    std::size_t start = 0;
    while (start < fragment.size()) {
        std::size_t end = fragment.find(u'&', start);
        if (end == std::u16string_view::npos) end = fragment.size();
        const std::u16string_view part = fragment.substr(start, end - start);
        start = end + 1;
        // Empty parts are passed over, so a doubled or trailing "&" does no harm: "m=a&&t=b" reads
        // as two parts.
        if (part.empty()) continue;
        // The first "=" divides: "m=a=b" gives the text "a=b". A part without one is refused.
        const std::size_t equals = part.find(u'=');
        if (equals == std::u16string_view::npos) return refused(part);
        const std::u16string_view name = part.substr(0, equals);
        // Decoded before the name is looked at, so a broken escape refuses the link even under a
        // name the page does not know.
        const std::optional<std::u16string> value = percentDecoded(part.substr(equals + 1));
        if (!value) return refused(part);
        const auto set = [&](int& target, int low, int high) {
            const std::optional<int> n = number(*value, low, high);
            if (n) target = *n;
            return n.has_value();
        };
        const auto flag = [&](bool& target) {
            int n = 0;
            if (!set(n, 0, 1)) return false;
            target = n == 1;
            return true;
        };
        bool ok = true;
        // A name that comes twice takes its last value. Style items are looked up after the first
        // eight names and before "w", "p", "o" and "lang", so a style key must differ from all of
        // these. An unknown name is noted, not refused, and the rest of the link still counts.
        if (name == u"m") s.message = *value;
        else if (name == u"t") s.title = *value;
        else if (name == u"f") s.helpFile = *value;
        else if (name == u"c") s.helpContext = *value;
        else if (name == u"i") ok = set(s.icon, 0, 4);
        else if (name == u"b") ok = set(s.buttons, 0, 5);
        else if (name == u"d") ok = set(s.defaultButton, 1, 4);
        else if (name == u"s") ok = set(s.modal, 0, 1);
        else if (const auto item = styleItemKeyed(name)) ok = flag(s.*kPageStyleItems[*item]);
        else if (name == u"w") ok = flag(s.chrW);
        else if (name == u"p") ok = flag(s.constants);
        else if (name == u"o") ok = flag(s.omitDefault);
        else if (name == u"lang") {
            if (*value == u"lo") s.language = codegen::TargetLanguage::LibreOfficeBasic;
            else if (*value == u"vb") s.language = codegen::TargetLanguage::VisualBasic;
            else ok = false;
        } else if (leftovers) {
            leftovers->unused.emplace_back(part);
        }
        if (!ok) return refused(part);
    }
    return s;
}

namespace {

// A part as the box names it: a very long one is cut short.
std::u16string shown(std::u16string_view part) {
    // A part of 60 units is shown whole; one of 61 becomes its first 60 and three dots.
    constexpr std::size_t kLongest = 60;
    if (part.size() <= kLongest) return std::u16string(part);
    return std::u16string(part.substr(0, kLongest)) + u"...";
}

// A help context a user could have typed: digits only, from 0 to 32767.
bool usableContext(std::u16string_view text) {
    // 32767 has five digits, so a sixth is refused, even a leading zero. The digits are checked
    // first, so that ReadHelpContext gets nothing else to interpret.
    if (text.empty() || text.size() > 5) return false;
    for (const char16_t c : text)
        if (c < u'0' || c > u'9') return false;
    return codegen::ReadHelpContext(text).has_value();
}

}  // namespace

// An empty result means there is nothing to tell. Lines are separated by a carriage return.
std::u16string LinkNotice(const std::optional<PageState>& state, const LinkLeftovers& leftovers) {
    // Without a state the link was refused as a whole, so only the unreadable part is named and
    // the unused ones are left out.
    if (!state) {
        std::u16string out = u"The link does not name a box this page can read.";
        if (!leftovers.unreadable.empty()) out += u"\rThis part of it cannot be read: " + shown(leftovers.unreadable);
        return out + u"\rThe window shows the defaults.";
    }
    std::u16string out;
    const auto line = [&out](const std::u16string& text) {
        if (!out.empty()) out += u'\r';
        out += text;
    };
    if (!leftovers.unused.empty()) {
        std::u16string parts;
        for (const std::u16string& part : leftovers.unused) {
            if (!parts.empty()) parts += u", ";
            parts += shown(part);
        }
        line((leftovers.unused.size() == 1 ? u"This page does not use this part of the link: "
                                           : u"This page does not use these parts of the link: ") +
             parts + u"\rThe window shows the rest of the link.");
    }
    // The default help context must pass this test too, or a link that names none would get the
    // line. An empty one fails it.
    if (!usableContext(state->helpContext))
        line(u"The help context in the link, \"" + shown(state->helpContext) +
             u"\", is not a number from 0 to 32767.");
    return out;
}

}  // namespace web
