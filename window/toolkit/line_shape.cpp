#include "window/toolkit/line_shape.h"

#include <QPainter>
#include <cmath>

#include "window/toolkit/picture_box.h"
#include "window/toolkit/segment_clip.h"
#include "window/toolkit/twips_to_pixels.h"

namespace toolkit {

// The shape covers its box, lets the mouse through to it and paints only the
// line: the box's picture shows everywhere else and is never touched.
LineShape::LineShape(PictureBox* box) : QWidget(box) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(box->rect());
}

void LineShape::setEnds(float x1, float y1, float x2, float y2) {
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
    update();
}

void LineShape::setX1(float v) { setEnds(v, Y1, X2, Y2); }
void LineShape::setY1(float v) { setEnds(X1, v, X2, Y2); }
void LineShape::setX2(float v) { setEnds(X1, Y1, v, Y2); }
void LineShape::setY2(float v) { setEnds(X1, Y1, X2, v); }

void LineShape::setShown(bool shown) {
    shown_ = shown;
    setVisible(shown);
}

bool LineShape::shown() const { return shown_; }

void LineShape::paintEvent(QPaintEvent*) {
    Segment segment{pixelColumn(X1), pixelRow(Y1), pixelColumn(X2), pixelRow(Y2)};
    constexpr double margin = 2.0;
    if (!clipSegment(segment, -margin, -margin, width() - 1 + margin, height() - 1 + margin))
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));  // one pixel wide
    painter.drawLine(QPointF(std::round(segment.x1), std::round(segment.y1)),
                     QPointF(std::round(segment.x2), std::round(segment.y2)));
}

}  // namespace toolkit
