#include "WebState.h"

#include <algorithm>
#include <string>

#include "WebView.h"
#include "codegen/HelpContext.h"
#include "codegen/MsgboxSetting.h"
#include "presenter/BuilderPresenter.h"

namespace web {

namespace {

using presenter::ControlId;
using presenter::MenuId;
using presenter::OptionGroup;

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
    s.icon = std::max(0, view.selectedOption(OptionGroup::optIcon));
    s.buttons = std::max(0, view.selectedOption(OptionGroup::optButton));
    s.modal = std::max(0, view.selectedOption(OptionGroup::optModalState));
    s.defaultButton = defaultButtonIndex(setting.MsgDefaultButton);
    for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i)
        s.*kPageStyleItems[i] = setting.*codegen::kStyleItems[i].member != codegen::kFalse;
    s.chrW = setting.ChrWOutside != codegen::kFalse;
    s.constants = view.selectedOption(OptionGroup::optPasteSettings) == 1;
    s.omitDefault = view.value(ControlId::chkOmitDefault) == 1;
    s.language = presenter.language();
    return s;
}

void ApplyState(const PageState& s, codegen::MsgboxSetting& setting,
                presenter::BuilderPresenter& presenter, WebView& view) {
    view.selectOption(presenter::option(OptionGroup::optIcon, s.icon));
    view.selectOption(presenter::option(OptionGroup::optButton, s.buttons));
    view.selectOption(presenter::option(OptionGroup::optModalState, s.modal));
    view.setText(presenter::txtSetting(0), s.message);
    view.setText(presenter::txtSetting(1), s.title);
    view.setText(presenter::txtSetting(2), s.helpFile);
    view.setText(presenter::txtSetting(3), s.helpContext);
    view.setEnabled(presenter::txtSetting(3), !s.helpFile.empty());
    setting.MsgIcon = std::u16string(codegen::kIconNames[static_cast<std::size_t>(s.icon)]);
    setting.MsgButtons = std::u16string(codegen::kButtonNames[static_cast<std::size_t>(s.buttons)]);
    setting.MsgModal = std::u16string(codegen::kModalNames[static_cast<std::size_t>(s.modal)]);
    setting.MsgDefaultButton =
        s.defaultButton == 4
            ? std::u16string(codegen::kFourthDefaultButton)
            : std::u16string(codegen::kDefaultButtonNames[static_cast<std::size_t>(s.defaultButton - 1)]);
    setting.MsgPrompt = s.message;
    setting.MsgTitle = s.title;
    setting.MsgHelpFile = s.helpFile;
    // A context the field would refuse stays in the field, as typed; the
    // command that reads it says so.
    if (const std::optional<std::int32_t> context = codegen::ReadHelpContext(s.helpContext))
        setting.MsgHelpContext = *context;
    for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i) {
        const bool on = s.*kPageStyleItems[i];
        setting.*codegen::kStyleItems[i].member = flag(on);
        view.setChecked(presenter::menuOf(codegen::kStyleItems[i]), on);
    }
    setting.ChrWOutside = flag(s.chrW);
    view.setChecked(MenuId::mnuExtChrW, s.chrW);
    view.selectOption(presenter::option(OptionGroup::optPasteSettings, s.constants ? 1 : 0));
    view.setValue(ControlId::chkOmitDefault, s.omitDefault ? 1 : 0);
    presenter.ChangePasteSetting();
    presenter.describeDefaultButton();
    presenter.chkOmitDefaultClick();
    if (s.language == codegen::TargetLanguage::LibreOfficeBasic)
        presenter.mnuExtLangLibreOfficeClick();
    else
        presenter.mnuExtLangVisualBasicClick();
}

}  // namespace web
