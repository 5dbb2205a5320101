/*
 * Answers the screen reader's queries for a widget from the callbacks in PartedWidgetParts,
 * falling back to QAccessibleWidget where a callback is empty. Each child query calls the children
 * callback afresh, so the list may change between calls, as when a region object appears, without
 * this object being told.
 */
#include "window/access/parted_widget.h"

#include <QWidget>

namespace accessibility {

PartedWidget::PartedWidget(QWidget* widget, QAccessible::Role role, PartedWidgetParts parts)
    : QAccessibleWidget(widget, role), parts_(std::move(parts)) {}

QString PartedWidget::text(QAccessible::Text t) const {
    // Only name and description come from callbacks; other texts, or unset callbacks, go to
    // QAccessibleWidget.
    if (t == QAccessible::Name && parts_.name)
        return parts_.name();
    if (t == QAccessible::Description && parts_.description)
        return parts_.description();
    return QAccessibleWidget::text(t);
}

std::vector<QAccessible::Id> PartedWidget::children() const {
    return parts_.children ? parts_.children() : std::vector<QAccessible::Id>{};
}

int PartedWidget::childCount() const { return static_cast<int>(children().size()); }

QAccessibleInterface* PartedWidget::child(int index) const {
    const std::vector<QAccessible::Id> ids = children();
    // An index out of range gives no child; the lookup may still yield null for an id whose
    // interface was deleted.
    if (index < 0 || index >= static_cast<int>(ids.size()))
        return nullptr;
    return QAccessible::accessibleInterface(ids[static_cast<std::size_t>(index)]);
}

int PartedWidget::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<QAccessible::Id> ids = children();
    // Compares interface pointers one by one; -1 when the object is not a child.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (QAccessible::accessibleInterface(ids[i]) == child)
            return static_cast<int>(i);
    return -1;
}

// The first child that holds the point: a cell before the region, which
// covers the whole widget.
QAccessibleInterface* PartedWidget::childAt(int x, int y) const {
    for (const QAccessible::Id id : children())
        if (QAccessibleInterface* child = QAccessible::accessibleInterface(id))
            if (child->rect().contains(x, y))
                return child;
    return nullptr;
}

QAccessibleInterface* PartedWidget::focusChild() const {
    // The focused-child callback is asked only while the widget holds the keyboard focus; a null
    // answer falls back to the widget's default.
    if (widget()->hasFocus() && parts_.focusedChild)
        if (QAccessibleInterface* focused = parts_.focusedChild())
            return focused;
    return QAccessibleWidget::focusChild();
}

}  // namespace accessibility
