// Writes the builder window's HTML from the design table, at build time: the
// page shows the window before its code has loaded, so that the first paint
// waits for nothing. Run under node by the build; prints the HTML fragment.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "presenter/FormDesign.h"
#include "presenter/InputFormDesign.h"

namespace {

using presenter::design::Control;
using presenter::design::Kind;
using presenter::design::MenuItem;
using presenter::design::MenuPlace;
using presenter::design::Picture;

// Replaces the characters that could end a text or a double-quoted attribute. The input is read
// once and the output never read again, so the ampersand of an entity just written is not escaped
// a second time. The apostrophe passes unchanged: the result belongs in text or between double
// quotes, not between single ones.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A caption with its access key: "&&" is an ampersand, the letter after any
// other "&" is underlined.
std::string captionHtml(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The bound leaves a lone "&" at the end of a caption as an ordinary character, since no
        // letter follows it to underline. "&Yes && No" gives an underlined Y, then "es ", one
        // ampersand and " No".
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] == '&') {
                out += "&amp;";
            } else {
                // One byte is taken as the letter, so the access key must be a single-byte
                // character. It is escaped like the rest, since any character may follow the mark.
                out += "<u>" + escaped(caption.substr(i, 1)) + "</u>";
            }
            continue;
        }
        out += escaped(caption.substr(i, 1));
    }
    return out;
}

// The caption as read: no access key marks.
std::string plainCaption(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Steps over the mark and takes whatever follows it, so one rule serves both cases: "&Save
        // && Exit" gives "Save & Exit". The result is not escaped; writeMenu does that when it
        // puts it in an attribute.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

// The access key letter, lower case; empty when there is none.
std::string accessKey(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        // Both halves of "&&" are passed over together. Were only the first skipped, the second
        // would count as a mark and "A&&B" would get the key b.
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        char c = caption[i + 1];
        // Only A to Z are lowered, by arithmetic and so whatever the locale. The first mark in the
        // caption decides; later ones are not looked at.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return std::string(1, c);
    }
    return {};
}

// A window of the program, as its design tables describe it.
struct Form {
    // Views of the design tables, not copies. The order of the controls matters: a label is tied
    // to a field listed after it, and the page's elements follow this order inside each container.
    std::span<const Control> controls;
    std::span<const MenuItem> menu;
    std::string_view name;
    std::string_view caption;
    int clientWidth;
    int clientHeight;
    // What the page's ids of its controls start with: the windows share
    // names ("cmdShow"), the page's ids are one set.
    std::string_view idPrefix;
};

// Writes the HTML of one window.
class FormWriter {
public:
    // Keeps a pointer to the form, which must therefore outlive the writer.
    explicit FormWriter(const Form& f) : form(&f) {}

    // "optIcon(3)" as an id: "optIcon-3".
    std::string idOf(std::string_view name) {
        // Each id and each reference to one ("for", "aria-labelledby") is made here, so that they
        // agree. In a window with the prefix "ib-", "cmdShow" becomes "ib-cmdShow". An empty name
        // gives the prefix alone. Names are not escaped here, so they must hold no markup
        // characters.
        std::string id(form->idPrefix);
        for (const char c : name) {
            if (c == '(')
                id += '-';
            else if (c != ')')
                id += c;
        }
        return id;
    }

    // The radio buttons of one control array share this as their "name", which is what makes the
    // browser let only one of them be checked: "optIcon(0)" and "optIcon(3)" both give "optIcon".
    // Without a parenthesis, find returns npos and substr keeps the whole name.
    std::string groupOf(std::string_view name) {
        const std::size_t paren = name.find('(');
        return std::string(name.substr(0, paren));
    }

    // Hands over the design's numbers as CSS custom properties without a unit; a style rule has to
    // multiply them by a length to place anything. This is the element's whole style attribute, so
    // an element that takes it can have no other.
    std::string geometry(const Control& c) {
        return "style=\"--l:" + std::to_string(c.left) + ";--t:" + std::to_string(c.top) +
               ";--w:" + std::to_string(c.width) + ";--h:" + std::to_string(c.height) + "\"";
    }

    std::string_view pictureClass(Picture p) {
        // There is no default case, so a compiler that warns of unhandled enumerators points here
        // when a picture is added.
        switch (p) {
            case Picture::Information:
                return "information";
            case Picture::Exclamation:
                return "exclamation";
            case Picture::Question:
                return "question";
            case Picture::Critical:
                return "critical";
            case Picture::None:
                break;
        }
        return "";
    }

    // The field a label names: the control after it in the tab order.
    std::string_view labelledField(std::size_t index) {
        // The search goes by place in the table, not by the tab numbers: the first text box of
        // either kind after the label is taken, whatever other controls stand between. A label
        // must thus be listed before its field.
        for (std::size_t i = index + 1; i < form->controls.size(); ++i) {
            const Control& c = form->controls[i];
            if (c.kind == Kind::TextBox || c.kind == Kind::MultiLineTextBox) return c.name;
        }
        return {};
    }

    // The access key that reaches a control the user can reach, as assistive
    // technology announces it: a button's own, or that of the label just before
    // it in the tab order, or, for the options of a frame and the frame's first
    // stop, the frame's. Empty where none reaches it.
    std::string reachingKey(const Control& c) {
        if (c.tab == presenter::design::kNoTab || c.kind == Kind::Label || c.kind == Kind::Frame)
            return {};
        // A button without a key of its own goes on to the label and frame rules below, like any
        // other control.
        if (c.kind == Kind::CommandButton)
            if (std::string own = accessKey(c.caption); !own.empty()) return own;
        // A label with tab 4 serves the control with tab 5. The first such label settles the
        // matter even when it has no key: the result is then empty and the frame is not asked.
        for (const Control& label : form->controls)
            if (label.kind == Kind::Label && label.tab + 1 == c.tab)
                return accessKey(label.caption);
        if (c.container.empty()) return {};
        // Looks for the frame and for the lowest tab number inside it in one pass. With tabs 7, 5
        // and 9 in the frame, firstStop ends at 5. Starting from the control's own tab is sound
        // because the control is itself one of those in the container.
        int firstStop = c.tab;
        const Control* frame = nullptr;
        for (const Control& other : form->controls) {
            if (other.name == c.container) frame = &other;
            if (other.container == c.container && other.tab != presenter::design::kNoTab)
                firstStop = std::min(firstStop, other.tab);
        }
        // An option gets the frame's key wherever it stands in the frame. Another kind gets it
        // only as the first stop: of two check boxes with tabs 5 and 6, only the one with 5.
        if (frame == nullptr || (c.kind != Kind::Option && c.tab != firstStop)) return {};
        return accessKey(frame->caption);
    }

    // The attributes that each kind of control carries. "data-name" keeps the design's name while
    // the id has the window's prefix, so the same "data-name" may occur in both windows.
    std::string common(const Control& c) {
        std::string out = "data-name=\"" + escaped(c.name) + "\" id=\"" + idOf(c.name) + "\"";
        if (c.helpContext != 0) out += " data-help=\"" + std::to_string(c.helpContext) + "\"";
        // Two different keys are written. "data-key" is the lower case letter of the control's own
        // caption; "aria-keyshortcuts" is the upper case letter that reaches the control, perhaps
        // from a label or frame. A text box can therefore have the second without the first.
        const std::string key = accessKey(c.caption);
        if (!key.empty()) out += " data-key=\"" + key + "\"";
        if (const std::string reaching = reachingKey(c); !reaching.empty()) {
            std::string upper = reaching;
            for (char& ch : upper)
                if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
            out += " aria-keyshortcuts=\"Alt+" + upper + "\"";
        }
        return out;
    }

    // Takes the index rather than the control, because a label finds its field by its place in the
    // table. For a frame the element is left open, and the caller must close it.
    void writeControl(std::size_t index, std::string& out) {
        const Control& c = form->controls[index];
        // In HTML the mere presence of "disabled" disables, whatever its value, so an enabled
        // control must get no such attribute at all. The leading space lets it follow directly on
        // the attribute before it.
        const std::string disabled = c.enabled ? "" : " disabled";
        switch (c.kind) {
            case Kind::Label:
                out += "<label class=\"ctl label\" " + common(c) + " for=\"" +
                       idOf(labelledField(index)) + "\" " + geometry(c) + ">" +
                       captionHtml(c.caption) + "</label>\n";
                break;
            case Kind::TextBox:
                out +=
                    "<input type=\"text\" class=\"ctl text\" spellcheck=\"false\" "
                    "autocomplete=\"off\" " +
                    common(c) + " value=\"" + escaped(c.caption) + "\" " + geometry(c) + disabled +
                    ">\n";
                break;
            case Kind::MultiLineTextBox:
                // A textarea has its text as content, not in a "value" attribute. Nothing may be
                // put between the tags for layout, since it would become part of the text.
                out += "<textarea class=\"ctl text\" spellcheck=\"false\" " + common(c) + " " +
                       geometry(c) + disabled + ">" + escaped(c.caption) + "</textarea>\n";
                break;
            case Kind::Frame:
                // The div stays open here: writeControls puts the frame's own controls into it and
                // then writes the end tag. The caption's id, the frame's id with "-caption" added,
                // gives the group its spoken name.
                out += "<div class=\"ctl frame\" role=\"group\" aria-labelledby=\"" + idOf(c.name) +
                       "-caption\" " + common(c) + " " + geometry(c) +
                       "><span class=\"caption\" id=\"" + idOf(c.name) + "-caption\">" +
                       captionHtml(c.caption) + "</span>\n";
                break;
            case Kind::CommandButton: {
                // A caption that names nothing ("...") gets the design's name for it.
                const std::string_view named = presenter::design::accessibleName(c);
                const std::string label =
                    named.empty() ? "" : " aria-label=\"" + escaped(named) + "\"";
                out += "<button type=\"button\" class=\"ctl button\" " + common(c) + label + " " +
                       geometry(c) + disabled + ">" + captionHtml(c.caption) + "</button>\n";
                break;
            }
            case Kind::CheckBox:
            case Kind::Option: {
                const bool option = c.kind == Kind::Option;
                // The position goes on the outer label, the id and the other common attributes on
                // the input. As the label encloses the input, a click on the caption works the
                // input without a "for". Only an option gets a "name", as check boxes are
                // independent of each other.
                out += "<label class=\"ctl check\" " + geometry(c) + "><input type=\"" +
                       (option ? "radio" : "checkbox") + "\" " + common(c) +
                       (option ? " name=\"" + groupOf(c.name) + "\"" : std::string()) +
                       (c.value == 1 ? " checked" : "") + disabled + "><span>" +
                       captionHtml(c.caption) + "</span></label>\n";
                break;
            }
            case Kind::Image:
                out += "<span class=\"ctl image icon-" + std::string(pictureClass(c.picture)) +
                       "\" role=\"img\" aria-label=\"" +
                       escaped(presenter::design::accessibleName(c)) + "\" " + common(c) + " " +
                       geometry(c) + "></span>\n";
                break;
        }
    }

    // Writes the controls whose container has this name, in table order, and calls itself for each
    // frame among them. Called with "", it starts at the controls that stand in no frame. A
    // control whose container names no frame is never reached and so not written. A frame needs a
    // name: an empty one would start the walk again from the top without end.
    void writeControls(std::string_view container, std::string& out) {
        for (std::size_t i = 0; i < form->controls.size(); ++i) {
            const Control& c = form->controls[i];
            if (c.container != container) continue;
            writeControl(i, out);
            if (c.kind == Kind::Frame) {
                writeControls(c.name, out);
                out += "</div>\n";
            }
        }
    }

    // Turns the flat menu table into nested elements. An item says only its kind; where it lands
    // depends on what is still open, which the two flags record. After a SubMenu, items go into it
    // until a Separator, another SubMenu or the next entry of the bar. An item meant for the outer
    // menu after a sub menu must thus have a separator before it.
    void writeMenu(std::string& out) {
        out += "<div class=\"menubar\" role=\"menubar\" aria-label=\"Menu\">\n";
        bool inMenu = false;
        bool inSubMenu = false;
        // Two end tags: the list of items and the wrapper that holds it with its button. With
        // nothing open nothing is written, so the cases below can call this without asking first.
        const auto closeSub = [&] {
            if (inSubMenu) out += "</div></div>\n";
            inSubMenu = false;
        };
        const auto closeMenu = [&] {
            // The sub menu lies inside the menu, so its tags have to be closed first.
            closeSub();
            if (inMenu) out += "</div></div>\n";
            inMenu = false;
        };
        for (const MenuItem& item : form->menu) {
            const std::string name = escaped(item.name);
            const std::string key = accessKey(item.caption);
            std::string keyAttr = key.empty() ? "" : " data-key=\"" + key + "\"";
            std::string shortcut;
            std::string shortcutAttr;
            std::string shortcutText;
            if (!item.shortcut.empty()) {
                const int m = item.shortcut.modifiers;
                // The key code is written as a character, so a shortcut must use a key whose code
                // is its ASCII character: code 67 with ControlModifier gives "Ctrl+C". The
                // attribute below keeps the raw numbers, modifiers first, then the key.
                shortcutText = std::string(m & presenter::ControlModifier ? "Ctrl+" : "") +
                               (m & presenter::AltModifier ? "Alt+" : "") +
                               (m & presenter::ShiftModifier ? "Shift+" : "") +
                               static_cast<char>(item.shortcut.key);
                shortcut = "<span class=\"shortcut\">" + shortcutText + "</span>";
                shortcutAttr = " data-shortcut=\"" + std::to_string(m) + ":" +
                               std::to_string(item.shortcut.key) + "\"";
            }
            // What assistive technology announces: the letter (with Alt on the
            // bar, alone in an open menu), and the shortcut.
            std::string announced;
            if (!key.empty()) {
                const bool onBar =
                    item.place == MenuPlace::BarCommand || item.place == MenuPlace::BarMenu;
                // accessKey gives letters in lower case; this undoes it for the announcement. A
                // digit or other sign stays as it is.
                const char letter =
                    key[0] >= 'a' && key[0] <= 'z' ? static_cast<char>(key[0] - 'a' + 'A') : key[0];
                announced = std::string(onBar ? "Alt+" : "") + letter;
            }
            // The attribute takes alternatives separated by a space: an item in a menu with the
            // key c and the shortcut Ctrl+C gets "C Ctrl+C", while f on the bar gets "Alt+F".
            if (!shortcutText.empty()) announced += (announced.empty() ? "" : " ") + shortcutText;
            if (!announced.empty()) keyAttr += " aria-keyshortcuts=\"" + announced + "\"";
            switch (item.place) {
                case MenuPlace::BarCommand:
                    // Nothing in the table marks the end of a menu: the next entry of the bar is
                    // what ends it.
                    closeMenu();
                    out +=
                        "<button type=\"button\" class=\"bar\" role=\"menuitem\" tabindex=\"-1\" "
                        "data-name=\"" +
                        name + "\"" + keyAttr + ">" + captionHtml(item.caption) + "</button>\n";
                    break;
                case MenuPlace::BarMenu:
                    closeMenu();
                    out +=
                        "<div class=\"barmenu\"><button type=\"button\" class=\"bar\" "
                        "role=\"menuitem\" "
                        "tabindex=\"-1\" aria-haspopup=\"menu\" aria-expanded=\"false\" "
                        "data-name=\"" +
                        name + "\"" + keyAttr + ">" + captionHtml(item.caption) +
                        "</button><div class=\"menu\" role=\"menu\" aria-label=\"" +
                        escaped(plainCaption(item.caption)) + "\" hidden>\n";
                    inMenu = true;
                    break;
                case MenuPlace::InMenu:
                case MenuPlace::CheckItem:
                case MenuPlace::RadioItem: {
                    const char* role = item.place == MenuPlace::InMenu      ? "menuitem"
                                       : item.place == MenuPlace::CheckItem ? "menuitemcheckbox"
                                                                            : "menuitemradio";
                    // Only check and radio items have a checked state. For those "aria-checked" is
                    // written when false too, since leaving it out would not say "unchecked".
                    const bool checkable = item.place != MenuPlace::InMenu;
                    out += std::string("<button type=\"button\" class=\"item\" role=\"") + role +
                           "\" tabindex=\"-1\" data-name=\"" + name + "\"" + keyAttr +
                           shortcutAttr +
                           (checkable ? std::string(" aria-checked=\"") +
                                            (item.checked ? "true" : "false") + "\""
                                      : std::string()) +
                           "><span class=\"mark\"></span><span>" + captionHtml(item.caption) +
                           "</span>" + shortcut + "</button>\n";
                    break;
                }
                case MenuPlace::Separator:
                    // The line belongs to the outer menu, so an open sub menu ends before it.
                    closeSub();
                    out += "<div class=\"separator\" role=\"separator\"></div>\n";
                    break;
                case MenuPlace::SubMenu:
                    closeSub();
                    out +=
                        "<div class=\"submenu\"><button type=\"button\" class=\"item\" "
                        "role=\"menuitem\" "
                        "tabindex=\"-1\" aria-haspopup=\"menu\" aria-expanded=\"false\" "
                        "data-name=\"" +
                        name + "\"" + keyAttr + "><span class=\"mark\"></span><span>" +
                        captionHtml(item.caption) + "</span>" +
                        "<span class=\"arrow\">&#9656;</span></button><div class=\"menu\" "
                        "role=\"menu\" "
                        "aria-label=\"" +
                        escaped(plainCaption(item.caption)) + "\" hidden>\n";
                    inSubMenu = true;
                    break;
            }
        }
        // The last menu has no entry after it to close it.
        closeMenu();
        out += "</div>\n";
    }

    // The window: its title bar, its menu bar, its controls. A window shown
    // later is there from the start, hidden until the program shows it; its
    // title bar has a minimise button, which shows the window under it.
    void writeWindow(bool shownAtStart, std::string& out) {
        const Form& f = *form;
        out += "<div class=\"window\" id=\"" + std::string(f.name) +
               "\" role=\"application\" aria-label=\"" + escaped(f.caption) + "\"" +
               (shownAtStart ? "" : " hidden") + ">\n";
        out += "<div class=\"titlebar\"><span>" + escaped(f.caption) + "</span>";
        if (!shownAtStart)
            out +=
                "<button type=\"button\" class=\"minimize\" tabindex=\"-1\" "
                "aria-label=\"Minimize\" "
                "title=\"Minimize\">&#8212;</button>";
        out += "</div>\n";
        writeMenu(out);
        // The size is that of the area for the controls alone; the title bar and the menu bar
        // stand outside this element.
        out += "<div class=\"client\" style=\"--w:" + std::to_string(f.clientWidth) +
               ";--h:" + std::to_string(f.clientHeight) + "\">\n";
        writeControls("", out);
        out += "</div>\n</div>\n";
    }

private:
    // Not owned.
    const Form* form;
};

}  // namespace

int main() {
    namespace d = presenter::design;
    std::string out;
    // Named variables, because the writers below keep a pointer to them.
    const Form first{d::kControls,     d::kMenu, d::kWindowName, d::kWindowCaption, d::kClientWidth,
                     d::kClientHeight, ""};
    const Form second{d::kInputControls,
                      d::kInputMenu,
                      d::kInputWindowName,
                      d::kInputWindowCaption,
                      d::kInputClientWidth,
                      d::kInputClientHeight,
                      "ib-"};
    // The first window is written visible, the second with "hidden" and a minimise button.
    FormWriter(first).writeWindow(true, out);
    FormWriter(second).writeWindow(false, out);
    // What the program tells a screen reader (a copy made or refused): a polite
    // live region, there from the start so that its first words are read too.
    out +=
        "<div class=\"announcer\" id=\"announcer\" role=\"status\" aria-live=\"polite\"></div>\n";
    std::cout << out;
    return 0;
}
