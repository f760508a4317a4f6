/*
 * Answers a screen reader's questions about one QAction from the action's live state, and keeps
 * nothing but a guarded pointer to it. Place, visibility and highlight belong to the menu or menu
 * bar that holds the action, so those answers go through owner(), looked up anew on each call. The
 * action half offers one named action at a time, and doAction and keyBindingsForAction both check
 * their name against actionNames first.
 */
#include "MenuItemAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace ui {

// "Save && E&xit" gives "Save & Exit": each "&" is skipped and the character after it copied
// unseen, so the second of a pair survives. A lone "&" at the very end has nothing to mark and is
// kept.
QString withoutAccessKey(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

MenuItemAccessible::MenuItemAccessible(QAction* action) : m_action(action) {}

// An action may also sit in a tool bar or a plain widget; those are passed over. With several
// menus, the first one found counts.
QWidget* MenuItemAccessible::ownerOf(const QAction* action) {
    if (!action) return nullptr;
    for (QObject* o : action->associatedObjects())
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) return static_cast<QWidget*>(o);
    return nullptr;
}

QWidget* MenuItemAccessible::owner() const { return ownerOf(m_action); }

// Turns false when the action is deleted, which clears the QPointer, or is taken out of its menu.
bool MenuItemAccessible::isValid() const { return owner() != nullptr; }

QObject* MenuItemAccessible::object() const { return m_action; }

QWindow* MenuItemAccessible::window() const {
    QWidget* w = owner();
    // The native handle may still be null if the window has not been created yet.
    return w ? w->window()->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(owner());
}

QAccessibleInterface* MenuItemAccessible::child(int index) const {
    if (index != 0 || !m_action || !m_action->menu()) return nullptr;
    return QAccessible::queryAccessibleInterface(m_action->menu());
}

int MenuItemAccessible::childCount() const { return m_action && m_action->menu() ? 1 : 0; }

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Comparing pointers is enough, since QAccessible caches one interface per object.
    return child && child == this->child(0) ? 0 : -1;
}

QAccessibleInterface* MenuItemAccessible::childAt(int x, int y) const {
    QAccessibleInterface* menu = child(0);
    return menu && menu->rect().contains(x, y) ? menu : nullptr;
}

QString MenuItemAccessible::text(QAccessible::Text t) const {
    if (!m_action) return {};
    switch (t) {
        case QAccessible::Name:
            // An accessible name set on the submenu goes before the entry's own caption.
            return m_action->menu() && !m_action->menu()->accessibleName().isEmpty()
                       ? m_action->menu()->accessibleName()
                       : withoutAccessKey(m_action->text());
        case QAccessible::Accelerator:
            return m_action->shortcut().toString(QKeySequence::NativeText);
        // Qt has no role for an entry that opens a menu: it says so itself.
        case QAccessible::Description:
            if (m_action->menu())
                return qobject_cast<QMenuBar*>(owner()) ? QStringLiteral("menu")
                                                        : QStringLiteral("submenu");
            return m_action->statusTip();
        default: return {};
    }
}

// Does nothing: the texts come from the action, and a reader may not change them.
void MenuItemAccessible::setText(QAccessible::Text, const QString&) {}

QRect MenuItemAccessible::rect() const {
    QWidget* w = owner();
    if (!w) return {};
    QRect place;
    if (auto* menu = qobject_cast<QMenu*>(w)) place = menu->actionGeometry(m_action);
    if (auto* bar = qobject_cast<QMenuBar*>(w)) place = bar->actionGeometry(m_action);
    // actionGeometry is relative to the menu or bar, while accessibility works in screen
    // coordinates.
    return {w->mapToGlobal(place.topLeft()), place.size()};
}

QAccessible::Role MenuItemAccessible::role() const {
    if (!m_action) return QAccessible::MenuItem;
    if (m_action->isSeparator()) return QAccessible::Separator;
    // The submenu test comes before the check tests, so a checkable entry that opens a menu stays
    // a menu item.
    if (!m_action->isCheckable() || m_action->menu()) return QAccessible::MenuItem;
    const QActionGroup* group = m_action->actionGroup();
    return group && group->isExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
}

QAccessible::State MenuItemAccessible::state() const {
    QAccessible::State s;
    QWidget* w = owner();
    if (!m_action || !w) {
        s.invalid = true;
        return s;
    }
    // The entries of a closed menu count as invisible, even though each action is itself visible.
    if (!w->isVisible() || !m_action->isVisible()) s.invisible = true;
    QAction* active = nullptr;
    if (auto* menu = qobject_cast<QMenu*>(w)) active = menu->activeAction();
    if (auto* bar = qobject_cast<QMenuBar*>(w)) active = bar->activeAction();
    // The highlighted entry is reported as focused; m_action is not null here, so having no active
    // entry cannot match.
    if (active == m_action) {
        s.focused = true;
        s.selected = true;
    }
    s.focusable = !m_action->isSeparator();
    s.selectable = s.focusable;
    if (m_action->isSeparator() || !m_action->isEnabled()) s.disabled = true;
    if (m_action->isCheckable()) s.checkable = true;
    if (m_action->isChecked()) s.checked = true;
    if (m_action->menu()) s.hasPopup = true;
    return s;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast must name the base class: with two bases, a plain void* of this object would not
    // point at its action part.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList MenuItemAccessible::actionNames() const {
    if (!m_action || m_action->isSeparator() || !m_action->isEnabled()) return {};
    if (m_action->menu()) return {showMenuAction()};
    return {m_action->isCheckable() ? toggleAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName) {
    // Also the guard for what follows: a missing, disabled or separator action has no names, so
    // m_action is valid beyond this line.
    if (!actionNames().contains(actionName)) return;
    if (actionName != showMenuAction()) {
        m_action->trigger();
        return;
    }
    if (auto* bar = qobject_cast<QMenuBar*>(owner())) {
        bar->setActiveAction(m_action);
    } else if (auto* menu = qobject_cast<QMenu*>(owner())) {
        menu->setActiveAction(m_action);
        // The submenu opens at the entry's top right corner, turned into screen coordinates.
        m_action->menu()->popup(menu->mapToGlobal(menu->actionGeometry(m_action).topRight()));
    }
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString& actionName) const {
    QStringList keys;
    if (!m_action || !actionNames().contains(actionName)) return keys;
    // The access key is read from the raw caption, so "&Save" gives Alt+S; it is listed before the
    // shortcut.
    const QKeySequence mnemonic = QKeySequence::mnemonic(m_action->text());
    if (!mnemonic.isEmpty()) keys << mnemonic.toString(QKeySequence::NativeText);
    if (!m_action->shortcut().isEmpty())
        keys << m_action->shortcut().toString(QKeySequence::NativeText);
    return keys;
}

}  // namespace ui
