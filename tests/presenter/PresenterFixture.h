#pragma once

// The builder's presenter over a fake window and fake services: each test
// does what the window does for a user (a field's text typed, the field
// left, an option clicked) and checks the boxes, the clipboard, the setting
// and the controls.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FakeServices.h"
#include "Prompts.h"
#include "codegen/MsgboxSetting.h"
#include "presenter/BuilderPresenter.h"
#include "presenter/BuilderView.h"
#include "presenter/FormDesign.h"
#include "presenter/ShellActions.h"

namespace presenter {
// Failures name a control by its design name.
inline void PrintTo(ControlId id, std::ostream* os) { *os << name(id); }
}  // namespace presenter

namespace presentertest {

using C = presenter::ControlId;

// The window's controls as plain values, starting from the design.
class FakeView : public presenter::BuilderView {
public:
    FakeView() {
        namespace design = presenter::design;
        for (int row = 0; row < presenter::kControlCount; ++row) {
            const auto id = static_cast<presenter::ControlId>(row);
            const design::Control& c = design::control(id);
            enabled[id] = c.enabled;
            if (c.kind == design::Kind::TextBox || c.kind == design::Kind::MultiLineTextBox)
                texts[id] = std::u16string(c.caption.begin(), c.caption.end());
            if (c.kind == design::Kind::CheckBox) values[id] = c.value;
            if (c.kind == design::Kind::Option && c.value == 1) select(id);
        }
        for (const design::MenuItem& m : design::kMenu) {
            if (m.place == design::MenuPlace::RadioItem) checked[std::string(m.name)] = m.checked;
        }
    }

    std::u16string text(presenter::ControlId control) const override {
        const auto it = texts.find(control);
        return it == texts.end() ? std::u16string() : it->second;
    }
    void setText(presenter::ControlId control, const std::u16string& text) override {
        texts[control] = text;
    }
    void setEnabled(presenter::ControlId control, bool on) override { enabled[control] = on; }
    bool isEnabled(presenter::ControlId control) const override {
        const auto it = enabled.find(control);
        return it != enabled.end() && it->second;
    }
    void setFocus(presenter::ControlId control) override {
        focus = control;
        focusMoves.push_back(control);
        if (onFocus) onFocus(control);
    }
    void selectAll(presenter::ControlId control) override { selectedAll.push_back(control); }
    int selectedOption(presenter::OptionGroup group) const override {
        const auto it = selected.find(std::string(presenter::name(group)));
        return it == selected.end() ? -1 : it->second;
    }
    void selectOption(presenter::ControlId option) override { select(option); }
    int value(presenter::ControlId checkBox) const override {
        const auto it = values.find(checkBox);
        return it == values.end() ? 0 : it->second;
    }
    void setValue(presenter::ControlId checkBox, int value) override { values[checkBox] = value; }
    void openMenu(presenter::MenuId item) override {
        openedMenus.emplace_back(presenter::name(item));
    }
    void setChecked(presenter::MenuId item, bool on) override {
        checked[std::string(presenter::name(item))] = on;
    }
    void minimize() override {
        ++minimized;
        if (onMinimize) onMinimize();
    }
    void close() override { ++closed; }
    void announce(const std::u16string& text) override { announcements.push_back(text); }
    void setDescription(presenter::ControlId control, const std::u16string& text) override {
        descriptions[control] = text;
    }
    platform::WindowHandle handle() const override { return platform::WindowHandle(kHandle); }

    void select(presenter::ControlId option) {
        selected[std::string(presenter::arrayName(option))] = presenter::controlIndex(option);
    }

    static inline int handleTarget = 0;
    static inline void* const kHandle = &handleTarget;

    std::map<presenter::ControlId, std::u16string> texts;
    std::map<presenter::ControlId, bool> enabled;
    std::map<presenter::ControlId, int> values;
    std::map<std::string, int> selected;  // group -> index of its selected option
    std::map<std::string, bool> checked;  // check marks: check items clear, radio items as designed
    presenter::ControlId focus = presenter::ControlId::txtSetting_0;
    std::vector<presenter::ControlId> focusMoves;   // ordered by the presenter
    std::vector<presenter::ControlId> selectedAll;  // fields whose text was selected
    std::vector<std::string> openedMenus;  // bar entries whose drop-down was opened
    std::vector<std::u16string> announcements;  // what a screen reader was told, in order
    std::map<presenter::ControlId, std::u16string> descriptions;  // accessible descriptions
    int minimized = 0;
    int closed = 0;
    // What the window does when asked to minimise: report it, or not.
    std::function<void()> onMinimize;
    // What the window does when the presenter moves the focus: report it, or not.
    std::function<void(presenter::ControlId)> onFocus;
};

// Records what the window asks of the application around it.
class FakeShell : public presenter::ShellActions {
public:
    bool confirmExit() override {
        calls.emplace_back("confirmExit");
        return exitAnswer;
    }
    void bugReport() override { calls.emplace_back("bugReport"); }
    void helpContents() override { calls.emplace_back("helpContents"); }
    void helpTopic(std::int32_t context) override {
        calls.push_back("helpTopic " + std::to_string(context));
    }
    void about() override { calls.emplace_back("about"); }

    std::vector<std::string> calls;
    bool exitAnswer = false;
};

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        codegen::InitMsgboxSetting(setting);
        presenter.setShellActions(&shell);
        presenter.ChangePasteSetting();
    }

    // A field's text typed in and the field left, as the window reports it.
    void enter(int field, const std::u16string& text) {
        view.texts[presenter::txtSetting(field)] = text;
        presenter.txtSettingLostFocus(field);
    }
    // An option clicked: selected, then its array's Click.
    void clickOption(presenter::ControlId option) {
        view.select(option);
        const int index = presenter::controlIndex(option);
        switch (*presenter::groupOf(option)) {
            case presenter::OptionGroup::optIcon: return presenter.optIconClick(index);
            case presenter::OptionGroup::optButton: return presenter.optButtonClick(index);
            case presenter::OptionGroup::optModalState: return presenter.optModalStateClick(index);
            case presenter::OptionGroup::optPasteSettings:
                return presenter.optPasteSettingsClick(index);
        }
    }
    void clickOption(std::string_view name) { clickOption(*presenter::controlNamed(name)); }
    void check(presenter::ControlId box, int value) { view.values[box] = value; }

    std::u16string clipboard() const { return fakes.clipboard.current().value_or(u"(none)"); }
    // The titles of the boxes shown, in order; "(none)" for a box without one.
    std::vector<std::u16string> titles() const {
        std::vector<std::u16string> shown;
        for (const fakes::MessageBoxCall& call : fakes.messageBox.calls)
            shown.push_back(call.title.value_or(u"(none)"));
        return shown;
    }
    void expectBox(std::size_t i, const prompts::Box& box) const {
        ASSERT_LT(i, fakes.messageBox.calls.size());
        const fakes::MessageBoxCall& call = fakes.messageBox.calls[i];
        EXPECT_EQ(call.prompt, box.prompt) << i;
        EXPECT_EQ(call.style, box.style) << i;
        if (box.title.empty())
            EXPECT_EQ(call.title, std::nullopt) << i;
        else
            EXPECT_EQ(call.title, box.title) << i;
    }

    fakes::FakeServices fakes;
    platform::Services services = fakes.services();
    codegen::MsgboxSetting setting;
    FakeView view;
    FakeShell shell;
    presenter::BuilderPresenter presenter{setting, services, view};
};

}  // namespace presentertest
