// The release packages as a user meets them, in a Wine prefix of their own:
// the silent install, the installed programs, a second install over the first,
// the silent uninstall, and the portable ZIP unpacked into a folder.
//
// The tests run in the order written, each going on from where the one before
// left the prefix (installed, upgraded, removed).
#include <windows.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ReleaseFacts.h"

namespace {

const char SETTINGS_KEY[] = "Software\\Ferrowind\\Curvello";
// The settings of the programs: the Windows 3.1 edition keeps its own in the
// registration database, HKEY_CLASSES_ROOT (HKLM's or HKCU's Software\Classes).
struct SettingsKey {
    HKEY root;
    const char* rootName;
    const char* path;
};
const SettingsKey SETTINGS_KEYS[] = {
    {HKEY_CURRENT_USER, "HKCU", SETTINGS_KEY},
    {HKEY_CLASSES_ROOT, "HKCR", SETTINGS_KEY},
};
const char* const KEYS_OF_SETTINGS[] = {SETTINGS_KEY, "Software\\Classes\\Software\\Ferrowind\\Curvello"};
const char INSTALL_KEY[] = "Software\\Ferrowind\\Curvello Install";
const char UNINSTALL_KEY[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Curvello Install";
const char PUBLISHER[] = "Ferrowind";
const char DISPLAY_NAME[] = "Curvello";
const DWORD INSTALL_LIMIT_MS = 120000;

// A Unix path as Wine sees it: on drive Z:.
std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string Lower(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string FolderPath(int csidl)
{
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// Where the installer puts the programs: Program Files\Curvello.
std::string InstallFolder()
{
    return FolderPath(CSIDL_PROGRAM_FILES) + "\\Curvello";
}

// The Start Menu folder of the shortcuts: Wine runs the installer as an
// administrator, so it installs for all users.
std::string ShortcutFolder()
{
    return FolderPath(CSIDL_COMMON_PROGRAMS) + "\\Curvello";
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

::testing::AssertionResult SameContents(const std::string& path, const std::string& original)
{
    std::string contents = ReadFile(path);
    std::string expected = ReadFile(original);
    if (!expected.empty() && contents == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << path << " (" << contents.size() << " bytes) is not " << original << " ("
                                         << expected.size() << " bytes)";
}

bool KeyExists(HKEY root, const char* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// A text value, or "(missing)".
std::string TextValue(HKEY root, const char* path, const char* name)
{
    char text[1024] = {};
    DWORD size = sizeof text - 1;
    DWORD type = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return "(missing)";
    }
    LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) ? text : "(missing)";
}

void SetTextValue(HKEY root, const char* path, const char* name, const std::string& text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

// Every value of a key and its subkeys, by "subkey\name", with type and data.
using KeySnapshot = std::map<std::string, std::pair<DWORD, std::vector<BYTE>>>;

void Snapshot(HKEY key, const std::string& prefix, KeySnapshot& values)
{
    char name[256];
    BYTE data[4096];
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name;
        DWORD dataSize = sizeof data;
        DWORD type = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) {
            break;
        }
        values[prefix + name] = {type, std::vector<BYTE>(data, data + dataSize)};
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        HKEY subkey = nullptr;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &subkey) == ERROR_SUCCESS) {
            Snapshot(subkey, prefix + name + "\\", values);
            RegCloseKey(subkey);
        }
    }
}

KeySnapshot SettingsSnapshot()
{
    KeySnapshot values;
    for (const SettingsKey& settings : SETTINGS_KEYS) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(settings.root, settings.path, 0, KEY_READ, &key) == ERROR_SUCCESS) {
            Snapshot(key, std::string(settings.rootName) + "\\", values);
            RegCloseKey(key);
        }
    }
    return values;
}

// Starts a command line and waits for the process to end; its exit code, or
// -1 when it does not start or does not end in time. With `andChildren`, also
// waits for the processes it started (an NSIS uninstaller runs from a copy of
// itself in the temporary folder, so that it can delete its own file).
int RunProgram(std::string commandLine, bool andChildren = false)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return -1;
    }
    CloseHandle(process.hThread);
    int code = -1;
    if (WaitForSingleObject(process.hProcess, INSTALL_LIMIT_MS) == WAIT_OBJECT_0) {
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        code = static_cast<int>(exitCode);
    }
    CloseHandle(process.hProcess);
    if (code != -1 && andChildren) {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry = {};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
            if (entry.th32ParentProcessID != process.dwProcessId) {
                continue;
            }
            HANDLE child = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID);
            if (child != nullptr) {
                if (WaitForSingleObject(child, INSTALL_LIMIT_MS) != WAIT_OBJECT_0) {
                    code = -1;
                }
                CloseHandle(child);
            }
        }
        CloseHandle(snapshot);
    }
    return code;
}

int RunInstaller()
{
    return RunProgram("\"" + WindowsPath(INSTALLER) + "\" /S");
}

// The program that a shortcut starts.
std::string ShortcutTarget(const std::string& linkPath)
{
    std::string target;
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            std::wstring widePath(linkPath.begin(), linkPath.end());
            char path[MAX_PATH] = {};
            if (SUCCEEDED(file->Load(widePath.c_str(), STGM_READ)) &&
                SUCCEEDED(link->GetPath(path, sizeof path, nullptr, 0))) {
                target = path;
            }
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

// A program's version resource: its text and its numbers (major and minor).
struct ProgramVersion {
    std::string text;
    DWORD fileNumber;
    DWORD productNumber;
};

ProgramVersion VersionOf(const std::string& path)
{
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    std::vector<BYTE> data(size);
    char* text = nullptr;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    WORD* translation = nullptr;
    if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, data.data()) ||
        !VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
        length < 2 * sizeof(WORD)) {
        return {"(none)", 0, 0};
    }
    // The texts of the first language and code page the resource names.
    char textPath[64];
    wsprintfA(textPath, "\\StringFileInfo\\%04x%04x\\FileVersion", translation[0], translation[1]);
    if (!VerQueryValueA(data.data(), textPath, reinterpret_cast<void**>(&text), &length) ||
        !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length)) {
        return {"(none)", 0, 0};
    }
    return {text, fixed->dwFileVersionMS, fixed->dwProductVersionMS};
}

// The program's version resource tells the version of the packages.
void ExpectPackageVersion(const std::string& path)
{
    ProgramVersion version = VersionOf(path);
    EXPECT_EQ(version.text, VERSION) << path;
    EXPECT_EQ(version.fileNumber, VERSION_NUMBER) << path;
    EXPECT_EQ(version.productNumber, VERSION_NUMBER) << path;
}

struct FoundWindow {
    DWORD processId;
    HWND window;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM found)
{
    auto* search = reinterpret_cast<FoundWindow*>(found);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    // The caption "Curvello" is the one of creation, before the settings are in.
    if (processId == search->processId && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr &&
        std::string(caption) != "Curvello") {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

// Starts a program as a user does, waits for its main window and returns its
// caption; then closes the window and expects the exit code 0.
std::string CaptionOfStartedProgram(const std::string& path)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = "\"" + path + "\"";
    std::string folder = path.substr(0, path.rfind('\\'));
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
        return "(did not start)";
    }
    FoundWindow search = {process.dwProcessId, nullptr};
    for (int i = 0; i < 300 && search.window == nullptr; ++i) {
        if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) {
            break;
        }
        EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    }
    std::string caption = "(no window)";
    if (search.window != nullptr) {
        char text[256] = {};
        GetWindowTextA(search.window, text, sizeof text);
        caption = text;
        PostMessageA(search.window, WM_CLOSE, 0, 0);
    }
    DWORD exitCode = 1;
    if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        caption += " (did not end)";
    } else if (GetExitCodeProcess(process.hProcess, &exitCode) && exitCode != 0) {
        caption += " (exit code " + std::to_string(exitCode) + ")";
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return caption;
}

void DeleteSettings()
{
    for (const SettingsKey& settings : SETTINGS_KEYS) {
        RegDeleteTreeA(settings.root, settings.path);
    }
}

// A registry path, compared part by part without regard to case.
std::vector<std::string> KeyParts(const std::string& path)
{
    std::vector<std::string> parts;
    std::stringstream stream(Lower(path));
    for (std::string part; std::getline(stream, part, '\\');) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

// Whether `key` is `other` or a key above it.
bool Holds(const std::string& key, const std::string& other)
{
    std::vector<std::string> outer = KeyParts(key);
    std::vector<std::string> inner = KeyParts(other);
    return outer.size() <= inner.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

struct RegistryUse {
    std::string instruction;
    std::string key;
};

// The keys that the NSIS script writes and deletes: the first quoted text of
// every line that starts with a registry instruction, and the Start Menu
// page's key.
std::vector<RegistryUse> RegistryUses(const std::string& script)
{
    static const char* const INSTRUCTIONS[] = {"DeleteRegKey",
                                               "DeleteRegValue",
                                               "WriteRegStr",
                                               "WriteRegExpandStr",
                                               "WriteRegDWORD",
                                               "WriteRegBin",
                                               "!define MUI_STARTMENUPAGE_REGISTRY_KEY"};
    std::vector<RegistryUse> uses;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        line.erase(0, line.find_first_not_of(" \t"));
        for (const char* instruction : INSTRUCTIONS) {
            std::string word = instruction;
            if (line.compare(0, word.size(), word) != 0 || line.size() == word.size() ||
                !std::isspace(static_cast<unsigned char>(line[word.size()]))) {
                continue;
            }
            size_t open = line.find('"');
            size_t close = open == std::string::npos ? open : line.find('"', open + 1);
            if (close != std::string::npos) {
                uses.push_back({word, line.substr(open + 1, close - open - 1)});
            }
        }
    }
    return uses;
}

TEST(UninstallerScript, NeverTouchesTheSettingsKey)
{
    std::string script = ReadFile(WindowsPath(NSIS_SCRIPT));
    ASSERT_FALSE(script.empty()) << NSIS_SCRIPT;
    std::vector<RegistryUse> uses = RegistryUses(script);
    bool deletesInstallKey = false;
    bool deletesUninstallKey = false;
    for (const RegistryUse& use : uses) {
        SCOPED_TRACE(use.instruction + " " + use.key);
        // The same script runs in the context HKLM or HKCU (SHCTX): no key
        // it deletes may be the settings key or one above it, in either.
        for (const char* settings : KEYS_OF_SETTINGS) {
            if (use.instruction == "DeleteRegKey") {
                EXPECT_FALSE(Holds(use.key, settings));
            }
            // Nor does it write into the settings.
            EXPECT_FALSE(Holds(settings, use.key));
        }
        if (use.instruction == "DeleteRegKey") {
            deletesInstallKey |= Lower(use.key) == Lower(INSTALL_KEY);
            deletesUninstallKey |= Lower(use.key) == Lower(UNINSTALL_KEY);
        }
    }
    EXPECT_TRUE(deletesInstallKey);
    EXPECT_TRUE(deletesUninstallKey);
}

TEST(Installer, PutsTheFilesTheShortcutsAndTheUninstallEntryInPlace)
{
    ASSERT_FALSE(FileExists(InstallFolder())) << "the prefix is not fresh";
    KeySnapshot settings = SettingsSnapshot();
    ExpectPackageVersion(WindowsPath(INSTALLER));

    ASSERT_EQ(RunInstaller(), 0);

    std::string folder = InstallFolder();
    for (const ReleaseProgram& program : RELEASE_PROGRAMS) {
        SCOPED_TRACE(program.file);
        std::string installed = folder + "\\" + program.file;
        EXPECT_TRUE(SameContents(installed, WindowsPath(program.built)));
        std::string target = ShortcutTarget(ShortcutFolder() + "\\" + program.shortcut + ".lnk");
        EXPECT_EQ(Lower(target), Lower(installed));
    }
    EXPECT_TRUE(FileExists(folder + "\\README.txt"));
    EXPECT_TRUE(FileExists(folder + "\\LICENSE.txt"));

    // Add/Remove Programs: name, version, publisher and how to uninstall.
    EXPECT_EQ(TextValue(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "DisplayName"), DISPLAY_NAME);
    EXPECT_EQ(TextValue(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "DisplayVersion"), VERSION);
    ExpectPackageVersion(folder + "\\curvello.exe");
    EXPECT_EQ(TextValue(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "Publisher"), PUBLISHER);
    std::string uninstaller = folder + "\\Uninstall.exe";
    EXPECT_EQ(Lower(TextValue(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "UninstallString")), Lower("\"" + uninstaller + "\""));
    EXPECT_TRUE(FileExists(uninstaller));
    EXPECT_EQ(Lower(ShortcutTarget(ShortcutFolder() + "\\Uninstall.lnk")), Lower(uninstaller));
    EXPECT_EQ(Lower(TextValue(HKEY_LOCAL_MACHINE, INSTALL_KEY, "")), Lower(folder));

    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, SETTINGS_KEY));
    EXPECT_EQ(SettingsSnapshot(), settings);
}

// The machine a program's PE header names: 0x14c for i686, 0x8664 for x86-64.
unsigned MachineOf(const std::string& path)
{
    std::string image = ReadFile(path);
    if (image.size() < 0x40) {
        return 0;
    }
    uint32_t header = 0;
    std::memcpy(&header, image.data() + 0x3c, sizeof header);
    uint16_t machine = 0;
    if (header + 6 > image.size() || image.compare(header, 4, std::string("PE\0\0", 4)) != 0) {
        return 0;
    }
    std::memcpy(&machine, image.data() + header + 4, sizeof machine);
    return machine;
}

// Windows keeps a 64-bit program in Program Files and its uninstall entry in
// the 64-bit registry view, a 32-bit one in Program Files (x86) and the 32-bit
// view: each package installs where its programs' architecture belongs, and
// nothing of it lands in the other view.
TEST(Installer, PutsTheProgramsWhereTheirArchitectureBelongs)
{
    const bool wide = sizeof(void*) == 8;
    std::string folder = InstallFolder();
    for (const ReleaseProgram& program : RELEASE_PROGRAMS) {
        SCOPED_TRACE(program.file);
        EXPECT_EQ(MachineOf(folder + "\\" + program.file), wide ? 0x8664u : 0x14cu);
    }
    // A 32-bit system has one folder and one view.
    BOOL onWow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &onWow64);
    if (!wide && !onWow64) {
        return;
    }
    EXPECT_EQ(Lower(folder).find("(x86)") != std::string::npos, !wide) << folder;
    const REGSAM otherView = wide ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
    for (const char* path : {UNINSTALL_KEY, INSTALL_KEY}) {
        SCOPED_TRACE(path);
        HKEY key = nullptr;
        EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | otherView, &key), ERROR_SUCCESS);
        if (key != nullptr) {
            RegCloseKey(key);
        }
        EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, path));
    }
}

TEST(Installer, InstalledProgramsStartAndShowTheSineGraph)
{
    for (const ReleaseProgram& program : RELEASE_PROGRAMS) {
        SCOPED_TRACE(program.file);
        DeleteSettings();
        EXPECT_EQ(CaptionOfStartedProgram(InstallFolder() + "\\" + program.file), "Sine - Curvello");
    }
}

TEST(Installer, SecondInstallUpgradesInPlace)
{
    // What an older version left: another version number and other files.
    std::string folder = InstallFolder();
    SetTextValue(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "DisplayVersion", "1.5");
    for (const ReleaseProgram& program : RELEASE_PROGRAMS) {
        std::ofstream(folder + "\\" + program.file, std::ios::binary | std::ios::trunc) << "older version";
    }
    KeySnapshot settings = SettingsSnapshot();

    ASSERT_EQ(RunInstaller(), 0);

    EXPECT_EQ(TextValue(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "DisplayVersion"), VERSION);
    for (const ReleaseProgram& program : RELEASE_PROGRAMS) {
        SCOPED_TRACE(program.file);
        EXPECT_TRUE(SameContents(folder + "\\" + program.file, WindowsPath(program.built)));
    }
    // One entry in Add/Remove Programs, for the one folder.
    int entries = 0;
    HKEY uninstall = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0, KEY_READ,
                            &uninstall),
              ERROR_SUCCESS);
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof name;
        if (RegEnumKeyExA(uninstall, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        std::string path = std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + name;
        entries += TextValue(HKEY_LOCAL_MACHINE, path.c_str(), "Publisher") == PUBLISHER;
    }
    RegCloseKey(uninstall);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(Lower(TextValue(HKEY_LOCAL_MACHINE, INSTALL_KEY, "")), Lower(folder));
    EXPECT_EQ(SettingsSnapshot(), settings);
    EXPECT_EQ(CaptionOfStartedProgram(folder + "\\curvello.exe"), "Sine - Curvello");
}

TEST(Uninstaller, RemovesFilesShortcutsAndEntryButKeepsTheSettings)
{
    // Each program has run and stored its settings, which are to be kept.
    std::string folder = InstallFolder();
    for (const ReleaseProgram& program : RELEASE_PROGRAMS) {
        SCOPED_TRACE(program.file);
        EXPECT_EQ(CaptionOfStartedProgram(folder + "\\" + program.file), "Sine - Curvello");
    }
    KeySnapshot settings = SettingsSnapshot();
    ASSERT_FALSE(settings.empty());

    ASSERT_EQ(RunProgram("\"" + folder + "\\Uninstall.exe\" /S", true), 0);

    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(ShortcutFolder()));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UNINSTALL_KEY));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, INSTALL_KEY));
    EXPECT_EQ(SettingsSnapshot(), settings);
}

TEST(InstallerInAChosenFolder, SecondInstallGoesThere)
{
    const std::string chosen = "C:\\Tools\\Curvello";
    ASSERT_EQ(RunProgram("\"" + WindowsPath(INSTALLER) + "\" /S /D=" + chosen), 0);
    ASSERT_TRUE(FileExists(chosen + "\\curvello.exe"));
    std::ofstream(chosen + "\\curvello.exe", std::ios::binary | std::ios::trunc) << "older version";

    ASSERT_EQ(RunInstaller(), 0);

    EXPECT_FALSE(FileExists(InstallFolder()));
    for (const ReleaseProgram& program : RELEASE_PROGRAMS) {
        SCOPED_TRACE(program.file);
        EXPECT_TRUE(SameContents(chosen + "\\" + program.file, WindowsPath(program.built)));
        std::string target = ShortcutTarget(ShortcutFolder() + "\\" + program.shortcut + ".lnk");
        EXPECT_EQ(Lower(target), Lower(chosen + "\\" + program.file));
    }
    EXPECT_EQ(Lower(TextValue(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "UninstallString")),
              Lower("\"" + chosen + "\\Uninstall.exe\""));

    ASSERT_EQ(RunProgram("\"" + chosen + "\\Uninstall.exe\" /S", true), 0);
    EXPECT_FALSE(FileExists(chosen));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UNINSTALL_KEY));
}

// The signed installer that the signing test makes and names in
// CURVELLO_SIGNED_INSTALLER, in a fresh prefix of its own: it installs, and
// the signed programs start as the unsigned ones do.
TEST(SignedInstaller, InstallsProgramsThatStartAndShowTheSineGraph)
{
    const char* installer = std::getenv("CURVELLO_SIGNED_INSTALLER");
    if (installer == nullptr) {
        GTEST_SKIP() << "run by release_signed_packages";
    }
    ASSERT_FALSE(FileExists(InstallFolder())) << "the prefix is not fresh";
    ASSERT_EQ(RunProgram("\"" + WindowsPath(installer) + "\" /S"), 0);
    for (const ReleaseProgram& program : RELEASE_PROGRAMS) {
        SCOPED_TRACE(program.file);
        DeleteSettings();
        EXPECT_EQ(CaptionOfStartedProgram(InstallFolder() + "\\" + program.file), "Sine - Curvello");
    }
    EXPECT_TRUE(FileExists(InstallFolder() + "\\Uninstall.exe"));
}

TEST(PortableZip, HoldsTheProgramsAndTheTextsAndStartsFromItsFolder)
{
    std::string folder = WindowsPath(UNPACKED_ZIP);
    std::vector<std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << folder;
    do {
        if (std::string(found.cFileName) != "." && std::string(found.cFileName) != "..") {
            files.push_back(found.cFileName);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::vector<std::string> expected = {"LICENSE.txt", "README.txt"};
    for (const ReleaseProgram& program : RELEASE_PROGRAMS) {
        expected.push_back(program.file);
    }
    std::sort(files.begin(), files.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);

    // The README as Notepad wants it: the same lines, ended by CR LF.
    std::string readme;
    for (char c : ReadFile(WindowsPath(README_SOURCE))) {
        readme += c == '\n' ? "\r\n" : std::string(1, c);
    }
    EXPECT_EQ(ReadFile(folder + "\\README.txt"), readme);
    ExpectPackageVersion(folder + "\\curvello.exe");

    for (const ReleaseProgram& program : RELEASE_PROGRAMS) {
        SCOPED_TRACE(program.file);
        EXPECT_TRUE(SameContents(folder + "\\" + program.file, WindowsPath(program.built)));
        DeleteSettings();
        EXPECT_EQ(CaptionOfStartedProgram(folder + "\\" + program.file), "Sine - Curvello");
    }
}

}  // namespace
