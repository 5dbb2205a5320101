// Start-up as the engine sees it, and the window's state after it.
#include <string>

#include "tests/window/shell/started_window.h"
#include "window/toolkit/line_shape.h"
#include "window/toolkit/picture_box.h"

namespace {

using engine_double::Call;

// The map is 345 by 441 pixels and its lookups take both end columns and both end rows, hence 346
// by 442, or 152,932 lookups.
constexpr size_t kMapLookups = 346 * 442;  // pixel columns 0..345 by pixel rows 0..441

TEST_F(StartedWindowTest, EngineSeesTheStartUpInOrder) {
    // Three calls come before the map (SetNotes, StartPlay, OpenDataFile), then every map lookup,
    // then two ProgramChange calls.
    ASSERT_EQ(startUpCalls.size(), 3 + kMapLookups + 2);

    EXPECT_EQ(startUpCalls[0].name, "SetNotes");
    // The sixteen note degrees are 0 to 7 twice, the same values StateAfterStartUp finds in
    // noteDegree.
    EXPECT_EQ(startUpCalls[0].arguments,
              (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(startUpCalls[1].name, "StartPlay");
    EXPECT_TRUE(startUpCalls[1].arguments.empty());
    EXPECT_EQ(startUpCalls[2].name, "OpenDataFile");
    EXPECT_EQ(startUpCalls[2].text, "out.dat");

    // The map's lookups: row then column, down the first pixel column first.
    for (size_t i = 3; i < 3 + kMapLookups; ++i)
        ASSERT_EQ(startUpCalls[i].name, "PointGetAltitude") << i;
    // One pixel row spans 1760 / 441 ≈ 3.99 data rows, and the row read is the whole part: pixel
    // row 1 reads 3, and pixel row 2 (7.98) reads 7.
    EXPECT_EQ(startUpCalls[3].arguments, (std::vector<double>{0, 0}));
    EXPECT_EQ(startUpCalls[4].arguments, (std::vector<double>{3, 0}));
    EXPECT_EQ(startUpCalls[5].arguments, (std::vector<double>{7, 0}));
    // Index 3 + 442 is the first lookup of pixel column 1, which reads data column 3 (1360 / 345 ≈
    // 3.94, cut to 3).
    EXPECT_EQ(startUpCalls[3 + 442].arguments, (std::vector<double>{0, 3}));  // second pixel column
    // The last lookup reads row 1760 and column 1360 exactly, so the map's far corner reads yEnd
    // and xEnd.
    EXPECT_EQ(startUpCalls[2 + kMapLookups].arguments, (std::vector<double>{1760, 1360}));

    // Both program changes after the map pass toneIndex, 48.
    const Call& firstProgram = startUpCalls[3 + kMapLookups];
    const Call& secondProgram = startUpCalls[4 + kMapLookups];
    EXPECT_EQ(firstProgram.name, "ProgramChange");
    EXPECT_EQ(firstProgram.arguments, std::vector<double>{48});
    EXPECT_EQ(secondProgram.name, "ProgramChange");
    EXPECT_EQ(secondProgram.arguments, std::vector<double>{48});
}

// After load the view spans the whole grid, 1360 by 1760 data cells shown on 345 by 441 pixels.
TEST_F(StartedWindowTest, StateAfterStartUp) {
    EXPECT_EQ(window->xDataWidth, 1360);
    EXPECT_EQ(window->yDataWidth, 1760);
    EXPECT_EQ(window->xDotWidth, 345);
    EXPECT_EQ(window->yDotWidth, 441);
    EXPECT_EQ(window->xBegin, 0);
    EXPECT_EQ(window->yBegin, 0);
    EXPECT_EQ(window->xEnd, 1360);
    EXPECT_EQ(window->yEnd, 1760);
    EXPECT_EQ(window->svxBegin, 0);
    EXPECT_EQ(window->svyBegin, 0);
    EXPECT_EQ(window->toneIndex, 48);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(window->noteDegree[i], i % 8) << i;
}

// 5175 twips is 345 pixels at 15 twips per pixel. The profile picture stays plain blue because
// nothing has been selected yet.
TEST_F(StartedWindowTest, ProfileBoxIsAsWideAsTheMapAndStillBlue) {
    EXPECT_EQ(window->Cross->outerWidth(), window->Map->outerWidth());
    EXPECT_EQ(window->Cross->outerWidth(), 5175.0f);
    EXPECT_EQ(window->Cross->width(), 345);
    const QImage& profile = window->Cross->picture();
    for (int y = 0; y < profile.height(); ++y)
        for (int x = 0; x < profile.width(); ++x)
            ASSERT_EQ(profile.pixel(x, y), 0xFF0000FFu) << x << "," << y;
}

// The lines are hidden by their own flag, and once the window is shown they are hidden as widgets
// too.
TEST_F(StartedWindowTest, LinesHiddenAfterStartUp) {
    EXPECT_FALSE(window->CrossLine->shown());
    EXPECT_FALSE(window->TargetLine->shown());
    show();
    EXPECT_FALSE(window->CrossLine->isVisible());
    EXPECT_FALSE(window->TargetLine->isVisible());
}

TEST_F(StartedWindowTest, TextsAreSet) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orolune"));
    EXPECT_EQ(window->Resize->text(), QStringLiteral("元のサイズ"));
    EXPECT_EQ(window->Quit->text(), QStringLiteral("終了"));
    const QString caption = window->Msg->text();
    EXPECT_EQ(
        caption,
        QStringLiteral(
            "左の地図で好きな地域を選び、左上から右下に向かってマウスをドラッグしてください。 "
            "起伏が多い地域を選ぶほど面白い音楽が生成されます。"));
    // The caption has 66 characters with one ordinary space between its two sentences; its other
    // punctuation is full width.
    EXPECT_EQ(caption.size(), 66);
    EXPECT_EQ(caption.count(QChar(u' ')), 1);  // one ordinary space
}

// Before its load the window has its controls and nothing else: no engine
// call, no texts, no entries, every state field 0.
TEST(CreatedWindow, HoldsNothingBeforeItsLoad) {
    // Calls left by earlier tests are cleared, so the check below sees only what constructing the
    // window does without load().
    engine_double::clearCalls();
    OroluneWindow window;
    EXPECT_TRUE(engine_double::calls().empty());
    EXPECT_EQ(window.ToneList->count(), 0);
    EXPECT_TRUE(window.Msg->text().isEmpty());
    EXPECT_TRUE(window.Quit->text().isEmpty());
    EXPECT_TRUE(window.Resize->text().isEmpty());
    for (double field :
         {window.xDataWidth, window.yDataWidth, window.xDotWidth, window.yDotWidth, window.xBegin,
          window.yBegin, window.xEnd, window.yEnd, window.svxBegin, window.svyBegin})
        EXPECT_EQ(field, 0);
    EXPECT_EQ(window.toneIndex, 0);
    for (int16_t degree : window.noteDegree)
        EXPECT_EQ(degree, 0);
}

}  // namespace
