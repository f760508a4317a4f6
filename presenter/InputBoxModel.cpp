#include "InputBoxModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace presenter {

namespace {

// The box's measures in dialog units. VB's runtime does not publish its own;
// these follow the usual Windows dialog measures (7 units of margin, 4
// between related controls, 50 x 14 push buttons, a 12 units high edit
// field) in a box about as wide as VB's at 96 dots per inch: 244 units (366
// pixels in an 8-point font) across, room for five lines of prompt beside
// the buttons, Help included.
constexpr int kClientWidth = 244;
constexpr int kMargin = 7;
constexpr int kGap = 4;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kFieldHeight = 12;
// The prompt's place at least reaches below the third button, so that the
// field stands under Help when there is one, and under the same gap when
// there is none: the box keeps its size with or without help.
constexpr int kPromptHeight = 3 * kButtonHeight + 2 * kGap;

// Dialog units to pixels, rounded as Windows rounds them (MapDialogRect).
int unitsToPixels(int units, int base, int per) {
    const long long scaled = static_cast<long long>(units) * base;
    return static_cast<int>((scaled + per / 2) / per);
}

// Twips to pixels, kept within what a window position can be.
int twipsToPixels(std::int32_t twips, double pixelsPerTwip) {
    constexpr double kFar = 1e8;
    return static_cast<int>(std::lround(std::clamp(twips * pixelsPerTwip, -kFar, kFar)));
}

// `start` moved so that `length` from it lies within [low, low + room), the
// low edge winning when it cannot.
int keptWithin(int start, int length, int low, int room) {
    return std::max(low, std::min(start, low + room - length));
}

}  // namespace

InputBoxModel::InputBoxModel(const codegen::InputboxSetting& setting)
    : m_prompt(setting.InputPrompt),
      m_default(setting.InputDefault),
      m_helpFile(setting.InputHelpFile),
      m_helpContext(setting.InputHelpContext.value_or(0)),
      m_x(setting.InputX),
      m_y(setting.InputY) {
    // The message box already knows VB's rules for the title, the prompt's
    // line breaks and the captions of OK, Cancel and Help: one rule each.
    const codegen::StyleValue style =
        codegen::style::vbOKCancel + (hasHelp() ? codegen::style::vbMsgBoxHelpButton : 0);
    const MessageBoxModel box(m_prompt, style, setting.InputTitle);
    m_title = box.title();
    m_buttons = box.buttons();
    m_paragraphs = box.paragraphs();
    m_readable = box.readableText();
}

const std::u16string& InputBoxModel::title() const { return m_title; }
const std::u16string& InputBoxModel::prompt() const { return m_prompt; }
const std::u16string& InputBoxModel::defaultText() const { return m_default; }
const std::vector<BoxButton>& InputBoxModel::buttons() const { return m_buttons; }
bool InputBoxModel::hasHelp() const { return !m_helpFile.empty(); }
const std::u16string& InputBoxModel::helpFile() const { return m_helpFile; }
std::int32_t InputBoxModel::helpContext() const { return m_helpContext; }
std::u16string InputBoxModel::readableText() const { return m_readable; }

InputBoxLayout InputBoxModel::layout(const TextMeasure& measure, const InputBoxRoom& room) const {
    const auto across = [&](int units) { return unitsToPixels(units, room.baseUnitX, 4); };
    const auto down = [&](int units) { return unitsToPixels(units, room.baseUnitY, 8); };
    const int lineHeight = std::max(room.lineHeight, 1);

    InputBoxLayout layout;
    const int clientWidth = across(kClientWidth);
    // Each measure is converted on its own, as Windows converts a dialog
    // template's, and the right-hand parts are placed from the right edge,
    // so that the margins match on both sides in every font.
    const int buttonLeft = clientWidth - across(kMargin) - across(kButtonWidth);
    layout.prompt.left = across(kMargin);
    layout.prompt.top = down(kMargin);
    layout.prompt.width = std::max(buttonLeft - across(kGap) - layout.prompt.left, 1);
    // A prompt taller than its place makes the box taller, as far as the work
    // area goes; lines past that are cut off, as a label cuts them.
    const int belowPrompt = down(kGap) + down(kFieldHeight) + down(kMargin);
    const int chrome = 2 * room.frameWidth + room.titleHeight;
    const int leastHeight = down(kPromptHeight);
    std::size_t mostLines = std::numeric_limits<std::size_t>::max();
    if (room.workArea.height > 0) {
        const int most = room.workArea.height - chrome - layout.prompt.top - belowPrompt;
        mostLines = static_cast<std::size_t>(std::max(std::max(most, leastHeight) / lineHeight, 1));
    }
    for (const std::u16string& paragraph : m_paragraphs) {
        if (layout.promptLines.size() >= mostLines) break;
        std::vector<std::u16string> lines = WrapParagraph(paragraph, layout.prompt.width, measure,
                                                          mostLines - layout.promptLines.size());
        layout.promptLines.insert(layout.promptLines.end(), lines.begin(), lines.end());
    }
    if (layout.promptLines.size() > mostLines) layout.promptLines.resize(mostLines);
    const int promptHeight =
        std::max(leastHeight, static_cast<int>(layout.promptLines.size()) * lineHeight);
    layout.prompt.height = promptHeight;

    const int buttonWidth = across(kButtonWidth);
    const int buttonHeight = down(kButtonHeight);
    const int buttonStep = buttonHeight + down(kGap);
    layout.ok = {buttonLeft, down(kMargin), buttonWidth, buttonHeight};
    layout.cancel = {buttonLeft, layout.ok.top + buttonStep, buttonWidth, buttonHeight};
    if (hasHelp()) layout.help = PixelRect{buttonLeft, layout.cancel.top + buttonStep, buttonWidth, buttonHeight};
    layout.field = {across(kMargin), layout.prompt.top + promptHeight + down(kGap),
                    clientWidth - 2 * across(kMargin), down(kFieldHeight)};

    const int clientHeight = layout.field.top + layout.field.height + down(kMargin);
    layout.window.width = clientWidth + 2 * room.frameWidth;
    layout.window.height = clientHeight + chrome;

    // X and Y count from the screen's corner; VB's own place is centred
    // across the screen and a third of the way down what the box leaves.
    layout.window.left = m_x ? twipsToPixels(*m_x, room.pixelsPerTwipX)
                             : (room.screenWidth - layout.window.width) / 2;
    layout.window.top = m_y ? twipsToPixels(*m_y, room.pixelsPerTwipY)
                            : (room.screenHeight - layout.window.height) / 3;
    const PixelRect& work = room.workArea;
    if (work.width > 0)
        layout.window.left = keptWithin(layout.window.left, layout.window.width, work.left, work.width);
    if (work.height > 0)
        layout.window.top = keptWithin(layout.window.top, layout.window.height, work.top, work.height);

    layout.client = {layout.window.left + room.frameWidth,
                     layout.window.top + room.frameWidth + room.titleHeight, clientWidth,
                     clientHeight};
    return layout;
}

InputBoxAction InputBoxModel::answerClick(int index) const {
    switch (index) {
        case kOk: return {InputBoxAction::Accept};
        case kCancel: return {InputBoxAction::Cancel};
        case kHelp: return hasHelp() ? InputBoxAction{InputBoxAction::Help} : InputBoxAction{};
        default: return {};
    }
}

InputBoxAction InputBoxModel::answerClose() const { return {InputBoxAction::Cancel}; }

InputBoxAction InputBoxModel::answerKey(const BoxKey& key, int focused) const {
    const Modifiers held = key.modifiers;
    const bool plain = (held & (ControlModifier | AltModifier | MetaModifier)) == 0;
    const bool inField = focused == kField;
    const int last = static_cast<int>(m_buttons.size()) - 1;

    if (key.key == vbKeyF1 && held == NoModifier)
        return hasHelp() ? InputBoxAction{InputBoxAction::Help} : InputBoxAction{};
    if (plain && key.key == vbKeyEscape) return answerClose();
    if (plain && key.key == vbKeyTab) {
        // The field, then the buttons, in a ring.
        const bool back = (held & ShiftModifier) != 0;
        const int at = std::clamp(focused, kField, last);
        int next = at + (back ? -1 : 1);
        if (next > last) next = kField;
        if (next < kField) next = last;
        return {InputBoxAction::Focus, next};
    }
    // Enter held down from before the box opened must not answer it.
    if (plain && key.key == vbKeyReturn) {
        if (key.repeat) return {};
        return inField ? InputBoxAction{InputBoxAction::Accept} : answerClick(focused);
    }
    if (inField) return {InputBoxAction::PassOn};
    if (plain && key.key == vbKeySpace)
        return key.repeat ? InputBoxAction{} : answerClick(focused);
    return {};
}

}  // namespace presenter
