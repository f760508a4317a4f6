#pragma once

// What every designed Qt window does the same way, whichever design it shows
// (the builder window frmMsgMain, the InputBox Builder frmInputMain): built
// from its design tables, it reports what Qt saw to its presenter's events
// (FormEvents over the window's description), and shows what the presenter
// tells it through a view over its widgets (WidgetView).

#include <QMainWindow>
#include <QPointer>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FormBuilder.h"
#include "WindowControls.h"
#include "platform/WindowHandle.h"
#include "presenter/WindowEvents.h"

class QAction;
class QCloseEvent;
class QKeyEvent;

namespace platform {
class Announcer;
}

namespace ui {

// The signal of every designed window (a template cannot declare one).
class DesignWindow : public QMainWindow, protected ControlEvents {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

signals:
    // The window has been closed, by "&Exit Program!" or the window's own close.
    void unloaded();
};

template <class Form>
class FormWindow : public DesignWindow {
public:
    using ControlId = typename Form::Control;
    using MenuId = typename Form::Menu;
    using Events = presenter::FormEvents<Form>;

    ~FormWindow() override;

    [[nodiscard]] QWidget* control(ControlId id) const;
    [[nodiscard]] QAction* menuAction(MenuId id) const;
    // The control a widget shows, or none.
    [[nodiscard]] std::optional<ControlId> idOf(const QObject* widget) const;
    [[nodiscard]] const std::vector<Placed>& controls() const { return m_controls; }
    [[nodiscard]] platform::Announcer& announcer() const { return *m_announcer; }

protected:
    explicit FormWindow(QWidget* parent) : DesignWindow(parent) {}
    // Builds the window from `tables` (its name, caption, controls and menu)
    // and reports to `events` from then on; `first` takes the focus. The
    // window calls it once its presenter exists.
    void build(Events& events, const FormTables& tables, std::string_view name,
               std::string_view caption, ControlId first);

    // Cuts the controls' and the key preview's tie to the presenter: the
    // window calls it first thing in its destructor, before its presenter goes.
    void detach();

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the controls report.
    void controlFocusIn(QWidget* control, Qt::FocusReason reason) override;
    void controlFocusOut(QWidget* control, Qt::FocusReason reason) override;
    bool accessKey(QWidget* control) override;
    bool fieldKeyPress(QWidget* field, QKeyEvent* key) override;
    void connectHandlers();
    [[nodiscard]] ControlId idOf(const Placed& placed) const;

    Events* m_events = nullptr;
    FormTables m_tables;
    std::vector<Placed> m_controls;      // in the design's order: row(id) is the index
    std::vector<QAction*> m_menuActions;  // in the design's order: row(id) is the index
    platform::Announcer* m_announcer = nullptr;
    bool m_built = false;
    // The key press the key preview saw last, and where it went first.
    struct Previewed {
        const QEvent* event = nullptr;
        quint64 timestamp = 0;
        QPointer<QWidget> control;
    } m_previewed;
};

// A window's view for its presenter, over its widgets: what every view
// interface (presenter::BuilderView, presenter::InputBuilderView) asks alike.
template <class Form, class Interface>
class WidgetView : public Interface {
public:
    using ControlId = typename Form::Control;
    using MenuId = typename Form::Menu;

    explicit WidgetView(FormWindow<Form>& window) : m_window(window) {}

    std::u16string text(ControlId id) const override;
    void setText(ControlId id, const std::u16string& text) override;
    void setEnabled(ControlId id, bool enabled) override;
    bool isEnabled(ControlId id) const override;
    void setFocus(ControlId id) override;
    void selectAll(ControlId id) override;
    int value(ControlId id) const override;
    void setValue(ControlId id, int value) override;
    void openMenu(MenuId item) override;
    void setChecked(MenuId item, bool checked) override;
    void minimize() override;
    void close() override;
    void announce(const std::u16string& text) override;
    platform::WindowHandle handle() const override;

protected:
    FormWindow<Form>& m_window;
};

}  // namespace ui
