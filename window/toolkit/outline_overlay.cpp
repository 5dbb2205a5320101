#include "window/toolkit/outline_overlay.h"

#include <QPainter>

namespace toolkit {

OutlineOverlay::OutlineOverlay(QWidget* parent, QColor outer, QColor inner)
    : QWidget(parent), outer_(outer), inner_(inner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void OutlineOverlay::setArea(const QRect& area) {
    setGeometry(area);
    update();
}

// Only the two rings are painted; what lies under the rest stays in sight.
void OutlineOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outer_, 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(QPen(inner_, 0));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

}  // namespace toolkit
