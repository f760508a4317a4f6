/*
 * Answers the program's platform calls in a browser. Most methods pass their arguments as plain
 * numbers and text pointers to a small script function, which calls the page and gives back a
 * number or a text pointer. The message box, both clipboard calls and the file chooser go through
 * EM_ASYNC_JS, so they return to their caller only once the page's promise has settled; the other
 * script calls answer at once. File names, the date and the version numbers are worked out here
 * without asking the page. The service classes hold no fields, so no call depends on an earlier
 * one.
 */
#include "WebServices.h"

#include <emscripten.h>

#include <string>

#include "WebBridge.h"
#include "codegen/MsgboxStyle.h"

// The page's side of each service is in page.js, under AlertsmithPage. Texts
// go over as UTF-16 pointers; a text coming back is allocated by the script
// and taken (and freed) by TakeText.

// clang-format off
EM_ASYNC_JS(int, js_showBox, (const char16_t* prompt, const char16_t* title, const char* buttons,
                              int icon, int defaultIndex, int flags, const char16_t* helpFile,
                              int helpContext), {
    return await AlertsmithPage.showBox({
        prompt: UTF16ToString(prompt), title: UTF16ToString(title),
        buttons: UTF8ToString(buttons).split(",").map(Number), icon: icon,
        defaultIndex: defaultIndex, flags: flags,
        helpFile: UTF16ToString(helpFile), helpContext: helpContext});
});
EM_ASYNC_JS(int, js_setClipboard, (const char16_t* text), {
    return await AlertsmithPage.setClipboard(UTF16ToString(text)) ? 1 : 0;
});
// A null from the page becomes pointer 0, which textToRead turns into nullopt; that keeps "nothing
// to read" apart from a text that happens to be empty.
EM_ASYNC_JS(char16_t*, js_readClipboard, (), {
    const text = await AlertsmithPage.readClipboard();
    return text === null ? 0 : AlertsmithPage.toWasm(text);
});
EM_ASYNC_JS(char16_t*, js_chooseFile, (const char16_t* title), {
    const name = await AlertsmithPage.chooseFile(UTF16ToString(title));
    return name === null ? 0 : AlertsmithPage.toWasm(name);
});
EM_JS(void, js_showHelp, (const char16_t* file, int contents, int context), {
    AlertsmithPage.showHelp(UTF16ToString(file), contents !== 0, context);
});
EM_JS(void, js_beep, (), { AlertsmithPage.beep(); });
EM_JS(int, js_screenWidth, (), { return screen.width | 0; });
EM_JS(int, js_screenHeight, (), { return screen.height | 0; });
// The month goes over as DateTime holds it, and buildDate counts it from 1 (January is 1), whereas
// a JavaScript Date counts from 0.
EM_JS(char16_t*, js_longDate, (int year, int month, int day), {
    return AlertsmithPage.toWasm(AlertsmithPage.longDate(year, month, day));
});
EM_JS(void, js_endProgram, (int code), { AlertsmithPage.endProgram(code); });
EM_JS(char16_t*, js_pageFolder, (), { return AlertsmithPage.toWasm(AlertsmithPage.pageFolder()); });
// clang-format on

namespace web {

namespace {

// Each flag is a bit of its own, so that show can join them in one int: a system-modal box with a
// Help button sends 1 | 2 = 3.
enum BoxFlag { SystemModal = 1, HelpButton = 2, SetForeground = 4, RightAligned = 8, RtlReading = 16 };

// The page gets these numbers, whatever values codegen::Icon has itself. Without a default case
// the compiler can warn when an icon is added and not handled here; None ends in the 0 below.
int iconNumber(codegen::Icon icon) {
    switch (icon) {
        case codegen::Icon::Critical: return 16;
        case codegen::Icon::Question: return 32;
        case codegen::Icon::Exclamation: return 48;
        case codegen::Icon::Information: return 64;
        case codegen::Icon::None: break;
    }
    return 0;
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
    const codegen::DecodedStyle decoded = codegen::DecodeStyle(style);
    std::string buttons;
    std::size_t count = 0;
    for (const codegen::ButtonCode code : codegen::ButtonsOf(decoded.buttons)) {
        if (!buttons.empty()) buttons += ',';
        buttons += std::to_string(static_cast<int>(code));
        ++count;
    }
    // The Help button counts after the set's as the first to fourth button;
    // a default the box does not have falls back to the first.
    if (decoded.helpButton) ++count;
    // The index counts from 0. With two buttons and Help, count is 3: index 2 picks Help, and
    // index 3 falls back to 0.
    const auto index = static_cast<std::size_t>(decoded.defaultButton);
    const int defaultIndex = index < count ? static_cast<int>(index) : 0;
    const int flags = (decoded.systemModal ? SystemModal : 0) |
                      (decoded.helpButton ? HelpButton : 0) |
                      (decoded.setForeground ? SetForeground : 0) |
                      (decoded.right ? RightAligned : 0) | (decoded.rtlReading ? RtlReading : 0);
    // A title left out and an empty one are treated alike: both show the application's title.
    const std::u16string shownTitle = title && !title->empty()
                                          ? *title
                                          : std::u16string(platform::kApplicationTitle);
    // The script copies the texts into JavaScript strings before it starts to wait, so the
    // pointers are read while the strings are surely alive. The page's answer is returned
    // unchanged.
    return js_showBox(prompt.c_str(), shownTitle.c_str(), buttons.c_str(),
                      iconNumber(decoded.icon), defaultIndex, flags, helpFile.c_str(),
                      helpContext);
}

bool WebClipboard::setText(const std::u16string& text) { return js_setClipboard(text.c_str()) != 0; }

// Here a cancelled read and an empty clipboard both give an empty text; a caller that must tell
// them apart uses textToRead.
std::u16string WebClipboard::text() { return textToRead().value_or(u""); }

std::optional<std::u16string> WebClipboard::textToRead() {
    char16_t* text = js_readClipboard();
    if (text == nullptr) return std::nullopt;
    return TakeText(text);
}

// Only the title of the request reaches the page, and the parent window is not used. A null from
// the page comes back as nullopt.
std::optional<std::u16string> WebFileDialog::getOpenFileName(
    const platform::FileOpenRequest& request, platform::WindowHandle) {
    char16_t* chosen = js_chooseFile(request.title.c_str());
    if (chosen == nullptr) return std::nullopt;
    return TakeText(chosen);
}

// Only Contents is told apart: every other command goes over as 0, with its context beside it.
void WebHelpViewer::showHelp(const std::u16string& helpFile, platform::HelpCommand command,
                             std::int32_t context, platform::WindowHandle) {
    js_showHelp(helpFile.c_str(), command == platform::HelpCommand::Contents ? 1 : 0, context);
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
