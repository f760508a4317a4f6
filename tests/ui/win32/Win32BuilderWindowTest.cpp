// The program's Win32 windows (the builder window and the InputBox Builder)
// as they stand once opened, against their designs: each window's frame and
// menu bar, every control's kind, caption, state and place, the tab order;
// and the builder window's option groups. (How they answer keys and clicks
// is for the end-to-end cases, which drive them as a user does.)

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <span>
#include <type_traits>
#include <string>
#include <vector>

#include "FakeInputBoxService.h"
#include "FakeServices.h"
#include "codegen/MsgboxSetting.h"
#include "platform/win32/Win32Text.h"
#include "presenter/BuilderPresenter.h"
#include "presenter/FormDesign.h"
#include "presenter/InputBuilderPresenter.h"
#include "ui/win32/Win32BuilderWindow.h"
#include "ui/win32/Win32InputBuilderWindow.h"

namespace {

namespace design = presenter::design;
using platform::win32::fromWide;

std::u16string textOf(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return fromWide(text);
}

std::u16string u16(std::string_view text) { return {text.begin(), text.end()}; }

std::wstring classOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

}  // namespace

// The windows under test (named, for the cases' names).
namespace windows {

// The builder window, with what its presenter needs, as start-up leaves it.
struct BuilderWindow {
    fakes::FakeServices fake;
    codegen::MsgboxSetting setting;
    ui::win32::Win32BuilderWindow window{GetModuleHandleW(nullptr)};
    presenter::BuilderPresenter presenter{setting, fake.services(), window};

    bool open() {
        codegen::InitMsgboxSetting(setting);
        if (!window.create()) return false;
        window.setPresenter(&presenter);
        presenter.ChangePasteSetting();
        return true;
    }
    static constexpr std::span<const design::Control> kControls{design::kControls};
    static constexpr std::span<const design::MenuItem> kMenu{design::kMenu};
    static constexpr std::string_view kCaption = design::kWindowCaption;
    static constexpr int kClientWidth = design::kClientWidth;
    static constexpr int kClientHeight = design::kClientHeight;
    // Labels, frames and images are passed over, each option group is one
    // stop (its selected option), and so are the disabled help context
    // field and "Omit default".
    static std::vector<std::string> tabOrder() {
        return {"txtSetting(0)", "optIcon(0)",       "optButton(0)",        "txtSetting(1)",
                "txtSetting(2)", "cmdBrowse",        "optModalState(0)",    "cmdDefaultButton(2)",
                "cmdShow",       "cmdPaste",         "cmdReset",            "chkESCMinimize",
                "chkAutoPaste",  "chkAfterPaste",    "optPasteSettings(0)"};
    }
    static constexpr int kFields = 4;
    // Start-up disables "Omit default", since "Copy number" is selected.
    static bool enabledAtStart(const design::Control& c) { return c.enabled && c.name != "chkOmitDefault"; }
    static std::vector<std::u16string> barCommands() { return {u"&Exit Program!", u"B&ug Report!"}; }
};

// The InputBox Builder, with what its presenter needs, as Extras opens it.
struct InputBuilderWindow {
    fakes::FakeServices fake;
    fakes::FakeInputBoxService inputBox;
    ui::win32::Win32InputBuilderWindow window{GetModuleHandleW(nullptr)};
    presenter::InputBuilderPresenter presenter{fake.services(), inputBox, window};

    bool open() {
        if (!window.create()) return false;
        window.setPresenter(&presenter);
        return true;
    }
    static constexpr std::span<const design::Control> kControls{design::kInputControls};
    static constexpr std::span<const design::MenuItem> kMenu{design::kInputMenu};
    static constexpr std::string_view kCaption = design::kInputWindowCaption;
    static constexpr int kClientWidth = design::kInputClientWidth;
    static constexpr int kClientHeight = design::kInputClientHeight;
    static std::vector<std::string> tabOrder() {
        return {"txtInput(0)", "txtInput(1)", "txtInput(2)",   "txtInput(3)",    "txtInput(4)",
                "txtInput(5)", "cmdBrowse",   "txtInput(6)",   "txtInput(7)",    "cmdShow",
                "cmdPaste",    "cmdReset",    "chkESCMinimize", "chkAutoPaste", "chkAfterPaste"};
    }
    static constexpr int kFields = 8;
    static bool enabledAtStart(const design::Control& c) { return c.enabled; }
    static std::vector<std::u16string> barCommands() { return {u"&Exit Program!"}; }
};

}  // namespace windows

namespace {

using windows::BuilderWindow;
using windows::InputBuilderWindow;

template <class Window>
class Win32WindowTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(under.open()); }

    // The name of the design's control whose window `hwnd` is.
    std::string nameOf(HWND hwnd) const {
        for (const design::Control& c : Window::kControls)
            if (under.window.control(c.name) == hwnd) return std::string(c.name);
        return "?";
    }

    // A design length in twips, in pixels: the design's 15 twips a pixel,
    // scaled by how far the window's font is from the design's.
    static int pixels(int twips, double fontScale) {
        return static_cast<int>(std::lround(twips / design::kTwipsPerPixel * fontScale));
    }

    HWND hwnd() const { return under.window.hwnd(); }
    HWND control(std::string_view name) const { return under.window.control(name); }

    Window under;
};

struct WindowName {
    template <class Window>
    static std::string GetName(int) {
        return std::is_same_v<Window, BuilderWindow> ? "BuilderWindow" : "InputBuilderWindow";
    }
};
using Windows = testing::Types<BuilderWindow, InputBuilderWindow>;
TYPED_TEST_SUITE(Win32WindowTest, Windows, WindowName);

TYPED_TEST(Win32WindowTest, HasAFixedFrameWithMinimiseOnly) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(this->hwnd(), GWL_STYLE));
    EXPECT_EQ(textOf(this->hwnd()), u16(TypeParam::kCaption));
    EXPECT_NE(style & WS_CAPTION, 0U);
    EXPECT_NE(style & WS_SYSMENU, 0U);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0U);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0U);
    EXPECT_EQ(style & WS_THICKFRAME, 0U);
}

TYPED_TEST(Win32WindowTest, ClientAreaIsTheDesignScaledByTheDialogFont) {
    // The design's pixels (15 twips each) were laid out for a font of 6 x 13
    // dialog base units; the window's own 8-point font scales them.
    HFONT font = reinterpret_cast<HFONT>(
        SendMessageW(this->control(TypeParam::tabOrder().front()), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW description{};
    GetObjectW(font, sizeof(description), &description);
    EXPECT_EQ(description.lfHeight, -MulDiv(8, 96, 72));  // 8 points at 96 DPI
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE letters{};
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    const int baseWidth = (letters.cx / 26 + 1) / 2;
    RECT client{};
    GetClientRect(this->hwnd(), &client);
    EXPECT_EQ(client.right, std::lround(TypeParam::kClientWidth / 15.0 * baseWidth / 6.0));
    EXPECT_EQ(client.bottom, std::lround(TypeParam::kClientHeight / 15.0 * metrics.tmHeight / 13.0));
}

TYPED_TEST(Win32WindowTest, EveryCaptionFitsItsControl) {
    HDC dc = GetDC(nullptr);
    for (const design::Control& c : TypeParam::kControls) {
        if (c.kind != design::Kind::CommandButton && c.kind != design::Kind::CheckBox &&
            c.kind != design::Kind::Option && c.kind != design::Kind::Label)
            continue;
        SCOPED_TRACE(std::string(c.name));
        HWND hwnd = this->control(c.name);
        HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
        const std::wstring caption(c.caption.begin(), c.caption.end());
        RECT needed{0, 0, 0, 0};
        DrawTextW(dc, caption.c_str(), -1, &needed, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(dc, previous);
        RECT box{};
        GetClientRect(hwnd, &box);
        // Check boxes and options draw their mark, about a line high, before the text.
        const int mark = (c.kind == design::Kind::CheckBox || c.kind == design::Kind::Option)
                             ? needed.bottom + 4 : 0;
        EXPECT_LE(needed.right + mark, box.right);
        EXPECT_LE(needed.bottom, box.bottom);
    }
    ReleaseDC(nullptr, dc);
}

TYPED_TEST(Win32WindowTest, EveryControlStandsAsDesigned) {
    RECT client{};
    GetClientRect(this->hwnd(), &client);
    const double scaleX = client.right / (TypeParam::kClientWidth / design::kTwipsPerPixel);
    const double scaleY = client.bottom / (TypeParam::kClientHeight / design::kTwipsPerPixel);
    for (const design::Control& c : TypeParam::kControls) {
        SCOPED_TRACE(std::string(c.name));
        HWND hwnd = this->control(c.name);
        ASSERT_NE(hwnd, nullptr);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
        int left = c.left;
        int top = c.top;
        for (const design::Control& frame : TypeParam::kControls)
            if (frame.name == c.container) {
                left += frame.left;
                top += frame.top;
            }
        RECT box{};
        GetWindowRect(hwnd, &box);
        MapWindowPoints(nullptr, this->hwnd(), reinterpret_cast<POINT*>(&box), 2);
        EXPECT_NEAR(box.left, this->pixels(left, scaleX), 1);
        EXPECT_NEAR(box.top, this->pixels(top, scaleY), 1);
        switch (c.kind) {
            case design::Kind::Label:
                EXPECT_EQ(classOf(hwnd), L"Static");
                // Labels take the size of their captions, at least the design's.
                EXPECT_GE(box.right - box.left, this->pixels(c.width, scaleX) - 1);
                break;
            case design::Kind::Image:
                EXPECT_EQ(classOf(hwnd), L"Static");
                EXPECT_EQ(style & SS_TYPEMASK, static_cast<DWORD>(SS_ICON));
                EXPECT_NE(SendMessageW(hwnd, STM_GETICON, 0, 0), 0);
                EXPECT_EQ(box.right - box.left, 32);
                break;
            case design::Kind::TextBox:
            case design::Kind::MultiLineTextBox:
                EXPECT_EQ(classOf(hwnd), L"Edit");
                EXPECT_EQ((style & ES_MULTILINE) != 0, c.kind == design::Kind::MultiLineTextBox);
                EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0U);
                break;
            default:
                EXPECT_EQ(classOf(hwnd), L"Button");
                break;
        }
        if (c.kind != design::Kind::Label && c.kind != design::Kind::Image) {
            EXPECT_NEAR(box.right - box.left, this->pixels(c.width, scaleX), 1);
            EXPECT_NEAR(box.bottom - box.top, this->pixels(c.height, scaleY), 1);
        }
        if (c.kind != design::Kind::Image) {
            EXPECT_EQ(textOf(hwnd), u16(c.caption));
        }
        EXPECT_EQ(IsWindowEnabled(hwnd) != FALSE, TypeParam::enabledAtStart(c));
        if (c.kind == design::Kind::CheckBox || c.kind == design::Kind::Option) {
            EXPECT_EQ(SendMessageW(hwnd, BM_GETCHECK, 0, 0), c.value != 0 ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

TYPED_TEST(Win32WindowTest, TabGoesThroughTheControlsInTheDesignsOrder) {
    const std::vector<std::string> expected = TypeParam::tabOrder();
    std::vector<std::string> order;
    HWND at = this->control(expected.front());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        order.push_back(this->nameOf(at));
        at = GetNextDlgTabItem(this->hwnd(), at, FALSE);
    }
    EXPECT_EQ(order, expected);
    // And round again to the first field.
    EXPECT_EQ(this->nameOf(at), expected.front());
}

TYPED_TEST(Win32WindowTest, EveryFieldComesRightAfterItsLabel) {
    // A screen reader names an edit control after the static text just
    // before it in the window's order: that must be the field's own label.
    int fields = 0;
    for (const design::Control& c : TypeParam::kControls) {
        if (c.kind != design::Kind::TextBox && c.kind != design::Kind::MultiLineTextBox) continue;
        SCOPED_TRACE(std::string(c.name));
        ++fields;
        const design::Control* label = nullptr;
        for (const design::Control& l : TypeParam::kControls)
            if (l.kind == design::Kind::Label && l.tab == c.tab - 1) label = &l;
        ASSERT_NE(label, nullptr);
        HWND before = GetWindow(this->control(c.name), GW_HWNDPREV);
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(classOf(before), L"Static");
        EXPECT_EQ(this->nameOf(before), label->name);
        EXPECT_EQ(textOf(before), u16(label->caption));
    }
    EXPECT_EQ(fields, TypeParam::kFields);
}

TYPED_TEST(Win32WindowTest, MenuBarIsTheDesignsMenuTable) {
    // Commands on the bar itself ("&Exit Program!", "B&ug Report!"), drop-down
    // menus with their entries, separators and submenus, in the table's order.
    HMENU bar = GetMenu(this->hwnd());
    ASSERT_NE(bar, nullptr);
    const auto itemText = [](HMENU menu, int index) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(index), text, 128, MF_BYPOSITION);
        return fromWide(text);
    };
    int onBar = 0;
    HMENU dropDown = nullptr;
    HMENU subMenu = nullptr;
    int inDropDown = 0;
    int inSubMenu = 0;
    for (const design::MenuItem& item : TypeParam::kMenu) {
        SCOPED_TRACE(std::string(item.name));
        std::u16string caption = u16(item.caption);
        // The one shortcut of the design, as Windows menus show it.
        if (item.name == "mnuHelAbout") caption += u"\tCtrl+A";
        EXPECT_EQ(item.shortcut.empty(), item.name != "mnuHelAbout");
        switch (item.place) {
            case design::MenuPlace::BarCommand:
                EXPECT_EQ(itemText(bar, onBar), caption);
                EXPECT_EQ(GetSubMenu(bar, onBar), nullptr);
                ++onBar;
                break;
            case design::MenuPlace::BarMenu:
                EXPECT_EQ(itemText(bar, onBar), caption);
                dropDown = GetSubMenu(bar, onBar);
                ASSERT_NE(dropDown, nullptr);
                inDropDown = 0;
                ++onBar;
                break;
            case design::MenuPlace::Separator:
                EXPECT_NE(GetMenuState(dropDown, static_cast<UINT>(inDropDown), MF_BYPOSITION) & MF_SEPARATOR, 0U);
                ++inDropDown;
                break;
            case design::MenuPlace::SubMenu:
                EXPECT_EQ(itemText(dropDown, inDropDown), caption);
                subMenu = GetSubMenu(dropDown, inDropDown);
                ASSERT_NE(subMenu, nullptr);
                inSubMenu = 0;
                ++inDropDown;
                break;
            case design::MenuPlace::RadioItem:
                EXPECT_EQ(itemText(subMenu, inSubMenu), caption);
                EXPECT_EQ((GetMenuState(subMenu, static_cast<UINT>(inSubMenu), MF_BYPOSITION) & MF_CHECKED) != 0,
                          item.checked);
                ++inSubMenu;
                break;
            case design::MenuPlace::InMenu:
            case design::MenuPlace::CheckItem:
                EXPECT_EQ(itemText(dropDown, inDropDown), caption);
                EXPECT_EQ(GetSubMenu(dropDown, inDropDown), nullptr);
                ++inDropDown;
                break;
        }
    }
    EXPECT_EQ(GetMenuItemCount(bar), onBar);
    const std::vector<std::u16string> commands = TypeParam::barCommands();
    for (std::size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(itemText(bar, static_cast<int>(i)), commands[i]);
}


// The builder window's own cases.
class Win32BuilderWindowTest : public Win32WindowTest<BuilderWindow> {
protected:
    ui::win32::Win32BuilderWindow& window = under.window;
    presenter::BuilderPresenter& presenter = under.presenter;
};

// A picture of `hwnd` as it stands on the screen, its border included.
std::vector<COLORREF> pictureOf(HWND hwnd, int width, int height) {
    RedrawWindow(GetAncestor(hwnd, GA_ROOT), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HDC window = GetWindowDC(hwnd);
    HDC dc = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, width, height, window, 0, 0, SRCCOPY);
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(hwnd, window);
    return pixels;
}

TEST_F(Win32BuilderWindowTest, MessageFieldsFrameIsWholeAt100150And200Percent) {
    // At each scale the message field's border (a themed line, or the classic
    // sunken edge of two) runs along every side: at every place of each side
    // one of its two outermost pixels is not the field's white.
    ShowWindow(window.hwnd(), SW_SHOWNOACTIVATE);
    for (const UINT dpi : {96U, 144U, 192U}) {
        SCOPED_TRACE(dpi);
        RECT suggested{};
        GetWindowRect(window.hwnd(), &suggested);
        SendMessageW(window.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        HWND field = window.control("txtSetting(0)");
        RECT r{};
        GetWindowRect(field, &r);
        const int width = r.right - r.left;
        const int height = r.bottom - r.top;
        ASSERT_GT(width, 100);
        const std::vector<COLORREF> picture = pictureOf(field, width, height);
        const COLORREF ground = GetSysColor(COLOR_WINDOW);
        const auto border = [&](int x, int y) {
            return picture[static_cast<std::size_t>(y * width + x)] != ground;
        };
        int gaps[4] = {};
        for (int x = 2; x < width - 2; ++x) {
            gaps[0] += !border(x, 0) && !border(x, 1);
            gaps[1] += !border(x, height - 1) && !border(x, height - 2);
        }
        for (int y = 2; y < height - 2; ++y) {
            gaps[2] += !border(0, y) && !border(1, y);
            gaps[3] += !border(width - 1, y) && !border(width - 2, y);
        }
        EXPECT_EQ(gaps[0], 0) << "pixels missing from the top line";
        EXPECT_EQ(gaps[1], 0) << "pixels missing from the bottom line";
        EXPECT_EQ(gaps[2], 0) << "pixels missing from the left line";
        EXPECT_EQ(gaps[3], 0) << "pixels missing from the right line";
    }
}

TEST_F(Win32BuilderWindowTest, ArrowKeysStayInsideEachOptionGroup) {
    const struct {
        const char* first;
        int options;
    } groups[] = {{"optIcon", 5}, {"optButton", 6}, {"optModalState", 2}, {"optPasteSettings", 2}};
    for (const auto& g : groups) {
        SCOPED_TRACE(g.first);
        HWND at = window.control(std::string(g.first) + "(0)");
        for (int i = 0; i < g.options; ++i) {
            EXPECT_EQ(nameOf(at), std::string(g.first) + "(" + std::to_string(i) + ")");
            at = GetNextDlgGroupItem(window.hwnd(), at, FALSE);
        }
        EXPECT_EQ(nameOf(at), std::string(g.first) + "(0)");
    }
}

}  // namespace

namespace announced {
HWND liveRegion = nullptr;
int changes = 0;
void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                      DWORD) {
    if (event == EVENT_OBJECT_LIVEREGIONCHANGED && hwnd == liveRegion && object == OBJID_CLIENT &&
        child == CHILDID_SELF)
        ++changes;
}
}  // namespace announced

// Copy Code tells a screen reader the code it copied through a live region:
// its text is the announcement, and the change is signalled as a screen
// reader hears it (a window event, delivered to a hook of this thread).
TEST_F(Win32BuilderWindowTest, ACopyIsAnnouncedThroughALiveRegion) {
    announced::liveRegion = window.announcer();
    ASSERT_NE(announced::liveRegion, nullptr);
    EXPECT_EQ(classOf(announced::liveRegion), L"Static");
    EXPECT_FALSE(GetWindowLongW(announced::liveRegion, GWL_STYLE) & WS_TABSTOP);
    announced::changes = 0;
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED,
                                         EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                                         &announced::onEvent, GetCurrentProcessId(), 0,
                                         WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    SetWindowTextW(window.control("txtSetting(0)"), L"Saved.");
    presenter.cmdPasteClick();
    const DWORD deadline = GetTickCount() + 5000;
    while (announced::changes == 0 && GetTickCount() < deadline) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    UnhookWinEvent(hook);
    EXPECT_EQ(announced::changes, 1);
    EXPECT_EQ(textOf(announced::liveRegion), u"Code copied: msgbox \"Saved.\", 0,\"\"");
}
