// What the Win32 window reports of its messages: a button's own click (by
// the mouse or its access key) takes the focus as a Click, so a field's
// LostFocus waits for the command; typed characters go through the
// presenter's filter. What the presenter then decides is its own tests'.

#include <gtest/gtest.h>

#include <windows.h>

#include "FakeServices.h"
#include "codegen/MsgboxSetting.h"
#include "presenter/BuilderPresenter.h"
#include "ui/win32/Win32BuilderWindow.h"

namespace {

class Win32WindowEventsTest : public testing::Test {
protected:
    void SetUp() override {
        codegen::InitMsgboxSetting(setting);
        ASSERT_TRUE(window.create());
        window.setPresenter(&presenter);
        presenter.ChangePasteSetting();
        ShowWindow(window.hwnd(), SW_SHOWNORMAL);
        SetForegroundWindow(window.hwnd());
        fake.files.addFile(u"C:\\help\\app.hlp", u"app.hlp");
        SetWindowTextW(window.control("txtSetting(0)"), L"Hi");
        SetWindowTextW(window.control("txtSetting(2)"), L"C:\\help\\app.hlp");
        EnableWindow(window.control("txtSetting(3)"), TRUE);
        helpContext = window.control("txtSetting(3)");
        SetFocus(helpContext);
        ASSERT_EQ(GetFocus(), helpContext);
    }
    void TearDown() override { window.close(); }

    int warnings() const {
        int count = 0;
        for (const fakes::MessageBoxCall& call : fake.messageBox.calls)
            if (call.title == u"Invalid Help Context") ++count;
        return count;
    }

    fakes::FakeServices fake;
    codegen::MsgboxSetting setting;
    ui::win32::Win32BuilderWindow window{GetModuleHandleW(nullptr)};
    presenter::BuilderPresenter presenter{setting, fake.services(), window};
    HWND helpContext = nullptr;
};

TEST_F(Win32WindowEventsTest, AButtonsOwnClickFromARefusedContextWarnsOnceAndRunsItsCommand) {
    setting.MsgHelpContext = 12;  // the last accepted context
    SetWindowTextW(helpContext, L"40000");
    // BM_CLICK is what the dialog manager sends for the button's access key,
    // and a mouse click's press and release in one.
    SendMessageW(window.control("cmdPaste"), BM_CLICK, 0, 0);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(fake.clipboard.current(), std::optional<std::u16string>(
                                            u"msgbox \"Hi\", 0,\"\",\"C:\\help\\app.hlp\",12"));
    EXPECT_EQ(GetFocus(), helpContext);
}

TEST_F(Win32WindowEventsTest, TypedCharactersGoThroughTheFilterAndEditingKeysPass) {
    SetWindowTextW(helpContext, L"");
    for (const wchar_t ch : {L'1', L'a', L'2', L'-', L'\b', L'3'})
        SendMessageW(helpContext, WM_CHAR, ch, 0);
    wchar_t text[16] = {};
    GetWindowTextW(helpContext, text, 16);
    EXPECT_EQ(std::wstring(text), L"13");
    EXPECT_EQ(fake.desktop.beeps, 2);
    SendMessageW(window.control("txtSetting(1)"), WM_CHAR, L'a', 0);
    GetWindowTextW(window.control("txtSetting(1)"), text, 16);
    EXPECT_EQ(std::wstring(text), L"a");
}

}  // namespace
