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

// Shows `state` in the window through the presenter, as Read Call shows a
// call, with the copy style the link names; `setting` is the window's now.
void ApplyState(const PageState& state, const codegen::MsgboxSetting& setting,
                presenter::BuilderPresenter& presenter);

}  // namespace web
