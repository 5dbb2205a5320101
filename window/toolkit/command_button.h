#pragma once

#include <QPushButton>
#include <functional>

namespace toolkit {

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent);
    void place(float left, float top, float outerWidth, float outerHeight);
    void setCaption(const QString& text);
    std::function<void()> onClick;  // by mouse or keyboard

protected:
    // Enter and Return press the focused button, as the space bar does.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace toolkit
