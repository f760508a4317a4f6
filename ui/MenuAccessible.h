#pragma once

#include <QAccessibleWidget>

class QMenu;

namespace ui {

// A drop-down menu or submenu as a screen reader reads it: a menu named by
// its caption ("Extras", "Language"), the child of the entry that opens it,
// its entries read as MenuItemAccessible reads them.
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu);

    // Reads every menu of the program, and every entry of a menu or of the
    // menu bar, so; once is enough.
    static void install();

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;

private:
    [[nodiscard]] QMenu* menu() const;
};

}  // namespace ui
