// The input box the Win32 program draws itself, shown for real under Wine
// and worked as a user works it: keys sent to the control that has the focus
// (through the box's own message loop, as the keyboard's come), clicks on its
// buttons, its close command. What the user gets back is checked exactly:
// the text, or nothing.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FakeServices.h"
#include "codegen/InputboxSetting.h"
#include "codegen/TestText.h"
#include "platform/win32/Win32InputBoxService.h"
#include "platform/win32/Win32Text.h"

namespace {

using codegen_test::Visible;
using platform::win32::fromWide;
using platform::win32::toWide;

std::u16string textOf(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), length + 1)));
    return fromWide(text);
}

std::wstring classOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// The box's controls, found as a user (or a screen reader) sees them.
struct Box {
    HWND window = nullptr;
    HWND prompt = nullptr;
    HWND field = nullptr;
    std::vector<HWND> buttons;

    [[nodiscard]] HWND button(std::u16string_view caption) const {
        for (HWND b : buttons)
            if (textOf(b) == caption) return b;
        return nullptr;
    }
    // A control's place in the box's client area.
    [[nodiscard]] RECT placeOf(HWND control) const {
        RECT rect{};
        GetWindowRect(control, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};

Box boxOf(HWND window) {
    Box box;
    box.window = window;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring name = classOf(child);
        if (_wcsicmp(name.c_str(), L"Static") == 0) box.prompt = child;
        if (_wcsicmp(name.c_str(), L"Edit") == 0) box.field = child;
        if (_wcsicmp(name.c_str(), L"Button") == 0) box.buttons.push_back(child);
    }
    return box;
}

// One thing the user does once the box is up, or a look at it.
using Step = std::function<void(const Box&)>;

// A key pressed and let go where the focus is, as the keyboard sends it.
Step key(WPARAM virtualKey) {
    return [virtualKey](const Box&) {
        HWND focus = GetFocus();
        PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
        PostMessageW(focus, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001UL));
    };
}

// Alt+F4, the system's close command, where the focus is.
Step altF4() {
    return [](const Box&) {
        HWND focus = GetFocus();
        constexpr LPARAM kAltDown = 1L << 29;
        PostMessageW(focus, WM_SYSKEYDOWN, VK_F4, kAltDown | 1);
        PostMessageW(focus, WM_SYSKEYUP, VK_F4, static_cast<LPARAM>(0xC0000001UL) | kAltDown);
    };
}

// Text typed where the focus is.
Step type(std::u16string text) {
    return [text](const Box&) {
        HWND focus = GetFocus();
        for (const char16_t c : text) PostMessageW(focus, WM_CHAR, c, 1);
    };
}

// A click on the button of `caption`.
Step click(std::u16string caption) {
    return [caption](const Box& box) {
        HWND button = box.button(caption);
        ASSERT_NE(button, nullptr) << Visible(caption);
        SendMessageW(button, BM_CLICK, 0, 0);
    };
}

// The close button of the box's title bar.
Step closeButton() {
    return [](const Box& box) { PostMessageW(box.window, WM_SYSCOMMAND, SC_CLOSE, 0); };
}

class Win32InputBoxServiceTest;

// The user's session with one box.
struct Session {
    Win32InputBoxServiceTest* test = nullptr;
    std::vector<Step> steps;
    std::size_t next = 0;
    ULONGLONG deadline = 0;
    bool boxSeen = false;
    bool overdue = false;
};
thread_local Session t_run;

class Win32InputBoxServiceTest : public testing::Test {
protected:
    void SetUp() override {
        owner = CreateWindowExW(0, L"STATIC", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override { DestroyWindow(owner); }

    // Shows the box for `setting` over the owner, and once it is up and has
    // the keyboard takes `steps` one at a time, each after the box has dealt
    // with the one before; a box still open long after the last is closed,
    // and the test fails.
    std::optional<std::u16string> answer(const codegen::InputboxSetting& setting, std::vector<Step> steps) {
        t_run = Session{this, std::move(steps)};
        t_run.deadline = GetTickCount64() + 20000;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, &Win32InputBoxServiceTest::tick);
        const std::optional<std::u16string> result = service.show(setting, platform::WindowHandle(owner));
        KillTimer(nullptr, timer);
        EXPECT_TRUE(t_run.boxSeen) << "no box came up";
        EXPECT_EQ(t_run.next, t_run.steps.size()) << "the box closed before the user was done";
        EXPECT_FALSE(t_run.overdue) << "the box was still open long after the last step";
        EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner was left disabled";
        return result;
    }

public:
    // The box the owner has on the screen now, if it has one.
    [[nodiscard]] HWND openBox() const {
        struct Search {
            HWND owner;
            HWND found;
        } search{owner, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetWindow(w, GW_OWNER) == s->owner && IsWindowVisible(w) && classOf(w) == L"#32770") {
                s->found = w;
                return FALSE;
            }
            return TRUE;
        }, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

protected:
    fakes::FakeHelpViewer help;
    platform::Win32InputBoxService service{help};
    HWND owner = nullptr;

private:
    // A timer message comes only when the queue holds nothing else: the
    // keys of a step have all been dealt with when the next one starts.
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        Session& run = t_run;
        HWND box = run.test->openBox();
        if (box == nullptr) return;
        if (GetTickCount64() > run.deadline) {
            run.overdue = true;
            DestroyWindow(box);
            return;
        }
        const Box controls = boxOf(box);
        // The user starts when the box has the keyboard.
        if (!run.boxSeen && (controls.field == nullptr || GetFocus() != controls.field)) return;
        run.boxSeen = true;
        if (run.next < run.steps.size()) run.steps[run.next++](controls);
    }
};

codegen::InputboxSetting settingOf(std::u16string prompt, std::u16string title, std::u16string defaultText) {
    codegen::InputboxSetting setting;
    setting.InputPrompt = std::move(prompt);
    setting.InputTitle = std::move(title);
    setting.InputDefault = std::move(defaultText);
    return setting;
}

struct AnswerCase {
    const char* what;
    std::u16string defaultText;
    std::vector<Step> steps;
    std::optional<std::u16string> answer;
};

TEST_F(Win32InputBoxServiceTest, GivesTheFieldsTextOrNothingAsTheUserLeavesIt) {
    const AnswerCase cases[] = {
        {"Enter gives the default text", u"Bob", {key(VK_RETURN)}, u"Bob"},
        {"typing replaces the selected default", u"Bob", {type(u"Ann"), key(VK_RETURN)}, u"Ann"},
        {"End keeps the default and types after it", u"Bob", {key(VK_END), type(u"by"), key(VK_RETURN)},
         u"Bobby"},
        {"OK gives what was typed", u"", {type(u"Gr\u00fc\u00dfe \u20ac \"x\""), click(u"OK")},
         u"Gr\u00fc\u00dfe \u20ac \"x\""},
        {"Enter on an empty field gives empty text, not nothing", u"", {key(VK_RETURN)}, u""},
        {"Esc gives nothing, even after typing", u"Bob", {type(u"Ann"), key(VK_ESCAPE)}, std::nullopt},
        {"Cancel gives nothing", u"Bob", {click(u"Cancel")}, std::nullopt},
        {"the close button gives nothing", u"Bob", {closeButton()}, std::nullopt},
        {"Alt+F4 in the field gives nothing", u"Bob", {altF4()}, std::nullopt},
        {"Alt+F4 on a button gives nothing", u"Bob", {key(VK_TAB), altF4()}, std::nullopt},
        {"Tab to OK and Enter gives the text", u"Bob", {type(u"Ann"), key(VK_TAB), key(VK_RETURN)}, u"Ann"},
        {"Tab to Cancel and Enter gives nothing", u"Bob", {key(VK_TAB), key(VK_TAB), key(VK_RETURN)},
         std::nullopt},
        {"Tab to Cancel and Space gives nothing", u"Bob", {key(VK_TAB), key(VK_TAB), key(VK_SPACE)},
         std::nullopt},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(answer(settingOf(u"Your name?", u"Greeting", c.defaultText), c.steps), c.answer);
    }
}

TEST_F(Win32InputBoxServiceTest, OpensWithTheDefaultTextSelectedInTheFocusedField) {
    bool looked = false;
    const Step look = [&](const Box& box) {
        looked = true;
        EXPECT_EQ(textOf(box.window), u"Greeting");
        EXPECT_EQ(textOf(box.prompt), u"Your name?");
        EXPECT_EQ(textOf(box.field), u"Bob the Builder");
        EXPECT_EQ(GetFocus(), box.field);
        DWORD start = 1;
        DWORD end = 0;
        SendMessageW(box.field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0U);
        EXPECT_EQ(end, 15U);
        EXPECT_EQ(GetWindow(box.window, GW_OWNER), owner);
        EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner takes input while its box is open";
        std::vector<std::u16string> captions;
        for (HWND b : box.buttons) captions.push_back(textOf(b));
        EXPECT_EQ(captions, (std::vector<std::u16string>{u"OK", u"Cancel"}));
    };
    EXPECT_EQ(answer(settingOf(u"Your name?", u"Greeting", u"Bob the Builder"), {look, key(VK_ESCAPE)}),
              std::nullopt);
    EXPECT_TRUE(looked);
}

TEST_F(Win32InputBoxServiceTest, LaysOutPromptButtonsAndFieldAsVbDoes) {
    for (const bool withHelp : {false, true}) {
        SCOPED_TRACE(withHelp ? "with a help file" : "without a help file");
        codegen::InputboxSetting setting = settingOf(
            u"A prompt long enough to be broken into several lines at the width the box gives it, "
            u"and a second sentence to be sure of it.",
            u"Layout", u"default");
        if (withHelp) {
            setting.InputHelpFile = u"C:\\help\\app.hlp";
            setting.InputHelpContext = 12;
        }
        const Step look = [&](const Box& box) {
            ASSERT_EQ(box.buttons.size(), withHelp ? 3U : 2U);
            RECT client{};
            GetClientRect(box.window, &client);
            const RECT prompt = box.placeOf(box.prompt);
            const RECT ok = box.placeOf(box.buttons[0]);
            const RECT cancel = box.placeOf(box.buttons[1]);
            const RECT field = box.placeOf(box.field);
            // The prompt at the top left, broken into lines; the buttons at the
            // top right beside it, Cancel below OK.
            EXPECT_LT(prompt.left, client.right / 4);
            EXPECT_LT(prompt.top, ok.bottom);
            EXPECT_NE(textOf(box.prompt).find(u"\r\n"), std::u16string::npos);
            EXPECT_GE(ok.left, prompt.right);
            EXPECT_GT(ok.right, client.right * 3 / 4);
            EXPECT_LE(ok.right, client.right);
            EXPECT_EQ(cancel.left, ok.left);
            EXPECT_GE(cancel.top, ok.bottom);
            RECT lowest = cancel;
            if (withHelp) {
                EXPECT_EQ(textOf(box.buttons[2]).find(u"Help") != std::u16string::npos, true);
                const RECT helpButton = box.placeOf(box.buttons[2]);
                EXPECT_EQ(helpButton.left, ok.left);
                EXPECT_GE(helpButton.top, cancel.bottom);
                lowest = helpButton;
            }
            // The field along the bottom, below the prompt and the buttons.
            EXPECT_GE(field.top, prompt.bottom);
            EXPECT_GE(field.top, lowest.bottom);
            EXPECT_LT(field.left, client.right / 4);
            EXPECT_GT(field.right, client.right * 3 / 4);
            EXPECT_LE(field.bottom, client.bottom);
        };
        EXPECT_EQ(answer(setting, {look, key(VK_ESCAPE)}), std::nullopt);
    }
}

TEST_F(Win32InputBoxServiceTest, StandsAtXAndYInTwipsOrCentredAcross) {
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    struct Case {
        std::optional<std::int32_t> x;
        std::optional<std::int32_t> y;
    };
    const Case cases[] = {{1440, 720}, {0, 0}, {std::nullopt, 2880}, {std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "X " << c.x.value_or(-1) << ", Y " << c.y.value_or(-1));
        codegen::InputboxSetting setting = settingOf(u"Where?", u"Place", u"");
        setting.InputX = c.x;
        setting.InputY = c.y;
        const Step look = [&](const Box& box) {
            RECT window{};
            GetWindowRect(box.window, &window);
            // Twips from the screen's left and top: 1440 an inch.
            if (c.x)
                EXPECT_EQ(window.left, MulDiv(*c.x, dpiX, 1440));
            else
                EXPECT_NEAR(window.left + window.right, GetSystemMetrics(SM_CXSCREEN), 1);
            if (c.y) {
                EXPECT_EQ(window.top, MulDiv(*c.y, dpiY, 1440));
            } else {
                // VB's own place down: above the middle of the screen.
                EXPECT_LT(window.top + window.bottom, GetSystemMetrics(SM_CYSCREEN));
                EXPECT_GT(window.top, 0);
            }
        };
        EXPECT_EQ(answer(setting, {look, key(VK_RETURN)}), u"");
    }
}

TEST_F(Win32InputBoxServiceTest, HelpOpensTheHelpFileAtTheContextAndTheBoxStays) {
    codegen::InputboxSetting setting = settingOf(u"Your name?", u"Greeting", u"Bob");
    setting.InputHelpFile = u"C:\\help\\App Manual.chm";
    setting.InputHelpContext = 42;
    HWND shown = nullptr;
    const Step helpButton = [&](const Box& box) {
        shown = box.window;
        ASSERT_EQ(box.buttons.size(), 3U);
        SendMessageW(box.buttons[2], BM_CLICK, 0, 0);
    };
    const Step stillOpen = [&](const Box& box) {
        EXPECT_EQ(box.window, shown);
        EXPECT_TRUE(IsWindowVisible(box.window));
        ASSERT_EQ(help.calls.size(), 1U);
        EXPECT_EQ(help.calls[0].helpFile, u"C:\\help\\App Manual.chm");
        EXPECT_EQ(help.calls[0].command, platform::HelpCommand::Context);
        EXPECT_EQ(help.calls[0].context, 42);
        EXPECT_EQ(help.calls[0].over, platform::WindowHandle(box.window));
        // Back into the field with a click, its text selected.
        SetFocus(box.field);
        SendMessageW(box.field, EM_SETSEL, 0, -1);
    };
    // Help, then F1 in the field, then the answer the user typed.
    EXPECT_EQ(answer(setting, {helpButton, stillOpen, key(VK_F1), type(u"Ann"), key(VK_RETURN)}), u"Ann");
    ASSERT_EQ(help.calls.size(), 2U);
    EXPECT_EQ(help.calls[1].context, 42);
}

}  // namespace
