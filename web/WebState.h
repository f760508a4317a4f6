#pragma once

#include "Fragment.h"

namespace codegen {
struct MsgboxSetting;
}
namespace presenter {
class BuilderPresenter;
}

namespace web {

class WebView;

// The box the window shows now: its fields as typed, its groups, the Extras
// items and the language.
[[nodiscard]] PageState CurrentState(const codegen::MsgboxSetting& setting,
                                     const presenter::BuilderPresenter& presenter,
                                     const WebView& view);

// Shows `state` in the window, as if the user had made each choice.
void ApplyState(const PageState& state, codegen::MsgboxSetting& setting,
                presenter::BuilderPresenter& presenter, WebView& view);

}  // namespace web
