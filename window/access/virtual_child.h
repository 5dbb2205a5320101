// An accessible object with no widget of its own, standing for a part of a
// widget that the screen reader moves through: a cell of the map, a note of
// the staff, the region the map shows. It reads its texts, place and focus
// from its owner each time it is asked, through the functions it is given,
// and is valid as long as the widget is there.
#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace accessibility {

struct VirtualChildParts {
    std::function<QString()> name;
    std::function<QString()> description;
    std::function<QRect()> area;  // in screen pixels
    std::function<bool()> focused;
};

class VirtualChild : public QAccessibleInterface {
public:
    VirtualChild(QWidget* owner, QAccessible::Role role, VirtualChildParts parts);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override;

private:
    QPointer<QWidget> owner_;
    QAccessible::Role role_;
    VirtualChildParts parts_;
};

}  // namespace accessibility
