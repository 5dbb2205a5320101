// A line laid over a picture box: shown above the box's picture, never drawn
// into it. Endpoints are twips in the box's drawing coordinates.
#pragma once

#include <QWidget>

namespace toolkit {

class PictureBox;

class LineShape : public QWidget {
    Q_OBJECT
public:
    explicit LineShape(PictureBox* box);
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    void setEnds(float x1, float y1, float x2, float y2);
    void setX1(float v);
    void setY1(float v);
    void setX2(float v);
    void setY2(float v);
    void setShown(bool shown);
    bool shown() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool shown_ = true;
};

}  // namespace toolkit
