// A rectangle's outline laid over other controls: a widget of its own,
// painted above them and never into their pictures, that lets every mouse
// event through and takes no focus. It starts hidden.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

namespace toolkit {

class OutlineOverlay : public QWidget {
    Q_OBJECT
public:
    // Two rings of one pixel each, `outer` outside `inner`, so the outline
    // shows on any ground.
    OutlineOverlay(QWidget* parent, QColor outer, QColor inner);

    // The outline runs along the inside of `area` (parent's pixels).
    void setArea(const QRect& area);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor outer_, inner_;
};

}  // namespace toolkit
