// A picture box that keeps its drawing: every operation draws into a kept
// picture, which is shown whenever the box must be painted. Positions are
// twips from the drawing area's top-left corner, y downward.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace toolkit {

// Mouse handler: button, modifier keys, pointer x and y in twips.
using MouseHandler = std::function<void(int button, int shift, float x, float y)>;

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);

    // Place and size in twips within the parent's client area.
    void place(float left, float top, float outerWidth, float outerHeight);
    float outerWidth() const;
    float outerHeight() const;
    void setOuterWidth(float twips);  // the left edge stays put

    void setBackColor(uint32_t colour);  // 0x00BBGGRR
    void clear();                        // erase the picture to the background colour
    void drawLine(float x1, float y1, float x2, float y2, uint32_t colour);
    void drawLine(float x1, float y1, float x2, float y2);  // black
    void drawCircle(float x, float y, float radius);        // outline, black

    void showBusyCursor();
    void showDefaultCursor();

    // The kept picture itself (32-bit RGB, one pixel per box pixel), for
    // routines that write many pixels at once; call pictureChanged()
    // afterwards so the box shows the new picture.
    QImage& picture();
    void pictureChanged();

    MouseHandler onPress, onMove, onRelease;

    // The pointer's position in twips, as the mouse handlers report it.
    static QPointF twipsAt(const QMouseEvent& event);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void applyPlace();
    void fitPicture();
    void reportMouse(const MouseHandler& handler, int button, QMouseEvent* event) const;

    float left_ = 0, top_ = 0, outerWidth_ = 0, outerHeight_ = 0;  // twips
    QImage picture_;
    uint32_t backColour_;
    bool updatePending_ = false;  // one repaint covers any number of writes
};

}  // namespace toolkit
