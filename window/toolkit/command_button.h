#pragma once

#include <functional>

#include <QPushButton>

namespace toolkit {

class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CommandButton(QWidget* parent);
  void place(float left, float top, float outerWidth, float outerHeight);
  void setCaption(const QString& text);
  std::function<void()> onClick;  // by mouse or keyboard
};

}  // namespace toolkit
