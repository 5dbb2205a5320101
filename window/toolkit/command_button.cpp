/*
 * A push button that calls onClick however it is clicked, takes the focus by Tab or mouse, and is
 * clicked by Enter and Return as well as Space.
 */
#include "window/toolkit/command_button.h"

#include <QKeyEvent>

#include "window/toolkit/twips_to_pixels.h"

namespace toolkit {

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Not auto-default, so Enter reaches the button only through keyPressEvent, while it has the
    // focus.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

void CommandButton::place(float left, float top, float outerWidth, float outerHeight) {
    placeInTwips(*this, left, top, outerWidth, outerHeight);
}

void CommandButton::setCaption(const QString& text) { setText(text); }

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace toolkit
