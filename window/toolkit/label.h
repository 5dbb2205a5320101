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

// Lets a request for the Windows Japanese gothic fonts find the installed
// Japanese gothic fonts; fontconfig has no alias for those family names.
void installJapaneseFontSubstitutes();

}  // namespace toolkit
