#include "window/toolkit/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "window/toolkit/colour.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/polyline_shape.h"
#include "window/toolkit/segment_clip.h"
#include "window/toolkit/twips_to_pixels.h"

namespace toolkit {
namespace {

// The toolkit's default colours: a light grey ground, black drawing.
constexpr uint32_t kDefaultBackColour = 0x00F0F0F0;
constexpr uint32_t kForeColour = 0x00000000;

// Lines are cut to the picture plus this margin, so a cut end never lands
// inside the picture where it would draw a pixel of its own.
constexpr double kClipMargin = 2.0;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), backColour_(kDefaultBackColour) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);                 // moves are reported with or without a button held
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers the whole box
    picture_ = QImage(1, 1, QImage::Format_RGB32);
    picture_.fill(toQRgb(backColour_));
}

void PictureBox::place(float left, float top, float outerWidth, float outerHeight) {
    left_ = left;
    top_ = top;
    outerWidth_ = outerWidth;
    outerHeight_ = outerHeight;
    applyPlace();
}

float PictureBox::outerWidth() const { return outerWidth_; }
float PictureBox::outerHeight() const { return outerHeight_; }

void PictureBox::setOuterWidth(float twips) {
    outerWidth_ = twips;
    applyPlace();
}

// The box has no border: its drawing area is its outer size.
void PictureBox::applyPlace() {
    placeInTwips(*this, left_, top_, outerWidth_, outerHeight_);
    fitPicture();
}

void PictureBox::setBackColor(uint32_t colour) {
    backColour_ = colour;
    clear();
}

void PictureBox::clear() {
    picture_.fill(toQRgb(backColour_));
    pictureChanged();
}

void PictureBox::drawLine(float x1, float y1, float x2, float y2, uint32_t colour) {
    if (picture_.isNull())
        return;
    Segment segment{pixelColumn(x1), pixelRow(y1), pixelColumn(x2), pixelRow(y2)};
    if (!clipSegment(segment, -kClipMargin, -kClipMargin, picture_.width() - 1 + kClipMargin,
                     picture_.height() - 1 + kClipMargin))
        return;
    QPainter painter(&picture_);
    painter.setPen(QPen(QColor::fromRgb(toQRgb(colour)), 0));  // one pixel wide
    painter.drawLine(QPoint(static_cast<int>(std::lround(segment.x1)),
                            static_cast<int>(std::lround(segment.y1))),
                     QPoint(static_cast<int>(std::lround(segment.x2)),
                            static_cast<int>(std::lround(segment.y2))));
    painter.end();
    pictureChanged();
}

void PictureBox::drawLine(float x1, float y1, float x2, float y2) {
    drawLine(x1, y1, x2, y2, kForeColour);
}

void PictureBox::drawCircle(float x, float y, float radius) {
    if (picture_.isNull())
        return;
    const double cx = pixelColumn(x);
    const double cy = pixelRow(y);
    const double r = std::floor(std::fabs(static_cast<double>(radius)) / TPPX());
    // Entirely outside the picture (or not a number): nothing shows.
    if (!(cx + r >= 0 && cx - r < picture_.width() && cy + r >= 0 && cy - r < picture_.height()))
        return;
    QPainter painter(&picture_);
    painter.setPen(QPen(QColor::fromRgb(toQRgb(kForeColour)), 0));
    painter.setBrush(Qt::NoBrush);
    const int ir = static_cast<int>(r);
    painter.drawEllipse(QPoint(static_cast<int>(cx), static_cast<int>(cy)), ir, ir);
    painter.end();
    pictureChanged();
}

void PictureBox::showBusyCursor() { setCursor(Qt::WaitCursor); }
void PictureBox::showDefaultCursor() { unsetCursor(); }

QImage& PictureBox::picture() { return picture_; }

// Marks the box for one repaint; further writes before it happens cost nothing.
void PictureBox::pictureChanged() {
    if (updatePending_)
        return;
    updatePending_ = true;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    updatePending_ = false;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void PictureBox::reportMouse(const MouseHandler& handler, int button, QMouseEvent* event) const {
    if (!handler)
        return;
    const QPointF at = twipsAt(*event);
    handler(button, static_cast<int>(event->modifiers()), static_cast<float>(at.x()),
            static_cast<float>(at.y()));
}

QPointF PictureBox::twipsAt(const QMouseEvent& event) {
    const QPointF at = event.position();
    return QPointF(static_cast<float>(at.x() * TPPX()), static_cast<float>(at.y() * TPPY()));
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    reportMouse(onPress, static_cast<int>(event->button()), event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    reportMouse(onMove, static_cast<int>(event->buttons()), event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    reportMouse(onRelease, static_cast<int>(event->button()), event);
}

// Resize events of a hidden widget wait until it is shown, but drawing
// before the window shows must land in a picture of the final size: so the
// picture follows the geometry at once, and again on any resize event.
void PictureBox::resizeEvent(QResizeEvent*) { fitPicture(); }

// A new size keeps what was drawn where it still fits and shows background
// elsewhere; the line shapes follow the box's size.
void PictureBox::fitPicture() {
    if (picture_.size() != size()) {
        QImage resized(size(), QImage::Format_RGB32);  // null when the box is empty
        if (!resized.isNull()) {
            resized.fill(toQRgb(backColour_));
            if (!picture_.isNull()) {
                QPainter painter(&resized);
                painter.drawImage(0, 0, picture_);
            }
        }
        picture_ = resized;
    }
    for (LineShape* line : findChildren<LineShape*>(Qt::FindDirectChildrenOnly))
        line->setGeometry(rect());
    for (PolylineShape* line : findChildren<PolylineShape*>(Qt::FindDirectChildrenOnly))
        line->setGeometry(rect());
    pictureChanged();
}

}  // namespace toolkit
