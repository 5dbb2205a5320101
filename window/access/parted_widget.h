// The accessible object of a widget whose parts are virtual children (the
// map's cells, the staff's notes), or of a widget without parts whose name
// and description are worked out when asked (the profile). The widget's own
// child widgets (line shapes, overlays) are left out: they are drawing, not
// controls.
#pragma once

#include <QAccessibleWidget>
#include <functional>
#include <vector>

namespace accessibility {

struct PartedWidgetParts {
    std::function<QString()> name;
    std::function<QString()> description;
    // The children's ids, in order; none for a widget without parts.
    std::function<std::vector<QAccessible::Id>()> children;
    // The child that has the focus while the widget has it, or none.
    std::function<QAccessibleInterface*()> focusedChild;
};

class PartedWidget : public QAccessibleWidget {
public:
    PartedWidget(QWidget* widget, QAccessible::Role role, PartedWidgetParts parts);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    std::vector<QAccessible::Id> children() const;

    PartedWidgetParts parts_;
};

}  // namespace accessibility
