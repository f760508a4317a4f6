#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "presenter/BuilderView.h"
#include "presenter/FormDesign.h"

namespace presenter {
class BuilderPresenter;
}

namespace ui::win32 {

// The builder window frmMsgMain on Win32 controls, built from the design
// table: a fixed window with a minimise button, the menu bar with its
// commands and drop-downs, the controls in their tab order with their
// captions' access keys and option groups. It reports what its messages say
// to the presenter's WindowEvents (every key first, Tab included, which runs
// the access keys and the shortcut; a control taking the focus, and from where; a
// menu command; the window minimised or restored) and shows what the
// presenter tells it. Enter in the message field starts a new line, Tab
// moves on. A failure that escapes a handler goes to `onFailure` and the
// window runs on.
class Win32BuilderWindow : public presenter::BuilderView {
public:
    using FailureHandler = std::function<void(const std::exception_ptr&)>;

    explicit Win32BuilderWindow(HINSTANCE instance);
    ~Win32BuilderWindow() override;
    Win32BuilderWindow(const Win32BuilderWindow&) = delete;
    Win32BuilderWindow& operator=(const Win32BuilderWindow&) = delete;

    void setPresenter(presenter::BuilderPresenter* presenter) { m_presenter = presenter; }
    void setFailureHandler(FailureHandler onFailure) { m_onFailure = std::move(onFailure); }

    // Builds the window and its controls in their design state, hidden.
    // False when Windows refused to make the window.
    bool create();
    [[nodiscard]] HWND hwnd() const { return m_hwnd; }
    // The window's outer size (border, caption and menu bar included), and
    // moving it there, in pixels.
    [[nodiscard]] platform::Size outerSize() const;
    void moveTo(int left, int top);
    // Shows the window and runs its messages until it is unloaded.
    void showModal();

    // presenter::BuilderView
    [[nodiscard]] std::u16string text(presenter::ControlId field) const override;
    void setText(presenter::ControlId field, const std::u16string& text) override;
    void setEnabled(presenter::ControlId control, bool enabled) override;
    [[nodiscard]] bool isEnabled(presenter::ControlId control) const override;
    void setValue(presenter::ControlId checkBox, int value) override;
    void openMenu(presenter::MenuId barEntry) override;
    void setChecked(presenter::MenuId item, bool checked) override;
    void setFocus(presenter::ControlId control) override;
    void selectAll(presenter::ControlId field) override;
    [[nodiscard]] int selectedOption(presenter::OptionGroup group) const override;
    void selectOption(presenter::ControlId option) override;
    [[nodiscard]] int value(presenter::ControlId checkBox) const override;
    void minimize() override;
    void close() override;
    // Through the system's accessibility annotations (its MSAA description).
    void setDescription(presenter::ControlId control, const std::u16string& text) override;
    // Through a polite live region of the window (UI Automation's LiveSetting).
    void announce(const std::u16string& text) override;
    [[nodiscard]] platform::WindowHandle handle() const override;
    // The live region announcements are written to.
    [[nodiscard]] HWND announcer() const { return m_announcer; }

    // The child window of a control of the design, or none.
    [[nodiscard]] HWND control(presenter::ControlId id) const;
    [[nodiscard]] HWND control(std::string_view name) const;

private:
    // The menu entries' command ids: the design's menu table from here on, in
    // its order.
    static constexpr int kFirstMenuId = 2000;

    struct Control {
        const presenter::design::Control* design;
        HWND hwnd;
        int id;
    };

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR subclass, DWORD_PTR data);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onControlMessage(const Control& control, UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(int id, int code);
    void onFocusArrived(const Control& control, HWND from);
    [[nodiscard]] static presenter::ControlId idOf(const Control& control);
    // Key preview; true when the key goes no further.
    bool previewKey(const MSG& message);
    void guarded(const std::function<void()>& handler);

    void createControls();
    void createMenu();
    void layout(UINT dpi);
    [[nodiscard]] const Control* find(std::string_view name) const;
    [[nodiscard]] const Control* find(HWND hwnd) const;
    [[nodiscard]] const Control* findById(int id) const;
    [[nodiscard]] std::vector<const Control*> group(presenter::OptionGroup group) const;

    HINSTANCE m_instance;
    HWND m_hwnd = nullptr;
    HMENU m_menu = nullptr;
    HWND m_announcer = nullptr;
    HFONT m_font = nullptr;
    HFONT m_boldFont = nullptr;
    std::vector<HICON> m_icons;
    UINT m_dpi = USER_DEFAULT_SCREEN_DPI;
    std::vector<Control> m_controls;
    presenter::BuilderPresenter* m_presenter = nullptr;
    FailureHandler m_onFailure;
    // The window's active control: the one that has, or last had, the focus
    // among the window's controls; it takes the focus back when the window
    // is activated.
    HWND m_active = nullptr;
    // Inside a control's mouse press or its access key's click: the focus it
    // takes comes with a Click.
    int m_pressing = 0;
    bool m_destroyed = false;
};

}  // namespace ui::win32
