#include "window/toolkit/polyline_shape.h"

#include <QPainter>
#include <cmath>

#include "window/toolkit/picture_box.h"
#include "window/toolkit/segment_clip.h"
#include "window/toolkit/twips_to_pixels.h"

namespace toolkit {

// Covers its box and lets the mouse through to it, as the line shape does.
PolylineShape::PolylineShape(PictureBox* box) : QWidget(box) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(box->rect());
}

void PolylineShape::setPoints(std::vector<QPointF> twips) {
    points_ = std::move(twips);
    update();
}

void PolylineShape::addPoint(QPointF twips) {
    points_.push_back(twips);
    update();
}

void PolylineShape::setShown(bool shown) {
    shown_ = shown;
    setVisible(shown);
}

// Each segment is cut to the box (plus a margin) first, so a route reaching
// far beyond the view costs only its visible part; one pixel wide, black, as
// the diagonal is drawn.
void PolylineShape::paintEvent(QPaintEvent*) {
    if (points_.size() < 2)
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));
    constexpr double margin = 2.0;
    const double right = width() - 1 + margin, bottom = height() - 1 + margin;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const QPointF& a = points_[i - 1];
        const QPointF& b = points_[i];
        Segment segment{pixelColumn(a.x()), pixelRow(a.y()), pixelColumn(b.x()), pixelRow(b.y())};
        if (!clipSegment(segment, -margin, -margin, right, bottom))
            continue;
        painter.drawLine(QPointF(std::round(segment.x1), std::round(segment.y1)),
                         QPointF(std::round(segment.x2), std::round(segment.y2)));
    }
}

}  // namespace toolkit
