// Opening, OK, Apply, Cancel and the Range Error messages of the real dialog.
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "dialogs/GridProperties.h"
#include "model/ValueTexts.h"
#include "app/resource.h"
#include "app/ShellState.h"
#include "tests/dialogs/DialogFixture.h"
#include "tests/support/RangeCases.h"

namespace {

// The value boxes have consecutive ids in the order of ValueIndex, which is why the tests can also
// loop from ID_VALUE_EDIT over VALUE_COUNT boxes.
int BoxId(ValueIndex index)
{
    return ID_VALUE_EDIT + static_cast<int>(index);
}

// Compares raw bytes, including whatever lies behind the terminator of a text. Records with equal
// values can therefore still differ; the test passes for a record left alone or put back whole.
bool SameRecord(const ProgramRecord& a, const ProgramRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Replaces the whole text without keystrokes, so the focus stays where it is and the box's typing
// limit does not apply.
void SetBox(HWND dialog, ValueIndex index, const char* text)
{
    SetDlgItemTextA(dialog, BoxId(index), text);
}

}  // namespace

TEST_F(GridPropertiesDialogTest, AltEnterOpensWithTheCurrentTextsAndTheElementList)
{
    // Both texts differ from the plain form of their number, so a box filled from the number, with
    // -10 in place of -1e1, would fail the comparison.
    std::strcpy(ValueText(graphSettings, ValueIndex::A), "2p");
    std::strcpy(ValueText(graphSettings, ValueIndex::MinimumY), "-1e1");
    // Brings the numbers in line with the new texts before the copy is taken, so that the final
    // comparison starts from a consistent record.
    ParseValueTexts(graphSettings);
    ProgramRecord before = graphSettings;
    // The eight names of the string table, already in alphabetical order.
    const char* const names[] = {"Asymptote Color",   "Axis Color",     "Background Color",
                                 "Grid Line Color",   "Point Color",    "Point Connection Color",
                                 "Point Sonar Color", "Tick Mark Color"};

    RunUserSteps(mainWindow,
                 {
                     OpenDialog(),
                     Do("look at the dialog",
                        [&]() {
                            for (int i = 0; i < VALUE_COUNT; ++i) {
                                EXPECT_EQ(BoxText(dialog, ID_VALUE_EDIT + i), graphSettings.valueTexts[i])
                                    << "box " << i;
                                EXPECT_EQ(SendDlgItemMessageA(dialog, ID_VALUE_EDIT + i, EM_GETLIMITTEXT, 0, 0), 49)
                                    << "box " << i;
                            }
                            HWND list = GetDlgItem(dialog, ID_ELEMENT_COMBO);
                            // A failed ASSERT leaves only this lambda. The later steps still run,
                            // so Escape closes the dialog in that case too.
                            ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 8);
                            for (int i = 0; i < 8; ++i) {
                                char name[64] = {};
                                // The message takes no buffer size. The longest expected name,
                                // "Point Connection Color", has 22 characters, well within the 64.
                                SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
                                EXPECT_STREQ(name, names[i]);
                            }
                            EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 0);
                            // WM_INITDIALOG returns TRUE: the focus is on the first tab stop.
                            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, BoxId(ValueIndex::TickMarkSize)));
                        }),
                     Do("Escape", []() { PressKey(VK_ESCAPE); }),
                     WaitForClose(),
                 });
    EXPECT_TRUE(SameRecord(graphSettings, before));
}

TEST_F(GridPropertiesDialogTest, TabOrderFollowsTheTemplate)
{
    // The swatch is disabled and "Pi" is no tab stop; neither is reached.
    const int order[] = {204, 205, 200, 201, 202, 203,  ID_ELEMENT_COMBO, ID_CHANGE_COLOR, 206,
                         207, 208, 209, 210, 211, IDOK, IDCANCEL,         ID_APPLY,        204};
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Do("walk the tab order",
                                    [&]() {
                                        HWND control = GetDlgItem(dialog, order[0]);
                                        for (size_t i = 1; i < std::size(order); ++i) {
                                            // Asks for the next stop without moving the focus. The
                                            // walk continues from the control actually found, so
                                            // one wrong stop can make the following comparisons
                                            // fail as well.
                                            control = GetNextDlgTabItem(dialog, control, FALSE);
                                            EXPECT_EQ(GetDlgCtrlID(control), order[i]) << "after " << order[i - 1];
                                        }
                                    }),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
}

TEST_F(GridPropertiesDialogTest, CancelAtOnceKeepsTheRecordAndRedrawsTheGraph)
{
    ProgramRecord before = graphSettings;
    MarkCachedPicture();
    // Without an invalid area the check below would paint nothing and read the old pixels. With
    // it, the mark appearing proves that a repaint alone copies the cache, so its absence after
    // Cancel can only come from a new drawing.
    InvalidateRect(mainWindow, nullptr, TRUE);
    ASSERT_TRUE(CachedPictureMarkShows()) << "a plain repaint shows the cached picture";

    RunUserSteps(mainWindow, {OpenDialog(), Click(IDCANCEL), WaitForClose()});

    EXPECT_TRUE(SameRecord(graphSettings, before));
    EXPECT_FALSE(CachedPictureMarkShows()) << "the graph is drawn afresh after Cancel";
}

// Nothing is typed before OK, so the redraw must not depend on a changed value.
TEST_F(GridPropertiesDialogTest, OkRedrawsTheGraph)
{
    MarkCachedPicture();
    RunUserSteps(mainWindow, {OpenDialog(), Click(IDOK), WaitForClose()});
    EXPECT_FALSE(CachedPictureMarkShows());
}

// Each table row is a full session: type six values, press OK, answer the listed messages in
// order, then expect the dialog either to close with the values applied or to stay open with the
// record unchanged.
TEST_F(GridPropertiesDialogTest, RangeChecks)
{
    for (const RangeCase& rangeCase : RANGE_CASES) {
        SCOPED_TRACE(rangeCase.name);
        // An applied case changes the global record, so every case starts again from the defaults
        // and takes its own copy for comparison.
        MakeDefaultSettings(graphSettings);
        ProgramRecord before = graphSettings;
        // The lambdas hold references to `rangeCase` and `before`. That works because the steps
        // are run within the same pass of the loop.
        std::vector<UserStep> steps = {
            OpenDialog(),
            Do("type the ranges",
               [&]() {
                   for (int i = 0; i < 6; ++i)
                       SetBox(dialog, RANGE_VALUES[i], rangeCase.typed[i]);
               }),
            Click(IDOK),
        };
        // Each answer waits for its own box, so a message that fails to appear holds the run at
        // that step instead of being skipped.
        for (const Message& message : rangeCase.messages)
            steps.push_back(Answer(message.text, message.button));
        if (rangeCase.applied) {
            steps.push_back(WaitForClose());
        } else {
            steps.push_back({"the dialog stays open with no message", [&]() {
                                 // The last answer only clicks; its box may still be there for a
                                 // moment. Returning false waits for it to go, and the checks
                                 // below then run once.
                                 if (FindRangeError(dialog) != nullptr)
                                     return false;
                                 EXPECT_NE(FindGridPropertiesDialog(), nullptr);
                                 for (int i = 0; i < 6; ++i) {
                                     // Compared with `shown`, not `typed`, because answering a
                                     // question can rewrite the boxes even though the record has
                                     // not been changed.
                                     EXPECT_EQ(BoxText(dialog, BoxId(RANGE_VALUES[i])), rangeCase.shown[i]);
                                 }
                                 EXPECT_TRUE(SameRecord(graphSettings, before)) << "the record is untouched";
                                 return true;
                             }});
            // A rejected case leaves the dialog open; it has to be closed before the next case
            // opens its own.
            steps.push_back(Click(IDCANCEL));
            steps.push_back(WaitForClose());
        }
        RunUserSteps(mainWindow, steps);

        // The condition on `applied` makes this loop run zero times for a rejected case, whose
        // values are covered by the whole-record comparison below.
        for (int i = 0; i < 6 && rangeCase.applied; ++i) {
            EXPECT_STREQ(ValueText(graphSettings, RANGE_VALUES[i]), rangeCase.shown[i]);
            EXPECT_EQ(Value(graphSettings, RANGE_VALUES[i]), rangeCase.values[i]);
        }
        if (!rangeCase.applied) {
            EXPECT_TRUE(SameRecord(graphSettings, before));
        }
        // These fields are not among the six typed ranges. They are checked for applied cases too,
        // where the record as a whole is expected to change.
        EXPECT_EQ(graphSettings.colors[0], before.colors[0]);
        EXPECT_STREQ(graphSettings.functionName, before.functionName);
    }
}

// The error line is black text at the top left; with grid lines off, the
// valid default graph has nothing there but background (the y axis stands
// at two fifths of the width, the curve keeps within a quarter of the height
// from the middle).
TEST_F(GridPropertiesDialogTest, ApplyRepaintsTheMainWindowWhileTheDialogStaysOpen)
{
    graphSettings.gridLines = 0;
    RedrawGraph();
    const RECT errorLineStart = {0, 0, 200, 10};
    const COLORREF background = graphSettings.colors[static_cast<int>(ColorElement::Background)];
    // The baseline has to be exactly zero, or the later count above zero would not prove that an
    // error line was drawn.
    ASSERT_EQ(PixelsOtherThan(errorLineStart, background), 0);

    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Do("X Tick Mark 0", [&]() { SetBox(dialog, ValueIndex::XTickMarkFrequency, "0"); }),
                                 Click(ID_APPLY),
                                 Answer(TICK_RANGE_MESSAGE, IDOK),
                                 {"the error line shows",
                                  [&]() {
                                      // Waits for the answered box to disappear, since it could
                                      // still cover the main window or hold up the repaint.
                                      if (FindRangeError(dialog) != nullptr)
                                          return false;
                                      EXPECT_NE(FindGridPropertiesDialog(), nullptr);
                                      // Apply stores the 0 despite the message: the message
                                      // reports the value and does not reject it.
                                      EXPECT_EQ(Value(graphSettings, ValueIndex::XTickMarkFrequency), 0.0);
                                      // Any pixel that is not background counts, so the check does
                                      // not depend on the font or the wording.
                                      EXPECT_GT(PixelsOtherThan(errorLineStart, background), 0);
                                      return true;
                                  }},
                                 Do("X Tick Mark 1", [&]() { SetBox(dialog, ValueIndex::XTickMarkFrequency, "1"); }),
                                 Click(ID_APPLY),
                                 {"the graph shows again",
                                  [&]() {
                                      // A box is a failure here and not something to wait for,
                                      // because a frequency of 1 should raise no message.
                                      EXPECT_EQ(FindRangeError(dialog), nullptr);
                                      EXPECT_NE(FindGridPropertiesDialog(), nullptr);
                                      EXPECT_EQ(Value(graphSettings, ValueIndex::XTickMarkFrequency), 1.0);
                                      EXPECT_EQ(PixelsOtherThan(errorLineStart, background), 0);
                                      return true;
                                  }},
                                 Click(IDOK),
                                 WaitForClose(),
                             });
    EXPECT_STREQ(ValueText(graphSettings, ValueIndex::XTickMarkFrequency), "1");
}

// Applies twice before Cancel, to tell the record of the opening from the one saved by the latest
// Apply. Going back by one Apply would leave A at 3; the expected result has neither A, X Minimum
// nor B changed.
TEST_F(GridPropertiesDialogTest, CancelAfterApplyRestoresTheRecordOfTheOpening)
{
    ProgramRecord before = graphSettings;
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Do("edit A and X Minimum",
                                    [&]() {
                                        SetBox(dialog, ValueIndex::A, "3");
                                        SetBox(dialog, ValueIndex::MinimumX, "-1");
                                    }),
                                 Click(ID_APPLY),
                                 Do("the record has the edits",
                                    [&]() {
                                        // Proves that the first Apply reached the record.
                                        // Otherwise the comparison at the end would also pass if
                                        // nothing had ever been applied.
                                        EXPECT_STREQ(ValueText(graphSettings, ValueIndex::A), "3");
                                        EXPECT_EQ(Value(graphSettings, ValueIndex::MinimumX), -1.0);
                                        SetBox(dialog, ValueIndex::B, "2");
                                    }),
                                 Click(ID_APPLY),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
    EXPECT_TRUE(SameRecord(graphSettings, before));
}

// The second Apply must replace the first, and an OK with no further edit must keep it: A goes
// from 3 to 4p and stays there.
TEST_F(GridPropertiesDialogTest, ApplyEditApplyOkKeepsTheLastState)
{
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Do("A 3", [&]() { SetBox(dialog, ValueIndex::A, "3"); }),
                                 Click(ID_APPLY),
                                 Do("A 4p, D -1",
                                    [&]() {
                                        SetBox(dialog, ValueIndex::A, "4p");
                                        SetBox(dialog, ValueIndex::D, "-1");
                                    }),
                                 Click(ID_APPLY),
                                 Click(IDOK),
                                 WaitForClose(),
                             });
    EXPECT_STREQ(ValueText(graphSettings, ValueIndex::A), "4p");
    // The p multiplies by PI_VALUE. The comparison is exact, so parsing has to yield the same
    // double as this product.
    EXPECT_EQ(Value(graphSettings, ValueIndex::A), 4 * PI_VALUE);
    EXPECT_EQ(Value(graphSettings, ValueIndex::D), -1.0);
}

TEST_F(GridPropertiesDialogTest, EnterInABoxPressesOk)
{
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Do("C 1, then Enter",
                                    [&]() {
                                        SetBox(dialog, ValueIndex::C, "1");
                                        // The key goes to the control with the focus, and SetBox
                                        // does not move it. Enter is therefore pressed in the box
                                        // focused on opening, not in C, yet the text of C must be
                                        // stored as well.
                                        PressKey(VK_RETURN);
                                    }),
                                 WaitForClose(),
                             });
    EXPECT_EQ(Value(graphSettings, ValueIndex::C), 1.0);
}

TEST_F(GridPropertiesDialogTest, ABoxOf49CharactersTakesNoFurtherTypedCharacter)
{
    const std::string full(49, '1');
    RunUserSteps(mainWindow,
                 {
                     OpenDialog(),
                     Do("type into a full box",
                        [&]() {
                            HWND box = GetDlgItem(dialog, BoxId(ValueIndex::D));
                            // Setting the text from code is not held back by the limit, so the
                            // string has to be exactly 49 long to leave the box just full.
                            SetWindowTextA(box, full.c_str());
                            SetFocus(box);
                            // Puts the caret behind the last character with nothing selected. A
                            // selection would be replaced by the typed character, and the box
                            // would accept it.
                            SendMessageA(box, EM_SETSEL, 49, 49);
                            TypeText("2");
                        }),
                     Do("it holds the 49", [&]() { EXPECT_EQ(BoxText(dialog, BoxId(ValueIndex::D)), full); }),
                     Click(IDOK),
                     WaitForClose(),
                 });
    // All 49 characters must reach the record, so storing the text may not cut off its end.
    EXPECT_EQ(std::string(ValueText(graphSettings, ValueIndex::D)), full);
}

TEST_F(GridPropertiesDialogTest, ApplyWithASwappedRangeShowsItInTheBoxesAndTheRecord)
{
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Do("Minimum X 5, Maximum X 1",
                                    [&]() {
                                        // The minimum is above the maximum, 5 against 1, which
                                        // brings up the swap question. Yes exchanges the two,
                                        // giving 1 and 5.
                                        SetBox(dialog, ValueIndex::MinimumX, "5");
                                        SetBox(dialog, ValueIndex::MaximumX, "1");
                                    }),
                                 Click(ID_APPLY),
                                 Answer(X_SWAP_QUESTION, IDYES),
                                 {"the boxes and the record hold the swapped range",
                                  [&]() {
                                      // The swap is checked only once the question is gone, as the
                                      // click alone does not mean that Apply has finished.
                                      if (FindRangeError(dialog) != nullptr)
                                          return false;
                                      // The swap has to arrive in three places: the boxes, the
                                      // texts of the record and its numbers. Checking one would
                                      // miss a box left with the old text or a number not parsed
                                      // again.
                                      EXPECT_EQ(BoxText(dialog, BoxId(ValueIndex::MinimumX)), "1");
                                      EXPECT_EQ(BoxText(dialog, BoxId(ValueIndex::MaximumX)), "5");
                                      EXPECT_STREQ(ValueText(graphSettings, ValueIndex::MinimumX), "1");
                                      EXPECT_STREQ(ValueText(graphSettings, ValueIndex::MaximumX), "5");
                                      EXPECT_EQ(Value(graphSettings, ValueIndex::MinimumX), 1.0);
                                      EXPECT_EQ(Value(graphSettings, ValueIndex::MaximumX), 5.0);
                                      return true;
                                  }},
                                 Click(IDOK),
                                 WaitForClose(),
                             });
}
