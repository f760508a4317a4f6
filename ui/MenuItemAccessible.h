#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QWidget;

namespace ui {

// A caption as read: "&&" is an ampersand, any other "&" marks the access key.
[[nodiscard]] QString withoutAccessKey(const QString& caption);

// An entry of a menu or of the menu bar as a screen reader should read it. A
// check item is a check box with its checked state and a radio item a radio
// button (Qt 6.4 reads every entry as a plain menu item, so that an unticked
// item sounds like a command and ticking it says nothing); a separator is a
// separator, every other entry a menu item, with its submenu as its child.
// Each is named by its caption and pressed by its access key.
//
// MenuAccessible::install() puts these in place with the menus' own reading.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction* action);

    // The menu or menu bar an action stands in, or none.
    [[nodiscard]] static QWidget* ownerOf(const QAction* action);

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject* object() const override;
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    [[nodiscard]] QWidget* owner() const;

    QPointer<QAction> m_action;
};

}  // namespace ui
