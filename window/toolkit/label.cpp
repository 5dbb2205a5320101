#include "window/toolkit/label.h"

#include <QFont>

#include "window/toolkit/twips_to_pixels.h"

namespace toolkit {

void installJapaneseFontSubstitutes() {
    // The IPA fonts are metric-compatible with the Windows ones; the later
    // names are fallbacks for systems that lack the IPA fonts.
    const QStringList proportionalGothic{"IPAPGothic",       "IPA Pゴシック", "IPAGothic",
                                         "Noto Sans CJK JP", "VL PGothic",    "TakaoPGothic"};
    const QStringList fixedGothic{"IPAGothic",        "IPAゴシック", "IPAPGothic",
                                  "Noto Sans CJK JP", "VL Gothic",   "TakaoGothic"};
    if (QFont::substitutes(QStringLiteral("ＭＳ Ｐゴシック")).isEmpty()) {
        QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), proportionalGothic);
        QFont::insertSubstitutions(QStringLiteral("MS PGothic"), proportionalGothic);
        QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), fixedGothic);
        QFont::insertSubstitutions(QStringLiteral("MS Gothic"), fixedGothic);
    }
}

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
