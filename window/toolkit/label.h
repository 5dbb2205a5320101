// A label whose caption wraps to its width.
#pragma once

#include <QLabel>

namespace toolkit {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);
    void place(float left, float top, float outerWidth, float outerHeight);
    void setCaption(const QString& text);
};

}  // namespace toolkit
