/*
 * Carries a window's requests from C++ to the page's script. Each control method of PageWindow
 * hands the window's name and a control's name to a small EM_JS function, which turns the pointers
 * back into JavaScript strings, finds the window through AlertsmithPage.view and calls the page's
 * method there. The object keeps only the window's name, so the controls' state lives in the page
 * and is asked for afresh on each call. Announcing is the exception: it names no window.
 */
#include "PageWindow.h"

#include <emscripten.h>

#include "WebBridge.h"

// clang-format off
EM_JS(char16_t*, js_text, (const char* window, const char* name), {
    return AlertsmithPage.toWasm(AlertsmithPage.view(UTF8ToString(window)).text(UTF8ToString(name)));
});
// The length goes along with the pointer, so the end of the text does not depend on finding a NUL.
// It counts UTF-16 units: a character written as a surrogate pair counts as 2.
EM_JS(void, js_setText, (const char* window, const char* name, const char16_t* text, int length), {
    AlertsmithPage.view(UTF8ToString(window)).setText(UTF8ToString(name), AlertsmithPage.fromWasm(HEAPU16, text, length));
});
EM_JS(void, js_setEnabled, (const char* window, const char* name, int enabled), {
    AlertsmithPage.view(UTF8ToString(window)).setEnabled(UTF8ToString(name), enabled !== 0);
});
// JavaScript's true or false becomes 1 or 0 here, because the function is declared to return an
// int, which isEnabled compares with 0.
EM_JS(int, js_isEnabled, (const char* window, const char* name), {
    return AlertsmithPage.view(UTF8ToString(window)).isEnabled(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(void, js_openMenu, (const char* window, const char* name), {
    AlertsmithPage.view(UTF8ToString(window)).openMenu(UTF8ToString(name));
});
EM_JS(void, js_setFocus, (const char* window, const char* name), {
    AlertsmithPage.view(UTF8ToString(window)).setFocus(UTF8ToString(name));
});
EM_JS(void, js_selectAll, (const char* window, const char* name), {
    AlertsmithPage.view(UTF8ToString(window)).selectAll(UTF8ToString(name));
});
EM_JS(int, js_selectedOption, (const char* window, const char* group), {
    return AlertsmithPage.view(UTF8ToString(window)).selectedOption(UTF8ToString(group));
});
EM_JS(void, js_selectOption, (const char* window, const char* name), {
    AlertsmithPage.view(UTF8ToString(window)).selectOption(UTF8ToString(name));
});
EM_JS(int, js_value, (const char* window, const char* name), {
    return AlertsmithPage.view(UTF8ToString(window)).value(UTF8ToString(name));
});
EM_JS(void, js_setValue, (const char* window, const char* name, int value), {
    AlertsmithPage.view(UTF8ToString(window)).setValue(UTF8ToString(name), value);
});
EM_JS(void, js_setChecked, (const char* window, const char* name, int checked), {
    AlertsmithPage.view(UTF8ToString(window)).setChecked(UTF8ToString(name), checked !== 0);
});
// No length is passed: UTF16ToString reads up to the first NUL, so a text of "ab", NUL, "cd" would
// arrive as "ab".
EM_JS(void, js_setDescription, (const char* window, const char* name, const char16_t* text), {
    AlertsmithPage.view(UTF8ToString(window)).setDescription(UTF8ToString(name), UTF16ToString(text));
});
EM_JS(void, js_announce, (const char16_t* text), { AlertsmithPage.announce(UTF16ToString(text)); });
// clang-format on

namespace web {

// The pointer js_text returns is owned by this call: TakeText copies the text and frees the
// buffer, so it must be taken exactly once.
std::u16string PageWindow::text(std::string_view field) const {
    // A string_view need not end in a NUL, which UTF8ToString relies on, hence the std::string
    // copy. That temporary lives until the whole expression ends, so the name stays valid while
    // the script reads it.
    return TakeText(js_text(m_window.c_str(), std::string(field).c_str()));
}

void PageWindow::setText(std::string_view field, const std::u16string& text) const {
    js_setText(m_window.c_str(), std::string(field).c_str(), text.data(),
               static_cast<int>(text.size()));
}

void PageWindow::setEnabled(std::string_view control, bool enabled) const {
    js_setEnabled(m_window.c_str(), std::string(control).c_str(), enabled ? 1 : 0);
}

bool PageWindow::isEnabled(std::string_view control) const {
    return js_isEnabled(m_window.c_str(), std::string(control).c_str()) != 0;
}

void PageWindow::setFocus(std::string_view control) const {
    js_setFocus(m_window.c_str(), std::string(control).c_str());
}

void PageWindow::selectAll(std::string_view field) const {
    js_selectAll(m_window.c_str(), std::string(field).c_str());
}

int PageWindow::selectedOption(std::string_view group) const {
    return js_selectedOption(m_window.c_str(), std::string(group).c_str());
}

void PageWindow::selectOption(std::string_view option) const {
    js_selectOption(m_window.c_str(), std::string(option).c_str());
}

int PageWindow::value(std::string_view checkBox) const {
    return js_value(m_window.c_str(), std::string(checkBox).c_str());
}

void PageWindow::setValue(std::string_view checkBox, int value) const {
    js_setValue(m_window.c_str(), std::string(checkBox).c_str(), value);
}

void PageWindow::setChecked(std::string_view menuEntry, bool checked) const {
    js_setChecked(m_window.c_str(), std::string(menuEntry).c_str(), checked ? 1 : 0);
}

void PageWindow::openMenu(std::string_view barEntry) const {
    js_openMenu(m_window.c_str(), std::string(barEntry).c_str());
}

void PageWindow::setDescription(std::string_view control, const std::u16string& text) const {
    js_setDescription(m_window.c_str(), std::string(control).c_str(), text.c_str());
}

void PageWindow::announce(const std::u16string& text) const { js_announce(text.c_str()); }

}  // namespace web
