#include "FormBuilder.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "LongRunWrap.h"
#include "MenuAccessible.h"
#include "MenuItemAccessible.h"
#include "MessageBoxIcons.h"
#include "QtKeys.h"
#include "WindowControls.h"
#include "platform/qt/Announcer.h"
#include "presenter/FormDesign.h"

namespace ui {

namespace design = presenter::design;

namespace {

using design::Kind;

QStyle::StandardPixmap standardPixmap(design::Picture picture) {
    switch (picture) {
        case design::Picture::Information:
            return QStyle::SP_MessageBoxInformation;
        case design::Picture::Exclamation:
            return QStyle::SP_MessageBoxWarning;
        case design::Picture::Question:
            return QStyle::SP_MessageBoxQuestion;
        case design::Picture::Critical:
            return QStyle::SP_MessageBoxCritical;
        case design::Picture::None:
            break;
    }
    return QStyle::SP_CustomBase;
}

// The part of a control that shows something: check boxes, options and labels
// draw their indicator and caption at the left, centred vertically.
QRect contentRect(const design::Control& c, const QWidget* w) {
    const QRect r = w->geometry();
    switch (c.kind) {
        case Kind::Option:
        case Kind::CheckBox:
        case Kind::Label: {
            const QSize hint = w->sizeHint();
            const int h = std::min(r.height(), hint.height());
            return {r.left(), r.top() + (r.height() - h) / 2, std::min(r.width(), hint.width()), h};
        }
        case Kind::Image: {
            const QSize pic(32, 32);
            return {r.left() + (r.width() - pic.width()) / 2,
                    r.top() + (r.height() - pic.height()) / 2, pic.width(), pic.height()};
        }
        default:
            return r;
    }
}

// What a control needs to show its caption whole.
QSize neededSize(const design::Control& c, const QWidget* w) {
    switch (c.kind) {
        case Kind::Frame:
            return w->minimumSizeHint();
        case Kind::TextBox:
            return {0, w->sizeHint().height()};
        case Kind::MultiLineTextBox: {
            const QFontMetrics fm(w->font());
            return {0, 2 * fm.lineSpacing()};
        }
        case Kind::Image:
            return {32, 32};
        default:
            return w->sizeHint();
    }
}

// A push button as wide as its caption needs: the style's minimum width for
// dialog buttons ("OK", "Cancel") would make the "..." button four times too wide.
class CaptionSizedButton : public WindowControl<QPushButton> {
public:
    using WindowControl::WindowControl;
    [[nodiscard]] QSize sizeHint() const override {
        QStyleOptionButton option;
        initStyleOption(&option);
        const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
        option.text.clear();
        return style()->sizeFromContents(QStyle::CT_PushButton, &option, caption, this);
    }
};

}  // namespace

QString designText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* FormBuilder::find(const std::vector<Placed>& controls, std::string_view name) {
    for (const auto& placed : controls)
        if (placed.design->name == name) return placed.widget;
    return nullptr;
}

namespace {

// A text field of the design.
QWidget* createField(const design::Control& c, QWidget* parent, ControlEvents& events) {
    const QString caption = designText(c.caption);
    if (c.kind == Kind::MultiLineTextBox) {
        auto* edit = new SettingTextEdit(events, parent);
        edit->setPlainText(caption);
        // The field paints its white ground itself, under its frame, and the
        // page over it stays clear: filled by the page, at a scale such as
        // 150 % the ground would cover the frame's right line.
        edit->setBackgroundRole(QPalette::Base);
        edit->setAutoFillBackground(true);
        edit->viewport()->setAutoFillBackground(false);
        edit->setTabChangesFocus(true);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        WrapLongRunsAnywhere(edit);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return edit;
    }
    auto* edit = new SettingLineEdit(events, parent);
    edit->setText(caption);
    edit->setMaxLength(std::numeric_limits<int>::max());  // no length limit
    return edit;
}

// The widget of one row of the design, inside `parent`.
QWidget* createControl(const design::Control& c, QWidget* parent, ControlEvents& events) {
    const QString caption = designText(c.caption);
    switch (c.kind) {
        case Kind::Label: {
            auto* label = new WindowControl<QLabel>(events, caption, parent);
            label->setAutoFillBackground(false);
            return label;
        }
        case Kind::TextBox:
        case Kind::MultiLineTextBox:
            return createField(c, parent, events);
        case Kind::Frame:
            return new WindowControl<QGroupBox>(events, caption, parent);
        case Kind::CommandButton: {
            QPushButton* button = c.name == "cmdBrowse"
                                      ? new CaptionSizedButton(events, caption, parent)
                                      : new WindowControl<QPushButton>(events, caption, parent);
            // Enter presses the focused button, as on every desktop; no
            // button is pressed by Enter from a field (no default button).
            button->setAutoDefault(true);
            if (const std::string_view name = design::accessibleName(c); !name.empty())
                button->setAccessibleName(designText(name));
            return button;
        }
        case Kind::CheckBox: {
            auto* box = new WindowControl<QCheckBox>(events, caption, parent);
            box->setChecked(c.value == 1);
            return box;
        }
        case Kind::Option: {
            auto* option = new WindowControl<QRadioButton>(events, caption, parent);
            option->setChecked(c.value == 1);
            // Qt tells no screen reader where a radio button stands in its group.
            const design::GroupPlace place = design::groupPlace(c);
            option->setAccessibleDescription(
                QStringLiteral("%1 of %2").arg(place.position).arg(place.count));
            return option;
        }
        case Kind::Image: {
            auto* image = new QLabel(parent);
            image->setPixmap(
                messageBoxIcon(*parent->style(), standardPixmap(c.picture)).pixmap(32, 32));
            image->setAlignment(Qt::AlignCenter);
            image->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Unnamed, a picture would take its frame's title ("Icons").
            image->setAccessibleName(designText(design::accessibleName(c)));
            return image;
        }
    }
    return nullptr;
}

// The control a label names: the next one of the tab order that takes the
// focus at all, enabled or not (the help context field is disabled at start
// and is still what "Help Context :" names).
QWidget* labelledControl(const std::vector<Placed>& controls, int labelTab) {
    const Placed* next = nullptr;
    for (const auto& placed : controls) {
        const design::Control& c = *placed.design;
        if (c.tab == design::kNoTab || c.tab <= labelTab || c.kind == Kind::Label ||
            c.kind == Kind::Frame || !(placed.widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (!next || c.tab < next->design->tab) next = &placed;
    }
    return next ? next->widget : nullptr;
}

// Labels name the control after them (a screen reader reads a field by its
// buddy label); an option group is one stop of the tab order, entered at its
// selected option; the stops in the design's tab order. The access keys
// themselves are the presenter's, which the window hands every key.
void setUpKeyboard(const std::vector<Placed>& controls) {
    for (const auto& placed : controls) {
        if (placed.design->kind == Kind::Label) {
            auto* label = static_cast<QLabel*>(placed.widget);
            if (QWidget* next = labelledControl(controls, placed.design->tab))
                label->setBuddy(next);
        }
    }

    // Only the selected option takes the focus by Tab; the arrow keys move
    // inside the group.
    for (const auto& placed : controls) {
        if (placed.design->kind != Kind::Option) continue;
        auto* option = static_cast<QRadioButton*>(placed.widget);
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        QObject::connect(option, &QRadioButton::toggled, option, [option](bool checked) {
            option->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        });
    }

    std::vector<const Placed*> order;
    for (const auto& placed : controls)
        if (placed.design->tab != design::kNoTab) order.push_back(&placed);
    std::stable_sort(order.begin(), order.end(), [](const Placed* a, const Placed* b) {
        return a->design->tab < b->design->tab;
    });
    QWidget* previous = nullptr;
    for (const Placed* placed : order) {
        QWidget* w = placed->widget;
        if (w->focusPolicy() == Qt::NoFocus) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace

std::vector<Placed> FormBuilder::buildControls(QWidget* client, ControlEvents& events,
                                               const FormTables& tables) {
    std::vector<Placed> controls;
    for (const auto& c : tables.controls) {
        QWidget* parent = c.container.empty() ? client : find(controls, c.container);
        Q_ASSERT(parent);
        QWidget* w = createControl(c, parent, events);
        w->setObjectName(designText(c.name));
        w->setEnabled(c.enabled);
        if (c.tab == design::kNoTab || c.kind == Kind::Label || c.kind == Kind::Frame)
            w->setFocusPolicy(Qt::NoFocus);
        controls.push_back({&c, w});
    }

    // The browse button's caption is bold; everything else keeps the font.
    QFont bold;
    bold.setBold(true);
    if (QWidget* browse = find(controls, "cmdBrowse")) browse->setFont(bold);

    setUpKeyboard(controls);
    return controls;
}

namespace {

// What a screen reader is told of a check item: its state as it changes, and,
// when the user ticks it, the new state in words, since the menu closes as
// the item is ticked and the reader follows the focus back to the window
// before it would read the item again.
void reportChecks(QAction* action, platform::Announcer* announcer) {
    QObject::connect(action, &QAction::toggled, action, [action] {
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent changed(action, checked);
        QAccessible::updateAccessibility(&changed);
    });
    if (!announcer) return;
    QObject::connect(action, &QAction::triggered, announcer, [action, announcer](bool on) {
        announcer->announce(withoutAccessKey(action->text()) +
                            (on ? QStringLiteral(" checked") : QStringLiteral(" not checked")));
    });
}

}  // namespace

std::vector<QAction*> FormBuilder::buildMenu(QMainWindow& window, const FormTables& tables) {
    MenuAccessible::install();
    auto* announcer = window.findChild<platform::Announcer*>();
    std::vector<QAction*> actions;
    QMenuBar* bar = window.menuBar();
    QMenu* dropDown = nullptr;
    QMenu* subMenu = nullptr;
    QActionGroup* radios = nullptr;
    for (const auto& item : tables.menu) {
        const QString caption = designText(item.caption);
        QAction* action = nullptr;
        switch (item.place) {
            case design::MenuPlace::BarCommand:
                action = new QAction(caption, &window);
                bar->addAction(action);
                break;
            case design::MenuPlace::BarMenu:
                dropDown = new QMenu(caption, bar);
                dropDown->setObjectName(designText(item.name));
                dropDown->setAccessibleName(withoutAccessKey(caption));
                action = dropDown->menuAction();
                bar->addMenu(dropDown);
                break;
            case design::MenuPlace::InMenu:
                action = new QAction(caption, &window);
                dropDown->addAction(action);
                break;
            case design::MenuPlace::CheckItem:
                action = new QAction(caption, &window);
                action->setCheckable(true);
                dropDown->addAction(action);
                break;
            case design::MenuPlace::Separator:
                action = new QAction(&window);
                action->setSeparator(true);
                dropDown->addAction(action);
                break;
            case design::MenuPlace::SubMenu:
                subMenu = dropDown->addMenu(caption);
                subMenu->setObjectName(designText(item.name));
                subMenu->setAccessibleName(withoutAccessKey(caption));
                action = subMenu->menuAction();
                break;
            case design::MenuPlace::RadioItem:
                // A group keeps one entry checked: choosing the checked one
                // again leaves it so.
                if (!radios) radios = new QActionGroup(subMenu);
                action = new QAction(caption, &window);
                action->setCheckable(true);
                action->setChecked(item.checked);
                radios->addAction(action);
                subMenu->addAction(action);
                break;
        }
        if (item.place != design::MenuPlace::RadioItem) radios = nullptr;
        action->setObjectName(designText(item.name));
        if (action->isCheckable()) reportChecks(action, announcer);
        if (!item.shortcut.empty()) {
            action->setShortcut(keySequence(item.shortcut));
            action->setShortcutContext(Qt::WindowShortcut);
            window.addAction(action);  // the shortcut works while the menu is closed
        }
        actions.push_back(action);
    }
    return actions;
}

namespace {

// The design's scale: twips to pixels along each axis.
struct Scale {
    double x;
    double y;
};

// Where the screen's pixels fall: the window's device pixel ratio, and where
// the client area starts in the window.
struct DeviceGrid {
    double ratio;
    QPoint origin;
};

// `edge` (a client coordinate) moved by at most 3 pixels to where it starts
// a whole device pixel, if such a place is that near. Qt clips a widget to
// the device pixels wholly inside it, so at 150 % a field that starts
// halfway into a pixel loses its frame's first line.
int snappedEdge(int edge, int origin, double ratio) {
    const auto whole = [ratio, origin](int v) {
        const double device = (origin + v) * ratio;
        return std::abs(device - std::round(device)) < 1e-6;
    };
    for (int shift = 0; shift <= 3; ++shift) {
        if (whole(edge - shift)) return edge - shift;
        if (whole(edge + shift)) return edge + shift;
    }
    return edge;
}

QRect snapped(const QRect& r, const DeviceGrid& grid) {
    const int left = snappedEdge(r.left(), grid.origin.x(), grid.ratio);
    const int top = snappedEdge(r.top(), grid.origin.y(), grid.ratio);
    const int right = snappedEdge(r.right() + 1, grid.origin.x(), grid.ratio);
    const int bottom = snappedEdge(r.bottom() + 1, grid.origin.y(), grid.ratio);
    return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

// Each control where the scale puts it, grown where its caption needs more.
void placeControls(const std::vector<Placed>& controls, Scale scale, const DeviceGrid& grid) {
    // Edges are scaled, not sizes, so that controls that touch in the design
    // touch and do not overlap once rounded.
    const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    for (const auto& placed : controls) {
        const design::Control& c = *placed.design;
        QRect r(QPoint(px(c.left * scale.x), px(c.top * scale.y)),
                QPoint(px((c.left + c.width) * scale.x) - 1, px((c.top + c.height) * scale.y) - 1));
        if (c.kind == Kind::Label) {
            r.setSize(placed.widget->sizeHint());
        } else {
            // Grown to the right, and around its middle in height.
            const QSize need = neededSize(c, placed.widget);
            if (need.width() > r.width()) r.setWidth(need.width());
            if (need.height() > r.height()) {
                r.moveTop(r.top() - (need.height() - r.height()) / 2);
                r.setHeight(need.height());
            }
        }
        // The text fields draw a frame of one line; on the window itself
        // (the frames' fields would need their frame's place too) they start
        // and end on whole device pixels.
        if ((c.kind == Kind::TextBox || c.kind == Kind::MultiLineTextBox) && c.container.empty())
            r = snapped(r, grid);
        placed.widget->setGeometry(r);
    }
}

// Which way the design must grow for no control to leave its container or
// run into a neighbour: {across, down}.
std::pair<bool, bool> collisions(const std::vector<Placed>& controls, QSize client) {
    bool growX = false;
    bool growY = false;
    for (const auto& placed : controls) {
        const design::Control& c = *placed.design;
        const QRect content = contentRect(c, placed.widget);
        QRect room(QPoint(0, 0), client);
        if (!c.container.empty()) room = FormBuilder::find(controls, c.container)->contentsRect();
        if (content.left() < room.left() || content.right() > room.right()) growX = true;
        if (content.top() < room.top() || content.bottom() > room.bottom()) growY = true;
        for (const auto& other : controls) {
            if (&other == &placed || other.design->container != c.container) continue;
            const QRect overlap = content & contentRect(*other.design, other.widget);
            if (overlap.isEmpty()) continue;
            (overlap.width() < overlap.height() ? growX : growY) = true;
        }
    }
    return {growX, growY};
}

QSize clientSize(Scale scale, const FormTables& tables) {
    return {static_cast<int>(std::lround(tables.clientWidth * scale.x)),
            static_cast<int>(std::lround(tables.clientHeight * scale.y))};
}

}  // namespace

void FormBuilder::applyDesignGeometry(QMainWindow& window, const std::vector<Placed>& controls,
                                      const FormTables& tables) {
    // Twips to pixels the way dialog units work: the design's 6 x 13 pixel
    // character cell against this font's average character and line height.
    const QFontMetricsF fm(window.font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    Scale scale{fm.horizontalAdvance(alphabet) / alphabet.size() / design::kDesignCharWidth /
                    design::kTwipsPerPixel,
                fm.height() / design::kDesignCharHeight / design::kTwipsPerPixel};

    // A control too small for its caption grows to fit it; when growing makes
    // it collide with its neighbours or leave its container, the whole design
    // is scaled up.
    const DeviceGrid grid{window.devicePixelRatioF(),
                          QPoint(0, window.menuBar()->sizeHint().height())};
    for (int attempt = 0; attempt < 200; ++attempt) {
        placeControls(controls, scale, grid);
        const QSize client = clientSize(scale, tables);
        const auto [growX, growY] = collisions(controls, client);
        if (!growX && !growY) {
            window.centralWidget()->setFixedSize(client);
            break;
        }
        if (growX) scale.x *= 1.02;
        if (growY) scale.y *= 1.02;
        window.centralWidget()->setFixedSize(clientSize(scale, tables));
    }
    const QSize client = window.centralWidget()->size();
    window.setFixedSize(client.width(), client.height() + window.menuBar()->sizeHint().height());
}

}  // namespace ui
