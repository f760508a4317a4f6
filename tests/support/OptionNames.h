#pragma once

// Each option of the window and the constant name it writes, in an order that
// leaves no option at its previous value when clicked one after the other.

#include <string>

#include "codegen/MsgboxSetting.h"

namespace options {

using Member = std::u16string codegen::MsgboxSetting::*;

struct Option {
    const char* option;
    Member member;
    const char16_t* name;
};

inline const Option kOptionNames[] = {
    {"optIcon(4)", &codegen::MsgboxSetting::MsgIcon, u"vbCritical"},
    {"optIcon(3)", &codegen::MsgboxSetting::MsgIcon, u"vbExclamation"},
    {"optIcon(2)", &codegen::MsgboxSetting::MsgIcon, u"vbQuestion"},
    {"optIcon(1)", &codegen::MsgboxSetting::MsgIcon, u"vbInformation"},
    {"optIcon(0)", &codegen::MsgboxSetting::MsgIcon, u""},
    {"optButton(5)", &codegen::MsgboxSetting::MsgButtons, u"vbRetryCancel"},
    {"optButton(4)", &codegen::MsgboxSetting::MsgButtons, u"vbYesNo"},
    {"optButton(3)", &codegen::MsgboxSetting::MsgButtons, u"vbYesNoCancel"},
    {"optButton(2)", &codegen::MsgboxSetting::MsgButtons, u"vbAbortRetryIgnore"},
    {"optButton(1)", &codegen::MsgboxSetting::MsgButtons, u"vbOKCancel"},
    {"optButton(0)", &codegen::MsgboxSetting::MsgButtons, u"vbOKOnly"},
    {"optModalState(1)", &codegen::MsgboxSetting::MsgModal, u"vbSystemModal"},
    {"optModalState(0)", &codegen::MsgboxSetting::MsgModal, u"vbApplicationModal"},
};

}  // namespace options
