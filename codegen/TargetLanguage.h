#pragma once

#include <array>
#include <string_view>

#include "MsgboxSetting.h"

namespace codegen {

// The language the copied code is written for.
enum class TargetLanguage {
    VisualBasic,       // VB6, VBA, VBScript: the vb constant names
    LibreOfficeBasic,  // LibreOffice's own Basic, without VBA support: its MB_ and ID names
};

// A Visual Basic constant name and LibreOffice Basic's name for the same value.
struct NamePair {
    std::u16string_view visualBasic;
    std::u16string_view libreOffice;
};

// The names of the four choices. LibreOffice has no name for a fourth default;
// a style item's row says whether it has one.
inline constexpr std::array<NamePair, 15> kLibreOfficeStyleNames = {{
    {u"vbOKOnly", u"MB_OK"},
    {u"vbOKCancel", u"MB_OKCANCEL"},
    {u"vbAbortRetryIgnore", u"MB_ABORTRETRYIGNORE"},
    {u"vbYesNoCancel", u"MB_YESNOCANCEL"},
    {u"vbYesNo", u"MB_YESNO"},
    {u"vbRetryCancel", u"MB_RETRYCANCEL"},
    {u"vbCritical", u"MB_ICONSTOP"},
    {u"vbQuestion", u"MB_ICONQUESTION"},
    {u"vbExclamation", u"MB_ICONEXCLAMATION"},
    {u"vbInformation", u"MB_ICONINFORMATION"},
    {u"vbDefaultButton1", u"MB_DEFBUTTON1"},
    {u"vbDefaultButton2", u"MB_DEFBUTTON2"},
    {u"vbDefaultButton3", u"MB_DEFBUTTON3"},
    {u"vbApplicationModal", u"MB_APPLMODAL"},
    {u"vbSystemModal", u"MB_SYSTEMMODAL"},
}};

// The answer names.
inline constexpr std::array<NamePair, 7> kLibreOfficeAnswerNames = {{
    {u"vbOK", u"IDOK"},
    {u"vbCancel", u"IDCANCEL"},
    {u"vbAbort", u"IDABORT"},
    {u"vbRetry", u"IDRETRY"},
    {u"vbIgnore", u"IDIGNORE"},
    {u"vbYes", u"IDYES"},
    {u"vbNo", u"IDNO"},
}};

// A Visual Basic style or answer name as the language writes it; a name the
// language has no other name for is written as it is.
[[nodiscard]] constexpr std::u16string_view NameIn(TargetLanguage language,
                                                   std::u16string_view visualBasic) {
    if (language == TargetLanguage::LibreOfficeBasic) {
        for (const NamePair& p : kLibreOfficeStyleNames) {
            if (p.visualBasic == visualBasic) return p.libreOffice;
        }
        for (const StyleItem& item : kStyleItems) {
            if (item.name == visualBasic && !item.libreOffice.name.empty())
                return item.libreOffice.name;
        }
        for (const NamePair& p : kLibreOfficeAnswerNames) {
            if (p.visualBasic == visualBasic) return p.libreOffice;
        }
    }
    return visualBasic;
}

}  // namespace codegen
