/*
 * Answers the screen reader's questions for one part of a widget by calling the functions it was
 * given, at each question and only while the owner widget still exists. Once the owner is gone,
 * each text and rectangle is empty, the window and parent are null, and the state is focusable but
 * never focused.
 */
#include "window/access/virtual_child.h"

#include <QWindow>

namespace accessibility {

VirtualChild::VirtualChild(QWidget* owner, QAccessible::Role role, VirtualChildParts parts)
    : owner_(owner), role_(role), parts_(std::move(parts)) {}

bool VirtualChild::isValid() const { return !owner_.isNull(); }

QWindow* VirtualChild::window() const {
    return owner_ ? owner_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* VirtualChild::parent() const {
    return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
}

QString VirtualChild::text(QAccessible::Text t) const {
    if (!owner_)
        return {};
    if (t == QAccessible::Name && parts_.name)
        return parts_.name();
    if (t == QAccessible::Description && parts_.description)
        return parts_.description();
    return {};
}

QRect VirtualChild::rect() const { return owner_ && parts_.area ? parts_.area() : QRect(); }

QAccessible::State VirtualChild::state() const {
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    // Focus and selection are one flag: the part whose focused function answers true is also the
    // part reported as selected.
    state.focused = state.selected = owner_ && parts_.focused && parts_.focused();
    return state;
}

}  // namespace accessibility
