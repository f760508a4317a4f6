#include "FakeServices.h"

namespace fakes {

int FakeMessageBoxService::firstButton(int style) {
    switch (style & 7) {
        case 2:
            return platform::vbAbort;
        case 3:
        case 4:
            return platform::vbYes;
        case 5:
            return platform::vbRetry;
        default:
            return platform::vbOK;
    }
}

int FakeMessageBoxService::show(const QString& prompt, int style,
                                const std::optional<QString>& title, const QString& helpFile,
                                std::int32_t helpContext) {
    calls.push_back({prompt, style, title, helpFile, helpContext});
    if (onShow) onShow(calls.back());
    if (answers.empty()) return firstButton(style);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> FakeFileDialog::getOpenFileName(const platform::FileOpenRequest& request,
                                                       QWidget*) {
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> FakeFileSystem::listFile(const QString& path) {
    listed.push_back(path);
    const auto it = files.constFind(path);
    if (it == files.constEnd()) return std::nullopt;
    return *it;
}

std::optional<QDateTime> FakeFileSystem::lastModified(const QString& path) {
    const auto it = times.constFind(path);
    if (it == times.constEnd() || !it->isValid()) return std::nullopt;
    return *it;
}

}  // namespace fakes
