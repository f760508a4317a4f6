#include "WebView.h"

#include <emscripten.h>

#include <string>

#include "WebBridge.h"

// clang-format off
EM_JS(char16_t*, js_text, (const char* name), {
    return AlertsmithPage.toWasm(AlertsmithPage.view.text(UTF8ToString(name)));
});
EM_JS(void, js_setText, (const char* name, const char16_t* text), {
    AlertsmithPage.view.setText(UTF8ToString(name), UTF16ToString(text));
});
EM_JS(void, js_setEnabled, (const char* name, int enabled), {
    AlertsmithPage.view.setEnabled(UTF8ToString(name), enabled !== 0);
});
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
EM_JS(void, js_setValue, (const char* name, int value), {
    AlertsmithPage.view.setValue(UTF8ToString(name), value);
});
// clang-format on

namespace web {

std::u16string WebView::text(std::string_view control) const {
    return TakeText(js_text(std::string(control).c_str()));
}

void WebView::setText(std::string_view control, const std::u16string& text) {
    js_setText(std::string(control).c_str(), text.c_str());
}

void WebView::setEnabled(std::string_view control, bool enabled) {
    js_setEnabled(std::string(control).c_str(), enabled ? 1 : 0);
}

void WebView::setFocus(std::string_view control) {
    if (m_focusMoved != nullptr) m_focusMoved(control);
    js_setFocus(std::string(control).c_str());
}

void WebView::selectAll(std::string_view control) { js_selectAll(std::string(control).c_str()); }

int WebView::selectedOption(std::string_view group) const {
    return js_selectedOption(std::string(group).c_str());
}

void WebView::selectOption(std::string_view option) {
    js_selectOption(std::string(option).c_str());
}

int WebView::value(std::string_view checkBox) const {
    return js_value(std::string(checkBox).c_str());
}

void WebView::setChecked(std::string_view menuItem, bool checked) {
    js_setChecked(std::string(menuItem).c_str(), checked ? 1 : 0);
}

void WebView::close() { js_close(); }

void WebView::setValue(std::string_view checkBox, int value) {
    js_setValue(std::string(checkBox).c_str(), value);
}

}  // namespace web
