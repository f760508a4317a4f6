#pragma once

#include <string>
#include <string_view>

#include "platform/WindowHandle.h"

namespace presenter {

// What the builder's logic asks of the window that shows it. Controls go by
// their design names ("txtSetting(2)", "chkAutoPaste", "optIcon(3)"; a menu
// entry by its name, "mnuHelAbout"); option groups by the array's name
// ("optIcon"). Each window (Qt, Win32) implements it over its own controls.
class BuilderView {
public:
    BuilderView() = default;
    BuilderView(const BuilderView&) = delete;
    BuilderView& operator=(const BuilderView&) = delete;
    virtual ~BuilderView() = default;

    // A field's text as the rest of the system reads it: CR LF line breaks.
    [[nodiscard]] virtual std::u16string text(std::string_view control) const = 0;
    virtual void setText(std::string_view control, const std::u16string& text) = 0;
    virtual void setEnabled(std::string_view control, bool enabled) = 0;
    // Moves the focus there. A move ordered this way is no LostFocus of the
    // field it leaves: the presenter has read that field already.
    virtual void setFocus(std::string_view control) = 0;
    // Selects the whole text of a field, so that typing replaces it.
    virtual void selectAll(std::string_view control) = 0;
    // The index of the group's selected option, or -1 when none is.
    [[nodiscard]] virtual int selectedOption(std::string_view group) const = 0;
    // Selects one option ("optIcon(0)"), clearing the rest of its group; no Click follows.
    virtual void selectOption(std::string_view option) = 0;
    // A check box's value: 0 clear, 1 set.
    [[nodiscard]] virtual int value(std::string_view checkBox) const = 0;
    // Shows or clears the check mark of a menu entry ("mnuExtChrW", "mnuExtLangLibreOffice").
    virtual void setChecked(std::string_view menuItem, bool checked) = 0;
    // Asks for the window to be minimised, even when the window takes itself
    // for minimised already: a window that sees a key is shown, whatever a
    // refused minimise left behind. A change of state the window takes goes to
    // FormResize before this returns; a window manager's later word on the
    // same minimise goes nowhere.
    virtual void minimize() = 0;
    // Unloads the window.
    virtual void close() = 0;
    // The window, for the dialogs that open over it.
    [[nodiscard]] virtual platform::WindowHandle handle() const = 0;
};

}  // namespace presenter
