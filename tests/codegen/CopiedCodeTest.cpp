// The code copied for LibreOffice Basic: exact texts, what is left out, the
// notice, and LibreOffice itself running every text of the tables.

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>

#include "LibreOfficeJudge.h"
#include "TestText.h"
#include "codegen/CopiedCode.h"

using codegen::AnswerForm;
using codegen::CodeToCopy;
using codegen::CopiedCode;
using codegen::LibreOfficeOmission;
using codegen::MsgboxSetting;
using codegen::TargetLanguage;
using codegen_test::Visible;

namespace {

// How the style argument is written. For a box with nothing but defaults, Number gives 0,
// Constants gives MB_OK + MB_DEFBUTTON1 + MB_APPLMODAL, and ConstantsOmitDefault leaves the
// argument empty.
enum class Copy { Number, Constants, ConstantsOmitDefault };

using Omissions = std::vector<LibreOfficeOmission>;
// Short names for the rows. The lists are compared as vectors, so a row must name its omissions in
// the order the copy reports them: help file, high styles, Help button, fourth default button.
constexpr auto kHelpFile = LibreOfficeOmission::HelpFile;
constexpr auto kFourth = LibreOfficeOmission::FourthDefaultButton;
constexpr auto kHigh = LibreOfficeOmission::HighStyles;
constexpr auto kHelpButton = LibreOfficeOmission::HelpButton;

// The settings of one message box, with defaults for a plain OK box, so a row names just what
// differs. The names are views and need text that outlives the box, which the literals do, while
// prompt and title own their text because some rows build it at run time. Designated initializers
// must keep to this order.
struct Box {
    std::u16string prompt = u"";
    std::u16string title = u"";
    std::u16string_view buttons = u"vbOKOnly";
    std::u16string_view icon = u"";
    std::u16string_view defaultButton = u"vbDefaultButton1";
    std::u16string_view modal = u"vbApplicationModal";
    // Empty means no help file. A single blank already counts as one and is reported as left out.
    std::u16string_view helpFile = u"";
    std::int32_t helpContext = 0;
    bool helpButton = false;
    bool foreground = false;
    bool right = false;
    bool rtlReading = false;
    bool chrW = false;  // characters outside Windows-1252 as ChrW()
};

// A box, the way to copy it and what must come of it. The exact-text test uses the text and the
// omissions, and the run in LibreOffice uses the style, so a new row needs all three to be right.
struct LibreOfficeRow {
    Box box;
    Copy copy;
    std::optional<AnswerForm> answer;  // a skeleton, else Copy Code's text
    std::u16string expected;
    Omissions omitted;
    // The sum of the parts that survive the copy, not of the whole box. For kQuit that is 3 + 48 =
    // 51, without the 768 of the fourth default button, and for kDisk 1 + 16 + 256 + 4096 = 4369.
    std::int32_t style;  // the style LibreOffice's box gets
};

// The expected text names the case; what is left out tells apart the cases
// whose text is the same.
void PrintTo(const LibreOfficeRow& r, std::ostream* os) {
    *os << Visible(r.expected.substr(0, 120));
    // Indexed by the enumerator's integer value, so the names must follow the order of
    // LibreOfficeOmission, and a new enumerator needs a name here.
    static constexpr const char* kNames[] = {"help file", "high styles", "Help button",
                                             "fourth default button"};
    for (const LibreOfficeOmission omission : r.omitted)
        *os << " (no " << kNames[static_cast<int>(omission)] << ')';
}

// Turns a row's box into the setting that CodeToCopy takes, with the way of copying expressed
// through two switches.
MsgboxSetting SettingOf(const Box& b, Copy copy) {
    MsgboxSetting s;
    // Comes before the assignments, so that fields the box does not have start from their
    // defaults.
    codegen::InitMsgboxSetting(s);
    s.MsgPrompt = b.prompt;
    s.MsgTitle = b.title;
    s.MsgButtons = b.buttons;
    s.MsgIcon = b.icon;
    s.MsgDefaultButton = b.defaultButton;
    s.MsgModal = b.modal;
    s.MsgHelpFile = b.helpFile;
    s.MsgHelpContext = b.helpContext;
    // The setting stores its switches as codegen's own truth values and not as bool.
    auto flag = [](bool on) { return on ? codegen::kTrue : codegen::kFalse; };
    s.MsgHelpButton = flag(b.helpButton);
    s.MsgSetForeground = flag(b.foreground);
    s.MsgRight = flag(b.right);
    s.MsgRtlReading = flag(b.rtlReading);
    s.ChrWOutside = flag(b.chrW);
    // At most one of these two switches is on, and Constants is the case with both off.
    s.CopyNumber = copy == Copy::Number ? codegen::kTrue : codegen::kFalse;
    s.OmitDefault = copy == Copy::ConstantsOmitDefault ? codegen::kTrue : codegen::kFalse;
    return s;
}

constexpr std::u16string_view kDemo = u"c:\\help\\demo.hlp";
constexpr auto kNumber = Copy::Number;
constexpr auto kConstants = Copy::Constants;
constexpr auto kOmit = Copy::ConstantsOmitDefault;
// An empty optional: no skeleton, just the call.
constexpr std::optional<AnswerForm> kCall;
// Asks for an If but does not force one. Three buttons give a Select Case, since an If with an
// Else tells just two answers apart, and OK alone gives the plain call.
constexpr std::optional<AnswerForm> kIf = AnswerForm::IfThen;
constexpr std::optional<AnswerForm> kSelect = AnswerForm::SelectCase;

const Box kHello{.prompt = u"Hello"};
const Box kSave{
    .prompt = u"Save changes?", .title = u"Confirm", .buttons = u"vbYesNo", .icon = u"vbQuestion"};
// Sets every argument the call can take, so one box shows that the style and title stay while the
// help file and its context go.
const Box kDisk{.prompt = u"Disk error",
                .title = u"Error",
                .buttons = u"vbOKCancel",
                .icon = u"vbCritical",
                .defaultButton = u"vbDefaultButton2",
                .modal = u"vbSystemModal",
                .helpFile = kDemo,
                .helpContext = 12};
// Has a help file with context 0, which must still be reported, and a single OK button, so its
// call is a statement and not a function.
const Box kNote{.prompt = u"Note",
                .title = u"Info",
                .icon = u"vbInformation",
                .helpFile = kDemo,
                .helpContext = 0};
// The fourth default button has no name in LibreOffice, so the first one takes its place:
// MB_DEFBUTTON1 when the defaults are written, nothing when they are omitted.
const Box kQuit{.prompt = u"Quit?",
                .buttons = u"vbYesNoCancel",
                .icon = u"vbExclamation",
                .defaultButton = u"vbDefaultButton4"};

// Four switches but two omissions: foreground, right and right-to-left reading are reported
// together as high styles, the Help button by itself. What remains is 4 + 32 = 36.
const Box kFlags{.prompt = u"Flags?",
                 .buttons = u"vbYesNo",
                 .icon = u"vbQuestion",
                 .helpButton = true,
                 .foreground = true,
                 .right = true,
                 .rtlReading = true};

// Letters without quotes or line breaks, so the text appears in the copied literal just as it is
// and the expected string can be built from it.
std::u16string Repeated(std::size_t n) { return std::u16string(n, u'x'); }

// Copy Code's text: the VB forms without a help file, LibreOffice's names, in
// the same order and with the same separators.
const std::vector<LibreOfficeRow>& DeclarationRows() {
    static const std::vector<LibreOfficeRow> rows = {
        {kHello, kNumber, kCall, u"msgbox \"Hello\", 0,\"\"", {}, 0},
        {kHello,
         kConstants,
         kCall,
         u"msgbox \"Hello\", MB_OK + MB_DEFBUTTON1 + MB_APPLMODAL, \"\"",
         {},
         0},
        {kHello, kOmit, kCall, u"msgbox \"Hello\", , \"\"", {}, 0},
        {{.prompt = u"Hello", .defaultButton = u"vbDefaultButton3"},
         kNumber,
         kCall,
         u"msgbox \"Hello\", 512,\"\"",
         {},
         512},
        {{.prompt = u"Hello", .defaultButton = u"vbDefaultButton3"},
         kOmit,
         kCall,
         u"msgbox \"Hello\", MB_DEFBUTTON3, \"\"",
         {},
         512},
        {{.prompt = u"Hello", .modal = u"vbSystemModal"},
         kOmit,
         kCall,
         u"msgbox \"Hello\", MB_SYSTEMMODAL, \"\"",
         {},
         4096},
        {kSave, kNumber, kCall, u"msgbox(\"Save changes?\", 36,\"Confirm\")", {}, 36},
        {kSave,
         kConstants,
         kCall,
         u"msgbox(\"Save changes?\", MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON1 + MB_APPLMODAL, "
         u"\"Confirm\")",
         {},
         36},
        {kSave,
         kOmit,
         kCall,
         u"msgbox(\"Save changes?\", MB_YESNO+MB_ICONQUESTION, \"Confirm\")",
         {},
         36},
        {{.prompt = u"Retry?", .buttons = u"vbRetryCancel"},
         kOmit,
         kCall,
         u"msgbox(\"Retry?\", MB_RETRYCANCEL, \"\")",
         {},
         5},
        // A help file is left out with its context, in every form.
        {kDisk, kNumber, kCall, u"msgbox(\"Disk error\", 4369,\"Error\")", {kHelpFile}, 4369},
        {kDisk,
         kConstants,
         kCall,
         u"msgbox(\"Disk error\", MB_OKCANCEL + MB_ICONSTOP + MB_DEFBUTTON2 + MB_SYSTEMMODAL, "
         u"\"Error\")",
         {kHelpFile},
         4369},
        {kDisk,
         kOmit,
         kCall,
         u"msgbox(\"Disk error\", MB_OKCANCEL+MB_ICONSTOP+MB_DEFBUTTON2+MB_SYSTEMMODAL, \"Error\")",
         {kHelpFile},
         4369},
        {kNote, kNumber, kCall, u"msgbox \"Note\", 64,\"Info\"", {kHelpFile}, 64},
        {kNote,
         kConstants,
         kCall,
         u"msgbox \"Note\", MB_OK + MB_ICONINFORMATION + MB_DEFBUTTON1 + MB_APPLMODAL, \"Info\"",
         {kHelpFile},
         64},
        {kNote, kOmit, kCall, u"msgbox \"Note\", MB_ICONINFORMATION, \"Info\"", {kHelpFile}, 64},
        {{.prompt = u"Hello", .helpFile = kDemo, .helpContext = 7},
         kOmit,
         kCall,
         u"msgbox \"Hello\", , \"\"",
         {kHelpFile},
         0},
        // A help file of blanks is still a help file.
        {{.prompt = u"Hello", .helpFile = u" "},
         kNumber,
         kCall,
         u"msgbox \"Hello\", 0,\"\"",
         {kHelpFile},
         0},
        {{.prompt = u"Copy failed.", .buttons = u"vbAbortRetryIgnore", .icon = u"vbExclamation"},
         kConstants,
         kCall,
         u"msgbox(\"Copy failed.\", MB_ABORTRETRYIGNORE + MB_ICONEXCLAMATION + MB_DEFBUTTON1 + "
         u"MB_APPLMODAL, \"\")",
         {},
         50},
        // A fourth default button: the first is the default there.
        {kQuit, kNumber, kCall, u"msgbox(\"Quit?\", 51,\"\")", {kFourth}, 51},
        {kQuit,
         kConstants,
         kCall,
         u"msgbox(\"Quit?\", MB_YESNOCANCEL + MB_ICONEXCLAMATION + MB_DEFBUTTON1 + MB_APPLMODAL, "
         u"\"\")",
         {kFourth},
         51},
        {kQuit,
         kOmit,
         kCall,
         u"msgbox(\"Quit?\", MB_YESNOCANCEL+MB_ICONEXCLAMATION, \"\")",
         {kFourth},
         51},
        {{.prompt = u"Say \"hi\"\r\n\r\n\u4F60\u597D \u2192 \U0001F600",
          .title = u"\"Quoted\" \u03A9",
          .buttons = u"vbYesNo"},
         kNumber,
         kCall,
         u"msgbox(\"Say \"\"hi\"\"\" & chr(13) & chr(13) & \"\u4F60\u597D \u2192 \U0001F600\", "
         u"4,\"\"\"Quoted\"\" \u03A9\")",
         {},
         4},
        {{.prompt = u"Line one\r\nLine two"},
         kNumber,
         kCall,
         u"msgbox \"Line one\" & chr(13) & \"Line two\", 0,\"\"",
         {},
         0},
        // The rest of VB's vocabulary: LibreOffice takes none of it.
        {kFlags, kNumber, kCall, u"msgbox(\"Flags?\", 36,\"\")", {kHigh, kHelpButton}, 36},
        {kFlags,
         kConstants,
         kCall,
         u"msgbox(\"Flags?\", MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON1 + MB_APPLMODAL, \"\")",
         {kHigh, kHelpButton},
         36},
        {{.prompt = u"Help?", .helpButton = true},
         kOmit,
         kCall,
         u"msgbox \"Help?\", , \"\"",
         {kHelpButton},
         0},
        {{.prompt = u"Right", .right = true},
         kNumber,
         kCall,
         u"msgbox \"Right\", 0,\"\"",
         {kHigh},
         0},
        {{.prompt = u"All",
          .defaultButton = u"vbDefaultButton4",
          .helpFile = kDemo,
          .helpButton = true,
          .rtlReading = true},
         kOmit,
         kCall,
         u"msgbox \"All\", , \"\"",
         {kHelpFile, kHigh, kHelpButton, kFourth},
         0},
        // LibreOffice Basic has no ChrW: its Chr takes any UTF-16 unit, surrogate halves too.
        {{.prompt = u"\u4F60\u597D \u03A9 \U0001F600!", .title = u"\u2192 caf\u00E9", .chrW = true},
         kNumber,
         kCall,
         u"msgbox Chr(&H4F60) & Chr(&H597D) & \" \" & Chr(&H3A9) & \" \" & Chr(&HD83D) & "
         u"Chr(&HDE00) & \"!\", 0,Chr(&H2192) & \" caf\u00E9\"",
         {},
         0},
        // Long texts stay on one line: LibreOffice has no line limit.
        {{.prompt = Repeated(3000), .title = Repeated(1200)},
         kNumber,
         kCall,
         u"msgbox \"" + Repeated(3000) + u"\", 0,\"" + Repeated(1200) + u"\"",
         {},
         0},
    };
    return rows;
}

// The answer skeletons: LibreOffice's ID names, the call as above.
const std::vector<LibreOfficeRow>& SkeletonRows() {
    // An If compares the answer with the first button of the set, so vbYesNo tests IDYES and
    // vbRetryCancel tests IDRETRY, and the Else covers the other one. A Select Case has a branch
    // for each button in the order the box shows them. The breaks are CR LF, and an empty line in
    // each branch leaves room for code.
    static const std::vector<LibreOfficeRow> rows = {
        {kHello,
         kConstants,
         kIf,
         u"msgbox \"Hello\", MB_OK + MB_DEFBUTTON1 + MB_APPLMODAL, \"\"",
         {},
         0},
        {kSave,
         kOmit,
         kIf,
         u"If msgbox(\"Save changes?\", MB_YESNO+MB_ICONQUESTION, \"Confirm\") = IDYES "
         u"Then\r\n\r\nElse\r\n\r\nEnd If",
         {},
         36},
        {kSave,
         kNumber,
         kSelect,
         u"Select Case msgbox(\"Save changes?\", 36,\"Confirm\")\r\n    Case IDYES\r\n\r\n"
         u"    Case IDNO\r\n\r\nEnd Select",
         {},
         36},
        {kDisk,
         kNumber,
         kIf,
         u"If msgbox(\"Disk error\", 4369,\"Error\") = IDOK Then\r\n\r\nElse\r\n\r\nEnd If",
         {kHelpFile},
         4369},
        {kDisk,
         kConstants,
         kSelect,
         u"Select Case msgbox(\"Disk error\", MB_OKCANCEL + MB_ICONSTOP + MB_DEFBUTTON2 + "
         u"MB_SYSTEMMODAL, \"Error\")\r\n    Case IDOK\r\n\r\n    Case IDCANCEL\r\n\r\nEnd Select",
         {kHelpFile},
         4369},
        {{.prompt = u"Copy failed.", .buttons = u"vbAbortRetryIgnore"},
         kOmit,
         kIf,
         u"Select Case msgbox(\"Copy failed.\", MB_ABORTRETRYIGNORE, \"\")\r\n    Case IDABORT\r\n"
         u"\r\n    Case IDRETRY\r\n\r\n    Case IDIGNORE\r\n\r\nEnd Select",
         {},
         2},
        {kQuit,
         kOmit,
         kSelect,
         u"Select Case msgbox(\"Quit?\", MB_YESNOCANCEL+MB_ICONEXCLAMATION, \"\")\r\n    Case "
         u"IDYES\r\n\r\n    Case IDNO\r\n\r\n    Case IDCANCEL\r\n\r\nEnd Select",
         {kFourth},
         51},
        {{.prompt = u"Retry?", .buttons = u"vbRetryCancel"},
         kNumber,
         kIf,
         u"If msgbox(\"Retry?\", 5,\"\") = IDRETRY Then\r\n\r\nElse\r\n\r\nEnd If",
         {},
         5},
    };
    return rows;
}

// Tests made from the tables run under the names Declarations/ForLibreOffice and
// Skeletons/ForLibreOffice, which leaves the bare name free for the plain tests further down.
class ForLibreOffice : public ::testing::TestWithParam<LibreOfficeRow> {};

// Needs no LibreOffice, so the exact texts are checked on any machine. Whether those texts also
// run is left to the tests at the end.
TEST_P(ForLibreOffice, IsWrittenExactly) {
    const LibreOfficeRow& r = GetParam();
    const std::optional<CopiedCode> code =
        CodeToCopy(SettingOf(r.box, r.copy), TargetLanguage::LibreOfficeBasic, r.answer);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(Visible(code->text), Visible(r.expected));
    // Order counts here as well as content.
    EXPECT_EQ(code->omitted, r.omitted);
    // The longest prompt in the tables has 3000 characters, far below the 60,000 at which the
    // warning starts.
    EXPECT_FALSE(code->longMessage);
}

// Without a naming function the tests are numbered by row, so moving a row changes its test's
// name. PrintTo supplies the readable text for a failure.
INSTANTIATE_TEST_SUITE_P(Declarations, ForLibreOffice, ::testing::ValuesIn(DeclarationRows()));
INSTANTIATE_TEST_SUITE_P(Skeletons, ForLibreOffice, ::testing::ValuesIn(SkeletonRows()));

// The name differs from vbOKOnly in letter case alone, which is enough to make it unknown. A
// number needs a value for the name, so there is nothing to copy, with or without a skeleton.
TEST(ForLibreOffice, AnUnknownButtonSetGivesNothingAsANumber) {
    Box b = kHello;
    b.buttons = u"vbokonly";
    for (std::optional<AnswerForm> answer : {kCall, kIf, kSelect}) {
        EXPECT_FALSE(CodeToCopy(SettingOf(b, kNumber), TargetLanguage::LibreOfficeBasic, answer)
                         .has_value());
    }
    // As constants the names are written as they are, as for VB.
    const std::optional<CopiedCode> code =
        CodeToCopy(SettingOf(b, kConstants), TargetLanguage::LibreOfficeBasic);
    ASSERT_TRUE(code.has_value());
    // The unknown name passes through untouched while the known ones beside it are translated. The
    // call has parentheses, because the set does not count as the OK button alone.
    EXPECT_EQ(code->text, u"msgbox(\"Hello\", vbokonly + MB_DEFBUTTON1 + MB_APPLMODAL, \"\")");
}

// Checks both sides of the limit: 60,000 characters give no warning and 60,001 do. The message is
// copied whole either way, so the warning never shortens it.
TEST(ForLibreOffice, AMessageOverSixtyThousandCharactersIsCopiedWithAWarning) {
    for (auto [length, warned] : {std::pair{std::size_t{60000}, false}, {60001, true}}) {
        const Box b{.prompt = Repeated(length), .helpFile = kDemo};
        const std::optional<CopiedCode> code =
            CodeToCopy(SettingOf(b, kNumber), TargetLanguage::LibreOfficeBasic);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(code->text, u"msgbox \"" + Repeated(length) + u"\", 0,\"\"");
        EXPECT_EQ(code->longMessage, warned) << length;
        // The help file is reported at both lengths, which shows that the omissions and the
        // warning do not affect each other.
        EXPECT_EQ(code->omitted, Omissions{kHelpFile});
    }
    // Visual Basic has no such limit to warn of.
    const std::optional<CopiedCode> vb =
        CodeToCopy(SettingOf({.prompt = Repeated(60001)}, kNumber), TargetLanguage::VisualBasic);
    ASSERT_TRUE(vb.has_value());
    // The same 60,001 characters as above, so the target language alone makes the difference.
    EXPECT_FALSE(vb->longMessage);
}

// The notice is worked out from the omissions and the warning alone, so the rows fill in just
// those two and leave the copied text empty. Nothing to report gives an empty notice.
TEST(ForLibreOffice, TheNoticeSaysWhatIsLeftOutAndWarnsOfALongMessage) {
    // Appears just when something is left out. A warning about length stands alone without it.
    const std::u16string head =
        u"LibreOffice Basic cannot take everything this box has. The copied code leaves out:";
    const std::u16string help =
        u"- the help file and help context (LibreOffice shows no help for a message box)";
    const std::u16string high =
        u"- the styles of 32768 and more (LibreOffice stops with an Overflow on them)";
    const std::u16string button = u"- the Help button (LibreOffice never shows one)";
    const std::u16string fourth =
        u"- the fourth default button (LibreOffice names three; the first is the default)";
    const std::u16string longMessage =
        u"The message is longer than 60,000 characters. LibreOffice Basic cuts string literals "
        u"that long short when the code runs, so its box may show less of it.";
    // Lines within the notice are separated by a single CR, and an empty line sets the warning
    // apart from the list. The rows take in none, one and all four omissions, the warning alone,
    // and both together.
    const struct {
        Omissions omitted;
        bool longMessage;
        std::u16string prompt;
    } rows[] = {
        {{}, false, u""},
        {{kHelpFile}, false, head + u"\r" + help},
        {{kFourth}, false, head + u"\r" + fourth},
        {{kHelpFile, LibreOfficeOmission::HighStyles, LibreOfficeOmission::HelpButton, kFourth},
         false,
         head + u"\r" + help + u"\r" + high + u"\r" + button + u"\r" + fourth},
        {{}, true, longMessage},
        {{kHelpFile}, true, head + u"\r" + help + u"\r\r" + longMessage},
    };
    for (const auto& r : rows) {
        CopiedCode code;
        code.omitted = r.omitted;
        code.longMessage = r.longMessage;
        EXPECT_EQ(Visible(codegen::LibreOfficeNotice(code)), Visible(r.prompt));
    }
    EXPECT_EQ(codegen::kLibreOfficeNoticeTitle, u"LibreOffice Basic");
    // The same 64 that kNote's information icon adds to a style, with OK as the single button.
    EXPECT_EQ(codegen::kLibreOfficeNoticeStyle, 64);
}

// The judge's record is compared as text, so the expected style is turned into digits. They are
// ASCII, so each char widens to one UTF-16 unit.
std::u16string Decimal(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The message as LibreOffice's box gets it: each line break one CR.
std::u16string AsEvaluated(const std::u16string& text) {
    // A CR LF becomes one CR, a lone LF becomes a CR, and a lone CR stays: "a\r\nb\nc" turns into
    // "a\rb\rc". The copy writes one chr(13) for each break, so this is what the box must get.
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR before it has already been added, so this LF belongs to the same break. Without
        // the skip one break would count as two.
        if (text[i] == u'\n' && i > 0 && text[i - 1] == u'\r') continue;
        out += text[i] == u'\n' ? u'\r' : text[i];
    }
    return out;
}

// Runs the rows' texts in LibreOffice, each pasted into a module with Option
// Explicit, and checks that each runs and its box gets the style and texts it should.
void ExpectRunsInLibreOffice(const std::vector<LibreOfficeRow>& rows) {
    // All texts go to LibreOffice in one run, and outcomes are matched to rows by position, so
    // each row must add exactly one text. The assertions return from this function, which is why
    // it has to be void.
    std::vector<std::u16string> texts;
    for (const LibreOfficeRow& r : rows) {
        const std::optional<CopiedCode> code =
            CodeToCopy(SettingOf(r.box, r.copy), TargetLanguage::LibreOfficeBasic, r.answer);
        ASSERT_TRUE(code.has_value());
        texts.push_back(code->text);
    }
    const judge::Judgement j = judge::RunInLibreOffice(texts);
    std::cout << "LibreOffice judged " << texts.size() << " texts in " << j.seconds << " s\n";
    // Checked before the outcomes are indexed, since an unfinished run need not have one for each
    // text.
    ASSERT_TRUE(j.completed) << j.problem;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LibreOfficeRow& r = rows[i];
        const judge::Outcome& o = j.outcomes[i];
        // Names the text in each failure below, which would otherwise show no sign of the row it
        // belongs to.
        SCOPED_TRACE(Visible(texts[i].substr(0, 120)));
        EXPECT_TRUE(o.ran) << judge::Describe(o);
        EXPECT_TRUE(o.recorded) << judge::Describe(o);
        // A row must show exactly one box, skeletons included. A different count ends the whole
        // check, because the call read next might not exist.
        ASSERT_EQ(o.calls.size(), 1u) << judge::Describe(o);
        const judge::MsgBoxCall& call = o.calls[0];
        EXPECT_EQ(call.prompt, AsEvaluated(r.box.prompt));
        // The omit-default form with every default leaves the style out: 0 all the same.
        if (call.buttons || r.style != 0) {
            // An argument left out is accepted just for style 0. With any other style the
            // comparison is made even when the argument is missing, and then fails.
            EXPECT_EQ(call.buttons, Decimal(r.style));
        }
        EXPECT_EQ(call.title, AsEvaluated(r.box.title));
        // Holds for each row, even those whose box has a help file, because the copy leaves out
        // both help arguments.
        EXPECT_FALSE(call.helpFile.has_value());
        EXPECT_FALSE(call.context.has_value());
    }
}

TEST(ForLibreOffice, EveryTextRunsInLibreOfficeWithItsStyleAndTexts) {
    if (!judge::LibreOfficeInstalled()) GTEST_SKIP() << judge::kNotInstalled;
    // A copy, so the skeletons can be added without changing the table that the other test uses.
    // Both calls to SkeletonRows return the same vector, so the two iterators belong together.
    std::vector<LibreOfficeRow> rows = DeclarationRows();
    rows.insert(rows.end(), SkeletonRows().begin(), SkeletonRows().end());
    ExpectRunsInLibreOffice(rows);
}

// On its own: LibreOffice's box takes seconds to lay out so long a text.
TEST(ForLibreOffice, TheLongestMessageCopiedWithoutAWarningRunsWhole) {
    // A machine without LibreOffice skips the test, so it shows as not run instead of as passed or
    // failed.
    if (!judge::LibreOfficeInstalled()) GTEST_SKIP() << judge::kNotInstalled;
    // The expected text and the omissions are left empty because this check reads neither. It
    // takes the box, the way of copying, the answer form and the style, here 0 for a plain OK box.
    // At 60,000 characters the prompt sits exactly on the limit, so the run confirms that the box
    // gets such a message uncut.
    ExpectRunsInLibreOffice(
        {{{.prompt = Repeated(60000), .title = u"Long"}, kNumber, kCall, u"", {}, 0}});
}

}  // namespace
