#include "window/toolkit/japanese_fonts.h"

#include <QFont>
#include <QStringList>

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

}  // namespace toolkit
