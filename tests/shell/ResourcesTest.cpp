// The resources linked into the program: string table, menu, accelerators,
// the About template, the icons and the version; built for each program.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "model/CommandIds.h"
#include "model/GraphSettings.h"
#include "tests/support/DialogTemplateReader.h"
#include "tests/support/ProgramExpectations.h"

namespace {

// Reads the resources out of the running test executable and compares them with tables written
// here and with the values Expected() and PROGRAM give for the program being built. Module() is
// the handle that the string, menu, accelerator, dialog and icon lookups use; the version is read
// through the executable's path instead. Menus are checked by turning each item into a MenuItem
// and holding it against a MenuEntry table, the About box by reading its template field by field,
// and icons by drawing them and counting coloured pixels. The tests share no changing state and
// can run in any order.
HINSTANCE Module()
{
    return GetModuleHandleA(nullptr);
}

TEST(StringTable, EveryTextLoadsAsTheModelHoldsIt)
{
    for (const StringTableEntry& entry : STRING_TABLE) {
        const char* expected = LookUpString(entry.number, PROGRAM.edition);
        char text[VALUE_TEXT_SIZE] = {};
        // LoadStringA returns the number of characters copied without the terminating zero, so a
        // text cut off by the buffer would show up as a wrong length.
        int length = LoadStringA(Module(), entry.number, text, sizeof text);
        EXPECT_EQ(length, static_cast<int>(std::strlen(expected))) << entry.number;
        EXPECT_STREQ(text, expected) << entry.number;
    }
}

// String 305, the default text of Sonar Width, is the one that differs.
TEST(StringTable, SonarWidthDefaultIsTheProgramsOwn)
{
    char text[VALUE_TEXT_SIZE] = {};
    LoadStringA(Module(), 305, text, sizeof text);
    EXPECT_STREQ(text, Expected().sonarWidthDefault);
}

TEST(StringTable, HoldsNoOtherNumbers)
{
    // The 32 numbers lie in 0..311; look well beyond them.
    int found = 0;
    for (int number = 0; number < 1024; ++number) {
        char text[VALUE_TEXT_SIZE];
        // A number without a string gives 0 and is passed over. The buffer needs no initial value,
        // since only the returned length is used.
        if (LoadStringA(Module(), number, text, sizeof text) > 0) {
            ++found;
            EXPECT_NE(LookUpString(number), nullptr) << number;
        }
    }
    EXPECT_EQ(found, 32);
}

// ExpectMenu tells separator, popup and command apart by these two fields. It tests for a null
// text first, so a separator's id is never compared.
struct MenuEntry {
    const char* text;  // null for a separator
    UINT id;           // 0 for a popup
};

// The menu of the program, in order; "\t" separates the key hint.
// clang-format off
const MenuEntry GRAPH_POPUP[] = {
    {"&Sine\t1", 124},
    {"&Cosine\t2", 130},
    {"&Tangent\t3", 129},
    {"&Cotangent\t4", 126},
    {"&Secant\t5", 128},
    {"&Cosecant\t6", 127},
    {nullptr, 0},
    {"Point &Connection", 0},
    {"Point &Sonar\tPeriod", 122},
    {nullptr, 0},
    {"&Grid Lines\tSpace", 118},
    {"Grid &Properties...\tAlt+Enter", 123},
    {nullptr, 0},
    {"&Print Graph...", 117},
    {"&Page Setup...", 116},
    {nullptr, 0},
    {"&About...", 131},
    {nullptr, 0},
    {"E&xit", 125},
};
// clang-format on

// curvello.exe alone puts the picture on the clipboard and into files, after Page Setup.
const MenuEntry FILE_ITEMS[] = {
    {"C&opy Graph\tCtrl+C", 132},
    {"Sa&ve Graph As...\tCtrl+S", 133},
};

std::vector<MenuEntry> ProgramGraphPopup()
{
    std::vector<MenuEntry> entries(std::begin(GRAPH_POPUP), std::end(GRAPH_POPUP));
    if (Expected().bits == 32) {
        // The index counts from 0 and includes separators and the popup: "&Sine" is 0, the first
        // separator 6, "&Page Setup..." 14. Inserting at 15 puts the two file items at 15 and 16,
        // ahead of the next separator, and the list grows from 19 to 21 entries. An item added to
        // GRAPH_POPUP above Page Setup moves this number.
        const size_t pageSetup = 14;
        entries.insert(entries.begin() + pageSetup + 1, std::begin(FILE_ITEMS), std::end(FILE_ITEMS));
    }
    return entries;
}

const std::vector<MenuEntry> CONNECTION_POPUP = {
    {"&Connected Dots", 119},
    {"&Unconnected Dots", 121},
    {nullptr, 0},
    {"&No Point Connection", 120},
};

// What Windows reports for one item. The text is a copy, so it outlives the buffer ItemAt reads it
// into.
struct MenuItem {
    std::string text;
    UINT type;
    UINT state;
    UINT id;
    HMENU subMenu;
};

MenuItem ItemAt(HMENU menu, int position)
{
    char text[128] = {};
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    // On input cch is the size of the buffer; without it no text would be copied.
    info.cch = sizeof text;
    // TRUE selects the item by position, the only way to reach separators, which have no id of
    // their own. The check does not stop the test, because a function that returns a value cannot
    // use ASSERT.
    EXPECT_TRUE(GetMenuItemInfoA(menu, position, TRUE, &info)) << position;
    return {text, info.fType, info.fState, info.wID, info.hSubMenu};
}

void ExpectMenu(HMENU menu, const std::vector<MenuEntry>& entries)
{
    const size_t N = entries.size();
    // Equal counts make each index below valid in both lists. ASSERT leaves only this helper, so
    // the calling test carries on after a mismatch.
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(N));
    for (size_t i = 0; i < N; ++i) {
        MenuItem item = ItemAt(menu, static_cast<int>(i));
        if (entries[i].text == nullptr) {
            // Separators always report themselves greyed.
            EXPECT_TRUE(item.type & MFT_SEPARATOR) << i;
            continue;
        }
        EXPECT_EQ(item.state, 0u) << i << ": nothing checked, greyed or disabled";
        EXPECT_EQ(item.type & MFT_SEPARATOR, 0u) << i;
        // The whole text is compared, including the ampersand of the mnemonic and the key hint
        // after the tab.
        EXPECT_EQ(item.text, entries[i].text) << i;
        if (entries[i].id == 0) {
            EXPECT_NE(item.subMenu, nullptr) << i;
        } else {
            EXPECT_EQ(item.id, entries[i].id) << i;
            EXPECT_EQ(item.subMenu, nullptr) << i;
        }
    }
}

TEST(GraphMenu, HasOnePopupWithTheItemsInOrder)
{
    HMENU menu = LoadMenuA(Module(), "GRAPH");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 1);
    MenuItem top = ItemAt(menu, 0);
    EXPECT_EQ(top.text, "&Graph");
    ASSERT_NE(top.subMenu, nullptr);
    ExpectMenu(top.subMenu, ProgramGraphPopup());

    // "Point &Connection" is at position 7 for both programs, because the file items are inserted
    // further down.
    MenuItem connection = ItemAt(top.subMenu, 7);
    ASSERT_NE(connection.subMenu, nullptr);
    ExpectMenu(connection.subMenu, CONNECTION_POPUP);
    // The menu belongs to no window, so it must be destroyed here; its popups go with it.
    DestroyMenu(menu);
}

TEST(GraphAccelerators, AreTheNineKeysInOrder)
{
    // A character entry has no flags; a virtual key has FVIRTKEY and its
    // modifiers. curvello.exe adds Ctrl+C and Ctrl+S after the nine.
    std::vector<ACCEL> expected = {
        {0, '1', 124},
        {0, '2', 130},
        {0, '3', 129},
        {0, '4', 126},
        {0, '5', 128},
        {0, '6', 127},
        {FVIRTKEY | FALT, VK_RETURN, 123},
        {FVIRTKEY, VK_SPACE, 118},
        {0, '.', 122},
    };
    if (Expected().bits == 32) {
        expected.push_back({FVIRTKEY | FCONTROL, 'C', 132});
        expected.push_back({FVIRTKEY | FCONTROL, 'S', 133});
    }
    HACCEL table = LoadAcceleratorsA(Module(), "GRAPH");
    ASSERT_NE(table, nullptr);
    // With a null buffer the call only returns the number of entries, which then sizes the vector
    // for the second call.
    int count = CopyAcceleratorTableA(table, nullptr, 0);
    ASSERT_EQ(count, static_cast<int>(expected.size()));
    std::vector<ACCEL> entries(count);
    CopyAcceleratorTableA(table, entries.data(), count);
    for (int i = 0; i < count; ++i) {
        // FNOINVERT has no influence on which key matches, so an entry passes with or without it.
        EXPECT_EQ(entries[i].fVirt & ~FNOINVERT, expected[i].fVirt) << i;
        EXPECT_EQ(entries[i].key, expected[i].key) << i;
        EXPECT_EQ(entries[i].cmd, expected[i].cmd) << i;
    }
    DestroyAcceleratorTable(table);
}

// One expected control of the About box; position and size are in dialog units, as the template
// stores them.
struct DialogControl {
    uint32_t style;  // without WS_CHILD and WS_VISIBLE
    int16_t x, y, cx, cy;
    uint16_t id;
    const char* windowClass;  // the ordinal of the predefined class, "#n"
    const char* text;         // null: checked apart
};

TEST(AboutTemplate, IsTheBoxOfTheProgram)
{
    HRSRC resource = FindResourceA(Module(), "ABOUT", MAKEINTRESOURCEA(5));  // RT_DIALOG
    ASSERT_NE(resource, nullptr);
    // Each call moves the reader forward, so the reads must follow the template's layout: style,
    // extended style, control count, position, size, menu, class, caption, then font size and
    // face. A read left out or added shifts everything after it.
    DialogTemplateReader reader(LockResource(LoadResource(Module(), resource)));

    // WS_POPUP, WS_VISIBLE, WS_CAPTION, WS_SYSMENU, DS_MODALFRAME, DS_SETFONT.
    EXPECT_EQ(reader.Dword(), 0x90C800C0u);
    EXPECT_EQ(reader.Dword(), 0u);  // extended style
    const size_t notes = Expected().aboutNoteRows.size();
    const uint16_t count = reader.Word();
    // The three besides the notes are the text block at the top, the icon and the button.
    EXPECT_EQ(count, notes + 3);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 20);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 21);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 196);
    EXPECT_EQ(static_cast<int16_t>(reader.Word()), 143);
    EXPECT_EQ(reader.StringOrOrdinal(), "");  // no menu
    EXPECT_EQ(reader.StringOrOrdinal(), "");  // the platform's dialog class
    EXPECT_EQ(reader.StringOrOrdinal(), Expected().aboutCaption);
    EXPECT_EQ(reader.Word(), 8);
    EXPECT_EQ(reader.StringOrOrdinal(), "MS Sans Serif");

    // #130 is the static class, #128 the button class; SS_ICON is 3 and
    // BS_DEFPUSHBUTTON 1; the note lines stand at the program's rows.
    std::vector<DialogControl> expected = {
        {SS_LEFT, 4, 3, 189, 26, 0xFFFF, "#130", nullptr},
        {SS_ICON, 140, 15, 18, 20, 0xFFFF, "#130", "SINE_LARGE"},
    };
    for (int16_t y : Expected().aboutNoteRows) {
        expected.push_back({SS_LEFT, 4, y, 189, 9, 0xFFFF, "#130", nullptr});
    }
    expected.push_back({BS_DEFPUSHBUTTON | WS_TABSTOP, 73, 120, 50, 14, 1, "#128", "&Ok"});
    std::vector<std::string> texts;
    // A wrong count above does not end the test, so the loop is bounded by both numbers: it reads
    // no control the template lacks and indexes nothing beyond the expected list.
    for (size_t i = 0; i < count && i < expected.size(); ++i) {
        // Each control starts on a 4-byte boundary, while the strings before it can end anywhere.
        reader.AlignToDword();
        const DialogControl& control = expected[i];
        uint32_t style = reader.Dword();
        // WS_GROUP is masked out as well, so a control may carry it or not; the other two bits are
        // checked on their own below.
        EXPECT_EQ(style & ~(WS_CHILD | WS_VISIBLE | WS_GROUP), control.style) << i;
        EXPECT_TRUE(style & WS_CHILD) << i;
        EXPECT_TRUE(style & WS_VISIBLE) << i;
        // The extended style is not compared but has to be read to reach the position.
        reader.Dword();
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), control.x) << i;
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), control.y) << i;
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), control.cx) << i;
        EXPECT_EQ(static_cast<int16_t>(reader.Word()), control.cy) << i;
        EXPECT_EQ(reader.Word(), control.id) << i;
        // A predefined class may be written by its ordinal or by its name.
        std::string windowClass = reader.StringOrOrdinal();
        if (lstrcmpiA(windowClass.c_str(), "Static") == 0) {
            windowClass = "#130";
        }
        EXPECT_EQ(windowClass, control.windowClass) << i;
        std::string text = reader.StringOrOrdinal();
        if (control.text != nullptr) {
            EXPECT_EQ(text, control.text) << i;
        }
        texts.push_back(text);
        EXPECT_EQ(reader.Word(), 0) << i;  // no creation data
    }
    // The lines below index texts directly, so the number of controls read must be right first.
    ASSERT_EQ(texts.size(), notes + 3);
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // text begins with the first line and an empty line.
    EXPECT_EQ(texts[0].rfind(std::string(Expected().aboutFirstLine) + "\n\n", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find("Curvello developers"), std::string::npos) << texts[0];
    // Entries 0 and 1 are the text block and the icon, and the button comes last. With four notes
    // the loop covers 2 to 5 and leaves out the button at 6.
    for (size_t line = 2; line < 2 + notes; ++line) {
        EXPECT_FALSE(texts[line].empty()) << line;
        EXPECT_EQ(texts[line].find('\n'), std::string::npos) << line;
    }
}

// The icon drawn on white: the curve's blue and the axes' black must show.
void ExpectSineIcon(const char* name, int size)
{
    HICON icon = static_cast<HICON>(LoadImageA(Module(), name, IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << name << " " << size;
    ICONINFO info = {};
    // GetIconInfo creates two new bitmaps that the caller owns, hence the two deletions at the
    // end.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap = {};
    GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, size) << name;
    EXPECT_EQ(bitmap.bmHeight, size) << name;

    BITMAPINFO bitmapInfo = {};
    // The negative height puts the top row first. At 32 bits per pixel rows need no padding, so
    // the picture can be read as size * size consecutive values.
    bitmapInfo.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(dc, &bitmapInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, section);
    RECT all = {0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    // GDI may batch drawing calls; the flush completes them before the memory is read directly.
    GdiFlush();
    int blue = 0;
    int black = 0;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < size * size; ++i) {
        // The top byte carries no colour and is masked off. What remains is red, green, blue from
        // high to low, so pure blue is 0x0000FF.
        uint32_t rgb = pixels[i] & 0x00FFFFFF;
        blue += rgb == 0x000000FF;
        black += rgb == 0;
    }
    // For a 32-pixel icon this asks for at least 32 pure blue pixels, as many as it has columns.
    // Blended shades do not count.
    EXPECT_GE(blue, size) << name << ": a curve across the icon";
    EXPECT_GE(black, size) << name << ": two axes";
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, previous);
    DeleteObject(section);
    DeleteDC(dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

TEST(Icons, AreSineGraphsInTheirSizes)
{
    if (Expected().classIconResource != nullptr) {
        ExpectSineIcon(Expected().classIconResource, 16);
        ExpectSineIcon(Expected().classIconResource, 32);
    }
    ExpectSineIcon("SINE_LARGE", 32);
    ExpectSineIcon("SINE_LARGE", 48);
}

// The 32-bit program has two icon resources; the 16-bit one only SINE_LARGE,
// and the icon its class names, SINE_LARGEICON, is none of its resources.
TEST(Icons, AreTheProgramsOwn)
{
    const char* const icons[] = {"SINE_ZZZICON", "SINE_LARGE", "SINE_LARGEICON"};
    for (const char* name : icons) {
        // The null test has to come before strcmp, which must not be given a null pointer.
        const bool expected =
            std::strcmp(name, "SINE_LARGE") == 0 ||
            (Expected().classIconResource != nullptr && std::strcmp(name, Expected().classIconResource) == 0);
        EXPECT_EQ(FindResourceA(Module(), name, MAKEINTRESOURCEA(14)) != nullptr, expected) << name;  // RT_GROUP_ICON
    }
}

TEST(Version, IsTheProgramsVersion)
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    // A size of 0 means that the executable has no version resource.
    ASSERT_GT(size, 0u);
    std::vector<uint8_t> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, data.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // VerQueryValueA returns pointers into data, so the vector must live as long as fixed and text
    // are used.
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // The high word is the major number and the low word the minor one, so 1.2 would be
    // 0x00010002. The lower two parts of the version are not compared.
    EXPECT_EQ(fixed->dwFileVersionMS, Expected().version);
    EXPECT_EQ(fixed->dwProductVersionMS, Expected().version);
    char* text = nullptr;
    // The block is named by language and code page in hexadecimal: 0409 is US English, 04E4 is
    // 1252. Strings stored under another pair would not be found.
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040904E4\\FileVersion", reinterpret_cast<void**>(&text),
                               &length));
    EXPECT_STREQ(text, Expected().versionText);
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040904E4\\ProductName", reinterpret_cast<void**>(&text),
                               &length));
    EXPECT_STREQ(text, "Curvello");
}

}  // namespace
