#include "WebServices.h"

#include <emscripten.h>

#include <optional>
#include <string>
#include <vector>

#include "WebBridge.h"
#include "codegen/MsgboxStyle.h"
#include "presenter/InputBoxModel.h"
#include "presenter/Text.h"

// The page's side of each service is in page.js, under AlertsmithPage. Texts
// go over as UTF-16 pointers; a text coming back is allocated by the script
// and taken (and freed) by TakeText.

// clang-format off
// The boxes: one opened from the model (as JSON), its reports waited for one
// at a time (each fills `report`: see AlertsmithBoxes.nextReport), and what
// the model says done to it.
EM_JS(int, js_measureBoxText, (const char16_t* text), {
    return AlertsmithBoxes.measure(UTF16ToString(text));
});
EM_JS(void, js_boxRoom, (int hasIcon, int* room), {
    const r = AlertsmithBoxes.room(hasIcon !== 0);
    HEAP32.set([r.workWidth, r.workHeight, r.lineHeight, r.besideText, r.aroundText], room >> 2);
});
EM_JS(int, js_openBox, (const char16_t* box), {
    return AlertsmithBoxes.openBox(JSON.parse(UTF16ToString(box)));
});
EM_JS(void, js_inputBoxRoom, (int* room), {
    const r = AlertsmithBoxes.inputRoom();
    HEAP32.set([r.screenWidth, r.screenHeight, r.baseUnitX, r.baseUnitY, r.lineHeight, r.frameWidth,
                r.titleHeight], room >> 2);
});
EM_JS(int, js_openInputBox, (const char16_t* box), {
    return AlertsmithBoxes.openInputBox(JSON.parse(UTF16ToString(box)));
});
EM_ASYNC_JS(int, js_nextBoxReport, (int box, int* report), {
    const r = await AlertsmithBoxes.nextReport(box);
    HEAP32.set([r.kind, r.key, r.character, r.modifiers, r.repeat ? 1 : 0, r.focused, r.button], report >> 2);
    return r.kind;
});
EM_JS(void, js_focusBoxButton, (int box, int index), { AlertsmithBoxes.focus(box, index); });
EM_JS(char16_t*, js_boxFieldText, (int box), {
    return AlertsmithPage.toWasm(AlertsmithBoxes.fieldText(box));
});
EM_JS(void, js_closeBox, (int box), { AlertsmithBoxes.close(box); });
EM_ASYNC_JS(int, js_setClipboard, (const char16_t* text), {
    return await AlertsmithPage.setClipboard(UTF16ToString(text)) ? 1 : 0;
});
// The clipboard's text; null where the browser will not let the page read it.
EM_ASYNC_JS(char16_t*, js_readClipboard, (), {
    const text = await AlertsmithPage.readClipboard();
    return text === null ? 0 : AlertsmithPage.toWasm(text);
});
EM_ASYNC_JS(char16_t*, js_chooseFile, (const char16_t* title), {
    const name = await AlertsmithPage.chooseFile(UTF16ToString(title));
    return name === null ? 0 : AlertsmithPage.toWasm(name);
});
EM_JS(void, js_showHelp, (int contents, int context), {
    AlertsmithPage.showHelp(contents !== 0, context);
});
EM_JS(void, js_beep, (), { AlertsmithPage.beep(); });
EM_JS(int, js_screenWidth, (), { return screen.width | 0; });
EM_JS(int, js_screenHeight, (), { return screen.height | 0; });
EM_JS(char16_t*, js_longDate, (int year, int month, int day), {
    return AlertsmithPage.toWasm(AlertsmithPage.longDate(year, month, day));
});
EM_JS(void, js_endProgram, (int code), { AlertsmithPage.endProgram(code); });
EM_JS(char16_t*, js_pageFolder, (), { return AlertsmithPage.toWasm(AlertsmithPage.pageFolder()); });
// clang-format on

namespace web {

namespace {

// The page's own font, measured by the page.
class PageMeasure : public presenter::TextMeasure {
public:
    [[nodiscard]] int width(std::u16string_view text) const override {
        const std::u16string line(text);
        return js_measureBoxText(line.c_str());
    }
};

// The picture the page draws for an icon.
const char16_t* iconPicture(codegen::Icon icon) {
    switch (icon) {
        case codegen::Icon::Critical: return u"critical";
        case codegen::Icon::Question: return u"question";
        case codegen::Icon::Exclamation: return u"exclamation";
        case codegen::Icon::Information: return u"information";
        case codegen::Icon::None: break;
    }
    return u"";
}

void appendJson(std::u16string& out, std::u16string_view text) { out += JsonText(text); }

void appendJson(std::u16string& out, int number) { out += presenter::DecimalText(number); }

void appendJson(std::u16string& out, bool flag) { out += flag ? u"true" : u"false"; }

void appendJson(std::u16string& out, const presenter::PixelRect& r) {
    out += u"{\"left\":";
    appendJson(out, r.left);
    out += u",\"top\":";
    appendJson(out, r.top);
    out += u",\"width\":";
    appendJson(out, r.width);
    out += u",\"height\":";
    appendJson(out, r.height);
    out += u'}';
}

void appendJson(std::u16string& out, const std::vector<std::u16string>& texts) {
    out += u'[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += u',';
        appendJson(out, texts[i]);
    }
    out += u']';
}

// The buttons' captions as the user reads them, each with its underlined letter.
void appendJson(std::u16string& out, const std::vector<presenter::BoxButton>& buttons) {
    out += u'[';
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0) out += u',';
        out += u"{\"text\":";
        appendJson(out, buttons[i].text);
        out += u",\"mark\":";
        appendJson(out, buttons[i].mark);
        out += u'}';
    }
    out += u']';
}

// The box as the page draws it: one object, every text from the model.
std::u16string boxJson(const presenter::MessageBoxModel& model,
                       const presenter::WrappedText& text) {
    std::u16string json = u"{\"title\":";
    appendJson(json, model.title());
    json += u",\"lines\":";
    appendJson(json, text.lines);
    json += u",\"textWidth\":";
    appendJson(json, text.width);
    json += u",\"icon\":";
    appendJson(json, std::u16string_view(iconPicture(model.icon())));
    json += u",\"iconMeaning\":";
    appendJson(json, model.iconMeaning());
    json += u",\"buttons\":";
    appendJson(json, model.buttons());
    json += u",\"defaultButton\":";
    appendJson(json, model.defaultButton());
    json += u",\"canClose\":";
    appendJson(json, model.escapeAnswer().has_value());
    json += u",\"right\":";
    appendJson(json, model.style().right);
    json += u",\"rtl\":";
    appendJson(json, model.style().rtlReading);
    json += u",\"field\":";
    appendJson(json, model.hasField());
    return json + u'}';
}

// The input box as the page draws it: its texts from the model, every part
// where the model's layout puts it (the window on what the browser shows of
// the page, the parts in its client area), the buttons in the model's order.
std::u16string inputBoxJson(const presenter::InputBoxModel& model,
                            const presenter::InputBoxLayout& layout) {
    std::u16string json = u"{\"title\":";
    appendJson(json, model.title());
    json += u",\"lines\":";
    appendJson(json, layout.promptLines);
    json += u",\"readable\":";
    appendJson(json, model.readableText());
    json += u",\"defaultText\":";
    appendJson(json, model.defaultText());
    json += u",\"buttons\":";
    appendJson(json, model.buttons());
    json += u",\"places\":[";
    appendJson(json, layout.ok);
    json += u',';
    appendJson(json, layout.cancel);
    if (layout.help) {
        json += u',';
        appendJson(json, *layout.help);
    }
    json += u"],\"window\":";
    appendJson(json, layout.window);
    json += u",\"client\":";
    appendJson(json, layout.client);
    json += u",\"prompt\":";
    appendJson(json, layout.prompt);
    json += u",\"field\":";
    appendJson(json, layout.field);
    return json + u'}';
}

// What the page reported next of box `box`.
struct PageReport {
    BoxReport kind = BoxReport::Gone;
    presenter::BoxKey key;
    int focused = presenter::MessageBoxModel::kField;
    int button = 0;
};

PageReport nextReport(int box) {
    int report[7] = {};
    PageReport r;
    r.kind = static_cast<BoxReport>(js_nextBoxReport(box, report));
    r.key = {report[1], static_cast<char16_t>(report[2]), report[3], report[4] != 0};
    r.focused = report[5];
    r.button = report[6];
    return r;
}

// The page reports the field's focus as the message box's field; the input
// box counts its field the same.
static_assert(presenter::InputBoxModel::kField == presenter::MessageBoxModel::kField);

// The page's own help file, the one help file a page can open.
bool isOwnHelp(const std::u16string& file) {
    static constexpr std::u16string_view kName = u"alertsmith.hlp";
    if (file.size() < kName.size()) return false;
    const std::size_t start = file.size() - kName.size();
    for (std::size_t i = 0; i < kName.size(); ++i) {
        char16_t c = file[start + i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != kName[i]) return false;
    }
    return start == 0 || file[start - 1] == u'/' || file[start - 1] == u'\\';
}

// The page's build date: the About box's release date, as the desktop
// programs give their executable's.
platform::DateTime buildDate() {
    static constexpr char kDate[] = __DATE__;  // "Mmm dd yyyy"
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    platform::DateTime when;
    const std::string date(kDate);
    for (int m = 0; m < 12; ++m)
        if (date.compare(0, 3, kMonths[m]) == 0) when.month = m + 1;
    // __DATE__ pads a day below 10 with a space, as in "Jan  5 2024": the two characters at 4 are
    // " 5", and stoi skips the space and gives 5.
    when.day = std::stoi(date.substr(4, 2));
    when.year = std::stoi(date.substr(7, 4));
    return when;
}

}  // namespace

int WebMessageBox::show(const std::u16string& prompt, codegen::StyleValue style,
                        const std::optional<std::u16string>& title, const std::u16string& helpFile,
                        std::int32_t helpContext) {
    presenter::MessageBoxModel model(prompt, style, title);
    return run(model, helpFile, helpContext, nullptr);
}

std::optional<std::u16string> WebMessageBox::askText(const std::u16string& prompt,
                                                     const std::u16string& title) {
    presenter::MessageBoxModel model(prompt, codegen::style::vbOKCancel, title);
    model.setHasField(true);
    std::u16string text;
    if (run(model, {}, 0, &text) != codegen::vbOK) return std::nullopt;
    return text;
}

int WebMessageBox::run(presenter::MessageBoxModel& model, const std::u16string& helpFile,
                       std::int32_t helpContext, std::u16string* fieldText) {
    const PageMeasure measure;
    int room[5] = {};
    js_boxRoom(model.icon() != codegen::Icon::None ? 1 : 0, room);
    const presenter::WrappedText text =
        model.wrap(measure, presenter::BoxRoom{room[0], room[1], room[2], room[3], room[4]});
    const int box = js_openBox(boxJson(model, text).c_str());
    for (;;) {
        const PageReport report = nextReport(box);
        presenter::BoxAction action;
        switch (report.kind) {
            case BoxReport::Key: action = model.answerKey(report.key, report.focused); break;
            case BoxReport::Click: action = model.answerClick(report.button); break;
            case BoxReport::Close: action = model.answerClose(); break;
            case BoxReport::Gone:
                // Asking again would spin for ever: the box is answered as
                // its way out answers it, or by its default button.
                return model.escapeAnswer().value_or(
                    model.buttons()[static_cast<std::size_t>(model.defaultButton())].code);
        }
        switch (action.kind) {
            case presenter::BoxAction::Answer:
                if (fieldText != nullptr) *fieldText = TakeText(js_boxFieldText(box));
                js_closeBox(box);
                return action.code;
            case presenter::BoxAction::Help:
                if (m_help != nullptr && !helpFile.empty())
                    m_help->showHelp(helpFile, platform::HelpCommand::Context, helpContext, {});
                break;
            case presenter::BoxAction::Copy:
                // A clipboard the browser refuses misses this copy, as a
                // clipboard held by another program does on Windows.
                static_cast<void>(js_setClipboard(model.copyText().c_str()));
                break;
            case presenter::BoxAction::Focus: js_focusBoxButton(box, action.button); break;
            case presenter::BoxAction::Nothing:
            case presenter::BoxAction::PassOn: break;
        }
    }
}

std::optional<std::u16string> WebInputBox::show(const codegen::InputboxSetting& setting,
                                                platform::WindowHandle) {
    const presenter::InputBoxModel model(setting);
    const PageMeasure measure;
    int room[7] = {};
    js_inputBoxRoom(room);
    presenter::InputBoxRoom r;
    // What the browser shows of the page is the box's screen, all of it free.
    r.screenWidth = room[0];
    r.screenHeight = room[1];
    r.workArea = {0, 0, room[0], room[1]};
    r.baseUnitX = room[2];
    r.baseUnitY = room[3];
    r.lineHeight = room[4];
    r.frameWidth = room[5];
    r.titleHeight = room[6];
    const int box = js_openInputBox(inputBoxJson(model, model.layout(measure, r)).c_str());
    for (;;) {
        const PageReport report = nextReport(box);
        presenter::InputBoxAction action;
        switch (report.kind) {
            case BoxReport::Key: action = model.answerKey(report.key, report.focused); break;
            case BoxReport::Click: action = model.answerClick(report.button); break;
            case BoxReport::Close: action = model.answerClose(); break;
            // Taken off the page by something else: answered as Cancel.
            case BoxReport::Gone: return std::nullopt;
        }
        switch (action.kind) {
            case presenter::InputBoxAction::Accept: {
                std::u16string text = TakeText(js_boxFieldText(box));
                js_closeBox(box);
                return text;
            }
            case presenter::InputBoxAction::Cancel: js_closeBox(box); return std::nullopt;
            case presenter::InputBoxAction::Help:
                if (m_help != nullptr && model.hasHelp())
                    m_help->showHelp(model.helpFile(), platform::HelpCommand::Context,
                                     model.helpContext(), {});
                break;
            case presenter::InputBoxAction::Focus: js_focusBoxButton(box, action.focus); break;
            case presenter::InputBoxAction::Nothing:
            case presenter::InputBoxAction::PassOn: break;
        }
    }
}

bool WebClipboard::setText(const std::u16string& text) { return js_setClipboard(text.c_str()) != 0; }

// Here a cancelled read and an empty clipboard both give an empty text; a caller that must tell
// them apart uses textToRead.
std::u16string WebClipboard::text() { return textToRead().value_or(u""); }

std::optional<std::u16string> WebClipboard::textToRead() {
    char16_t* text = js_readClipboard();
    if (text != nullptr) return TakeText(text);
    // The browser will not let the page read it: the user pastes it.
    std::optional<std::u16string> pasted = m_boxes.askText(
        u"The browser does not let the page read the clipboard. Paste the call here:",
        u"Read Call from Clipboard");
    if (!pasted) return std::nullopt;
    // The field breaks lines with LF; the rest of the program reads CR LF.
    std::u16string lines;
    for (const char16_t c : *pasted) {
        if (c == u'\n' && (lines.empty() || lines.back() != u'\r')) lines += u'\r';
        lines += c;
    }
    return lines;
}

// Only the title of the request reaches the page, and the parent window is not used. A null from
// the page comes back as nullopt.
std::optional<std::u16string> WebFileDialog::getOpenFileName(
    const platform::FileOpenRequest& request, platform::WindowHandle) {
    char16_t* chosen = js_chooseFile(request.title.c_str());
    if (chosen == nullptr) return std::nullopt;
    return TakeText(chosen);
}

void WebHelpViewer::showHelp(const std::u16string& helpFile, platform::HelpCommand command,
                             std::int32_t context, platform::WindowHandle) {
    if (!isOwnHelp(helpFile)) {
        static_cast<void>(m_boxes.show(u"A web page cannot open the help file " + helpFile +
                                           u". Open it on the machine it belongs to.",
                                       codegen::style::vbInformation, u"Help"));
        return;
    }
    js_showHelp(command == platform::HelpCommand::Contents ? 1 : 0, context);
}

// Keeps what follows the last slash or backslash: "C:\Help\tips.chm" gives "tips.chm", and a name
// without a separator is kept whole. A path that ends in a separator, or an empty one, names no
// file and gives nullopt.
std::optional<std::u16string> WebFileSystem::listFile(const std::u16string& path) {
    const std::size_t separator = path.find_last_of(u"/\\");
    std::u16string name = separator == std::u16string::npos ? path : path.substr(separator + 1);
    if (name.empty()) return std::nullopt;
    return name;
}

// The path plays no part: the answer is the same for every file and is never nullopt.
std::optional<platform::DateTime> WebFileSystem::lastModified(const std::u16string&) {
    return buildDate();
}

void WebDesktop::beep() { js_beep(); }

platform::Size WebDesktop::screenSize() { return {js_screenWidth(), js_screenHeight()}; }

std::u16string WebDesktop::longDate(const platform::DateTime& when) {
    return TakeText(js_longDate(when.year, when.month, when.day));
}

void WebDesktop::endProgram(int exitCode) { js_endProgram(exitCode); }

std::u16string WebAppInfo::programFolder() { return TakeText(js_pageFolder()); }

std::u16string WebAppInfo::executablePath() { return programFolder() + u"/index.html"; }

// The empty u"" joins with the macro's literal at compile time and makes the whole of it UTF-16,
// so the macro must be a string literal and not an expression.
std::u16string WebAppInfo::productName() { return u"" ALERTSMITH_PRODUCT_NAME; }

// The cast narrows to 16 bits, so each version number must stay within 32767.
std::int16_t WebAppInfo::versionMajor() { return static_cast<std::int16_t>(ALERTSMITH_VERSION_MAJOR); }

std::int16_t WebAppInfo::versionMinor() { return static_cast<std::int16_t>(ALERTSMITH_VERSION_MINOR); }

std::int16_t WebAppInfo::versionRevision() { return static_cast<std::int16_t>(ALERTSMITH_VERSION_REVISION); }

std::u16string WebAppInfo::legalCopyright() { return u"" ALERTSMITH_LEGAL_COPYRIGHT; }

}  // namespace web
