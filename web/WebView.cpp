#include "WebView.h"

#include <emscripten.h>

#include <string>

#include "WebBridge.h"

// clang-format off
EM_JS(char16_t*, js_text, (const char* name), {
    return AlertsmithPage.toWasm(AlertsmithPage.view.text(UTF8ToString(name)));
});
EM_JS(void, js_setText, (const char* name, const char16_t* text, int length), {
    AlertsmithPage.view.setText(UTF8ToString(name), AlertsmithPage.fromWasm(HEAPU16, text, length));
});
EM_JS(void, js_setEnabled, (const char* name, int enabled), {
    AlertsmithPage.view.setEnabled(UTF8ToString(name), enabled !== 0);
});
EM_JS(int, js_isEnabled, (const char* name), {
    return AlertsmithPage.view.isEnabled(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(void, js_openMenu, (const char* name), { AlertsmithPage.view.openMenu(UTF8ToString(name)); });
EM_JS(void, js_setFocus, (const char* name), { AlertsmithPage.view.setFocus(UTF8ToString(name)); });
EM_JS(void, js_selectAll, (const char* name), { AlertsmithPage.view.selectAll(UTF8ToString(name)); });
EM_JS(int, js_selectedOption, (const char* group), {
    return AlertsmithPage.view.selectedOption(UTF8ToString(group));
});
EM_JS(void, js_selectOption, (const char* name), {
    AlertsmithPage.view.selectOption(UTF8ToString(name));
});
EM_JS(int, js_value, (const char* name), { return AlertsmithPage.view.value(UTF8ToString(name)); });
EM_JS(void, js_setChecked, (const char* name, int checked), {
    AlertsmithPage.view.setChecked(UTF8ToString(name), checked !== 0);
});
EM_JS(void, js_close, (), { AlertsmithPage.view.close(); });
EM_JS(void, js_setDescription, (const char* name, const char16_t* text), {
    AlertsmithPage.view.setDescription(UTF8ToString(name), UTF16ToString(text));
});
EM_JS(void, js_announce, (const char16_t* text), {
    AlertsmithPage.view.announce(UTF16ToString(text));
});
EM_JS(void, js_setValue, (const char* name, int value), {
    AlertsmithPage.view.setValue(UTF8ToString(name), value);
});
// clang-format on

namespace web {

namespace {

std::string nameOf(presenter::ControlId id) { return std::string(presenter::name(id)); }

}  // namespace

std::u16string WebView::text(presenter::ControlId field) const {
    return TakeText(js_text(nameOf(field).c_str()));
}

void WebView::setText(presenter::ControlId field, const std::u16string& text) {
    js_setText(nameOf(field).c_str(), text.data(), static_cast<int>(text.size()));
}

void WebView::setEnabled(presenter::ControlId control, bool enabled) {
    js_setEnabled(nameOf(control).c_str(), enabled ? 1 : 0);
}

bool WebView::isEnabled(presenter::ControlId control) const {
    return js_isEnabled(nameOf(control).c_str()) != 0;
}

void WebView::openMenu(presenter::MenuId barEntry) {
    js_openMenu(std::string(presenter::name(barEntry)).c_str());
}

void WebView::setFocus(presenter::ControlId control) { js_setFocus(nameOf(control).c_str()); }

void WebView::selectAll(presenter::ControlId field) { js_selectAll(nameOf(field).c_str()); }

int WebView::selectedOption(presenter::OptionGroup group) const {
    return js_selectedOption(std::string(presenter::name(group)).c_str());
}

void WebView::selectOption(presenter::ControlId option) {
    js_selectOption(nameOf(option).c_str());
}

int WebView::value(presenter::ControlId checkBox) const {
    return js_value(nameOf(checkBox).c_str());
}

void WebView::setChecked(presenter::MenuId item, bool checked) {
    js_setChecked(std::string(presenter::name(item)).c_str(), checked ? 1 : 0);
}

void WebView::close() { js_close(); }

void WebView::setDescription(presenter::ControlId control, const std::u16string& text) {
    js_setDescription(nameOf(control).c_str(), text.c_str());
}

void WebView::announce(const std::u16string& text) { js_announce(text.c_str()); }

void WebView::setValue(presenter::ControlId checkBox, int value) {
    js_setValue(nameOf(checkBox).c_str(), value);
}

}  // namespace web
