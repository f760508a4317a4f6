#pragma once

// Building the builder window from its design tables: the controls with
// their captions, values, tab order and access keys, the menu bar, and a
// geometry that shows every caption whole in the window's font.

#include <span>
#include <string_view>
#include <vector>

#include "presenter/FormDesign.h"

class QAction;
class QMainWindow;
class QWidget;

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

// The tables of one window's design: the builder window's by default, the
// InputBox Builder's (presenter/InputFormDesign.h) for frmInputMain.
struct FormTables {
    std::span<const presenter::design::Control> controls{presenter::design::kControls};
    std::span<const presenter::design::MenuItem> menu{presenter::design::kMenu};
    int clientWidth = presenter::design::kClientWidth;    // twips
    int clientHeight = presenter::design::kClientHeight;  // twips
};

class FormBuilder {
public:
    // Creates the controls of the design table inside `client`; each tells
    // `events` what the window handles itself.
    static std::vector<Placed> buildControls(QWidget* client, ControlEvents& events,
                                             const FormTables& tables = {});
    // The menu bar of the design; the entries in design order.
    static std::vector<QAction*> buildMenu(QMainWindow& window, const FormTables& tables = {});
    // Sizes and places every control, and fixes the window's size.
    static void applyDesignGeometry(QMainWindow& window, const std::vector<Placed>& controls,
                                    const FormTables& tables = {});

    // The widget of the control named `name`, or null.
    static QWidget* find(const std::vector<Placed>& controls, std::string_view name);
};

}  // namespace ui
