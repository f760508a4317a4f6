#pragma once

// The box being built, as the page's address holds it after the "#": every
// choice of the window, so that a link or a bookmark opens the same box.
// The text is data only: it is read into these values and nothing else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/StyleItems.h"
#include "codegen/TargetLanguage.h"

namespace web {

struct PageState {
    std::u16string message;
    std::u16string title;
    std::u16string helpFile;
    std::u16string helpContext = u"0";  // as the field shows it
    int icon = 0;                       // the option's index, as the window's groups count
    int buttons = 0;
    int defaultButton = 1;  // 1..4
    int modal = 0;
    // The style items, under their DecodedStyle names: helpButton,
    // setForeground, right, rtlReading, ...
#define ALERTSMITH_PAGE_ITEM(setting, decoded, ...) bool decoded = false;
    ALERTSMITH_STYLE_ITEMS(ALERTSMITH_PAGE_ITEM)
#undef ALERTSMITH_PAGE_ITEM
    bool chrW = false;
    bool constants = false;  // copy constants instead of the number
    bool omitDefault = false;
    codegen::TargetLanguage language = codegen::TargetLanguage::VisualBasic;

    bool operator==(const PageState&) const = default;
};

// Each style item's value in the state, in the order of codegen::kStyleItems.
#define ALERTSMITH_PAGE_ITEM(setting, decoded, ...) &PageState::decoded,
inline constexpr bool PageState::*kPageStyleItems[] = {
    ALERTSMITH_STYLE_ITEMS(ALERTSMITH_PAGE_ITEM)};
#undef ALERTSMITH_PAGE_ITEM

// "m=Save%20changes%3F&t=Confirm&i=2&b=4...": names and values joined by "&",
// texts as UTF-8 with every byte but letters, digits and "-._~" written %XX.
// Values that are the defaults are left out.
[[nodiscard]] std::u16string EncodeFragment(const PageState& state);

// What a link holds that the page leaves aside, each part as the link writes it.
struct LinkLeftovers {
    std::vector<std::u16string> unused;  // parts with a name the page does not know
    std::u16string unreadable;           // the first part that cannot be read, if any
};

// The state a fragment names (without its "#"); the defaults for what it does
// not name; empty when any part cannot be read (a bad %XX, text that is no
// UTF-8, a number out of its range, no "="). Names it does not know are
// passed over, and listed in `leftovers` when given.
[[nodiscard]] std::optional<PageState> DecodeFragment(std::u16string_view fragment,
                                                      LinkLeftovers* leftovers = nullptr);

// What the box a link opens with says, CR between its lines; empty when there
// is nothing to say. It names the part that could not be read (the window then
// shows the defaults), the parts the page does not use, and a help context
// that is no number from 0 to 32767.
[[nodiscard]] std::u16string LinkNotice(const std::optional<PageState>& state, const LinkLeftovers& leftovers);

}  // namespace web
