/*
 * Answers the presenter's option-group and description calls for the native window, turning
 * control ids into the row numbers that the form base works with.
 */
#include "Win32BuilderWindow.h"

namespace ui::win32 {

using presenter::ControlId;

Win32BuilderWindow::Win32BuilderWindow(HINSTANCE instance)
    : Win32FormView(instance, presenter::design::kWindowCaption, presenter::design::kClientWidth,
                    presenter::design::kClientHeight, L"AlertsmithBuilderWindow") {}

std::vector<int> Win32BuilderWindow::optionsOf(presenter::OptionGroup group) {
    std::vector<int> rows;
    // Rows come out in ascending order; a control without a group gives an empty optional, which
    // equals no group.
    for (int row = 0; row < presenter::kControlCount; ++row)
        if (presenter::groupOf(static_cast<ControlId>(row)) == group) rows.push_back(row);
    return rows;
}

int Win32BuilderWindow::selectedOption(presenter::OptionGroup group) const {
    for (const int row : optionsOf(group))
        if (isSelectedAt(row)) return presenter::controlIndex(static_cast<ControlId>(row));
    return -1;
}

void Win32BuilderWindow::selectOption(ControlId id) {
    // An id outside the option groups changes nothing; otherwise the whole group's rows accompany
    // the chosen one.
    if (const std::optional<presenter::OptionGroup> group = presenter::groupOf(id))
        selectAmong(optionsOf(*group), presenter::row(id));
}

void Win32BuilderWindow::setDescription(ControlId id, const std::u16string& text) {
    describeAt(presenter::row(id), text);
}

}  // namespace ui::win32
