// The window's keys as the views report them, and what the user gets: the
// access keys of the controls and of the menu bar, the menu's shortcut, the
// characters typed with AltGr or Option, on Windows and Linux and on a Mac.
// Each case is a sequence of keys as a view reports them (every key down,
// and apart from it the character it typed), against a fake window that
// reports the focus moves it is asked for as each toolkit does: the arrival
// at once (Win32), the control left and then the arrival (Qt), or the
// arrival once the event is handled (the web page).

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PresenterFixture.h"
#include "presenter/FormDesign.h"
#include "presenter/KeyRules.h"
#include "presenter/Keys.h"
#include "presenter/WindowEvents.h"

namespace presentertest {
namespace {

using presenter::ControlId;
using presenter::FocusCause;
using presenter::KeyConvention;
using C = ControlId;
using presenter::AltModifier;
using presenter::ControlModifier;
using presenter::MetaModifier;
using presenter::Modifiers;
using presenter::NoModifier;
using presenter::ShiftModifier;

// A keyboard on the fake window: keys go down where the focus is, a field
// takes the characters the presenter lets through, replacing a selected text.
class Keyboard {
public:
    Keyboard(FakeView& view, presenter::WindowEvents& events) : m_view(view), m_events(events) {}

    void down(int key, Modifiers modifiers = NoModifier) {
        (void)m_events.keyDown(focused(), key, modifiers);
        if (afterEvent) afterEvent();
    }
    // The characters of `text`, each typed after its key went down.
    void type(const std::u16string& text, Modifiers modifiers = NoModifier, int key = 0) {
        for (const char16_t ch : text) {
            const int code = key != 0 ? key : (ch >= u'a' && ch <= u'z' ? ch - u'a' + 'A' : ch);
            const bool kept = m_events.keyDown(focused(), code, modifiers);
            if (afterEvent) afterEvent();
            if (kept) continue;
            const char16_t taken = m_events.typed(focused(), ch, modifiers);
            if (afterEvent) afterEvent();
            if (taken == 0 || presenter::fieldIndex(focused()) < 0) continue;
            std::u16string& text = m_view.texts[focused()];
            if (selected()) text.clear();
            m_typedAt = m_view.selectedAll.size();
            text += taken;
        }
    }

    // What the window reports once the presenter has handled an event.
    std::function<void()> afterEvent;

private:
    ControlId focused() const { return m_view.focus; }
    // The field's GotFocus selected its text since the last character typed.
    bool selected() const {
        return m_view.selectedAll.size() > m_typedAt && m_view.selectedAll.back() == m_view.focus;
    }

    FakeView& m_view;
    presenter::WindowEvents& m_events;
    std::size_t m_typedAt = 0;
};

// How a window reports a focus move the presenter asked for.
enum class Reports {
    Arrival,            // the arrival at once (Win32)
    LeftThenArrival,    // the control left and where to, then the arrival (Qt)
    ArrivalAfterEvent,  // the arrival once the event is handled (the web page)
};

class KeyRulesTest : public PresenterTest {
protected:
    void SetUp() override {
        PresenterTest::SetUp();
        reportFocus(Reports::Arrival);
        events().focusArrived(C::txtSetting_0, FocusCause::Program);
    }
    void reportFocus(Reports how) {
        view.onFocus = [this, how](C to) {
            if (how == Reports::ArrivalAfterEvent) return;
            if (how == Reports::LeftThenArrival && to != m_reported)
                events().focusLeft(m_reported, to, FocusCause::Program);
            m_reported = to;
            events().focusArrived(to, FocusCause::Program);
        };
        keys.afterEvent = [this, how] {
            if (how != Reports::ArrivalAfterEvent || view.focus == m_reported) return;
            m_reported = view.focus;
            events().focusArrived(view.focus, FocusCause::Program);
        };
    }
    presenter::WindowEvents& events() { return presenter.events(); }

    Keyboard keys{view, presenter.events()};
    C m_reported = C::txtSetting_0;  // where the window last said the focus is
};

using Step = std::function<void(Keyboard&)>;
Step down(int key, Modifiers modifiers = NoModifier) {
    return [=](Keyboard& k) { k.down(key, modifiers); };
}
Step alt(char letter) { return down(letter, AltModifier); }
Step type(std::u16string text, Modifiers modifiers = NoModifier, int key = 0) {
    return [=](Keyboard& k) { k.type(text, modifiers, key); };
}

TEST_F(KeyRulesTest, KeySequencesGiveTheCodeTheUserAskedFor) {
    const struct {
        const char* name;
        KeyConvention convention;
        std::vector<Step> steps;
        std::u16string clipboard;  // "(none)": nothing copied
        C focus;                   // where the focus ends
        std::vector<std::u16string> boxes;
    } cases[] = {
        {"a button's key moves the focus to it: Alt+T then selects the old title",
         KeyConvention::Standard,
         {alt('T'), type(u"Old"), alt('V'), alt('T'), type(u"New"), alt('C')},
         u"msgbox \"\", 0,\"New\"",
         C::cmdPaste,
         {u"Old"}},
        {"a letter after Alt+C reaches the button, not the message field",
         KeyConvention::Standard,
         {type(u"Hi"), alt('C'), type(u"x"), alt('C')},
         u"msgbox \"Hi\", 0,\"\"",
         C::cmdPaste,
         {}},
        {"Alt+O while the help context is disabled goes on to the modality options",
         KeyConvention::Standard,
         {alt('O')},
         u"(none)",
         C::optModalState_0,
         {}},
        {"Alt+O from the help file field it enables still finds the help context disabled",
         KeyConvention::Standard,
         {alt('F'), type(u"a.hlp"), alt('O'), type(u"12")},
         u"(none)",
         C::optModalState_0,
         {}},
        {"once the help file field is left, Alt+O reaches the help context, its text selected",
         KeyConvention::Standard,
         {alt('F'), type(u"b.hlp"), alt('T'), alt('O'), type(u"12"), alt('C')},
         u"msgbox \"\", 0,\"\",\"b.hlp\",12",
         C::cmdPaste,
         {u"Help File Missing"}},
        {"a frame's key enters its group at the selected option",
         KeyConvention::Standard,
         {alt('I')},
         u"(none)",
         C::optIcon_0,
         {}},
        {"AltGr (Ctrl+Alt on Windows) types its character; Alt alone types nothing",
         KeyConvention::Standard,
         {alt('T'), type(u"@", ControlModifier | AltModifier, 'Q'), type(u"z", AltModifier),
          alt('C')},
         u"msgbox \"\", 0,\"@\"",
         C::cmdPaste,
         {}},
        {"on a Mac, Option types (Option+T is a dagger, Option+L on a German Mac an at sign)",
         KeyConvention::Mac,
         {type(u"\u2020", AltModifier, 'T'), type(u"@", AltModifier, 'L'),
          down('C', ControlModifier | AltModifier)},
         u"msgbox \"\u2020@\", 0,\"\"",
         C::cmdPaste,
         {}},
        {"on a Mac, Ctrl+Option+V previews; Command+C is the field's copy",
         KeyConvention::Mac,
         {type(u"Hi"), type(u"c", MetaModifier), down('V', ControlModifier | AltModifier)},
         u"(none)",
         C::cmdShow,
         {u""}},
    };
    fakes.files.addFile(u"a.hlp", u"a.hlp");
    for (const Reports how : {Reports::Arrival, Reports::LeftThenArrival, Reports::ArrivalAfterEvent}) {
        SCOPED_TRACE(static_cast<int>(how));
        reportFocus(how);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            events().setKeyConvention(c.convention);
            fakes.messageBox.answers = {7};  // No to a missing help file: the copy goes on
            for (const Step& step : c.steps) step(keys);
            EXPECT_EQ(clipboard(), c.clipboard);
            EXPECT_EQ(view.focus, c.focus);
            EXPECT_EQ(titles(), c.boxes);
            // The next case starts afresh, in the message field.
            fakes.messageBox.calls.clear();
            fakes.clipboard.texts.clear();
            events().setKeyConvention(KeyConvention::Standard);
            events().clicked(C::cmdReset);
            keys.down('M', AltModifier);
            ASSERT_EQ(view.focus, C::txtSetting_0);
        }
    }
}

TEST_F(KeyRulesTest, TheMenuBarsKeysAndTheShortcutWinInAField) {
    keys.down('E', AltModifier);
    keys.down('U', AltModifier);
    keys.down('H', AltModifier);
    keys.down('X', AltModifier);
    // Ctrl+A is About, not the field's select-all.
    keys.down('A', ControlModifier);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"confirmExit", "bugReport", "about"}));
    EXPECT_EQ(view.openedMenus, (std::vector<std::string>{"mnuHelp", "mnuExtras"}));
    EXPECT_EQ(view.focus, C::txtSetting_0);
    // On a Mac, Option+E types; the bar's keys are Ctrl+Option+letter.
    events().setKeyConvention(KeyConvention::Mac);
    keys.type(u"\u00b4", AltModifier, 'E');
    EXPECT_EQ(view.texts[C::txtSetting_0], u"\u00b4");
    keys.down('U', ControlModifier | AltModifier);
    EXPECT_EQ(shell.calls.back(), "bugReport");
}

TEST_F(KeyRulesTest, AnAccessKeyFromARefusedHelpContextWarnsOnce) {
    fakes.files.addFile(u"a.hlp", u"a.hlp");
    keys.down('F', AltModifier);
    keys.type(u"a.hlp");
    keys.down('T', AltModifier);
    keys.down('O', AltModifier);
    keys.type(u"40000");
    ASSERT_EQ(view.focus, C::txtSetting_3);
    for (const char letter : {'T', 'C', 'V', 'I'}) {
        SCOPED_TRACE(letter);
        fakes.messageBox.calls.clear();
        view.selectedAll.clear();
        keys.down(letter, AltModifier);
        const std::vector<std::u16string> shown = titles();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), u"Invalid Help Context");
        EXPECT_EQ(std::count(shown.begin(), shown.end(), u"Invalid Help Context"), 1);
        EXPECT_EQ(view.focus, C::txtSetting_3);
        // Back in the field, its text selected for the next try.
        EXPECT_EQ(view.selectedAll, std::vector<C>{C::txtSetting_3});
    }
}

// Alt+C from the help file field, Yes to finding the missing file again:
// the Click sends the focus back to the field it was still in, which takes
// it anew with its text selected, so that the next path typed replaces it.
TEST_F(KeyRulesTest, YesToAMissingFileFromItsOwnFieldSelectsTheField) {
    keys.down('F', AltModifier);
    keys.type(u"gone.hlp");
    fakes.messageBox.answers = {6};
    keys.down('C', AltModifier);
    EXPECT_EQ(titles(), std::vector<std::u16string>{u"Help File Missing"});
    EXPECT_EQ(view.focus, C::txtSetting_2);
    keys.type(u"a.hlp");
    EXPECT_EQ(view.texts[C::txtSetting_2], u"a.hlp");
    EXPECT_EQ(clipboard(), u"(none)");
}

TEST_F(KeyRulesTest, KeysAndCharactersByConvention) {
    using K = presenter::KeyMeaning::Kind;
    const struct {
        int key;
        Modifiers modifiers;
        KeyConvention convention;
        K kind;
        const char* target;  // control or menu entry
    } cases[] = {
        {'V', AltModifier, KeyConvention::Standard, K::AccessKey, "cmdShow"},
        {'V', AltModifier | ShiftModifier, KeyConvention::Standard, K::AccessKey, "cmdShow"},
        {'V', AltModifier, KeyConvention::Mac, K::None, ""},
        {'V', ControlModifier | AltModifier, KeyConvention::Mac, K::AccessKey, "cmdShow"},
        {'V', ControlModifier | AltModifier, KeyConvention::Standard, K::None, ""},
        {'T', AltModifier, KeyConvention::Standard, K::AccessKey, "Label2(0)"},
        {'S', AltModifier, KeyConvention::Standard, K::AccessKey, "Frame5"},
        {'H', AltModifier, KeyConvention::Standard, K::MenuAccessKey, "mnuHelp"},
        {'A', ControlModifier, KeyConvention::Standard, K::MenuShortcut, "mnuHelAbout"},
        {'A', ControlModifier, KeyConvention::Mac, K::MenuShortcut, "mnuHelAbout"},
        {'A', MetaModifier, KeyConvention::Mac, K::None, ""},
        {'Q', AltModifier, KeyConvention::Standard, K::None, ""},
        {presenter::vbKeyTab, NoModifier, KeyConvention::Standard, K::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.key)) + " " + std::to_string(c.modifiers));
        const presenter::KeyMeaning m = presenter::keyMeaning(c.key, c.modifiers, c.convention);
        EXPECT_EQ(m.kind, c.kind);
        if (c.kind == K::AccessKey) {
            EXPECT_EQ(presenter::name(m.control), c.target);
        } else if (c.kind != K::None) {
            EXPECT_EQ(presenter::name(m.menu), c.target);
        }
    }
    EXPECT_EQ(presenter::shortcutText({ControlModifier, 'A'}, KeyConvention::Standard), u"Ctrl+A");
    EXPECT_EQ(presenter::shortcutText({ControlModifier, 'A'}, KeyConvention::Mac), u"\u2303A");
}

TEST_F(KeyRulesTest, TheTabOrderFollowsTheTabColumn) {
    int expected = 0;
    for (const ControlId id : presenter::design::kTabOrder)
        EXPECT_EQ(presenter::design::control(id).tab, expected++) << presenter::name(id);
    EXPECT_EQ(expected, 37);
}

}  // namespace
}  // namespace presentertest
