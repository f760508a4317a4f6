/*
 * Turns an input box setting into an InputBox call in VB or LibreOffice Basic, and can add the
 * lines that test its answer. InputboxRefusal looks at the setting as given; then SettingFor drops
 * what LibreOffice cannot take, ItemsOf lays out the arguments as statement items, and
 * WriteStatementIn joins them into text. InputboxAnswerSkeleton appends the answer test to that
 * text. Nothing is kept between calls; the list of omissions is handed down by reference and
 * filled on the way.
 */
#include "InputboxCode.h"

#include "Declaration.h"

namespace codegen {

namespace {

// The setting without what LibreOffice's InputBox cannot take, and what that was.
InputboxSetting ForLibreOffice(const InputboxSetting& setting,
                               std::vector<LibreOfficeOmission>& omitted) {
    InputboxSetting kept = setting;
    // Either half is enough to drop the pair, and it is recorded as one omission, not two.
    if (!kept.InputHelpFile.empty() || kept.InputHelpContext) {
        omitted.push_back(LibreOfficeOmission::InputBoxHelpFile);
        kept.InputHelpFile.clear();
        kept.InputHelpContext.reset();
    }
    // True when exactly one of the two is given: X = 100 without Y loses the X and is reported
    // once, while both or neither pass unchanged.
    if (kept.InputX.has_value() != kept.InputY.has_value()) {
        omitted.push_back(LibreOfficeOmission::InputBoxPosition);
        kept.InputX.reset();
        kept.InputY.reset();
    }
    return kept;
}

}  // namespace

InputboxSetting KeptByLibreOffice(const InputboxSetting& setting) {
    std::vector<LibreOfficeOmission> omitted;
    return ForLibreOffice(setting, omitted);
}

namespace {

// For VB the setting comes back as a plain copy and the list is left untouched.
InputboxSetting SettingFor(const InputboxSetting& setting, TargetLanguage language,
                           std::vector<LibreOfficeOmission>& omitted) {
    return language == TargetLanguage::LibreOfficeBasic ? ForLibreOffice(setting, omitted)
                                                        : setting;
}

// Expects a setting that InputboxRefusal let through: a help context is written only beside a help
// file, so one standing alone would vanish here without a word.
std::vector<StatementItem> ItemsOf(const InputboxSetting& setting, TargetLanguage language,
                                   InputCallForm form = InputCallForm::Assignment) {
    const bool chrW = setting.ChrWOutside != kFalse;
    const auto text = [language, chrW](std::u16string_view t, std::u16string_view variable) {
        return TextItem(ConvertTextIn(language, t, chrW), variable);
    };
    // The arguments after the prompt, in InputBox's order; empty for one left out.
    std::vector<std::optional<StatementItem>> rest;
    // At most six follow the prompt: title, default text, X, Y, help file and context.
    rest.reserve(6);
    const auto optionalText = [&](const std::u16string& t, std::u16string_view variable) {
        rest.push_back(t.empty() ? std::nullopt : std::optional(text(t, variable)));
    };
    const auto optionalNumber = [&rest](const std::optional<std::int32_t>& n) {
        rest.push_back(n ? std::optional(CodeItem(DecimalNumber(*n))) : std::nullopt);
    };
    // Arguments are known by position alone, so an omitted one still pushes an empty entry. With
    // only the default text "Bob" given, the list is empty, Bob, empty, empty; trimming the end
    // leaves the first two.
    optionalText(setting.InputTitle, kInputTitleVariable);
    optionalText(setting.InputDefault, kInputDefaultVariable);
    optionalNumber(setting.InputX);
    optionalNumber(setting.InputY);
    if (!setting.InputHelpFile.empty()) {
        // As the message box's: no ChrW items in a path.
        rest.push_back(TextItem(ConvertTextIn(language, setting.InputHelpFile, false),
                                kInputHelpFileVariable));
        optionalNumber(setting.InputHelpContext);
    }
    while (!rest.empty() && !rest.back()) rest.pop_back();

    std::vector<StatementItem> items;
    // Two items for an argument (separator and value), plus the opening, the prompt and the
    // closing parenthesis: 15 when six arguments follow the prompt.
    items.reserve(2 * rest.size() + 3);
    const bool statement = form == InputCallForm::Statement;
    if (form == InputCallForm::Assignment) {
        items.push_back(CodeItem(setting.InputVariable + u" = InputBox("));
    } else {
        items.push_back(CodeItem(statement ? u"InputBox " : u"InputBox("));
    }
    // Written even when empty, unlike the others, since the call cannot do without its first
    // argument.
    items.push_back(text(setting.InputPrompt, kInputPromptVariable));
    for (std::optional<StatementItem>& argument : rest) {
        // An empty place is its separator alone: `InputBox("Your name?", , "Bob")`.
        items.push_back(CodeItem(u", ", true));
        if (argument) items.push_back(std::move(*argument));
    }
    if (!statement) items.push_back(CodeItem(u")"));
    return items;
}

}  // namespace

std::optional<std::vector<StatementItem>> InputboxItems(const InputboxSetting& setting,
                                                        TargetLanguage language,
                                                        InputCallForm form) {
    // Checked before anything is dropped, so a help file without a context is refused for
    // LibreOffice too, although its copy would leave the file out.
    if (InputboxRefusal(setting)) return std::nullopt;
    std::vector<LibreOfficeOmission> omitted;
    return ItemsOf(SettingFor(setting, language, omitted), language, form);
}

std::optional<CopiedCode> InputboxCodeToCopy(const InputboxSetting& setting,
                                             TargetLanguage language) {
    if (InputboxRefusal(setting)) return std::nullopt;
    CopiedCode code;
    const InputboxSetting kept = SettingFor(setting, language, code.omitted);
    code.text = WriteStatementIn(language, ItemsOf(kept, language));
    // Measured on the prompt as the user gave it, in UTF-16 units, not on the converted source
    // text, which can be longer.
    code.longMessage = language == TargetLanguage::LibreOfficeBasic &&
                       setting.InputPrompt.size() > kLibreOfficeLongMessage;
    return code;
}

std::u16string InputboxAnswerTest(std::u16string_view variable, InputAnswerDialect dialect) {
    // A string of its own, because a string view cannot be joined to literals with +.
    const std::u16string name(variable);
    std::u16string out;
    // The break goes before the text, so the result can be appended straight to a line that has
    // none at its end, and leaves none after End If.
    const auto line = [&out](std::u16string_view text) {
        out += u"\r\n";
        out += text;
    };
    if (dialect == InputAnswerDialect::VisualBasic) {
        // The StrPtr test has to come first: the string Cancel gives also equals "", so with the
        // order turned round Cancel would land in the empty-answer branch.
        line(u"If StrPtr(" + name + u") = 0 Then");
        line(u"    ' Cancel");
        line(u"ElseIf " + name + u" = \"\" Then");
        line(u"    ' OK with nothing typed");
    } else {
        // Their InputBox answers Cancel with "" too: no test can tell the two apart.
        line(dialect == InputAnswerDialect::VbScript
                 ? u"' VBScript's InputBox gives \"\" for Cancel too: only an empty answer can "
                   u"be tested."
                 : u"' LibreOffice Basic's InputBox gives \"\" for Cancel too: only an empty "
                   u"answer can be tested.");
        line(u"If " + name + u" = \"\" Then");
        line(u"    ' Cancel, or OK with nothing typed");
    }
    // Closes the If opened in whichever branch ran above.
    line(u"Else");
    line(u"    ' the answer is in " + name);
    line(u"End If");
    return out;
}

std::optional<CopiedCode> InputboxAnswerSkeleton(const InputboxSetting& setting,
                                                 InputAnswerDialect dialect) {
    std::optional<CopiedCode> code = InputboxCodeToCopy(setting, LanguageOf(dialect));
    // The setting's own variable serves here, since the LibreOffice reduction never changes the
    // name. A refused setting gets no test and is returned empty.
    if (code) code->text += InputboxAnswerTest(setting.InputVariable, dialect);
    return code;
}

}  // namespace codegen
