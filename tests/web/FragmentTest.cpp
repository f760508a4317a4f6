// The page's address: every box comes back from its fragment as it went in,
// and a fragment that cannot be read is refused whole.
#include <gtest/gtest.h>

#include "codegen/MsgboxSetting.h"
#include "web/Fragment.h"

namespace {

using web::DecodeFragment;
using web::EncodeFragment;
using web::PageState;

PageState everything() {
    PageState s;
    // Holds the link's own signs: an & left unescaped would end the message there and begin a new
    // part, and a bare % would be read as the start of an escape.
    s.message = u"Line \"one\"\r\nLine two & 50% = #1?";
    // Takes in characters of two, three and four UTF-8 bytes; the last is a surrogate pair, so two
    // UTF-16 units must become one escaped character.
    s.title = u"Caf\u00e9 \u4f60\u597d \U0001F600";
    s.helpFile = u"c:\\help\\app.hlp";
    s.helpContext = u"12";
    s.icon = 4;
    s.buttons = 5;
    s.defaultButton = 4;
    s.modal = 1;
    // Goes through the table of member pointers, so an item added to that table joins the round
    // trip without a change here.
    for (bool PageState::*item : web::kPageStyleItems) s.*item = true;
    s.chrW = s.constants = s.omitDefault = true;
    s.language = codegen::TargetLanguage::LibreOfficeBasic;
    return s;
}

TEST(Fragment, EveryBoxComesBackAsItWentIn) {
    PageState typed;
    typed.message = u"Save changes?";
    typed.buttons = 4;
    typed.icon = 2;
    PageState oddContext;
    oddContext.helpContext = u"12x";  // refused by the field's check, kept as typed
    for (const PageState& s : {PageState{}, typed, everything(), oddContext}) {
        const std::u16string fragment = EncodeFragment(s);
        const std::optional<PageState> back = DecodeFragment(fragment);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, s);
        // Nothing in it that an address would take for markup, a new part or a new fragment.
        for (const char16_t c : fragment) {
            EXPECT_TRUE(c < 0x80 && c != u'#' && c != u'<' && c != u'>' && c != u'"' && c != u' ');
        }
    }
}

TEST(Fragment, TheDefaultsWriteNothingAndAHandWrittenLinkReads) {
    EXPECT_EQ(EncodeFragment(PageState{}), u"");
    // The icon is set last but written before the buttons: the order of the parts is the
    // encoder's, not that of the edits.
    EXPECT_EQ(EncodeFragment([] { PageState s; s.message = u"Save changes?"; s.buttons = 4; s.icon = 2; return s; }()),
              u"m=Save%20changes%3F&i=2&b=4");
    // An unknown key, an empty part between two & signs and a missing message are passed over
    // without refusing the link.
    const std::optional<PageState> read = DecodeFragment(u"t=Confirm&b=3&unknown=1&&lang=vb");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->title, u"Confirm");
    EXPECT_EQ(read->buttons, 3);
    // A browser may give the characters as typed rather than %-written.
    EXPECT_EQ(DecodeFragment(u"m=Caf\u00e9")->message, u"Caf\u00e9");
    const std::optional<PageState> beyondTheBasicPlane = DecodeFragment(u"m=\U0001F600 ok");
    ASSERT_TRUE(beyondTheBasicPlane.has_value());
    EXPECT_EQ(beyondTheBasicPlane->message, u"\U0001F600 ok");
}

// Each style item under its own key, "1" while set; any other value refuses the link.
TEST(Fragment, EachStyleItemHasItsKey) {
    // One index serves both tables, so kStyleItems and kPageStyleItems must keep the same order;
    // an entry moved in one alone would set a flag other than its key's.
    for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i) {
        const std::u16string key(codegen::kStyleItems[i].key);
        SCOPED_TRACE(std::string(key.begin(), key.end()));
        PageState s;
        s.*web::kPageStyleItems[i] = true;
        EXPECT_EQ(EncodeFragment(s), key + u"=1");
        // An empty optional equals no PageState, so this also fails when the link is refused.
        EXPECT_EQ(DecodeFragment(key + u"=1"), s);
        EXPECT_EQ(DecodeFragment(key + u"=0"), PageState{});
        EXPECT_FALSE(DecodeFragment(key + u"=2").has_value());
        EXPECT_FALSE(DecodeFragment(key + u"=").has_value());
    }
    // The keys as links have always written them.
    PageState all;
    // The loop above takes its keys from the table and would follow a renamed one; the literal
    // below would not, and it fixes their order too.
    for (bool PageState::*item : web::kPageStyleItems) all.*item = true;
    EXPECT_EQ(EncodeFragment(all), u"hb=1&sf=1&ra=1&rtl=1");
}

TEST(Fragment, AFragmentThatCannotBeReadIsRefusedWhole) {
    for (const std::u16string_view bad : {
             // First come cut-short or non-hex escapes, then escaped bytes that are not UTF-8: C3
             // 28 lacks its second byte, C0 AF is overlong, ED A0 80 is a surrogate, F4 90 80 80
             // is past U+10FFFF. Numbers out of range follow, and a good m= before b=12 does not
             // save the link.
             u"m=%", u"m=%4", u"m=%G1", u"m=%C3%28", u"m=%C0%AF", u"m=%ED%A0%80", u"m=%F4%90%80%80",
             u"m=%E4%BD", u"i=9", u"i=-1", u"b=x", u"b=", u"d=0", u"d=5", u"s=2", u"hb=2", u"lang=xx",
             u"m", u"m=ok&b=12", u"m=\xD83D", u"m=\xDE00\xD83D"}) {
        EXPECT_FALSE(DecodeFragment(bad).has_value()) << std::string(bad.begin(), bad.end());
    }
}

TEST(Fragment, WhatALinkLeavesAsideIsNamed) {
    struct Case {
        std::u16string link;
        std::u16string notice;
    };
    // An unused part is quoted as the link has it, so zz=%41 stays escaped. In the last row q= and
    // 100 letters make 102 characters, of which 60 are shown (2 + 58) before the dots.
    const Case cases[] = {
        {u"m=Hi&i=2", u""},
        {u"f=a.hlp&c=12", u""},
        {u"q=1", u"This page does not use this part of the link: q=1\rThe window shows the rest of the link."},
        {u"m=Hi&q=1&zz=%41&&t=T",
         u"This page does not use these parts of the link: q=1, zz=%41\rThe window shows the rest of the link."},
        {u"f=a.hlp&c=abc", u"The help context in the link, \"abc\", is not a number from 0 to 32767."},
        {u"c=99999", u"The help context in the link, \"99999\", is not a number from 0 to 32767."},
        {u"c=12x&x=1", u"This page does not use this part of the link: x=1\rThe window shows the rest of the link.\r"
                       u"The help context in the link, \"12x\", is not a number from 0 to 32767."},
        {u"m=x&i=9", u"The link does not name a box this page can read.\rThis part of it cannot be read: i=9\r"
                     u"The window shows the defaults."},
        {u"m", u"The link does not name a box this page can read.\rThis part of it cannot be read: m\r"
               u"The window shows the defaults."},
        {u"q=" + std::u16string(100, u'a'), u"This page does not use this part of the link: q=" +
                                                std::u16string(58, u'a') + u"...\rThe window shows the rest of the link."},
    };
    for (const Case& c : cases) {
        web::LinkLeftovers leftovers;
        const std::optional<PageState> state = DecodeFragment(c.link, &leftovers);
        EXPECT_EQ(web::LinkNotice(state, leftovers), c.notice) << std::string(c.link.begin(), c.link.end());
    }
    // The parts it names are still passed over: the rest of the link opens.
    web::LinkLeftovers leftovers;
    const std::optional<PageState> read = DecodeFragment(u"m=Hi&q=1", &leftovers);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->message, u"Hi");
}

}  // namespace
