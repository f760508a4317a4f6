/*
 * Takes the MsgBox style flags listed in kStyleItems through every direction the code has: setting
 * to number, number to decoded style, setting to copied code, and code back to setting. With() and
 * WithAll() start from a reset setting and switch flags on through the table's member pointers,
 * and Copied() picks the form the code is written in. The StyleItems tests walk the table itself,
 * so a row added there is checked without a change here. The StyleFlags tests hold sums and texts
 * written out by hand, which catch a wrong value in the table that the walking tests would accept.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <variant>

#include "TestText.h"
#include "codegen/CallReader.h"
#include "codegen/CopiedCode.h"
#include "codegen/Declaration.h"

using codegen::MsgboxSetting;
using codegen::StyleItem;
using codegen::StyleValue;
using codegen_test::Visible;

namespace {

// The style items named by their constants; every item, for "all".
using Items = std::initializer_list<std::u16string_view>;

// Looks a flag up by its constant's name, exactly as spelled in the table. An unknown name fails
// the test but still returns the first row, because the caller needs a valid reference.
const StyleItem& ItemNamed(std::u16string_view name) {
    for (const StyleItem& item : codegen::kStyleItems) {
        if (item.name == name) return item;
    }
    ADD_FAILURE() << "no style item " << Visible(name);
    return codegen::kStyleItems[0];
}

// The reset comes first, since it would clear whatever was set before it. The defaults for button
// set and default button add 0 to the style, so With({}) stands for the plain style 0.
MsgboxSetting With(Items items, std::u16string_view buttons = u"vbOKOnly",
                   std::u16string_view defaultButton = u"vbDefaultButton1") {
    MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    s.MsgPrompt = u"Hi";
    s.MsgButtons = buttons;
    s.MsgDefaultButton = defaultButton;
    // The member access binds tighter than .*, so this reads as s.*(ItemNamed(name).member): the
    // table row says which field of the setting is switched on.
    for (std::u16string_view name : items) s.*ItemNamed(name).member = codegen::kTrue;
    return s;
}

MsgboxSetting WithAll(std::u16string_view buttons, std::u16string_view defaultButton) {
    MsgboxSetting s = With({}, buttons, defaultButton);
    for (const StyleItem& item : codegen::kStyleItems) s.*item.member = codegen::kTrue;
    return s;
}

// Constants is the form with both copy switches off: every choice is named, defaults included.
enum Copy { Number, Constants, Omit };

// Works on a copy of the setting, so the caller can go on using its own. Both switches are written
// each time, which keeps Number and Omit from being on together.
std::u16string Copied(MsgboxSetting s, Copy copy) {
    s.CopyNumber = copy == Number ? codegen::kTrue : codegen::kFalse;
    s.OmitDefault = copy == Omit ? codegen::kTrue : codegen::kFalse;
    // A setting that gives no declaration becomes a text no expected code equals, so the
    // comparison fails with something readable.
    return codegen::MsgboxDeclaration(s).value_or(u"(none)");
}

// The rows themselves: each item one bit of its own outside the four choices'
// groups, and every name, switch, address key and menu entry its own.
TEST(StyleItems, EachIsABitAndANameOfItsOwn) {
    // Bits 0 to 12, which reach up to 4096 for system modal. The flags have to begin above them.
    StyleValue seen = 0x1FFF;  // the button set, icon, default button and modality
    std::set<std::u16string_view> names, keys;
    std::set<std::string_view> options, menus, captions;
    for (const StyleItem& item : codegen::kStyleItems) {
        // Subtracting 1 flips the lowest set bit and those below it, so the AND is 0 for a single
        // bit: 16384 & 16383 is 0, whereas 24576 & 24575 leaves 16384.
        EXPECT_EQ(item.value & (item.value - 1), 0) << Visible(item.name) << " is one bit";
        EXPECT_EQ(item.value & seen, 0) << Visible(item.name) << " overlaps another group";
        // Adding the bit to the mask makes a later row with the same value fail as an overlap.
        seen |= item.value;
        EXPECT_TRUE(names.insert(item.name).second) << Visible(item.name);
        EXPECT_TRUE(keys.insert(item.key).second) << Visible(item.key);
        EXPECT_TRUE(options.insert(item.option).second) << item.option;
        EXPECT_TRUE(menus.insert(item.menu).second) << item.menu;
        EXPECT_TRUE(captions.insert(item.caption).second) << item.caption;
        EXPECT_EQ(item.option.substr(0, 2), "--") << item.option;
        EXPECT_FALSE(item.meaning.empty()) << item.option;
        EXPECT_FALSE(item.twice.empty()) << item.option;
    }
}

// Each item alone: its value in the number, its constant after the modality,
// its member of the decoded style and of nothing else, read back from the code
// in any letter case, and cleared by a reset.
TEST(StyleItems, EachAddsItsValueAndIsCopiedAndReadBackUnderItsName) {
    for (const StyleItem& item : codegen::kStyleItems) {
        SCOPED_TRACE(Visible(item.name));
        MsgboxSetting s = With({item.name});
        // The setting has nothing but this flag beyond its defaults, so the style must equal the
        // flag's value exactly.
        EXPECT_EQ(codegen::GetMsgboxParameter(s), item.value);
        const std::u16string number = Copied(s, Number);
        EXPECT_EQ(Visible(number),
                  Visible(u"msgbox \"Hi\", " + codegen_test::Decimal(item.value) + u",\"\""));
        EXPECT_EQ(Visible(Copied(s, Constants)),
                  Visible(u"msgbox \"Hi\", vbOKOnly + vbDefaultButton1 + vbApplicationModal + " +
                          std::u16string(item.name) + u", \"\""));
        // With the defaults left out, the flag's constant is the whole style argument, with no "+"
        // before it.
        const std::u16string omit = Copied(s, Omit);
        EXPECT_EQ(Visible(omit),
                  Visible(u"msgbox \"Hi\", " + std::u16string(item.name) + u", \"\""));

        const codegen::DecodedStyle decoded = codegen::DecodeStyle(item.value);
        // Both loops walk the same array by reference, so equal addresses mean the same row: the
        // flag's own member must be true and the others false.
        for (const StyleItem& other : codegen::kStyleItems)
            EXPECT_EQ(decoded.*other.decoded, &other == &item) << Visible(other.name);

        std::u16string lower = omit;
        // Folds A to Z across the whole line, so the prompt becomes "hi" as well; the loop below
        // compares the flags alone.
        for (char16_t& c : lower) {
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        }
        for (const std::u16string& code : {number, omit, lower}) {
            const codegen::CallReadResult read = codegen::ReadMsgboxCall(code);
            ASSERT_TRUE(std::holds_alternative<codegen::CallReading>(read)) << Visible(code);
            for (const StyleItem& other : codegen::kStyleItems) {
                EXPECT_EQ(std::get<codegen::CallReading>(read).setting.*other.member,
                          &other == &item ? codegen::kTrue : codegen::kFalse)
                    << Visible(code) << ": " << Visible(other.name);
            }
        }
        // A flag added twice would carry into another bit: 16384 + 16384 is 32768, a different
        // style. The reader has to refuse it, naming the constant followed by the row's own
        // `twice` text.
        const codegen::CallReadResult twice = codegen::ReadMsgboxCall(
            u"MsgBox \"a\", " + std::u16string(item.name) + u" + " + std::u16string(item.name));
        ASSERT_TRUE(std::holds_alternative<codegen::NotUnderstood>(twice));
        EXPECT_EQ(Visible(std::get<codegen::NotUnderstood>(twice).what),
                  Visible(std::u16string(item.name) + std::u16string(item.twice)));

        // The flag is still set in s here, so this shows that the reset clears it.
        codegen::InitMsgboxSetting(s);
        EXPECT_EQ(s.*item.member, codegen::kFalse);
    }
}

// Each item in the code copied for LibreOffice Basic: as its row says, left out
// with its line in the notice, or written under LibreOffice's name.
TEST(StyleItems, EachIsTreatedForLibreOfficeAsItsRowSays) {
    for (const StyleItem& item : codegen::kStyleItems) {
        SCOPED_TRACE(Visible(item.name));
        for (Copy copy : {Number, Omit}) {
            // vbYesNo adds 4, so the style argument is not empty once the flag is left out, and
            // both forms still have something to show.
            MsgboxSetting s = With({item.name}, u"vbYesNo");
            s.CopyNumber = copy == Number ? codegen::kTrue : codegen::kFalse;
            s.OmitDefault = copy == Omit ? codegen::kTrue : codegen::kFalse;
            const std::optional<codegen::CopiedCode> code =
                codegen::CodeToCopy(s, codegen::TargetLanguage::LibreOfficeBasic);
            ASSERT_TRUE(code.has_value());
            if (item.libreOffice.omitted) {
                // Exactly one omission is expected, the row's own, so a second or repeated notice
                // fails as well.
                EXPECT_EQ(code->omitted, std::vector{*item.libreOffice.omitted});
                EXPECT_EQ(Visible(code->text),
                          Visible(copy == Number ? u"msgbox(\"Hi\", 4,\"\")"
                                                 : u"msgbox(\"Hi\", MB_YESNO, \"\")"));
            } else {
                EXPECT_TRUE(code->omitted.empty());
                // A flag that is kept shows up as part of the sum in the number form, 4 plus its
                // value, and under LibreOffice's name in the form with constants.
                EXPECT_NE(code->text.find(copy == Number ? codegen_test::Decimal(4 + item.value)
                                                         : std::u16string(item.libreOffice.name)),
                          std::u16string::npos)
                    << Visible(code->text);
            }
        }
    }
}

// Each flag adds its value to the 32-bit style value; the fourth default button 768.
TEST(StyleFlags, AddTheirValuesToTheStyle) {
    // The sums are spelled out by their parts. Default buttons go up in steps of 256, so the third
    // adds 512 and the fourth 768.
    const struct {
        MsgboxSetting setting;
        StyleValue style;
    } rows[] = {
        {With({}), 0},
        {With({u"vbMsgBoxHelpButton"}), 16384},
        {With({u"vbMsgBoxSetForeground"}), 65536},
        {With({u"vbMsgBoxRight"}), 524288},
        {With({u"vbMsgBoxRtlReading"}), 1048576},
        {With({}, u"vbOKOnly", u"vbDefaultButton4"), 768},
        {WithAll(u"vbYesNoCancel", u"vbDefaultButton4"),
         3 + 768 + 16384 + 65536 + 524288 + 1048576},
        {With({u"vbMsgBoxHelpButton", u"vbMsgBoxRtlReading"}, u"vbRetryCancel",
              u"vbDefaultButton3"),
         5 + 512 + 16384 + 1048576},
    };
    for (const auto& r : rows) EXPECT_EQ(codegen::GetMsgboxParameter(r.setting), r.style);

    MsgboxSetting s = WithAll(u"vbYesNo", u"vbDefaultButton4");
    s.MsgIcon = u"vbQuestion";
    s.MsgModal = u"vbSystemModal";
    EXPECT_EQ(codegen::GetMsgboxParameter(s),
              4 + 32 + 768 + 4096 + 16384 + 65536 + 524288 + 1048576);
    const codegen::DecodedStyle decoded = codegen::DecodeStyle(*codegen::GetMsgboxParameter(s));
    EXPECT_EQ(decoded.buttons, codegen::ButtonSet::YesNo);
    EXPECT_EQ(decoded.icon, codegen::Icon::Question);
    // The index counts from 0, so the fourth default button is 3, which is 768 / 256.
    EXPECT_EQ(decoded.defaultButton, 3);
    EXPECT_TRUE(decoded.systemModal);
    // 4643 is below 8192, so its bits all lie within the button, icon, default button and modality
    // groups, and no flag may be decoded from it.
    const codegen::DecodedStyle plain = codegen::DecodeStyle(4643);
    for (const StyleItem& item : codegen::kStyleItems) {
        EXPECT_TRUE(decoded.*item.decoded) << Visible(item.name);
        EXPECT_FALSE(plain.*item.decoded) << Visible(item.name);
    }

    // A reset clears them, and keeps the copy options.
    s.OmitDefault = s.CopyNumber = s.ChrWOutside = codegen::kTrue;
    codegen::InitMsgboxSetting(s);
    EXPECT_EQ(codegen::GetMsgboxParameter(s), 0);
    for (const StyleItem& item : codegen::kStyleItems) EXPECT_EQ(s.*item.member, codegen::kFalse);
    EXPECT_EQ(s.OmitDefault & s.CopyNumber & s.ChrWOutside, codegen::kTrue);
}

// The copied code: the number adds them, the constants name the set ones after
// the modality, " + " apart in the full form, "+" when defaults are left out.
TEST(StyleFlags, AreCopiedInEveryStyle) {
    // 1655556 is 4 + 768 + 16384 + 65536 + 524288 + 1048576. The constants follow the table's
    // order and not the order in which a setting was filled. A MsgBox with vbYesNo is written with
    // parentheses, the one with a lone OK button as a statement.
    const struct {
        MsgboxSetting setting;
        Copy copy;
        std::u16string_view text;
    } rows[] = {
        {With({u"vbMsgBoxHelpButton"}), Number, u"msgbox \"Hi\", 16384,\"\""},
        {With({u"vbMsgBoxHelpButton"}), Constants,
         u"msgbox \"Hi\", vbOKOnly + vbDefaultButton1 + vbApplicationModal + vbMsgBoxHelpButton, "
         u"\"\""},
        {With({u"vbMsgBoxHelpButton"}), Omit, u"msgbox \"Hi\", vbMsgBoxHelpButton, \"\""},
        {WithAll(u"vbYesNo", u"vbDefaultButton4"), Number, u"msgbox(\"Hi\", 1655556,\"\")"},
        {WithAll(u"vbYesNo", u"vbDefaultButton4"), Constants,
         u"msgbox(\"Hi\", vbYesNo + vbDefaultButton4 + vbApplicationModal + vbMsgBoxHelpButton + "
         u"vbMsgBoxSetForeground + vbMsgBoxRight + vbMsgBoxRtlReading, \"\")"},
        {WithAll(u"vbYesNo", u"vbDefaultButton4"), Omit,
         u"msgbox(\"Hi\", vbYesNo+vbDefaultButton4+vbMsgBoxHelpButton+vbMsgBoxSetForeground+"
         u"vbMsgBoxRight+vbMsgBoxRtlReading, \"\")"},
        {With({u"vbMsgBoxSetForeground", u"vbMsgBoxRtlReading"}), Omit,
         u"msgbox \"Hi\", vbMsgBoxSetForeground+vbMsgBoxRtlReading, \"\""},
        {With({u"vbMsgBoxRight"}), Constants,
         u"msgbox \"Hi\", vbOKOnly + vbDefaultButton1 + vbApplicationModal + vbMsgBoxRight, \"\""},
    };
    for (const auto& r : rows) EXPECT_EQ(Visible(Copied(r.setting, r.copy)), Visible(r.text));
}

// LibreOffice Basic has none of them: the copy for it leaves them out and says so,
// each kind of omission once.
TEST(StyleFlags, AreLeftOutForLibreOffice) {
    using codegen::LibreOfficeOmission;
    // The lists are compared in order, HighStyles before HelpButton. WithAll sets three flags
    // besides the help button, and together they give a single HighStyles entry.
    const struct {
        MsgboxSetting setting;
        std::vector<LibreOfficeOmission> omitted;
    } rows[] = {
        {With({}, u"vbYesNo"), {}},
        {With({u"vbMsgBoxHelpButton"}, u"vbYesNo"), {LibreOfficeOmission::HelpButton}},
        {With({u"vbMsgBoxRight"}, u"vbYesNo"), {LibreOfficeOmission::HighStyles}},
        {WithAll(u"vbYesNo", u"vbDefaultButton1"),
         {LibreOfficeOmission::HighStyles, LibreOfficeOmission::HelpButton}},
    };
    // The row is copied because the table is const and CopyNumber has to be set on it.
    for (auto r : rows) {
        r.setting.CopyNumber = codegen::kTrue;
        const std::optional<codegen::CopiedCode> code =
            codegen::CodeToCopy(r.setting, codegen::TargetLanguage::LibreOfficeBasic);
        ASSERT_TRUE(code.has_value());
        // The text is the same for every row: the flags are gone and the first default button adds
        // 0, which leaves the 4 of vbYesNo.
        EXPECT_EQ(Visible(code->text), Visible(u"msgbox(\"Hi\", 4,\"\")"));
        EXPECT_EQ(code->omitted, r.omitted);
    }
}

}  // namespace
