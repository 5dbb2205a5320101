#include "window/toolkit/label.h"

#include "window/toolkit/japanese_fonts.h"
#include "window/toolkit/twips_to_pixels.h"

namespace toolkit {

// Any label may be asked for a Windows Japanese font.
Label::Label(QWidget* parent) : QLabel(parent) {
    installJapaneseFontSubstitutes();
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

void Label::place(float left, float top, float outerWidth, float outerHeight) {
    placeInTwips(*this, left, top, outerWidth, outerHeight);
}

void Label::setCaption(const QString& text) { setText(text); }

}  // namespace toolkit
