// Prints the builder window's design tables, one JSON object a line, for the
// end-to-end cases written in Python: what they check the real window against.
//   {"table": "control", "name": ..., "container": ..., "kind": ..., "caption": ...,
//    "tab": ..., "enabled": ..., "accessibleName": ...}
//   {"table": "menu", "name": ..., "place": ..., "caption": ...}

#include <iostream>
#include <string>
#include <string_view>

#include "presenter/FormDesign.h"

namespace {

namespace design = presenter::design;

// Puts a backslash before quotes and backslashes, so a"b comes out as "a\"b". Other bytes are
// copied as they stand, so UTF-8 passes through, and a text must hold no line breaks or other
// control characters if its line is to stay valid JSON.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// These words are what the Python cases compare against, so changing one here means changing it
// there. They are printed between quotes without escaping and must therefore stay plain.
const char* kindName(design::Kind kind) {
    switch (kind) {
        case design::Kind::Label: return "label";
        case design::Kind::TextBox: return "textbox";
        case design::Kind::MultiLineTextBox: return "multilinetextbox";
        case design::Kind::Frame: return "frame";
        case design::Kind::CommandButton: return "commandbutton";
        case design::Kind::CheckBox: return "checkbox";
        case design::Kind::Option: return "option";
        case design::Kind::Image: return "image";
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new kind is not handled.
    return "?";
}

// Follows the same rules as kindName: fixed plain words, and "?" for an unlisted value.
const char* placeName(design::MenuPlace place) {
    switch (place) {
        case design::MenuPlace::BarCommand: return "barcommand";
        case design::MenuPlace::BarMenu: return "barmenu";
        case design::MenuPlace::InMenu: return "inmenu";
        case design::MenuPlace::CheckItem: return "checkitem";
        case design::MenuPlace::Separator: return "separator";
        case design::MenuPlace::SubMenu: return "submenu";
        case design::MenuPlace::RadioItem: return "radioitem";
    }
    return "?";
}

}  // namespace

// Writes all controls first and then all menu items, each in the order of its design table. Every
// line names its table, so a reader can sort lines without relying on that order.
int main() {
    for (const design::Control& c : design::kControls) {
        // The tab and enabled values are written without quotes, as a JSON number and boolean;
        // enabled is spelled out because a stream prints a bool as 1 or 0 by default. The
        // accessible name is computed from the control, not read from a field.
        std::cout << "{\"table\": \"control\", \"name\": " << quoted(c.name)
                  << ", \"container\": " << quoted(c.container) << ", \"kind\": \""
                  << kindName(c.kind) << "\", \"caption\": " << quoted(c.caption)
                  << ", \"tab\": " << c.tab << ", \"enabled\": " << (c.enabled ? "true" : "false")
                  << ", \"accessibleName\": " << quoted(design::accessibleName(c)) << "}\n";
    }
    for (const design::MenuItem& item : design::kMenu) {
        std::cout << "{\"table\": \"menu\", \"name\": " << quoted(item.name) << ", \"place\": \""
                  << placeName(item.place) << "\", \"caption\": " << quoted(item.caption)
                  << "}\n";
    }
    return 0;
}
