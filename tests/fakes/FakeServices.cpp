/*
 * Stands in for the message box, file dialog, file system and desktop, so that tests run without
 * real windows or files. The message box and file dialog record each call and take prepared
 * answers from the front of a queue, falling back to a fixed outcome when it is empty. The file
 * system answers from maps that the test fills.
 */
#include "FakeServices.h"

#include <array>
#include <chrono>

namespace fakes {

// The unprepared answer is the first button of the set that the style decodes to, so it is one the
// box would really offer.
int FakeMessageBoxService::firstButton(codegen::StyleValue style) {
    return codegen::ButtonsOf(codegen::DecodeStyle(style).buttons).front();
}

int FakeMessageBoxService::show(const std::u16string& prompt, codegen::StyleValue style,
                                const std::optional<std::u16string>& title,
                                const std::u16string& helpFile, std::int32_t helpContext) {
    calls.push_back({prompt, style, title, helpFile, helpContext});
    // Runs after the call is recorded and before the queue is looked at, so a test's hook can
    // inspect the call and still queue the answer to it.
    if (onShow) onShow(calls.back());
    if (answers.empty()) return firstButton(style);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::u16string> FakeFileDialog::getOpenFileName(
    const platform::FileOpenRequest& request, platform::WindowHandle parent) {
    // Request and parent are recorded together, so the same index in both lists belongs to the
    // same call.
    requests.push_back(request);
    parents.push_back(parent);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::u16string> FakeFileSystem::listFile(const std::u16string& path) {
    // Recorded before the lookup, so paths that are not found appear in the list as well.
    listed.push_back(path);
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

std::optional<platform::DateTime> FakeFileSystem::lastModified(const std::u16string& path) {
    // Times have a map of their own: a path present in files has no time until the test adds one.
    const auto it = times.find(path);
    if (it == times.end()) return std::nullopt;
    return it->second;
}

std::u16string FakeDesktop::longDate(const platform::DateTime& when) {
    static constexpr std::array<std::u16string_view, 7> kDays = {
        u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
    static constexpr std::array<std::u16string_view, 12> kMonths = {
        u"January", u"February", u"March",     u"April",   u"May",      u"June",
        u"July",    u"August",   u"September", u"October", u"November", u"December"};
    using namespace std::chrono;
    const year_month_day date{year{when.year}, month{static_cast<unsigned>(when.month)},
                              day{static_cast<unsigned>(when.day)}};
    // The separate month test protects the index into kMonths, because chrono's month type need
    // not preserve values above 255.
    if (!date.ok() || when.month < 1 || when.month > 12) return u"?";
    const weekday weekDay{sys_days{date}};
    const auto number = [](int value) {
        std::u16string text;
        // A do loop, so that 0 still gives one digit. Digits come out lowest first and are put in
        // front, without padding: 5 January 2000 reads "Wednesday, January 5, 2000".
        do {
            text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
            value /= 10;
        } while (value > 0);
        return text;
    };
    // c_encoding counts from Sunday as 0, which is why kDays starts with Sunday.
    return std::u16string(kDays[weekDay.c_encoding()]) + u", " +
           std::u16string(kMonths[static_cast<std::size_t>(when.month - 1)]) + u" " +
           number(when.day) + u", " + number(when.year);
}

}  // namespace fakes
