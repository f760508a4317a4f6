/*
 * Converts between what the window shows and a PageState, one function for each direction.
 * CurrentState takes the typed texts and chosen options from the view, but the default button, the
 * style items and ChrW from the setting, and the language from the presenter. ApplyState never
 * touches the view: it fills a CallReading and hands it to the presenter to show. The two mirror
 * each other, so a field added to one needs its counterpart in the other to survive a round trip.
 */
#include "WebState.h"

#include <algorithm>
#include <string>

#include "WebView.h"
#include "codegen/CallReader.h"
#include "codegen/HelpContext.h"
#include "codegen/MsgboxSetting.h"
#include "presenter/BuilderPresenter.h"

namespace web {

namespace {

using presenter::ControlId;
using presenter::OptionGroup;

// Counts from 1: the name at index 1 gives 2, which ApplyState turns back into index 1. A name
// found nowhere gives 1, the first button.
int defaultButtonIndex(const std::u16string& name) {
    for (std::size_t i = 0; i < codegen::kDefaultButtonNames.size(); ++i)
        if (codegen::kDefaultButtonNames[i] == name) return static_cast<int>(i) + 1;
    return name == codegen::kFourthDefaultButton ? 4 : 1;
}

std::int16_t flag(bool on) { return on ? codegen::kTrue : codegen::kFalse; }

}  // namespace

PageState CurrentState(const codegen::MsgboxSetting& setting,
                       const presenter::BuilderPresenter& presenter, const WebView& view) {
    PageState s;
    s.message = view.text(presenter::txtSetting(0));
    s.title = view.text(presenter::txtSetting(1));
    s.helpFile = view.text(presenter::txtSetting(2));
    s.helpContext = view.text(presenter::txtSetting(3));
    // A negative answer, such as -1, becomes 0, because ApplyState uses these numbers as table
    // indexes.
    s.icon = std::max(0, view.selectedOption(OptionGroup::optIcon));
    s.buttons = std::max(0, view.selectedOption(OptionGroup::optButton));
    s.modal = std::max(0, view.selectedOption(OptionGroup::optModalState));
    s.defaultButton = defaultButtonIndex(setting.MsgDefaultButton);
    // Both tables are walked with one index, so they must list the same items in the same order.
    for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i)
        s.*kPageStyleItems[i] = setting.*codegen::kStyleItems[i].member != codegen::kFalse;
    s.chrW = setting.ChrWOutside != codegen::kFalse;
    s.constants = view.selectedOption(OptionGroup::optPasteSettings) == 1;
    s.omitDefault = view.value(ControlId::chkOmitDefault) == 1;
    s.language = presenter.language();
    return s;
}

void ApplyState(const PageState& s, const codegen::MsgboxSetting& setting,
                presenter::BuilderPresenter& presenter) {
    // The link's box, as Read Call reads a call: every part named, the rest
    // as the link leaves it.
    codegen::CallReading box;
    // Starting from the window's setting keeps the value of every member not assigned below.
    box.setting = setting;
    codegen::MsgboxSetting& b = box.setting;
    // The numbers index the name tables directly, so they must already be within range when they
    // arrive here.
    b.MsgIcon = std::u16string(codegen::kIconNames[static_cast<std::size_t>(s.icon)]);
    b.MsgButtons = std::u16string(codegen::kButtonNames[static_cast<std::size_t>(s.buttons)]);
    b.MsgModal = std::u16string(codegen::kModalNames[static_cast<std::size_t>(s.modal)]);
    b.MsgDefaultButton =
        s.defaultButton == 4
            ? std::u16string(codegen::kFourthDefaultButton)
            : std::u16string(codegen::kDefaultButtonNames[static_cast<std::size_t>(s.defaultButton - 1)]);
    b.MsgPrompt = s.message;
    b.MsgTitle = s.title;
    b.MsgHelpFile = s.helpFile;
    // A context the field would refuse stays in the field, as typed; the
    // command that reads it says so.
    box.helpContextText = s.helpContext;
    // When the text cannot be read as a number, MsgHelpContext keeps the value copied from
    // `setting`.
    if (const std::optional<std::int32_t> context = codegen::ReadHelpContext(s.helpContext))
        b.MsgHelpContext = *context;
    for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i)
        b.*codegen::kStyleItems[i].member = flag(s.*kPageStyleItems[i]);
    presenter.ShowLink(box, {s.chrW, s.constants, s.omitDefault, s.language});
}

}  // namespace web
