/*
 * Inert, invisible 1 × 1 widget for spoken notices.
 */
#include "window/access/announcer.h"

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setFixedSize(1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

// Hiding first makes each show a fresh appearance.
void Announcer::announce(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}
