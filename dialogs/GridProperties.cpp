// The Grid Properties dialog: the twelve value texts, the eight colours, and
// pi insertion by pointing at a value box.
#include "dialogs/GridProperties.h"

#include <windowsx.h>
#include <commdlg.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "app/ShellState.h"
#include "app/resource.h"
#include "model/ValueTexts.h"

ProgramRecord editSettings;
ProgramRecord backupSettings;

namespace {

// Pi insertion: set by the "Pi" button, ended by the next left button press.
bool piMode;
bool piCursorOnTarget;  // the pointer shows IDC_UPARROW over a value box
char piText[VALUE_TEXT_SIZE];

constexpr char RANGE_ERROR_CAPTION[] = "Range Error";
constexpr char EQUAL_RANGE_MESSAGE[] = "Your Minimum and Maximums CANNOT equal!";
constexpr char TICK_RANGE_MESSAGE[] = "Your Tick Ranges must be greater than zero.  Press [Ok] to correct this.";

struct RangeSwap {
    ValueIndex minimum;
    ValueIndex maximum;
    const char* question;
};

// X first: the questions come in this order.
constexpr RangeSwap RANGE_SWAPS[] = {
    {ValueIndex::MinimumX, ValueIndex::MaximumX,
     "Your X Minimum is more than your X Maximum!  Do you want to swap the values."},
    {ValueIndex::MinimumY, ValueIndex::MaximumY,
     "Your Y Minimum is more than your Y Maximum!  Do you want to swap the values."},
};

constexpr ValueIndex TICK_SPACINGS[] = {ValueIndex::XTickMarkFrequency, ValueIndex::YTickMarkFrequency};

int ValueBoxId(int32_t index)
{
    return ID_VALUE_EDIT + index;
}
int ValueBoxId(ValueIndex index)
{
    return ValueBoxId(static_cast<int32_t>(index));
}

int ShowRangeError(HWND dialog, const char* text, UINT buttons)
{
    MessageBeep(MB_ICONEXCLAMATION);
    return MessageBoxA(dialog, text, RANGE_ERROR_CAPTION, buttons | MB_ICONEXCLAMATION);
}

uint32_t& SelectedColor(HWND dialog)
{
    // The list sorts its names into ColorElement order, and a drop-down list
    // keeps the selection made at opening, so the position is always 0 to 7.
    auto position = static_cast<int32_t>(SendDlgItemMessageA(dialog, ID_ELEMENT_COMBO, CB_GETCURSEL, 0, 0));
    return editSettings.colors[position];
}

void RedrawSwatch(HWND dialog)
{
    InvalidateRect(GetDlgItem(dialog, ID_SWATCH), nullptr, TRUE);
}

// Only the twelve value boxes take the pi suffix.
bool IsValueBox(HWND dialog, HWND window)
{
    for (int32_t i = 0; i < VALUE_COUNT; ++i) {
        if (window != nullptr && window == GetDlgItem(dialog, ValueBoxId(i)))
            return true;
    }
    return false;
}

INT_PTR OpenDialog(HWND dialog, WPARAM, LPARAM)
{
    piMode = false;
    editSettings = graphSettings;
    backupSettings = editSettings;
    for (int32_t i = 0; i < VALUE_COUNT; ++i) {
        SetDlgItemTextA(dialog, ValueBoxId(i), editSettings.valueTexts[i]);
        SendDlgItemMessageA(dialog, ValueBoxId(i), EM_LIMITTEXT, VALUE_TEXT_SIZE - 1, 0);
    }
    for (int32_t element = 0; element < COLOR_ELEMENT_COUNT; ++element) {
        char name[VALUE_TEXT_SIZE] = {};
        LoadStringA(appInstance, COLOR_NAME_STRING + element, name, sizeof name);
        SendDlgItemMessageA(dialog, ID_ELEMENT_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    SendDlgItemMessageA(dialog, ID_ELEMENT_COMBO, CB_SETCURSEL, 0, 0);
    return TRUE;
}

// False when the user keeps a reversed range: the press stops there.
bool OfferRangeSwap(HWND dialog, const RangeSwap& range)
{
    double& minimum = Value(editSettings, range.minimum);
    double& maximum = Value(editSettings, range.maximum);
    if (!(minimum > maximum))
        return true;
    if (ShowRangeError(dialog, range.question, MB_YESNO) != IDYES)
        return false;
    std::swap(minimum, maximum);
    char* minimumText = ValueText(editSettings, range.minimum);
    char* maximumText = ValueText(editSettings, range.maximum);
    char kept[VALUE_TEXT_SIZE];
    std::memcpy(kept, minimumText, VALUE_TEXT_SIZE);
    std::memcpy(minimumText, maximumText, VALUE_TEXT_SIZE);
    std::memcpy(maximumText, kept, VALUE_TEXT_SIZE);
    SetDlgItemTextA(dialog, ValueBoxId(range.minimum), minimumText);
    SetDlgItemTextA(dialog, ValueBoxId(range.maximum), maximumText);
    return true;
}

// A NaN at either end makes no range either.
bool RangeIsEmpty(const RangeSwap& range)
{
    double minimum = Value(editSettings, range.minimum);
    double maximum = Value(editSettings, range.maximum);
    return minimum == maximum || std::isnan(minimum) || std::isnan(maximum);
}

// Removes the minus signs that lead the number, after any leading blanks.
void RemoveNumberSign(char* text)
{
    char* sign = text + std::strspn(text, " \t\n\v\f\r");
    std::size_t signs = std::strspn(sign, "-");
    std::memmove(sign, sign + signs, std::strlen(sign + signs) + 1);
}

// Only the sign of a negative spacing goes: a '-' elsewhere, as in the
// exponent of 1e-2, is part of the number, and dropping it would store a text
// that no longer gives the value in the record.
void CorrectTickSpacings(HWND dialog)
{
    for (ValueIndex tick : TICK_SPACINGS) {
        if (std::signbit(Value(editSettings, tick)))
            RemoveNumberSign(ValueText(editSettings, tick));
    }
    ParseValueTexts(editSettings);
    for (ValueIndex tick : TICK_SPACINGS)
        SetDlgItemTextA(dialog, ValueBoxId(tick), ValueText(editSettings, tick));
}

// Reads, checks and corrects the boxes into editSettings and, unless a check
// stops the press, makes editSettings the current settings.
bool ApplyEditSettings(HWND dialog)
{
    for (int32_t i = 0; i < VALUE_COUNT; ++i) {
        GetDlgItemTextA(dialog, ValueBoxId(i), editSettings.valueTexts[i], VALUE_TEXT_SIZE);
    }
    ParseValueTexts(editSettings);
    for (const RangeSwap& range : RANGE_SWAPS) {
        if (!OfferRangeSwap(dialog, range))
            return false;
    }
    for (const RangeSwap& range : RANGE_SWAPS) {
        if (RangeIsEmpty(range)) {
            ShowRangeError(dialog, EQUAL_RANGE_MESSAGE, MB_OK);
            return false;
        }
    }
    bool tickInvalid = false;
    for (ValueIndex tick : TICK_SPACINGS)
        tickInvalid = tickInvalid || !(Value(editSettings, tick) > 0.0);
    if (tickInvalid) {
        ShowRangeError(dialog, TICK_RANGE_MESSAGE, MB_OK);
        CorrectTickSpacings(dialog);
    }
    graphSettings = editSettings;
    return true;
}

// OK and Cancel mark the picture dirty; the opener invalidates the main
// window once the dialog has closed.
void PressOk(HWND dialog, WORD)
{
    if (!ApplyEditSettings(dialog))
        return;
    graphDirty = 1;
    EndDialog(dialog, 0);
}

void PressApply(HWND dialog, WORD)
{
    // The owner is the main window; it repaints while the dialog stays open.
    if (ApplyEditSettings(dialog))
        GraphChanged(GetParent(dialog));
}

void PressCancel(HWND dialog, WORD)
{
    graphSettings = backupSettings;
    graphDirty = 1;
    EndDialog(dialog, 0);
}

void ChangeElement(HWND dialog, WORD notification)
{
    if (notification == CBN_SELCHANGE)
        RedrawSwatch(dialog);
}

// 36 bytes on i686, 72 on x86-64 (its handles and pointers widen).
static_assert(sizeof(CHOOSECOLORA) == (sizeof(void*) == 4 ? 36 : 72), "the layout of CHOOSECOLOR");

void ChangeColor(HWND dialog, WORD)
{
    COLORREF customColors[CUSTOM_COLOR_COUNT];
    PROGRAM.loadCustomColors(customColors);
    CHOOSECOLORA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = dialog;
    chooser.rgbResult = SelectedColor(dialog);
    chooser.lpCustColors = customColors;
    chooser.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorA(&chooser))
        return;
    SelectedColor(dialog) = chooser.rgbResult;
    PROGRAM.saveCustomColors(customColors);
    RedrawSwatch(dialog);
}

void StartPiInsertion(HWND dialog, WORD)
{
    std::memset(piText, 0, sizeof piText);
    std::strcpy(piText, "p");
    piMode = true;
    piCursorOnTarget = false;
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(PROGRAM.piCursorAway)));
    SetCapture(dialog);
}

struct CommandHandler {
    int id;
    void (*handle)(HWND dialog, WORD notification);
};

constexpr CommandHandler COMMAND_HANDLERS[] = {
    {IDOK, PressOk},
    {ID_APPLY, PressApply},
    {IDCANCEL, PressCancel},
    {ID_ELEMENT_COMBO, ChangeElement},
    {ID_CHANGE_COLOR, ChangeColor},
    {ID_PI, StartPiInsertion},
};

INT_PTR Command(HWND dialog, WPARAM wParam, LPARAM)
{
    for (const CommandHandler& command : COMMAND_HANDLERS) {
        if (command.id == LOWORD(wParam))
            command.handle(dialog, HIWORD(wParam));
    }
    return FALSE;
}

INT_PTR DrawSwatch(HWND dialog, WPARAM, LPARAM lParam)
{
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    RECT area = {};
    GetClientRect(GetDlgItem(dialog, ID_SWATCH), &area);
    if (item.CtlID != ID_SWATCH || item.itemAction != ODA_DRAWENTIRE)
        return TRUE;
    COLORREF color = SelectedColor(dialog);
    HBRUSH brush = CreateSolidBrush(color);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = SelectObject(item.hDC, brush);
    HGDIOBJ oldPen = SelectObject(item.hDC, pen);
    Rectangle(item.hDC, area.left, area.top, area.right, area.bottom);
    SelectObject(item.hDC, oldBrush);
    SelectObject(item.hDC, oldPen);
    DeleteObject(pen);
    DeleteObject(brush);
    return TRUE;
}

INT_PTR MeasureSwatch(HWND dialog, WPARAM, LPARAM lParam)
{
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    RECT area = {};
    GetClientRect(GetDlgItem(dialog, ID_SWATCH), &area);
    item.CtlType = ODT_BUTTON;
    item.CtlID = ID_SWATCH;
    item.itemID = 0;
    item.itemWidth = static_cast<UINT>(area.right - area.left);
    item.itemHeight = static_cast<UINT>(area.bottom - area.top);
    item.itemData = 0;
    return TRUE;
}

POINT PointOf(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Outside the client area nothing changes; the shape is set only when it flips.
INT_PTR MovePointer(HWND dialog, WPARAM, LPARAM lParam)
{
    if (!piMode)
        return FALSE;
    HWND hit = ChildWindowFromPoint(dialog, PointOf(lParam));
    if (hit == nullptr)
        return FALSE;
    bool onTarget = IsValueBox(dialog, hit);
    if (onTarget != piCursorOnTarget) {
        SetCursor(LoadCursorA(nullptr, onTarget ? IDC_UPARROW : MAKEINTRESOURCEA(PROGRAM.piCursorAway)));
        piCursorOnTarget = onTarget;
    }
    return FALSE;
}

// A box that already holds 49 characters is left as it is, as it refuses a
// 50th typed character.
INT_PTR ClickBox(HWND dialog, WPARAM, LPARAM lParam)
{
    if (!piMode)
        return FALSE;
    piMode = false;
    ReleaseCapture();
    HWND box = ChildWindowFromPoint(dialog, PointOf(lParam));
    if (!IsValueBox(dialog, box))
        return FALSE;
    char text[VALUE_TEXT_SIZE] = {};
    GetWindowTextA(box, text, VALUE_TEXT_SIZE);
    if (std::strlen(text) + std::strlen(piText) < VALUE_TEXT_SIZE) {
        std::strcat(text, piText);
        SetWindowTextA(box, text);
    }
    SetFocus(box);
    // Typing goes on after the suffix, not before the number.
    auto end = static_cast<WPARAM>(std::strlen(text));
    SendMessageA(box, EM_SETSEL, end, end);
    return FALSE;
}

struct MessageHandler {
    UINT message;
    INT_PTR (*handle)(HWND dialog, WPARAM wParam, LPARAM lParam);
};

// clang-format off
constexpr MessageHandler MESSAGE_HANDLERS[] = {
    {WM_INITDIALOG, OpenDialog},
    {WM_COMMAND, Command},
    {WM_DRAWITEM, DrawSwatch},
    {WM_MEASUREITEM, MeasureSwatch},
    {WM_MOUSEMOVE, MovePointer},
    {WM_LBUTTONDOWN, ClickBox},
};
// clang-format on

}  // namespace

INT_PTR CALLBACK GridPropertiesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const MessageHandler& handler : MESSAGE_HANDLERS) {
        if (handler.message == message)
            return handler.handle(dialog, wParam, lParam);
    }
    return FALSE;
}
