// The element list, the swatch, "Change Color" with the real colour chooser
// and the registry, and pi insertion by real mouse input.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/GridProperties.h"
#include "model/ValueTexts.h"
#include "app/resource.h"
#include "app/RegistryStore.h"
#include "app/ShellState.h"
#include "tests/dialogs/DialogFixture.h"
#include "tests/support/ProgramExpectations.h"

namespace {

using CustomColors = std::vector<COLORREF>;

// Drives the Grid Properties dialog with simulated mouse and keyboard input and checks colour
// choice and pi insertion. A test builds a list of steps and hands it to RunUserSteps; the steps'
// lambdas run later, so they read the `dialog` and `chooser` handles that earlier waiting steps
// have filled in. Colour tests follow a value from the chooser into the swatch, `editSettings` and
// the stored custom colours, then through Apply into `graphSettings` and the painted graph. Pi
// tests press the Pi button, then click somewhere and compare the box texts. Order matters: open,
// act, close, then check what remains.
int BoxId(ValueIndex index)
{
    return ID_VALUE_EDIT + static_cast<int>(index);
}
// Compares the raw bytes, padding included, so a change to a field that a test does not name is
// noticed too. It is stricter than a comparison field by field.
bool SameRecord(const ProgramRecord& a, const ProgramRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
// Returns a reference into the record, so a test can both read the colour and assign it, as the
// first swatch test does before it opens the dialog.
uint32_t& Background(ProgramRecord& s)
{
    return Color(s, ColorElement::Background);
}

// The colour chooser's controls (colordlg.h): the red, green and blue boxes
// and "Add to Custom Colors".
constexpr int CHOOSER_RED = 706;
constexpr int CHOOSER_GREEN = 707;
constexpr int CHOOSER_BLUE = 708;
constexpr int CHOOSER_ADD_CUSTOM = 712;

// The 32-bit program holds custom colour i as the REG_DWORD "Color Value i" of
// the subkey; the 16-bit one as the text ("%lu") of the subkey "Color Value i"
// of "Custom Colors" under HKEY_CLASSES_ROOT.
void StoreCustomColors(const CustomColors& colors)
{
    // Which registry layout applies is decided at run time from the expectations of the program
    // under test. StoredCustomColors makes the same choice, so what is written here can be read
    // back there.
    if (Expected().bits == 16) {
        for (int i = 0; i < 16; ++i) {
            char name[64];
            char text[20];
            std::snprintf(name, sizeof name, "%s\\Color Value %i", CUSTOM_COLORS_KEY, i);
            // The colour becomes one decimal number: the first entry of Pattern(10), RGB(10, 0,
            // 100), is 10 + 100 * 65536 and is stored as "6553610".
            std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(colors[i]));
            // RegSetValueA writes the unnamed value of the subkey and creates the subkey if it is
            // missing, so no key has to be opened or closed in this branch. The length leaves out
            // the terminator.
            RegSetValueA(HKEY_CLASSES_ROOT, name, REG_SZ, text, static_cast<DWORD>(std::strlen(text)));
        }
        return;
    }
    HKEY key = nullptr;
    // Opens the key if it exists and creates it otherwise. Other values already in it stay; the
    // loop overwrites just the sixteen colour values.
    RegCreateKeyExA(HKEY_CURRENT_USER, CUSTOM_COLORS_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    for (int i = 0; i < 16; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Color Value %i", i);
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&colors[i]), 4);
    }
    RegCloseKey(key);
}

CustomColors StoredCustomColors()
{
    // 0xFFFFFFFF marks an entry that could not be read. RGB() leaves the top byte zero, so the
    // marker equals no colour made by it, and a missing entry makes the comparisons in the tests
    // fail instead of passing as white.
    CustomColors colors(16, 0xFFFFFFFF);
    if (Expected().bits == 16) {
        for (int i = 0; i < 16; ++i) {
            char name[64];
            char text[20] = {};
            // RegQueryValueA takes the buffer size in this variable and overwrites it with the
            // length found, so it must start at the full size again for each entry.
            LONG size = sizeof text;
            std::snprintf(name, sizeof name, "%s\\Color Value %i", CUSTOM_COLORS_KEY, i);
            if (RegQueryValueA(HKEY_CLASSES_ROOT, name, text, &size) == ERROR_SUCCESS) {
                colors[i] = static_cast<COLORREF>(std::strtoul(text, nullptr, 10));
            }
        }
        return colors;
    }
    HKEY key = nullptr;
    // Without the key all sixteen entries keep the marker; the caller gets a full-sized vector in
    // this case too and may index it up to 15.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, CUSTOM_COLORS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return colors;
    for (int i = 0; i < 16; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Color Value %i", i);
        // The size is input and output here as well, hence set anew in each round. The result of
        // the query is not looked at: a value that does not exist leaves its entry at the marker.
        DWORD size = 4;
        RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&colors[i]), &size);
    }
    RegCloseKey(key);
    return colors;
}

// Sixteen colours that differ from each other and from the defaults.
CustomColors Pattern(int base)
{
    // Red counts up from `base` and green in steps of two: Pattern(10) runs from RGB(10, 0, 100)
    // to RGB(25, 30, 100). RGB() keeps eight bits of each part, so `base` should not exceed 240.
    // The constant blue of 100 lets a test pick a colour that is surely not in the pattern by
    // giving it another blue.
    CustomColors colors;
    for (int i = 0; i < 16; ++i)
        colors.push_back(RGB(base + i, 2 * i, 100));
    return colors;
}

// "Add to Custom Colors" puts the chosen colour into one entry: all others
// stay as loaded.
void ExpectOneEntryReplaced(const CustomColors& stored, const CustomColors& loaded, COLORREF added)
{
    // The two counts work together: 15 kept entries mean that exactly one changed, and one
    // replaced entry means that it changed to `added`. The position is left open, since the
    // chooser decides which entry it fills.
    int kept = 0;
    int replaced = 0;
    for (int i = 0; i < 16; ++i) {
        kept += stored[i] == loaded[i];
        // An entry that held the added colour before does not count as replaced. Without the
        // second condition, an entry that was merely kept could pass for the new one.
        replaced += stored[i] == added && loaded[i] != added;
    }
    EXPECT_EQ(kept, 15);
    EXPECT_EQ(replaced, 1);
}

COLORREF SwatchColor(HWND dialog)
{
    HWND swatch = GetDlgItem(dialog, ID_SWATCH);
    RECT area = {};
    GetClientRect(swatch, &area);
    // Paints a pending change at once. Otherwise the pixel could still show the colour from before
    // the step that changed it.
    UpdateWindow(swatch);
    // The client area starts at 0, 0, so half of right and bottom is the middle, away from any
    // border or focus mark at the edge.
    return PixelOf(swatch, area.right / 2, area.bottom / 2);
}

// A point of the dialog given in dialog units, on the screen.
POINT DialogPoint(HWND dialog, int x, int y)
{
    // MapDialogRect converts rectangles, so the point travels as an empty one whose left and top
    // are used afterwards. The scale comes from the dialog's font, which keeps the coordinates
    // valid at other font sizes.
    RECT rect = {x, y, x, y};
    MapDialogRect(dialog, &rect);
    POINT point = {rect.left, rect.top};
    ClientToScreen(dialog, &point);
    return point;
}

std::vector<std::string> AllBoxTexts(HWND dialog)
{
    // Relies on the boxes having consecutive control ids in the order of ValueIndex, as BoxId
    // does. Two such lists compared with each other show a change in any box, not just in the one
    // clicked.
    std::vector<std::string> texts;
    for (int i = 0; i < VALUE_COUNT; ++i)
        texts.push_back(BoxText(dialog, ID_VALUE_EDIT + i));
    return texts;
}

// A point inside the main window's client area, right of the dialog, where
// the graph with grid lines off shows only background: the y axis stands at
// two fifths of the width, the curve within a quarter of the height of the middle.
constexpr POINT BACKGROUND_POINT = {700, 20};

}  // namespace

// Adds the steps for the colour chooser, which is a window of its own above the dialog. The usual
// order is WaitForChooser, then SetChooserColor or ClickChooser, then WaitForChooserClosed before
// the dialog is used again.
class ColorTest : public GridPropertiesDialogTest {
protected:
    void SetUp() override
    {
        // The base class has to run first: it creates the main window that RedrawGraph paints.
        GridPropertiesDialogTest::SetUp();
        // Grid lines could cross BACKGROUND_POINT, and a pixel read there would then not be the
        // background colour. The record is changed directly, so the graph must be redrawn before a
        // pixel is read.
        graphSettings.gridLines = 0;
        RedrawGraph();
    }

    // Expects the list at position 0, as it is after opening; two presses of Down lead from 0 to
    // 2. Real key presses make the combo box notify the dialog of the selection, which
    // CB_SETCURSEL would not do.
    UserStep SelectBackgroundElement()
    {
        return Do("select Background Color with the keyboard", [this]() {
            SetFocus(GetDlgItem(dialog, ID_ELEMENT_COMBO));
            PressKey(VK_DOWN);
            PressKey(VK_DOWN);
        });
    }

    // The assignment inside the condition is intended: the step reports false while no chooser is
    // found and leaves the handle in `chooser` for the following steps once there is one.
    UserStep WaitForChooser()
    {
        return {"the colour chooser opens", [this]() { return (chooser = FindColorChooser(dialog)) != nullptr; }};
    }

    // The numbers are captured by value because the step runs after this method has returned. The
    // handle is read at that later time, so WaitForChooser must come earlier in the list. Nothing
    // is confirmed here; a click on OK or Cancel has to follow.
    UserStep SetChooserColor(int red, int green, int blue)
    {
        return Do("set the chooser's colour", [this, red, green, blue]() {
            SetDlgItemInt(chooser, CHOOSER_RED, red, FALSE);
            SetDlgItemInt(chooser, CHOOSER_GREEN, green, FALSE);
            SetDlgItemInt(chooser, CHOOSER_BLUE, blue, FALSE);
        });
    }

    // The position is worked out when the step runs, since the chooser does not exist yet while
    // the list is being built.
    UserStep ClickChooser(int id)
    {
        return ClickStep("click chooser control " + std::to_string(id),
                         [this, id]() { return CentreOf(GetDlgItem(chooser, id)); });
    }

    // Asks the system for the window instead of testing `chooser`, which keeps its old value after
    // closing. A later WaitForChooser overwrites it, so one test can open the chooser twice.
    UserStep WaitForChooserClosed()
    {
        return {"the colour chooser closes", [this]() { return FindColorChooser(dialog) == nullptr; }};
    }

    HWND chooser = nullptr;
};

TEST_F(ColorTest, SelectingAnElementShowsItsColourInTheSwatch)
{
    // Set before the dialog opens, so the dialog starts from it. The three parts differ, so a
    // mix-up of red and blue would show in the swatch.
    Background(graphSettings) = RGB(0x33, 0x66, 0x99);
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 // Position 0, "Asymptote Color", is selected at opening: red by default.
                                 Do("the swatch shows the asymptote colour",
                                    [&]() { EXPECT_EQ(SwatchColor(dialog), RGB(255, 0, 0)); }),
                                 SelectBackgroundElement(),
                                 Do("the swatch shows the background colour",
                                    [&]() {
                                        // Position 2 is checked as well as the colour, so that a
                                        // failure tells whether the key presses or the painting of
                                        // the swatch went wrong.
                                        EXPECT_EQ(SendDlgItemMessageA(dialog, ID_ELEMENT_COMBO, CB_GETCURSEL, 0, 0), 2);
                                        EXPECT_EQ(SwatchColor(dialog), RGB(0x33, 0x66, 0x99));
                                    }),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
}

TEST_F(ColorTest, AColourChosenWithOkShowsInTheSwatchThenInTheGraph)
{
    const CustomColors loaded = Pattern(10);
    StoreCustomColors(loaded);
    // Blue is 0x60, that is 96, while all pattern colours have 100. The chosen colour is therefore
    // not among the loaded ones, as the count of replaced entries needs.
    const COLORREF chosen = RGB(0x20, 0x40, 0x60);
    const COLORREF white = RGB(255, 255, 255);
    // The later pixel checks prove a change only if the point was white before, so the test stops
    // here if it was not.
    ASSERT_EQ(MainWindowPixel(BACKGROUND_POINT.x, BACKGROUND_POINT.y), white);

    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 SelectBackgroundElement(),
                                 Click(ID_CHANGE_COLOR),
                                 WaitForChooser(),
                                 SetChooserColor(0x20, 0x40, 0x60),
                                 ClickChooser(CHOOSER_ADD_CUSTOM),
                                 ClickChooser(IDOK),
                                 WaitForChooserClosed(),
                                 Do("the swatch and the registry have it, the record not yet",
                                    [&]() {
                                        // After the chooser's OK the colour is in the swatch and
                                        // in the edited copy `editSettings`, while
                                        // `graphSettings`, from which the graph is drawn, still
                                        // has white. The custom colours are different: they are
                                        // already saved, without waiting for Apply.
                                        EXPECT_EQ(SwatchColor(dialog), chosen);
                                        EXPECT_EQ(Background(editSettings), chosen);
                                        EXPECT_EQ(Background(graphSettings), white);
                                        ExpectOneEntryReplaced(StoredCustomColors(), loaded, chosen);
                                    }),
                                 Click(ID_APPLY),
                                 Do("Apply repaints the graph in it while the dialog stays open",
                                    [&]() {
                                        EXPECT_NE(FindGridPropertiesDialog(), nullptr);
                                        // Apply carries the colour from the edited copy to the
                                        // record, and the pixel shows that the graph was drawn
                                        // again from it.
                                        EXPECT_EQ(Background(graphSettings), chosen);
                                        EXPECT_EQ(MainWindowPixel(BACKGROUND_POINT.x, BACKGROUND_POINT.y), chosen);
                                    }),
                                 Click(IDOK),
                                 WaitForClose(),
                             });
    // Checked once more after OK, which closes the dialog and must keep what Apply has already
    // set.
    EXPECT_EQ(Background(graphSettings), chosen);
    EXPECT_EQ(MainWindowPixel(BACKGROUND_POINT.x, BACKGROUND_POINT.y), chosen);
}

TEST_F(ColorTest, ApplyThenCancelRestoresTheColourOfTheOpening)
{
    // A copy from before the opening. Cancel has to return to this state, not to the one that
    // Apply made in between.
    ProgramRecord before = graphSettings;
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 SelectBackgroundElement(),
                                 Click(ID_CHANGE_COLOR),
                                 WaitForChooser(),
                                 SetChooserColor(0, 0x80, 0),
                                 ClickChooser(IDOK),
                                 WaitForChooserClosed(),
                                 Click(ID_APPLY),
                                 Do("applied", [&]() { EXPECT_EQ(Background(graphSettings), RGB(0, 0x80, 0)); }),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
    EXPECT_TRUE(SameRecord(graphSettings, before));
    // The record alone is not enough: the graph was painted green by Apply, so this pixel shows
    // that Cancel also led to a redraw.
    EXPECT_EQ(MainWindowPixel(BACKGROUND_POINT.x, BACKGROUND_POINT.y), RGB(255, 255, 255));
}

TEST_F(ColorTest, ACancelledChooserChangesNothingAndSavesNothing)
{
    // Known entries in the registry make an unwanted save visible. The colour is added to the
    // custom colours before Cancel, so a save that ignored the chooser's result would bring RGB(1,
    // 2, 3) into one of them.
    const CustomColors loaded = Pattern(30);
    StoreCustomColors(loaded);
    ProgramRecord before = graphSettings;
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Click(ID_CHANGE_COLOR),
                                 WaitForChooser(),
                                 SetChooserColor(1, 2, 3),
                                 ClickChooser(CHOOSER_ADD_CUSTOM),
                                 ClickChooser(IDCANCEL),
                                 WaitForChooserClosed(),
                                 Do("nothing changed",
                                    [&]() {
                                        // The selection was not moved in this test, so the swatch
                                        // still stands for position 0, the asymptote colour with
                                        // its default red.
                                        EXPECT_EQ(SwatchColor(dialog), RGB(255, 0, 0));
                                        EXPECT_TRUE(SameRecord(editSettings, before));
                                        EXPECT_EQ(StoredCustomColors(), loaded);
                                    }),
                                 Click(IDOK),
                                 WaitForClose(),
                             });
    EXPECT_TRUE(SameRecord(graphSettings, before));
    // Asked again after the dialog's own OK, which must not save custom colours left over from the
    // cancelled chooser.
    EXPECT_EQ(StoredCustomColors(), loaded);
}

TEST_F(ColorTest, CustomColoursAreLoadedAtEachPressAndStaySavedAfterCancel)
{
    // The reds of the two patterns run from 50 to 65 and from 70 to 85. They share no colour, so
    // the final check can tell which set the second chooser was given.
    const CustomColors first = Pattern(50);
    const CustomColors second = Pattern(70);
    StoreCustomColors(first);
    ProgramRecord before = graphSettings;
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Click(ID_CHANGE_COLOR),
                                 WaitForChooser(),
                                 ClickChooser(IDOK),
                                 WaitForChooserClosed(),
                                 // What was saved is what was loaded: the stored entries, not the defaults.
                                 Do("the loaded colours are saved back; the registry changes behind the dialog",
                                    [&]() {
                                        EXPECT_EQ(StoredCustomColors(), first);
                                        // Written between two presses of the button while the
                                        // dialog stays open. If the program kept the first set in
                                        // memory, the second save would bring back entries with
                                        // reds from 50 to 65.
                                        StoreCustomColors(second);
                                    }),
                                 Click(ID_CHANGE_COLOR),
                                 WaitForChooser(),
                                 SetChooserColor(9, 8, 7),
                                 ClickChooser(CHOOSER_ADD_CUSTOM),
                                 ClickChooser(IDOK),
                                 WaitForChooserClosed(),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
    // Cancel takes back the colour of the element, but not the custom colours: the next check
    // finds RGB(9, 8, 7) in the registry although the dialog was cancelled.
    EXPECT_TRUE(SameRecord(graphSettings, before));
    ExpectOneEntryReplaced(StoredCustomColors(), second, RGB(9, 8, 7));
}

TEST_F(ColorTest, WithNothingStoredTheChooserGetsTheDefaultCustomColours)
{
    // Both layouts are cleared, so the test holds for either program. A key that does not exist
    // just makes the call return an error, which does not matter here.
    RegDeleteTreeA(HKEY_CURRENT_USER, CUSTOM_COLORS_KEY);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, CUSTOM_COLORS_KEY);
    // The defaults of the registry layout: black, teal, blue twice, red three times, white.
    const CustomColors defaults = {0x000000, 0x808000, 0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF, 0x0000FF, 0xFFFFFF,
                                   0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    // The chooser's entries are not read from its window. OK without any change saves what was
    // loaded, so the defaults can be seen in the registry afterwards.
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Click(ID_CHANGE_COLOR),
                                 WaitForChooser(),
                                 ClickChooser(IDOK),
                                 WaitForChooserClosed(),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
    // A COLORREF is laid out as 0x00BBGGRR, so 0x808000 is teal and 0xFF0000 is blue, not red. An
    // entry that was not saved would show up as the marker 0xFFFFFFFF, which differs from the
    // white 0x00FFFFFF.
    EXPECT_EQ(StoredCustomColors(), defaults);
}

// Adds steps that address a value box by its ValueIndex. Pi insertion takes two steps,
// Click(ID_PI) and then a click elsewhere; ClickBox without the button before it is an ordinary
// click.
class PiTest : public GridPropertiesDialogTest {
protected:
    UserStep ClickBox(ValueIndex index)
    {
        return ClickStep("click a box", [this, index]() { return CentreOf(GetDlgItem(dialog, BoxId(index))); });
    }
    // Puts the text straight into the control, without mouse or keyboard, so neither the focus nor
    // a pi insertion in progress is touched by input. The string is captured by value because the
    // step outlives the call.
    UserStep SetBox(ValueIndex index, std::string text)
    {
        return Do("set a box", [this, index, text]() { SetDlgItemTextA(dialog, BoxId(index), text.c_str()); });
    }
};

TEST_F(PiTest, AClickOnABoxHolding2Gives2pWhichOkMakes2Pi)
{
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 SetBox(ValueIndex::A, "2"),
                                 Click(ID_PI),
                                 ClickBox(ValueIndex::A),
                                 Do("the box",
                                    [&]() {
                                        // The p is appended to the "2" in the box. The same click
                                        // also moves the focus there and gives up the mouse
                                        // capture, so the mouse works normally again.
                                        EXPECT_EQ(BoxText(dialog, BoxId(ValueIndex::A)), "2p");
                                        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, BoxId(ValueIndex::A)));
                                        EXPECT_EQ(GetCapture(), nullptr);
                                    }),
                                 // The caret stands after the p: a typed 5 follows it.
                                 Do("type 5", []() { TypeText("5"); }),
                                 Do("after the p", [&]() { EXPECT_EQ(BoxText(dialog, BoxId(ValueIndex::A)), "2p5"); }),
                                 SetBox(ValueIndex::A, "2p"),
                                 Click(IDOK),
                                 WaitForClose(),
                             });
    // OK keeps the text as typed, "2p", and stores the number beside it. The number is compared
    // exactly, without a tolerance, so the program's result must equal 2 * PI_VALUE to the last
    // bit.
    EXPECT_STREQ(ValueText(graphSettings, ValueIndex::A), "2p");
    EXPECT_EQ(Value(graphSettings, ValueIndex::A), 2 * PI_VALUE);
}

TEST_F(PiTest, AClickOnAnEmptyBoxGivesP)
{
    // A lone p needs no number in front of it. The test leaves with Cancel, so it covers the
    // insertion and not the evaluation of the text.
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 SetBox(ValueIndex::MaximumY, ""),
                                 Click(ID_PI),
                                 ClickBox(ValueIndex::MaximumY),
                                 Do("the box",
                                    [&]() {
                                        EXPECT_EQ(BoxText(dialog, BoxId(ValueIndex::MaximumY)), "p");
                                        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, BoxId(ValueIndex::MaximumY)));
                                    }),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
}

TEST_F(PiTest, ASecondInsertionAppendsASecondP)
{
    // One press of the button is good for one insertion, so the button is clicked again before the
    // second click on the box: "3" becomes "3p" and then "3pp".
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 SetBox(ValueIndex::B, "3"),
                                 Click(ID_PI),
                                 ClickBox(ValueIndex::B),
                                 Click(ID_PI),
                                 ClickBox(ValueIndex::B),
                                 Do("the box", [&]() { EXPECT_EQ(BoxText(dialog, BoxId(ValueIndex::B)), "3pp"); }),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
}

TEST_F(PiTest, ABoxOf49CharactersIsLeftUnchanged)
{
    // With 49 characters a further p would make 50. The box refuses it and keeps its text, but the
    // click still gives it the focus and ends in the normal way.
    const std::string full(49, '1');
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 SetBox(ValueIndex::C, full),
                                 Click(ID_PI),
                                 ClickBox(ValueIndex::C),
                                 Do("the box",
                                    [&]() {
                                        EXPECT_EQ(BoxText(dialog, BoxId(ValueIndex::C)), full);
                                        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, BoxId(ValueIndex::C)));
                                    }),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
}

// Away from a box the 32-bit program shows IDC_NO, the 16-bit one the arrow.
TEST_F(PiTest, TheCursorIsTheUpArrowOverABoxAndNoElsewhere)
{
    // With a null instance LoadCursorA returns the system's shared cursors, so the handles can be
    // compared directly and must not be destroyed.
    const HCURSOR upArrow = LoadCursorA(nullptr, IDC_UPARROW);
    const HCURSOR no = LoadCursorA(nullptr, Expected().piCursorAway);
    std::vector<std::string> texts;
    RunUserSteps(
        mainWindow,
        {
            OpenDialog(),
            Click(ID_PI),
            Do("over the Pi button",
               [&]() {
                   // The pointer still rests on the Pi button after the click, and that is not a
                   // value box. The texts are noted here to be compared after the click on the
                   // label.
                   EXPECT_EQ(CurrentCursor(), no);
                   texts = AllBoxTexts(dialog);
               }),
            MoveStep("over X Minimum", [&]() { return CentreOf(GetDlgItem(dialog, BoxId(ValueIndex::MinimumX))); }),
            Do("up arrow", [&]() { EXPECT_EQ(CurrentCursor(), upArrow); }),
            MoveStep("over its label", [&]() { return CentreOf(ChildWithText(dialog, "X Minimum:")); }),
            Do("no", [&]() { EXPECT_EQ(CurrentCursor(), no); }),
            MoveStep("over Y Tick Mark",
                     [&]() { return CentreOf(GetDlgItem(dialog, BoxId(ValueIndex::YTickMarkFrequency))); }),
            Do("up arrow", [&]() { EXPECT_EQ(CurrentCursor(), upArrow); }),
            ClickStep("click the label", [&]() { return CentreOf(ChildWithText(dialog, "X Minimum:")); }),
            Do("no text changed", [&]() { EXPECT_EQ(AllBoxTexts(dialog), texts); }),
            Click(IDCANCEL),
            WaitForClose(),
        });
}

// A place to click during pi insertion. The name labels both the step and the trace, so a failure
// tells which of the places it belongs to.
struct NonTarget {
    const char* name;
    // Where the click lands, in the dialog's units (from the template).
    int x;
    int y;
};

// None of these is a value box; each click only ends pi insertion.
// clang-format off
const NonTarget NON_TARGETS[] = {
    {"the label X Minimum:", 30, 139},
    {"the group box Range Properties, beside its controls", 8, 180},
    {"the Apply button", 202, 84},
    {"the Pi button", 215, 106},
    {"the swatch", 141, 55},
    {"the icon", 188, 106},
    {"the element list", 170, 33},
    {"the dialog's background between the group boxes", 60, 118},
};
// clang-format on

TEST_F(PiTest, AClickOnAnythingButABoxChangesNoTextAndTheNextClickActsNormally)
{
    for (const NonTarget& target : NON_TARGETS) {
        SCOPED_TRACE(target.name);
        // Each round applies a changed value, so the record is reset first. A round that fails to
        // restore it then does not spoil the rounds after it.
        MakeDefaultSettings(graphSettings);
        ProgramRecord before = graphSettings;
        std::vector<std::string> texts;
        RunUserSteps(mainWindow,
                     {
                         OpenDialog(),
                         SetBox(ValueIndex::A, "7"),
                         Do("remember the boxes", [&]() { texts = AllBoxTexts(dialog); }),
                         Click(ID_PI),
                         ClickStep(target.name, [&]() { return DialogPoint(dialog, target.x, target.y); }),
                         Do("nothing changed",
                            [&]() {
                                // For the target on the Apply button this shows that the press was
                                // used up: box A holds an unapplied "7", yet the record is still
                                // the one from before.
                                EXPECT_EQ(AllBoxTexts(dialog), texts);
                                EXPECT_TRUE(SameRecord(graphSettings, before));
                                EXPECT_EQ(GetCapture(), nullptr);
                            }),
                         // A press ends pi insertion wherever it lands, so the next one reaches the button.
                         Click(ID_APPLY),
                         Do("Apply acted", [&]() { EXPECT_STREQ(ValueText(graphSettings, ValueIndex::A), "7"); }),
                         Click(IDCANCEL),
                         WaitForClose(),
                     });
        // Cancel takes back the "7" that Apply had just put into the record.
        EXPECT_TRUE(SameRecord(graphSettings, before));
    }
}

TEST_F(PiTest, AClickOutsideTheDialogEndsPiInsertion)
{
    std::vector<std::string> texts;
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Do("remember the boxes", [&]() { texts = AllBoxTexts(dialog); }),
                                 Click(ID_PI),
                                 ClickStep("click the main window beside the dialog",
                                           []() {
                                               // Screen coordinates. The fixture places the window
                                               // at 0, 0 with 800 by 640, so the point is inside it
                                               // and to the right of the dialog.
                                               return POINT{700, 300};
                                           }),
                                 Do("nothing changed", [&]() { EXPECT_EQ(AllBoxTexts(dialog), texts); }),
                                 ClickBox(ValueIndex::A),
                                 Do("the click on a box is an ordinary click",
                                    [&]() {
                                        // No p has appeared, so the click outside ended the
                                        // insertion; the focus shows that this second click did
                                        // reach the box.
                                        EXPECT_EQ(AllBoxTexts(dialog), texts);
                                        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, BoxId(ValueIndex::A)));
                                    }),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
}

TEST_F(PiTest, EscapeClosesAsCancelAndTheNextOpeningHasPiInsertionOff)
{
    // Taken before the opening, so the "5" left in the box must not be found in the record after
    // Escape.
    ProgramRecord before = graphSettings;
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 SetBox(ValueIndex::A, "5"),
                                 Click(ID_PI),
                                 Do("Escape", []() { PressKey(VK_ESCAPE); }),
                                 WaitForClose(),
                             });
    EXPECT_TRUE(SameRecord(graphSettings, before));

    // The same main window opens the dialog again. The box shows "1" from the record: neither the
    // discarded "5" nor a "1p", which would appear if the insertion had survived the closing.
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 ClickBox(ValueIndex::A),
                                 Do("no p", [&]() { EXPECT_EQ(BoxText(dialog, BoxId(ValueIndex::A)), "1"); }),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
}

// Never sent for a button by the system; the answer is the swatch's client size.
TEST_F(ColorTest, MeasureItemGivesTheSwatchsSize)
{
    RunUserSteps(mainWindow, {
                                 OpenDialog(),
                                 Do("ask",
                                    [&]() {
                                        MEASUREITEMSTRUCT item = {};
                                        // A value other than zero, so that the check below can
                                        // tell a handler that clears the field from one that
                                        // leaves it alone.
                                        item.itemData = 99;
                                        // The procedure's TRUE only tells the dialog manager that it handled the message.
                                        SendMessageA(dialog, WM_MEASUREITEM, ID_SWATCH,
                                                     reinterpret_cast<LPARAM>(&item));
                                        // A client rectangle starts at 0, 0, so right and bottom
                                        // are the width and height to compare with.
                                        RECT area = {};
                                        GetClientRect(GetDlgItem(dialog, ID_SWATCH), &area);
                                        EXPECT_EQ(item.CtlType, static_cast<UINT>(ODT_BUTTON));
                                        EXPECT_EQ(item.CtlID, static_cast<UINT>(ID_SWATCH));
                                        EXPECT_EQ(item.itemID, 0u);
                                        EXPECT_EQ(item.itemWidth, static_cast<UINT>(area.right));
                                        EXPECT_EQ(item.itemHeight, static_cast<UINT>(area.bottom));
                                        EXPECT_EQ(item.itemData, 0u);
                                    }),
                                 Click(IDCANCEL),
                                 WaitForClose(),
                             });
}
