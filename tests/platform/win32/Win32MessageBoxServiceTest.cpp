// What the program asks of the system's message box, seen through the
// service's seam: Wine's box answers differently from Windows's in places
// (Esc on a lone OK, Esc on Yes and No), so these tests look at the request,
// not at Wine's answer.

#include <gtest/gtest.h>

#include "FakeServices.h"
#include "codegen/TestText.h"
#include "platform/win32/Win32MessageBoxService.h"
#include "platform/win32/Win32Text.h"

namespace {

using codegen_test::Visible;
using platform::win32::fromWide;

// One box as MessageBoxIndirectW was asked for it.
struct AskedBox {
    std::u16string text;
    std::u16string caption;
    DWORD style = 0;
    HWND owner = nullptr;
    DWORD_PTR helpContext = 0;
    MSGBOXCALLBACK onHelp = nullptr;
};

class Win32MessageBoxServiceTest : public testing::Test {
protected:
    // The stand-in box: records the request, presses Help when told to, and
    // answers with the next scripted code.
    int showBox(const MSGBOXPARAMSW& params) {
        boxes.push_back({fromWide(params.lpszText), fromWide(params.lpszCaption), params.dwStyle,
                         params.hwndOwner, params.dwContextHelpId, params.lpfnMsgBoxCallback});
        if (pressHelp && params.lpfnMsgBoxCallback != nullptr) {
            HELPINFO info{};
            info.cbSize = sizeof(info);
            info.iContextType = HELPINFO_WINDOW;
            info.hItemHandle = theBox();
            info.dwContextId = params.dwContextHelpId;
            params.lpfnMsgBoxCallback(&info);
        }
        return answer;
    }

    static HANDLE theBox() { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x4321)); }

    fakes::FakeHelpViewer help;
    std::vector<AskedBox> boxes;
    bool pressHelp = false;
    int answer = platform::vbOK;
    platform::Win32MessageBoxService service{
        help, [this](const MSGBOXPARAMSW& params) { return showBox(params); }};
};

struct StyleCase {
    codegen::StyleValue style;
    const char* what;
};

TEST_F(Win32MessageBoxServiceTest, PassesEveryStyleValueAsItStands) {
    // The preview's style values and the program's own boxes, as Visual Basic
    // passes them: nothing added, nothing taken away.
    const StyleCase cases[] = {
        {0, "OK, omitted style"},
        {33, "exit confirmation: OK, Cancel, question"},
        {48, "invalid help context: exclamation"},
        {52, "help file missing: Yes, No, exclamation"},
        {64, "information"},
        {3 + 512, "Yes, No, Cancel with the third button as default"},
        {2 + 16 + 256, "Abort, Retry, Ignore, critical, second default"},
        {5 + 4096, "Retry, Cancel, system modal"},
        {4 + 32 + 256 + 4096, "Yes, No, question, second default, system modal"},
        {4677, "the largest style value of the box being built"},
    };
    for (const StyleCase& c : cases) {
        service.show(u"Prompt", c.style, u"Title", {}, 0);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().style, static_cast<DWORD>(c.style)) << c.what;
    }
}

TEST_F(Win32MessageBoxServiceTest, ShowsPromptAndTitleAndTheApplicationTitleWhenNoneIsGiven) {
    struct Case {
        std::u16string prompt;
        std::optional<std::u16string> title;
        std::u16string caption;
    };
    const Case cases[] = {
        {u"Exit this program?", u"Exit Program", u"Exit Program"},
        // The program's own prompts break lines with CR alone; the user's
        // message with CR LF. Both reach the box unchanged.
        {u"The value of the help context is invalid. \rIt has to be within the limit of zero to "
         u"32767.",
         u"Invalid Help Context", u"Invalid Help Context"},
        {u"first\r\nsecond \"quoted\"", u"", u""},
        {u"Error in GetMsgboxParameter routine.", std::nullopt, u"VB Alertsmith"},
        {u"\u00c4rger \u20ac \U0001F600", u"\u00dcbersicht", u"\u00dcbersicht"},
    };
    for (const Case& c : cases) {
        service.show(c.prompt, 0, c.title, {}, 0);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, c.prompt) << Visible(c.prompt);
        EXPECT_EQ(boxes.back().caption, c.caption) << Visible(c.prompt);
    }
}

TEST_F(Win32MessageBoxServiceTest, ReturnsTheButtonTheUserPressed) {
    for (const int code : {1, 2, 3, 4, 5, 6, 7}) {
        answer = code;
        EXPECT_EQ(service.show(u"Choose", 3, u"Default Button", {}, 0), code);
    }
}

TEST_F(Win32MessageBoxServiceTest, TheBoxBelongsToTheWindowItWasGiven) {
    service.show(u"no owner yet", 0, std::nullopt, {}, 0);
    const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    service.setOwner(window);
    service.show(u"owned", 64, u"About...", {}, 0);
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[1].owner, window);
}

TEST_F(Win32MessageBoxServiceTest, ABoxWithoutHelpFileOffersNoHelp) {
    pressHelp = true;
    service.show(u"Prompt", 64, u"Title", {}, 12);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].onHelp, nullptr);
    EXPECT_EQ(boxes[0].style & MB_HELP, 0U);
    EXPECT_TRUE(help.calls.empty());
}

TEST_F(Win32MessageBoxServiceTest, HelpOnABoxOpensItsHelpFileAtItsContext) {
    struct Case {
        std::u16string file;
        std::int32_t context;
    };
    const Case cases[] = {
        {u"c:\\help\\app.hlp", 0},
        {u"c:\\help\\app.hlp", 7},
        {u"Z:\\Work\\Manual.html", 32767},
    };
    pressHelp = true;
    for (const Case& c : cases) {
        help.calls.clear();
        answer = platform::vbRetry;
        // The style is still the box's own: help comes from F1 on the box, as
        // in the user's program, and adds no button of its own.
        EXPECT_EQ(service.show(u"Preview", 5, u"Title", c.file, c.context), platform::vbRetry);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().style, 5U);
        EXPECT_EQ(boxes.back().helpContext, static_cast<DWORD_PTR>(c.context));
        EXPECT_NE(boxes.back().onHelp, nullptr);
        ASSERT_EQ(help.calls.size(), 1U) << Visible(c.file);
        EXPECT_EQ(help.calls[0].helpFile, c.file);
        EXPECT_EQ(help.calls[0].command, platform::HelpCommand::Context);
        EXPECT_EQ(help.calls[0].context, c.context);
        // The help opens over the box that asked for it.
        EXPECT_EQ(help.calls[0].over.native(), theBox());
    }
}

TEST_F(Win32MessageBoxServiceTest, HelpGoesToTheBoxThatAskedEvenAfterABoxOverIt) {
    // The outer box shows another box (as the help viewer does to report a
    // problem); help asked for on the outer box afterwards is its own.
    std::vector<std::u16string> helpFiles;
    fakes::FakeHelpViewer innerHelp;
    int depth = 0;
    platform::Win32MessageBoxService* outer = nullptr;
    platform::Win32MessageBoxService nested(innerHelp, [&](const MSGBOXPARAMSW& params) {
        if (++depth == 1) outer->show(u"inner", 48, u"Help", u"inner.hlp", 3);
        HELPINFO info{};
        info.cbSize = sizeof(info);
        info.dwContextId = params.dwContextHelpId;
        if (params.lpfnMsgBoxCallback != nullptr) params.lpfnMsgBoxCallback(&info);
        return 1;
    });
    outer = &nested;
    nested.show(u"outer", 0, u"Preview", u"outer.hlp", 9);
    ASSERT_EQ(innerHelp.calls.size(), 2U);
    EXPECT_EQ(innerHelp.calls[0].helpFile, u"inner.hlp");
    EXPECT_EQ(innerHelp.calls[0].context, 3);
    EXPECT_EQ(innerHelp.calls[1].helpFile, u"outer.hlp");
    EXPECT_EQ(innerHelp.calls[1].context, 9);
}

}  // namespace
