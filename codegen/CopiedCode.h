#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AnswerSkeleton.h"
#include "MsgboxSetting.h"
#include "TargetLanguage.h"

namespace codegen {

// LibreOffice cuts string literals longer than about 64,000 characters when the
// code runs; a message longer than this is copied with a warning.
inline constexpr std::size_t kLibreOfficeLongMessage = 60000;

struct CopiedCode {
    std::u16string text;
    // In LibreOffice Basic: what the text leaves out, each once, in the order of
    // LibreOfficeOmission.
    std::vector<LibreOfficeOmission> omitted;
    // In LibreOffice Basic: the message is longer than kLibreOfficeLongMessage.
    bool longMessage = false;
};

// The code Copy Code (and auto-copy) puts on the clipboard, or, with `answer`,
// the answer skeleton's, written for `language`.
// - Visual Basic: MsgboxDeclaration / AnswerSkeleton as they are, nothing omitted.
// - LibreOffice Basic: the same forms with LibreOffice's MB_ and ID names, after
//   leaving out what it cannot take (never a help file argument, a fourth
//   default button, or a style item its row leaves out; the number style is
//   the value of what is kept), on one line however long.
// Empty where MsgboxDeclaration is.
[[nodiscard]] std::optional<CopiedCode> CodeToCopy(const MsgboxSetting& setting,
                                                   TargetLanguage language,
                                                   std::optional<AnswerForm> answer = {});

// The setting as the code for `language` writes it: for LibreOffice Basic
// without what it cannot take, each omission added to `omitted` once.
[[nodiscard]] MsgboxSetting SettingForLanguage(const MsgboxSetting& setting,
                                               TargetLanguage language,
                                               std::vector<LibreOfficeOmission>& omitted);

// The one box that tells the user, after a copy for LibreOffice Basic and
// before the after-copy confirmation, what the code leaves out and that a long
// message may be cut: its prompt (lines broken by CR), empty when there is
// nothing to say. Shown with kLibreOfficeNoticeStyle and kLibreOfficeNoticeTitle.
[[nodiscard]] std::u16string LibreOfficeNotice(const CopiedCode& code);

inline constexpr std::u16string_view kLibreOfficeNoticeTitle = u"LibreOffice Basic";
inline constexpr std::int32_t kLibreOfficeNoticeStyle = 64;  // information, OK

}  // namespace codegen
