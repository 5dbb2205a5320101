// A line of many segments laid over a picture box, as a line shape is: shown
// above the box's picture, never drawn into it. Points are twips in the box's
// drawing coordinates; the line joins them in order.
#pragma once

#include <QPointF>
#include <QWidget>
#include <vector>

namespace toolkit {

class PictureBox;

class PolylineShape : public QWidget {
    Q_OBJECT
public:
    explicit PolylineShape(PictureBox* box);

    void setPoints(std::vector<QPointF> twips);
    void addPoint(QPointF twips);
    const std::vector<QPointF>& points() const { return points_; }

    void setShown(bool shown);
    bool shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<QPointF> points_;
    bool shown_ = true;
};

}  // namespace toolkit
