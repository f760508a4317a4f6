/*
 * Plugs a factory into Qt's accessibility lookup, so that querying a menu or an entry yields the
 * readings made here. Going down, a menu's children are its actions; going up, its parent is the
 * action that opens it, and both ways pass through QAccessible's query, hence back through the
 * factory.
 */
#include "MenuAccessible.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "MenuItemAccessible.h"

namespace ui {

namespace {

// Null leaves the object to Qt's other factories, as for an action that stands in no menu or menu
// bar.
QAccessibleInterface* menuReading(const QString& className, QObject* object) {
    if (className == QLatin1String("QMenu")) {
        if (auto* menu = qobject_cast<QMenu*>(object)) return new MenuAccessible(menu);
    } else if (className == QLatin1String("QAction")) {
        auto* action = qobject_cast<QAction*>(object);
        if (MenuItemAccessible::ownerOf(action)) return new MenuItemAccessible(action);
    }
    return nullptr;
}

}  // namespace

MenuAccessible::MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

void MenuAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(menuReading);
        return true;
    }();
    (void)installed;
}

QMenu* MenuAccessible::menu() const { return static_cast<QMenu*>(widget()); }

QString MenuAccessible::text(QAccessible::Text t) const {
    const QString own = QAccessibleWidget::text(t);
    // Only an empty name is replaced, so an accessible name set on the menu wins over its title.
    if (t != QAccessible::Name || !own.isEmpty()) return own;
    return withoutAccessKey(menu()->title());
}

// The entry that opens the menu, in the menu bar or in another menu.
QAccessibleInterface* MenuAccessible::parent() const {
    // A context menu's action stands in no menu, so the ordinary widget parent serves there.
    QAction* opener = menu()->menuAction();
    if (QWidget* owner = MenuItemAccessible::ownerOf(opener))
        if (owner->actions().contains(opener)) return QAccessible::queryAccessibleInterface(opener);
    return QAccessibleWidget::parent();
}

int MenuAccessible::childCount() const { return static_cast<int>(menu()->actions().size()); }

QAccessibleInterface* MenuAccessible::child(int index) const {
    const QList<QAction*> actions = menu()->actions();
    if (index < 0 || index >= actions.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(actions[index]);
}

int MenuAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // An object that is no action casts to null, which the list does not hold: the result is -1.
    if (!child) return -1;
    return static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
}

QAccessibleInterface* MenuAccessible::childAt(int x, int y) const {
    QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
}

}  // namespace ui
