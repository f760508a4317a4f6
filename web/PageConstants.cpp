// Writes the numbers the page's scripts exchange with the program, at build
// time, from the C++ that defines them: the focus causes, the modifiers, the
// key codes, the box reports. Run under node by the build; prints a script
// that defines AlertsmithCodes, which the page's other scripts use by name.

#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "WebBridge.h"
#include "presenter/Keys.h"
#include "presenter/MessageBoxModel.h"
#include "presenter/WindowEvents.h"

namespace {

using Group = std::vector<std::pair<std::string_view, int>>;

void writeGroup(std::string& out, std::string_view name, const Group& entries) {
    out += "  " + std::string(name) + ": Object.freeze({";
    bool first = true;
    for (const auto& [entry, value] : entries) {
        out += first ? " " : ", ";
        out += std::string(entry) + ": " + std::to_string(value);
        first = false;
    }
    out += " }),\n";
}

int cause(presenter::FocusCause c) { return static_cast<int>(c); }

int report(web::BoxReport r) { return static_cast<int>(r); }

}  // namespace

int main() {
    namespace p = presenter;
    std::string out =
        "// Written by the build from the program's C++: the numbers the page\n"
        "// and the program exchange. Use them by name.\n"
        "const AlertsmithCodes = Object.freeze({\n";
    // Why the focus moved (presenter::FocusCause).
    writeGroup(out, "Cause",
               {{"User", cause(p::FocusCause::User)},
                {"Click", cause(p::FocusCause::Click)},
                {"Program", cause(p::FocusCause::Program)},
                {"Window", cause(p::FocusCause::Window)}});
    writeGroup(out, "Modifier",
               {{"None", p::NoModifier},
                {"Shift", p::ShiftModifier},
                {"Control", p::ControlModifier},
                {"Alt", p::AltModifier},
                {"Meta", p::MetaModifier}});
    writeGroup(out, "Key",
               {{"Back", p::vbKeyBack},
                {"Tab", p::vbKeyTab},
                {"Return", p::vbKeyReturn},
                {"Shift", p::vbKeyShift},
                {"Control", p::vbKeyControl},
                {"Menu", p::vbKeyMenu},
                {"Escape", p::vbKeyEscape},
                {"Space", p::vbKeySpace},
                {"PageUp", p::vbKeyPageUp},
                {"PageDown", p::vbKeyPageDown},
                {"End", p::vbKeyEnd},
                {"Home", p::vbKeyHome},
                {"Left", p::vbKeyLeft},
                {"Up", p::vbKeyUp},
                {"Right", p::vbKeyRight},
                {"Down", p::vbKeyDown},
                {"Insert", p::vbKeyInsert},
                {"Delete", p::vbKeyDelete},
                {"Command", p::vbKeyCommand},
                {"F1", p::vbKeyF1},
                {"F12", p::vbKeyF12}});
    // What the page reports of an open box, and where its focus is.
    writeGroup(out, "BoxReport",
               {{"Gone", report(web::BoxReport::Gone)},
                {"Key", report(web::BoxReport::Key)},
                {"Click", report(web::BoxReport::Click)},
                {"Close", report(web::BoxReport::Close)}});
    out += "  BoxField: " + std::to_string(p::MessageBoxModel::kField) + ",\n";
    out += "});\n";
    std::cout << out;
    return 0;
}
