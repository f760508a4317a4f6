#pragma once

// Building the builder window from its design tables: the controls with
// their captions, values, tab order and access keys, the menu bar, and a
// geometry that shows every caption whole in the window's font.

#include <string_view>
#include <vector>

class QAction;
class QMainWindow;
class QWidget;

namespace presenter::design {
struct Control;
}

class QString;

namespace ui {

class ControlEvents;

// A name or caption of the design tables (plain ASCII) as Qt text.
QString designText(std::string_view text);

// A control of the design and the widget that shows it.
struct Placed {
    const presenter::design::Control* design;
    QWidget* widget;
};

class FormBuilder {
public:
    // Creates the controls of the design table inside `client`; each tells
    // `events` what the window handles itself.
    static std::vector<Placed> buildControls(QWidget* client, ControlEvents& events);
    // The menu bar of the design; the entries in design order.
    static std::vector<QAction*> buildMenu(QMainWindow& window);
    // Sizes and places every control, and fixes the window's size.
    static void applyDesignGeometry(QMainWindow& window, const std::vector<Placed>& controls);

    // The widget of the control named `name`, or null.
    static QWidget* find(const std::vector<Placed>& controls, std::string_view name);
};

}  // namespace ui
