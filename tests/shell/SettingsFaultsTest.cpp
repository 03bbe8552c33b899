// The real program with settings it cannot read or write: a key whose
// security keeps the program out or lets it only read, a key whose every
// value has a type the program does not take, and a close cut short by
// ending the process from outside while it writes the key.
#include "RunningProgram.h"
#include "ShellTestSupport.h"

#include <sddl.h>

#include <cstring>
#include <map>
#include <random>

#include "model/CommandIds.h"
#include "shell/MainWindow.h"
#include "app/RegistryStore.h"
#include "app/ShellState.h"

namespace {

std::string ProgramPath()
{
    return WindowsPath(CURVELLO_EXE);
}

// One complete set of the 28 values: placement, flags, codes, colours, texts.
struct SettingsSet {
    int32_t numbers[16];
    const char* texts[VALUE_COUNT];
    const char* functionName;
};

// Two sets that differ in every value.
const SettingsSet SET_A = {
    {40, 30, 500, 400, 0, 1, IDM_UNCONNECTED_DOTS, IDM_TANGENT, 0x000000FE, 0x00010101, 0x00F0F0F0, 0x00808001,
     0x000000FD, 0x00FE0000, 0x000001FF, 0x00FD0000},
    {"2", "3", "1", "-1", ".02", ".01", "-1", "2p", ".25p", "-3", "3", "2"},
    "Tangent",
};
const SettingsSet SET_B = {
    {60, 50, 520, 380, 1, 0, IDM_NO_POINT_CONNECTION, IDM_COSINE, 0x0000FE00, 0x00202020, 0x00E0FFFF, 0x00008080,
     0x0000FD00, 0x00FE00FE, 0x0001FF00, 0x00FD00FD},
    {"1.5", "2", ".5", "1", ".03", ".02", "-2", "p", ".5", "-2", "2", "1"},
    "Cosine",
};

std::string LayoutName(const RegistryValue& value)
{
    char buffer[VALUE_TEXT_SIZE];
    return ValueName(value, GetModuleHandleA(nullptr), buffer);
}

std::vector<uint8_t> Bytes(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    return {bytes, bytes + size};
}

// Value i of the set as SaveSettings writes it.
StoredValue ValueOf(const SettingsSet& set, int i)
{
    const RegistryValue& layout = REGISTRY_LAYOUT[i];
    if (layout.type == REG_SZ) {
        const char* text = set.texts[i - 16];
        return {LayoutName(layout), REG_SZ, Bytes(text, std::strlen(text) + 1)};
    }
    return {LayoutName(layout), layout.type, Bytes(&set.numbers[i], 4)};
}

void WriteValues(const std::vector<StoredValue>& values)
{
    HKEY key = CreateSettingsKey();
    for (const StoredValue& value : values) {
        SetBytes(key, value.name.c_str(), value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
    }
    RegCloseKey(key);
}

std::vector<StoredValue> ValuesOf(const SettingsSet& set)
{
    std::vector<StoredValue> values;
    for (int i = 0; i < REGISTRY_VALUE_COUNT; ++i) {
        values.push_back(ValueOf(set, i));
    }
    return values;
}

std::map<std::string, StoredValue> StoredByName()
{
    std::map<std::string, StoredValue> byName;
    for (const StoredValue& value : EnumerateValues(SETTINGS_KEY)) {
        byName[value.name] = value;
    }
    return byName;
}

bool Same(const StoredValue& a, const StoredValue& b)
{
    return a.name == b.name && a.type == b.type && a.data == b.data;
}

void ExpectKeyHoldsExactly(const std::vector<StoredValue>& expected, const std::string& where)
{
    std::map<std::string, StoredValue> stored = StoredByName();
    EXPECT_EQ(stored.size(), expected.size()) << where;
    for (const StoredValue& value : expected) {
        auto found = stored.find(value.name);
        ASSERT_NE(found, stored.end()) << where << ": " << value.name;
        EXPECT_TRUE(Same(found->second, value)) << where << ": " << value.name;
    }
}

// Sets the key's access control list from an SDDL text. Its owner may always
// set it again, so that a test can give the key back.
bool SetKeyAccess(const char* sddl)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, WRITE_DAC, &key) != ERROR_SUCCESS) {
        return false;
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    bool set = ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr) &&
               RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    LocalFree(descriptor);
    RegCloseKey(key);
    return set;
}

constexpr char NO_ACCESS[] = "D:P";
constexpr char READ_ONLY[] = "D:P(A;;KR;;;WD)";
constexpr char FULL_ACCESS[] = "D:P(A;;KA;;;WD)";

// Gives the key back to everyone at the end of a test, so that it can be deleted.
struct KeyAccessRestorer {
    ~KeyAccessRestorer() { SetKeyAccess(FULL_ACCESS); }
};

bool CanOpen(REGSAM access)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, access, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

RECT WindowRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

bool HasRect(HWND window, int32_t x, int32_t y, int32_t width, int32_t height)
{
    RECT rect = WindowRect(window);
    return rect.left == x && rect.top == y && rect.right - rect.left == width && rect.bottom - rect.top == height;
}

bool WaitForCaption(HWND window, const std::string& caption)
{
    return PumpUntil(nullptr, nullptr, [&] { return WindowText(window) == caption; });
}

using SettingsFaultsTest = RegistryFixture;

// No access at all: as if nothing were stored. The program starts with the
// defaults where it was made, closes normally, and the key keeps every value.
TEST_F(SettingsFaultsTest, KeyThatCannotBeOpenedLeavesDefaultsAndKeepsWhatIsStored)
{
    const std::vector<StoredValue> stored = ValuesOf(SET_A);
    WriteValues(stored);
    KeyAccessRestorer restorer;
    ASSERT_TRUE(SetKeyAccess(NO_ACCESS));
    ASSERT_FALSE(CanOpen(KEY_READ)) << "the key's security is not applied";

    RunningProgram program(ProgramPath());
    ASSERT_TRUE(program.Started());
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), "Sine - Curvello");
    EXPECT_FALSE(HasRect(window, 40, 30, 500, 400)) << "the stored placement was read";
    EXPECT_FALSE(HasRect(window, 0, 0, 320, 200)) << "moved as for an empty key";
    // Running: a command still changes the graph.
    PostMessageA(window, WM_COMMAND, IDM_SECANT, 0);
    EXPECT_TRUE(WaitForCaption(window, "Secant - Curvello"));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(), 0);

    ASSERT_TRUE(SetKeyAccess(FULL_ACCESS));
    ExpectKeyHoldsExactly(stored, "after the close");
}

// Read but not write: the program shows what is stored, and its close,
// whose writes all fail, loses none of it.
TEST_F(SettingsFaultsTest, KeyThatCannotBeWrittenIsReadAndKeptAsItWas)
{
    const std::vector<StoredValue> stored = ValuesOf(SET_A);
    WriteValues(stored);
    KeyAccessRestorer restorer;
    ASSERT_TRUE(SetKeyAccess(READ_ONLY));
    ASSERT_TRUE(CanOpen(KEY_READ));
    ASSERT_FALSE(CanOpen(KEY_SET_VALUE)) << "the key's security is not applied";

    RunningProgram program(ProgramPath());
    ASSERT_TRUE(program.Started());
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), "Tangent - Curvello");
    EXPECT_TRUE(HasRect(window, 40, 30, 500, 400));
    PostMessageA(window, WM_COMMAND, IDM_COSECANT, 0);
    EXPECT_TRUE(WaitForCaption(window, "Cosecant - Curvello"));
    MoveWindow(window, 70, 60, 450, 350, TRUE);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(), 0);

    ASSERT_TRUE(SetKeyAccess(FULL_ACCESS));
    ExpectKeyHoldsExactly(stored, "after the close");
}

// A type the layout does not give to that value, for every value of the key.
DWORD OtherType(DWORD type)
{
    return type == REG_SZ ? REG_EXPAND_SZ : type == REG_DWORD ? REG_BINARY : REG_DWORD;
}

// Every value stored with another type (holding what set A would store):
// the program runs with the defaults (at 0, 0, 320 by 200, as the key
// opened), and its close writes the 28 values with their own types while
// everything else in the key and below it stays.
TEST_F(SettingsFaultsTest, ValuesOfOtherTypesLeaveDefaultsAndTheCloseKeepsTheRest)
{
    std::vector<StoredValue> wrong = ValuesOf(SET_A);
    for (StoredValue& value : wrong) {
        value.type = OtherType(value.type);
    }
    const StoredValue extra = {"Not Curvello's", REG_SZ, Bytes("kept", 5)};
    wrong.push_back(extra);
    WriteValues(wrong);
    COLORREF custom[CUSTOM_COLOR_COUNT];
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        custom[i] = 0x00030201u * static_cast<COLORREF>(i);
    }
    SaveCustomColors(custom);

    RunningProgram program(ProgramPath());
    ASSERT_TRUE(program.Started());
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), "Sine - Curvello");
    EXPECT_TRUE(HasRect(window, 0, 0, 320, 200));
    PostMessageA(window, WM_COMMAND, IDM_TANGENT, 0);
    EXPECT_TRUE(WaitForCaption(window, "Tangent - Curvello"));
    MoveWindow(window, 40, 30, 500, 400, TRUE);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(), 0);

    // The defaults with tangent and the new placement, each with its own type.
    GraphSettings defaults;
    MakeDefaultSettings(defaults);
    std::map<std::string, StoredValue> stored = StoredByName();
    EXPECT_EQ(stored.size(), 29u);
    for (int i = 0; i < REGISTRY_VALUE_COUNT; ++i) {
        const std::string name = LayoutName(REGISTRY_LAYOUT[i]);
        EXPECT_EQ(stored[name].type, REGISTRY_LAYOUT[i].type) << name;
    }
    const int32_t tangent = IDM_TANGENT;
    EXPECT_EQ(stored["Graph Method"].data, Bytes(&tangent, 4));
    EXPECT_EQ(stored["Minimum X"].data, Bytes("-2p", 4));
    EXPECT_EQ(stored["Background Color"].data, Bytes(&defaults.colors[2], 4));
    EXPECT_TRUE(Same(stored[extra.name], extra));
    COLORREF loaded[CUSTOM_COLOR_COUNT] = {};
    LoadCustomColors(loaded);
    EXPECT_EQ(std::memcmp(loaded, custom, sizeof custom), 0);
}

// One way of storing a value wrongly, applied to every value of the layout.
struct WrongValueCase {
    const char* name;
    DWORD numberType;  // OWN_TYPE: the layout's own
    int numberSize;    // bytes of a number value, set A's value first, then zeros
    DWORD textType;
    int textSize;  // bytes of a text value: set A's text and its zero, or 5s when longer
};

constexpr DWORD OWN_TYPE = 0xFFFFFFFF;
constexpr DWORD OTHER_NUMBER_TYPE = 0xFFFFFFFE;  // REG_DWORD for REG_BINARY and back
constexpr int OWN_SIZE = -1;

const WrongValueCase WRONG_VALUES[] = {
    {"no type", REG_NONE, OWN_SIZE, REG_NONE, OWN_SIZE},
    {"the number and text types swapped", REG_SZ, OWN_SIZE, REG_DWORD, 4},
    {"expandable texts", REG_EXPAND_SZ, OWN_SIZE, REG_EXPAND_SZ, OWN_SIZE},
    {"multiple texts", REG_MULTI_SZ, OWN_SIZE, REG_MULTI_SZ, OWN_SIZE},
    {"the other number type; binary texts", OTHER_NUMBER_TYPE, OWN_SIZE, REG_BINARY, OWN_SIZE},
    {"big-endian and 64-bit numbers", REG_DWORD_BIG_ENDIAN, OWN_SIZE, REG_QWORD, 8},
    {"64-bit numbers", REG_QWORD, 8, REG_DWORD_BIG_ENDIAN, 4},
    {"empty", OWN_TYPE, 0, OWN_TYPE, 51},
    {"one byte", OWN_TYPE, 1, OWN_TYPE, 60},
    {"two bytes", OWN_TYPE, 2, OWN_TYPE, 300},
    {"three bytes", OWN_TYPE, 3, OWN_TYPE, 51},
    {"five bytes", OWN_TYPE, 5, OWN_TYPE, 51},
    {"eight bytes", OWN_TYPE, 8, OWN_TYPE, 51},
    {"a hundred bytes", OWN_TYPE, 100, OWN_TYPE, 100},
};

StoredValue WrongValue(const WrongValueCase& row, int i)
{
    const RegistryValue& layout = REGISTRY_LAYOUT[i];
    StoredValue value = ValueOf(SET_A, i);
    const bool text = layout.type == REG_SZ;
    const DWORD type = text ? row.textType : row.numberType;
    const int size = text ? row.textSize : row.numberSize;
    if (type == OTHER_NUMBER_TYPE) {
        value.type = layout.type == REG_DWORD ? REG_BINARY : REG_DWORD;
    } else if (type != OWN_TYPE) {
        value.type = type;
    }
    if (size != OWN_SIZE) {
        if (text && size > static_cast<int>(value.data.size())) {
            value.data.assign(size, '5');
            value.data.back() = 0;
        } else {
            value.data.resize(size, 0);
        }
    }
    return value;
}

using WrongValuesTest = MainWindowFixture;

// In this process, with the real window and registry: a key whose every
// value is stored in one wrong way gives the defaults throughout, at the
// placement of a key without values.
TEST_F(WrongValuesTest, EveryValueStoredWronglyKeepsItsDefault)
{
    GraphSettings defaults;
    MakeDefaultSettings(defaults);
    for (const WrongValueCase& row : WRONG_VALUES) {
        DeleteSettingsKey();
        std::vector<StoredValue> values;
        for (int i = 0; i < REGISTRY_VALUE_COUNT; ++i) {
            values.push_back(WrongValue(row, i));
        }
        WriteValues(values);
        OpenWindow();
        EXPECT_STREQ(graphSettings.functionName, "Sine") << row.name;
        EXPECT_EQ(graphSettings.gridLines, defaults.gridLines) << row.name;
        EXPECT_EQ(graphSettings.pointSonar, defaults.pointSonar) << row.name;
        EXPECT_EQ(graphSettings.connectMethod, defaults.connectMethod) << row.name;
        EXPECT_EQ(graphSettings.graphMethod, defaults.graphMethod) << row.name;
        for (int i = 0; i < COLOR_ELEMENT_COUNT; ++i) {
            EXPECT_EQ(graphSettings.colors[i], defaults.colors[i]) << row.name << ", colour " << i;
        }
        for (int i = 0; i < VALUE_COUNT; ++i) {
            EXPECT_STREQ(graphSettings.valueTexts[i], defaults.valueTexts[i]) << row.name << ", text " << i;
        }
        EXPECT_TRUE(HasRect(window, 0, 0, 320, 200)) << row.name;
        EXPECT_EQ(WindowText(window), "Sine - Curvello") << row.name;
        DestroyWindow(window);
        PumpMessages(nullptr, nullptr);
    }
}

// How a run of the close-cut-short test ended.
enum class Outcome {
    AllOld,
    Mixed,
    AllNew
};

// Ending the program from outside at random moments of its close, many times
// over: every value of the key is afterwards the old one or the new one,
// never anything else, and the next start reads the key: its caption and
// placement are what the key holds. Each start loads a key of values from
// set A or set B; before the close the test stores, value by value, the
// other set's value, so that "old" and "new" differ in each value.
TEST_F(SettingsFaultsTest, ProgramEndedWhileItWritesLeavesEachValueOldOrNew)
{
    constexpr int RUNS = 45;
    std::mt19937 random(20261222);
    std::vector<StoredValue> loaded = ValuesOf(SET_A);
    WriteValues(loaded);
    const std::vector<StoredValue> a = ValuesOf(SET_A);
    const std::vector<StoredValue> b = ValuesOf(SET_B);
    int outcomes[3] = {};
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);

    for (int run = 0; run <= RUNS; ++run) {
        const std::string where = "run " + std::to_string(run);
        RunningProgram program(ProgramPath());
        ASSERT_TRUE(program.Started()) << where;
        HWND window = program.Window();
        ASSERT_NE(window, nullptr) << where;

        // The next start: it shows what the key held.
        auto number = [&](int i) {
            int32_t n = 0;
            std::memcpy(&n, loaded[i].data.data(), 4);
            return n;
        };
        const char* function = number(7) == IDM_TANGENT ? SET_A.functionName : SET_B.functionName;
        EXPECT_EQ(WindowText(window), std::string(function) + " - Curvello") << where;
        EXPECT_TRUE(HasRect(window, number(0), number(1), number(2), number(3))) << where;
        if (run == RUNS) {
            PostMessageA(window, WM_CLOSE, 0, 0);
            EXPECT_EQ(program.ExitCode(), 0) << where;
            ExpectKeyHoldsExactly(loaded, "the last close");
            break;
        }

        std::vector<StoredValue> old;
        for (int i = 0; i < REGISTRY_VALUE_COUNT; ++i) {
            old.push_back(Same(loaded[i], a[i]) ? b[i] : a[i]);
        }
        WriteValues(old);

        HKEY key;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, 0, KEY_NOTIFY, &key), ERROR_SUCCESS);
        HANDLE changed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        RegNotifyChangeKeyValue(key, FALSE, REG_NOTIFY_CHANGE_LAST_SET, changed, TRUE);
        // A third of the runs end at a random moment after the close was
        // asked for; the others once the first value is written, at once or
        // a little later.
        const int mode = run % 3;
        const double waitMs = mode == 0   ? std::uniform_real_distribution<double>(0, 40)(random)
                              : mode == 1 ? 0
                                          : std::uniform_real_distribution<double>(0, 3)(random);
        PostMessageA(window, WM_CLOSE, 0, 0);
        if (mode != 0) {
            WaitForSingleObject(changed, 15000);
        }
        LARGE_INTEGER start;
        LARGE_INTEGER now;
        QueryPerformanceCounter(&start);
        do {
            QueryPerformanceCounter(&now);
        } while ((now.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart < waitMs);
        TerminateProcess(program.Process(), 9);
        WaitForSingleObject(program.Process(), 15000);
        CloseHandle(changed);
        RegCloseKey(key);

        std::map<std::string, StoredValue> stored = StoredByName();
        ASSERT_EQ(stored.size(), 28u) << where;
        int newValues = 0;
        for (int i = 0; i < REGISTRY_VALUE_COUNT; ++i) {
            const StoredValue& value = stored[a[i].name];
            const bool isNew = Same(value, loaded[i]);
            EXPECT_TRUE(isNew || Same(value, old[i])) << where << ": " << a[i].name;
            newValues += isNew;
            loaded[i] = isNew ? loaded[i] : old[i];
        }
        ++outcomes[newValues == 0 ? 0 : newValues == REGISTRY_VALUE_COUNT ? 2 : 1];
    }
    std::printf("runs ended before any write: %d, between writes: %d, after the last: %d\n", outcomes[0], outcomes[1],
                outcomes[2]);
    EXPECT_GT(outcomes[static_cast<int>(Outcome::Mixed)], 0) << "no run ended in the middle of the writes";
}

}  // namespace
