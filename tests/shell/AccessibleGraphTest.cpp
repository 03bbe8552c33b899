// The real program as a screen reader reads it, from another process through
// oleacc: curvello.exe's client object carries the caption as its name and the
// graph in words as its description, for stored settings too, which follows
// each change and is announced; curvello16.exe leaves the window to the
// system's object.
#include "RunningProgram.h"
#include "ShellTestSupport.h"

#include <oleacc.h>

#include <iterator>
#include <string>

#include "model/CommandIds.h"

namespace {

std::string ProgramPath()
{
    return WindowsPath(CURVELLO_EXE);
}

// The defaults of the first run: A = 1, B = 1, C = 0, D = 0, x from -2p to 3p,
// y from -4 to 4, grid lines and connected dots on, no sonar squares.
constexpr const char* DEFAULT_WORDS =
    "y = 1 sin(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines on; connected dots";

// Menu commands one after the other, and what the caption and the words say after each.
struct Change {
    int32_t command;
    const char* caption;
    const char* words;
};
const Change CHANGES[] = {
    {IDM_TANGENT, "Tangent - Curvello",
     "y = 1 tan(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines on; connected dots"},
    {IDM_GRID_LINES, "Tangent - Curvello",
     "y = 1 tan(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines off; connected dots"},
    {IDM_UNCONNECTED_DOTS, "Tangent - Curvello",
     "y = 1 tan(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines off; unconnected dots"},
    {IDM_POINT_SONAR, "Tangent - Curvello",
     "y = 1 tan(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines off; unconnected dots; sonar squares"},
    {IDM_SECANT, "Secant - Curvello",
     "y = 1 sec(1x + 0) + 0; x from -2p to 3p, y from -4 to 4; grid lines off; unconnected dots; sonar squares"},
};

class AccessibleGraphTest : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    }
    void TearDown() override
    {
        CoUninitialize();
        RegistryFixture::TearDown();
    }
};

VARIANT Self()
{
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// A text property of the object itself; "<none>" when it has none.
template <class Getter>
std::wstring Read(IAccessible* object, Getter getter)
{
    BSTR text = nullptr;
    const HRESULT result = (object->*getter)(Self(), &text);
    if (result != S_OK || text == nullptr) {
        SysFreeString(text);
        return L"<none>";
    }
    std::wstring copy(text, SysStringLen(text));
    SysFreeString(text);
    return copy;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// The description-change events of one window's client object, counted as
// they arrive (out of context: delivered to this thread's message loop).
HWND watchedWindow = nullptr;
int descriptionChanges = 0;

void CALLBACK CountDescriptionChange(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (event == EVENT_OBJECT_DESCRIPTIONCHANGE && window == watchedWindow && object == OBJID_CLIENT &&
        child == CHILDID_SELF)
        ++descriptionChanges;
}

IAccessible* ClientObject(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(
            AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

TEST_F(AccessibleGraphTest, ClientObjectIsNamedAndDescribedAndFollowsChanges)
{
    if (Expected().bits == 16)
        GTEST_SKIP() << "the 16-bit program has no described object";
    RunningProgram program(ProgramPath());
    ASSERT_TRUE(program.Started()) << ProgramPath();
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);

    IAccessible* object = ClientObject(window);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Narrow(Read(object, &IAccessible::get_accName)), "Sine - Curvello");
    EXPECT_EQ(Narrow(Read(object, &IAccessible::get_accDescription)), DEFAULT_WORDS);
    // The rest is the standard client object's.
    VARIANT role;
    VariantInit(&role);
    ASSERT_EQ(object->get_accRole(Self(), &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);
    HWND named = nullptr;
    EXPECT_EQ(WindowFromAccessibleObject(object, &named), S_OK);
    EXPECT_EQ(named, window);

    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    watchedWindow = window;
    descriptionChanges = 0;
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                                         CountDescriptionChange, processId, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);

    // Each change is announced once, when its picture is drawn; a new picture
    // of the same graph at another size, drawn before it, is not.
    int announced = 0;
    for (const Change& change : CHANGES) {
        MoveWindow(window, 0, 0, 420 + 20 * announced, 360, TRUE);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PostMessageA(window, WM_COMMAND, change.command, 0);
        ++announced;
        EXPECT_TRUE(PumpUntil(nullptr, nullptr, [&] { return descriptionChanges >= announced; }))
            << "command " << change.command;
        EXPECT_EQ(WindowText(window), change.caption);
        // The same object, asked again, tells the new graph and caption.
        EXPECT_EQ(Narrow(Read(object, &IAccessible::get_accName)), change.caption);
        EXPECT_EQ(Narrow(Read(object, &IAccessible::get_accDescription)), change.words);
    }
    PumpMessages(nullptr, nullptr);
    EXPECT_EQ(descriptionChanges, announced);

    // A new object for the window says the same.
    IAccessible* again = ClientObject(window);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Narrow(Read(again, &IAccessible::get_accDescription)), CHANGES[std::size(CHANGES) - 1].words);
    again->Release();

    UnhookWinEvent(hook);
    object->Release();
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(), 0);
}

// Settings stored before the start, as texts the user typed, and the words for them.
struct StoredCase {
    const char* name;
    const char* texts[2][2];  // value name, text
    const char* words;
};
const StoredCase STORED_CASES[] = {
    {"typed texts",
     {{"B Modifier", "2p"}, {"Minimum X", "-1"}},
     "y = 1 sin(2px + 0) + 0; x from -1 to 3p, y from -4 to 4; grid lines on; connected dots"},
    // x from 5 to 1 makes no graph: the picture and its words are the painter's line.
    {"reversed range",
     {{"Minimum X", "5"}, {"Maximum X", "1"}},
     "Error in Graph.  Check the Grid Properties by pressing [Alt]+[Enter]."},
};

TEST_F(AccessibleGraphTest, StoredSettingsAreDescribedAsTheyShow)
{
    if (Expected().bits == 16)
        GTEST_SKIP() << "the 16-bit program has no described object";
    for (const StoredCase& row : STORED_CASES) {
        DeleteSettingsKey();
        HKEY key = CreateSettingsKey();
        for (const auto& text : row.texts)
            SetText(key, text[0], text[1]);
        RegCloseKey(key);

        RunningProgram program(ProgramPath());
        ASSERT_TRUE(program.Started()) << ProgramPath();
        HWND window = program.Window();
        ASSERT_NE(window, nullptr) << row.name;
        IAccessible* object = ClientObject(window);
        ASSERT_NE(object, nullptr) << row.name;
        EXPECT_EQ(Narrow(Read(object, &IAccessible::get_accDescription)), row.words) << row.name;
        object->Release();
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.ExitCode(), 0) << row.name;
    }
}

// DefWindowProc answers WM_GETOBJECT with 0, leaving the system to make the
// standard object; curvello.exe answers OBJID_CLIENT itself and only that.
TEST_F(AccessibleGraphTest, OnlyTheWin32ProgramAnswersForItsClientArea)
{
    RunningProgram program(ProgramPath());
    ASSERT_TRUE(program.Started()) << ProgramPath();
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);

    const LRESULT client = SendMessageA(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    if (Expected().bits == 16) {
        EXPECT_EQ(client, 0);
    } else {
        EXPECT_GT(client, 0);
        // Taken back, so that the program releases what it handed out.
        IAccessible* object = nullptr;
        EXPECT_EQ(ObjectFromLresult(client, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&object)), S_OK);
        if (object != nullptr)
            object->Release();
    }
    EXPECT_EQ(SendMessageA(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_WINDOW)), 0);
    EXPECT_EQ(SendMessageA(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_MENU)), 0);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(), 0);
}

}  // namespace
