#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/WindowHandle.h"
#include "presenter/FormDesign.h"
#include "presenter/WindowEvents.h"

namespace ui::win32 {

// What a window of the program is built from: its design tables and its
// frame.
struct FormTables {
    std::span<const presenter::design::Control> controls;
    std::span<const presenter::design::MenuItem> menu;
    // The controls' rows in the tab order.
    std::vector<int> tabOrder;
    std::string_view caption;
    int clientWidth = 0;  // twips
    int clientHeight = 0;
    // Its own window class, so that tools (and tests) tell the windows apart.
    const wchar_t* windowClass = nullptr;
};

// A window of the program on Win32 controls, built from its design tables: a
// fixed window with a minimise button, the menu bar with its commands and
// drop-downs, the controls in their tab order with their captions' access
// keys and option groups. It reports what its messages say to its
// presenter's events (every key first, Tab included, which runs the access
// keys and the shortcut; a control taking the focus, and from where; a
// menu command; the window minimised or restored) through the report
// members a window of each design implements, and shows what its presenter
// tells it through the members below, which take a control's row in its
// design table. Enter in a multi-line field starts a new line, Tab moves
// on. A failure that escapes a handler goes to `onFailure` and the window
// runs on.
//
// The program's windows share one message loop, the first window's
// (showModal): each window takes the messages of its own controls first.
class Win32FormWindow {
public:
    using FailureHandler = std::function<void(const std::exception_ptr&)>;

    Win32FormWindow(HINSTANCE instance, FormTables tables);
    virtual ~Win32FormWindow();
    Win32FormWindow(const Win32FormWindow&) = delete;
    Win32FormWindow& operator=(const Win32FormWindow&) = delete;

    void setFailureHandler(FailureHandler onFailure) { m_onFailure = std::move(onFailure); }
    // Told when the window becomes the active one (true), and when it goes (false).
    void setUseHandler(std::function<void(bool)> onUse) { m_onUse = std::move(onUse); }

    // Builds the window and its controls in their design state, hidden.
    // False when Windows refused to make the window.
    bool create();
    [[nodiscard]] HWND hwnd() const { return m_hwnd; }
    // Whether the window has been unloaded (or never made).
    [[nodiscard]] bool destroyed() const { return m_hwnd == nullptr || m_destroyed; }
    // The window's outer size (border, caption and menu bar included), and
    // moving it there, in pixels.
    [[nodiscard]] platform::Size outerSize() const;
    void moveTo(int left, int top);
    // Shows the window and runs the program's messages until it is unloaded;
    // `whenShown` runs once it shows, before the first message.
    void showModal(const std::function<void()>& whenShown = {});
    // Shows the window (restored, if it was minimised) and gives it the
    // keyboard, for the message loop that runs already.
    void showAndActivate();
    // The live region announcements are written to.
    [[nodiscard]] HWND announcer() const { return m_announcer; }

    // The child window of a control of the design, or none.
    [[nodiscard]] HWND control(std::string_view name) const;
    [[nodiscard]] HWND controlAt(int row) const;

protected:
    // What the window reports, each control by its row; the report of a key
    // down answers whether the key goes no further, that of a character the
    // character the field takes (0 for none).
    [[nodiscard]] virtual bool connected() const = 0;
    [[nodiscard]] virtual bool reportKeyDown(std::optional<int> focused, int key,
                                             presenter::Modifiers modifiers) = 0;
    [[nodiscard]] virtual char16_t reportTyped(int row, char16_t character,
                                               presenter::Modifiers modifiers) = 0;
    virtual void reportFocusArrived(int row, presenter::FocusCause cause) = 0;
    virtual void reportClicked(int row) = 0;
    virtual void reportMenuChosen(int item) = 0;
    virtual void reportWindowState(bool minimized) = 0;

    // What the presenter asks, each control by its row, each menu entry by
    // its row in the menu table.
    [[nodiscard]] std::u16string textAt(int row) const;
    void setTextAt(int row, const std::u16string& text);
    void setEnabledAt(int row, bool enabled);
    [[nodiscard]] bool isEnabledAt(int row) const;
    void setValueAt(int row, int value);
    [[nodiscard]] int valueAt(int row) const;
    void openMenuAt(int item);
    void setCheckedAt(int item, bool checked);
    void setFocusAt(int row);
    void selectAllAt(int row);
    void minimizeWindow();
    void closeWindow();
    void announceText(const std::u16string& text);
    void describeAt(int row, const std::u16string& text);
    [[nodiscard]] platform::WindowHandle windowHandle() const { return platform::WindowHandle(m_hwnd); }
    // Whether the option at `row` is selected, and selecting it alone among `group`.
    [[nodiscard]] bool isSelectedAt(int row) const;
    void selectAmong(const std::vector<int>& group, int row);

    void guarded(const std::function<void()>& handler);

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
    [[nodiscard]] int rowOf(const Control& control) const;
    // Whether `message` is for this window, and if so what it does with it
    // first: true when nothing more is to be done with the message.
    [[nodiscard]] bool owns(const MSG& message) const;
    bool preTranslate(MSG& message);
    // Key preview; true when the key goes no further.
    bool previewKey(const MSG& message);

    void createControls();
    void createMenu();
    void layout(UINT dpi);
    [[nodiscard]] const Control* find(std::string_view name) const;
    [[nodiscard]] const Control* find(HWND hwnd) const;
    [[nodiscard]] const Control* findById(int id) const;

    HINSTANCE m_instance;
    FormTables m_tables;
    HWND m_hwnd = nullptr;
    HMENU m_menu = nullptr;
    HWND m_announcer = nullptr;
    HFONT m_font = nullptr;
    HFONT m_boldFont = nullptr;
    std::vector<HICON> m_icons;
    UINT m_dpi = USER_DEFAULT_SCREEN_DPI;
    std::vector<Control> m_controls;
    FailureHandler m_onFailure;
    std::function<void(bool)> m_onUse;
    // The window's active control: the one that has, or last had, the focus
    // among the window's controls; it takes the focus back when the window
    // is activated.
    HWND m_active = nullptr;
    // Inside a control's mouse press or its access key's click: the focus it
    // takes comes with a Click.
    int m_pressing = 0;
    // The message loop runs in this window's showModal.
    bool m_running = false;
    bool m_destroyed = false;
};

}  // namespace ui::win32
