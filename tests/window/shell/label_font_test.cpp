// The instruction's font: requested as the Windows Japanese gothic, found as
// an installed Japanese gothic, and every character of the caption drawn with
// a real glyph of that font.
#include <QFontInfo>
#include <QRawFont>
#include <QTextLayout>

#include "tests/window/shell/started_window.h"
#include "window/toolkit/label.h"

namespace {

TEST_F(StartedWindowTest, LabelRequestsTheJapaneseGothicAtTwelvePoints) {
    const QFont font = window->Msg->font();
    EXPECT_EQ(font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_EQ(static_cast<int>(font.weight()), 400);
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_FALSE(font.strikeOut());
}

TEST_F(StartedWindowTest, LabelFontResolvesToAnInstalledJapaneseGothic) {
    const QString resolved = QFontInfo(window->Msg->font()).family();
    EXPECT_TRUE(resolved.contains(QStringLiteral("Gothic"), Qt::CaseInsensitive) ||
                resolved.contains(QStringLiteral("ゴシック")))
        << resolved.toStdString();
}

TEST_F(StartedWindowTest, CaptionHasAGlyphForEveryCharacter) {
    const QString caption = window->Msg->text();
    const QRawFont raw = QRawFont::fromFont(window->Msg->font());
    ASSERT_TRUE(raw.isValid());
    const QFontMetrics metrics(window->Msg->font());
    for (const char32_t c : caption.toUcs4()) {
        EXPECT_TRUE(raw.supportsCharacter(c)) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_TRUE(metrics.inFontUcs4(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    // As laid out for drawing: no glyph is the font's missing-glyph box (0), and
    // every glyph comes from the requested font, not a fallback.
    QTextLayout layout(caption, window->Msg->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        EXPECT_EQ(run.rawFont().familyName(), raw.familyName());
        for (const quint32 glyph : run.glyphIndexes())
            EXPECT_NE(glyph, 0u);
    }
}

TEST_F(StartedWindowTest, CaptionWrapsInsideTheLabel) {
    const int lineHeight = QFontMetrics(window->Msg->font()).height();
    const int needed = window->Msg->heightForWidth(window->Msg->width());
    EXPECT_GT(needed, 2 * lineHeight);         // more than one line at this width
    EXPECT_LE(needed, window->Msg->height());  // and all of it inside the label
}

}  // namespace
