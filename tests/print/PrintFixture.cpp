/*
 * Drives a print job through its dialogs and the spooler, then turns the finished PDF into pixels
 * that can be held against a rendering of the same settings. A test notes the PDFs that exist,
 * starts a job, pumps messages until printInProgress is zero and waits for the new file; Unix
 * tools read it, and their results come back through files in /tmp. The comparison works colour by
 * colour, allowing ink to lie slightly out of place. The classes that fill or block the spool
 * folder change state outside the process, so setup undoes leftovers before a test begins.
 */
#include "tests/print/PrintFixture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "model/CommandIds.h"
#include "app/ShellState.h"

namespace {

constexpr DWORD SPOOL_LIMIT_MS = 60000;  // a bound for the spooler, not a measure

// This Unix user's home as Wine's Z: drive shows it, e.g. "Z:\root".
std::string HomeFolder()
{
    char home[MAX_PATH] = {};
    GetEnvironmentVariableA("WINEHOMEDIR", home, sizeof home);  // "\??\Z:\root"
    std::string path = home;
    if (path.rfind("\\??\\", 0) == 0) {
        path = path.substr(4);
    }
    return path;
}

std::string PdfFolder()
{
    return HomeFolder() + "\\PDF";
}

// "Z:\tmp\x" as "/tmp/x".
std::string UnixPath(const std::string& windowsPath)
{
    // The first two characters go unchecked, so the path must be on Z:, the drive that shows the
    // Unix root.
    std::string path = windowsPath.substr(2);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool FileExists(const std::string& path)
{
    // Folders count as well as files.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps each byte and offset as on disk, which the pixel data of a PPM needs. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a Unix shell command that writes `result` (a Unix path) last, by a
// rename; Wine cannot wait for Unix processes, so the file says it is done.
// Returns the result's Windows path, or "" when it never came.
std::string RunUnixCommand(const std::string& command, const std::string& result)
{
    // The command travels inside double quotes, so callers put single quotes around their paths; a
    // double quote within it would end the argument early.
    std::string script = "/bin/sh -c \"" + command + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::vector<char> line(script.begin(), script.end());
    line.push_back('\0');
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return "";
    }
    // Closing the handles does not stop the process. They are not needed further, since the loop
    // below goes by the result file alone.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::string windowsPath = "Z:" + result;
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    DWORD start = GetTickCount();
    while (!FileExists(windowsPath)) {
        // The unsigned difference stays right when the tick count wraps around to zero.
        if (GetTickCount() - start > SPOOL_LIMIT_MS) {
            return "";
        }
        Sleep(100);
    }
    return windowsPath;
}

std::string UniqueTempName(const char* what)
{
    // The process id separates concurrent runs and the counter separates calls within one.
    // RunUnixCommand needs a fresh name, because it would take a file that is already there for
    // the finished result.
    static int counter = 0;
    return "/tmp/curvello-print-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter) + "-" +
           what;
}

// A PDF is complete once it ends with its end-of-file marker.
bool IsCompletePdf(const std::string& path)
{
    std::string text = ReadFile(path);
    // Only the last 32 bytes are searched, so a marker further up does not count: a text of 1000
    // bytes is searched from position 968. An unreadable file gives an empty text and counts as
    // incomplete.
    return text.size() > 8 && text.find("%%EOF", text.size() > 32 ? text.size() - 32 : 0) != std::string::npos;
}

// Whether any pixel of the mask lies within `across` columns and `down` rows
// of each pixel: counts over a sliding window, first along the rows, then
// down the columns, a row at a time.
std::vector<uint8_t> Dilate(const std::vector<uint8_t>& mask, int32_t width, int32_t height, int32_t across,
                            int32_t down)
{
    std::vector<uint8_t> wide(mask.size());
    // sums[x] holds the number of set pixels left of column x, so the count in a stretch of
    // columns is one subtraction, however wide the stretch. Element 0 is never written and stays
    // 0, which lets every row reuse the vector.
    std::vector<int32_t> sums(static_cast<size_t>(width) + 1);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = &mask[static_cast<size_t>(y) * width];
        for (int32_t x = 0; x < width; ++x)
            sums[x + 1] = sums[x] + row[x];
        uint8_t* out = &wide[static_cast<size_t>(y) * width];
        for (int32_t x = 0; x < width; ++x) {
            // The window is cut off at the edges. With width 10 and across 3, column 8 takes
            // sums[10] - sums[5], the pixels in columns 5 to 9.
            out[x] = sums[std::min(width, x + across + 1)] - sums[std::max(0, x - across)] > 0;
        }
    }
    std::vector<uint8_t> result(mask.size());
    // For each column, the number of rows now in the window whose widened pixel is set.
    std::vector<int32_t> counts(width);
    auto addRow = [&](int32_t y, int32_t sign) {
        const uint8_t* row = &wide[static_cast<size_t>(y) * width];
        for (int32_t x = 0; x < width; ++x)
            counts[x] += sign * row[x];
    };
    // The rows before `down` go in first, because the main loop adds row y + down itself. With
    // down 3, rows 0 to 2 are loaded here and row 3 joins at y = 0; at y = 4 row 7 joins and row 0
    // leaves, so the window is rows 1 to 7.
    for (int32_t y = 0; y < std::min(height, down); ++y)
        addRow(y, 1);
    for (int32_t y = 0; y < height; ++y) {
        if (y + down < height)
            addRow(y + down, 1);
        if (y - down - 1 >= 0)
            addRow(y - down - 1, -1);
        uint8_t* out = &result[static_cast<size_t>(y) * width];
        for (int32_t x = 0; x < width; ++x)
            out[x] = counts[x] > 0;
    }
    return result;
}

// Near in the square of `reach`; for a dashed colour also along a row or a
// column as far as a printed dash or gap is long.
std::vector<uint8_t> Near(const std::vector<uint8_t>& mask, int32_t width, int32_t height, bool dashed)
{
    // A pen one pixel wide lands within a pixel or two of its place.
    constexpr int32_t REACH = 3;
    // The printer makes its own dashes of dotted and dashed pens, about 20 pixels long.
    constexpr int32_t DASH_REACH = 24;
    if (!dashed) {
        return Dilate(mask, width, height, REACH, REACH);
    }
    // Two strips, 49 by 7 and 7 by 49 pixels, are joined instead of one large square, so the long
    // reach bridges gaps along a line without accepting ink that is far off in both directions.
    std::vector<uint8_t> alongRows = Dilate(mask, width, height, DASH_REACH, REACH);
    std::vector<uint8_t> alongColumns = Dilate(mask, width, height, REACH, DASH_REACH);
    for (size_t i = 0; i < alongRows.size(); ++i)
        alongRows[i] |= alongColumns[i];
    return alongRows;
}

int32_t ColourDistance(uint32_t a, uint32_t b)
{
    // The result is the largest difference among the three low bytes; the top byte is ignored.
    // 0x102030 and 0x152010 differ by 5, 0 and 32, which gives 32. The casts to signed come before
    // the subtraction so that it cannot wrap.
    int32_t distance = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        distance = std::max(
            distance, std::abs(static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF)));
    }
    return distance;
}

std::string SpoolFolder()
{
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, sizeof system);
    return std::string(system) + "\\spool\\printers";
}

// The spool folder as the Unix side sees it, e.g.
// "/work/wp/x/drive_c/windows/system32/spool/printers".
std::string UnixSpoolFolder()
{
    using UnixName = char*(CDECL*)(const WCHAR*);
    // This is an export of Wine's own, so it is looked up at run time; where kernel32 lacks it,
    // the folder comes back empty and the callers skip their mount commands.
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (unixName == nullptr) {
        return "";
    }
    const std::string folder = SpoolFolder();
    std::wstring wide(folder.begin(), folder.end());
    char* name = unixName(wide.c_str());
    if (name == nullptr) {
        return "";
    }
    std::string result = name;
    // Wine allocates the name on the process heap and leaves freeing it to the caller, hence the
    // copy just before.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// Runs a Unix shell command; true when it succeeded.
bool RunUnixCheck(const std::string& command)
{
    const std::string result = UniqueTempName("status");
    // The exit status becomes a file holding 0 or 1. It is written under another name and then
    // renamed, so the waiting side never sees it before its content is there. A command that fails
    // still produces a file; only one that cannot start or does not finish in time leaves `done`
    // empty.
    const std::string done = RunUnixCommand("if " + command + "; then echo 0; else echo 1; fi > " + result +
                                                ".part && mv " + result + ".part " + result,
                                            result);
    if (done.empty()) {
        return false;
    }
    const std::string status = ReadFile(done);
    DeleteFileA(done.c_str());
    return status.rfind("0", 0) == 0;
}

// Given as the source of the mount, this name is how UnmountFullSpoolFolder tells the test's own
// mount from another file system.
constexpr char FULL_SPOOL_SOURCE[] = "curvello-full-spool";

}  // namespace

SpoolFolderFull::SpoolFolderFull()
{
    // A mount left over from an earlier run goes first, or the new one would be stacked on top of
    // it.
    UnmountFullSpoolFolder();
    const std::string folder = UnixSpoolFolder();
    // The 4 KiB file system covers the real folder, whose files stay untouched beneath it, and a
    // job that needs more room cannot be stored. full_ becomes true only when the mount succeeded.
    full_ = !folder.empty() &&
            RunUnixCheck(std::string("mount -t tmpfs -o size=4k ") + FULL_SPOOL_SOURCE + " '" + folder + "'");
}

SpoolFolderFull::~SpoolFolderFull()
{
    UnmountFullSpoolFolder();
}

void UnmountFullSpoolFolder()
{
    const std::string folder = UnixSpoolFolder();
    if (folder.empty()) {
        return;
    }
    // Only a mount of ours, and every one of them; one still in use is detached at
    // once. findmnt follows the links of Wine's path (dosdevices) as mount did.
    RunUnixCheck("while [ $(findmnt -n -o SOURCE -T '" + folder + "') = " + FULL_SPOOL_SOURCE + " ]; do umount '" +
                 folder + "' || umount -l '" + folder + "' || break; done");
}

void PumpFor(HWND window, HACCEL accelerators, DWORD ms)
{
    const DWORD start = GetTickCount();
    PumpUntil(window, accelerators, [&] { return GetTickCount() - start >= ms; });
}

SpoolFolderBlocked::SpoolFolderBlocked()
{
    const std::string folder = SpoolFolder();
    if (!MoveFileA(folder.c_str(), (folder + ".away").c_str())) {
        return;
    }
    // A plain file takes the folder's name, so nothing can be created beneath that path. It
    // remains after its handle is closed, until RestoreSpoolFolder deletes it.
    HANDLE file = CreateFileA(folder.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    blocked_ = file != INVALID_HANDLE_VALUE;
    if (blocked_) {
        CloseHandle(file);
    }
}

SpoolFolderBlocked::~SpoolFolderBlocked()
{
    RestoreSpoolFolder();
}

void RestoreSpoolFolder()
{
    const std::string folder = SpoolFolder();
    // The renamed folder is itself the sign that there is something to restore, so this may be
    // called at any time and repeatedly. The plain file must go first, because MoveFileA does not
    // replace an existing target.
    if (FileExists(folder + ".away")) {
        DeleteFileA(folder.c_str());
        MoveFileA((folder + ".away").c_str(), folder.c_str());
    }
}

void PrintFixture::SetUp()
{
    // Both kinds of leftover outlive a process that ended before its destructors ran, and would
    // spoil the jobs of later tests.
    RestoreSpoolFolder();
    UnmountFullSpoolFolder();
    char printer[256] = {};
    DWORD size = sizeof printer;
    ASSERT_TRUE(GetDefaultPrinterA(printer, &size))
        << "no default printer: tools/spooler.sh adds the PDF printer, tools/test.sh makes it the default";
    MainWindowFixture::SetUp();
    OpenWindow();
}

void PrintFixture::TearDown()
{
    // A job left by a failed test is cancelled at its Print dialog and run out.
    if (printInProgress != 0) {
        DialogAnswer cancel("Print", IDCANCEL);
        PumpUntilJobEnds();
    }
    MainWindowFixture::TearDown();
}

void PrintFixture::ReopenWindow()
{
    // The order matters: the settings key is deleted after the old window is gone, which also
    // removes anything stored while it closed, and before the new window opens.
    DestroyWindow(window);
    PumpMessages(nullptr, nullptr);
    DeleteSettingsKey();
    OpenWindow();
}

void PrintFixture::Command(WPARAM id)
{
    // Sending, unlike posting, returns only after the window has handled the command.
    SendMessageA(window, WM_COMMAND, id, 0);
}

HWND PrintFixture::StartJob()
{
    Command(IDM_PRINT_GRAPH);
    HWND printDialog = nullptr;
    PumpUntil([&] {
        printDialog = FindDialog("Print");
        return printDialog != nullptr && IsWindowVisible(printDialog);
    });
    return printDialog;
}

bool PrintFixture::ConfirmAndWaitForPause(HWND printDialog)
{
    // The handle is taken before OK is posted, so the condition keeps watching the same window
    // whatever the job does to the global. Pumping ends when that window is minimised or when the
    // job is over, and the last test lets only the first count as a pause.
    HWND status = printStatusDialog;
    PostMessageA(printDialog, WM_COMMAND, IDOK, 0);
    return PumpUntil([&] { return IsIconic(status) || printInProgress == 0; }) && printInProgress != 0;
}

bool PrintFixture::PumpUntilJobEnds()
{
    return PumpUntil([] { return printInProgress == 0; });
}

std::string ItemText(HWND dialog, int id)
{
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

HWND FindDialog(const char* caption)
{
    // The walk goes from the topmost window down and returns the first match. "#32770" is the
    // system's class for dialogs, and the process id keeps out dialogs of other programs with the
    // same caption.
    for (HWND candidate = GetTopWindow(nullptr); candidate != nullptr; candidate = GetWindow(candidate, GW_HWNDNEXT)) {
        DWORD processId = 0;
        GetWindowThreadProcessId(candidate, &processId);
        char className[64] = {};
        GetClassNameA(candidate, className, sizeof className);
        if (processId == GetCurrentProcessId() && std::string(className) == "#32770" &&
            WindowText(candidate) == caption) {
            return candidate;
        }
    }
    return nullptr;
}

DialogAnswer::DialogAnswer(const char* caption, int button, std::function<void(HWND)> prepare)
    : watcher_(caption, [button, prepare](HWND dialog) {
          // The preparation runs before the button press is posted, so what it sets in the dialog
          // is in place when the button takes effect.
          if (prepare) {
              prepare(dialog);
          }
          PostMessageA(dialog, WM_COMMAND, button, 0);
      })
{}

BoxCounter::BoxCounter(std::string caption) : caption_(std::move(caption))
{
    thread_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

BoxCounter::~BoxCounter()
{
    // The thread works on this object's members, so the destructor waits for it to finish before
    // they are destroyed.
    InterlockedExchange(&stop_, 1);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
}

DWORD WINAPI BoxCounter::Watch(void* self)
{
    auto* counter = static_cast<BoxCounter*>(self);
    // A box can still be on screen at the next round after its OK was posted; remembering its
    // handle keeps it from being counted twice.
    std::set<HWND> answered;
    while (counter->stop_ == 0) {
        for (HWND candidate = GetTopWindow(nullptr); candidate != nullptr;
             candidate = GetWindow(candidate, GW_HWNDNEXT)) {
            DWORD processId = 0;
            const DWORD thread = GetWindowThreadProcessId(candidate, &processId);
            char className[64] = {};
            GetClassNameA(candidate, className, sizeof className);
            // The insertion stands last in the chain, so a handle is recorded only once the window
            // has passed the other tests. A box found before it is visible gets another chance in
            // the next round.
            if (processId != GetCurrentProcessId() || std::string(className) != "#32770" ||
                !IsWindowVisible(candidate) || WindowText(candidate) != counter->caption_ ||
                !answered.insert(candidate).second) {
                continue;
            }
            // The details of the first box are stored before the count goes up, so whoever sees a
            // count of 1 finds them filled in.
            if (counter->count_ == 0) {
                counter->firstTexts = ChildTexts(candidate);
                counter->firstOwner = GetWindow(candidate, GW_OWNER);
                counter->firstThread = thread;
            }
            InterlockedIncrement(&counter->count_);
            PostMessageA(candidate, WM_COMMAND, IDOK, 0);
        }
        Sleep(20);
    }
    return 0;
}

std::set<std::string> ListPdfs()
{
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((PdfFolder() + "\\*.pdf").c_str(), &found);
    // A missing folder and a folder without PDFs both give an empty set.
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        names.insert(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::vector<std::string> NewPdfs(const std::set<std::string>& before, const std::string& prefix)
{
    std::vector<std::string> names;
    for (const std::string& name : ListPdfs()) {
        if (before.count(name) == 0 && name.rfind(prefix, 0) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

std::string WaitForNewPdf(const std::set<std::string>& before, const std::string& prefix)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < SPOOL_LIMIT_MS) {
        std::vector<std::string> names = NewPdfs(before, prefix);
        // Exactly one new name must match. With two or more the loop runs to its limit and returns
        // an empty string, as it does when the file never becomes complete.
        if (names.size() == 1) {
            std::string path = PdfFolder() + "\\" + names[0];
            if (IsCompletePdf(path)) {
                return path;
            }
        }
        Sleep(200);
    }
    return "";
}

std::string PdfTitle(const std::string& pdfPath)
{
    std::string result = UniqueTempName("info.txt");
    std::string done = RunUnixCommand(
        "pdfinfo '" + UnixPath(pdfPath) + "' > " + result + ".part && mv " + result + ".part " + result, result);
    if (done.empty()) {
        return "(no pdfinfo)";
    }
    std::istringstream lines(ReadFile(done));
    DeleteFileA(done.c_str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Title:", 0) == 0) {
            // Position 6 is just behind "Title:", so the padding is skipped and the rest of the
            // line returned. An empty title gives "", which stays distinct from the two texts in
            // parentheses for a missing line and for missing output.
            size_t start = line.find_first_not_of(' ', 6);
            return start == std::string::npos ? "" : line.substr(start);
        }
    }
    return "(no title)";
}

Picture RasterisePdf(const std::string& pdfPath)
{
    // The name has no extension because pdftoppm adds ".ppm" itself. Smoothing is switched off so
    // that line edges keep their pure colours, by which ComparePictures sorts the ink.
    const std::string base = UniqueTempName("page");
    return ReadUnixPicture("pdftoppm -r 300 -aa no -aaVector no -singlefile '" + UnixPath(pdfPath) + "' " + base,
                           base + ".ppm");
}

Picture ReadUnixPicture(const std::string& command, const std::string& ppmPath)
{
    Picture picture;
    // The command writes ppmPath bit by bit, so the wait is for a second name that appears only by
    // the rename after success.
    const std::string finished = ppmPath + "-done.ppm";
    std::string done = RunUnixCommand(command + " && mv " + ppmPath + " " + finished, finished);
    if (done.empty()) {
        return picture;
    }
    std::string data = ReadFile(done);
    DeleteFileA(done.c_str());
    // Binary PPM: "P6", width, height, maximum 255, one whitespace, then RGB.
    std::istringstream header(data);
    std::string magic;
    int32_t maximum = 0;
    header >> magic >> picture.width >> picture.height >> maximum;
    if (magic != "P6" || maximum != 255) {
        return Picture{};
    }
    // Reading stops right behind the maximum, and one more byte is the single whitespace. For
    // "P6", "2480 3509" and "255", each ended by a newline, that is 16 + 1, so the pixels start at
    // byte 17.
    size_t at = static_cast<size_t>(header.tellg()) + 1;
    size_t count = static_cast<size_t>(picture.width) * picture.height;
    if (data.size() < at + count * 3) {
        return Picture{};
    }
    picture.pixels.resize(count);
    const auto* rgb = reinterpret_cast<const uint8_t*>(data.data() + at);
    for (size_t i = 0; i < count; ++i) {
        // Red goes into the lowest byte, as in a COLORREF: pure red becomes 0x0000FF and pure blue
        // 0xFF0000.
        picture.pixels[i] = rgb[3 * i] | (rgb[3 * i + 1] << 8) | (static_cast<uint32_t>(rgb[3 * i + 2]) << 16);
    }
    return picture;
}

PictureDifference ComparePictures(const Picture& expected, const Picture& printed, uint32_t background,
                                  const std::vector<uint32_t>& dashedColors)
{
    constexpr int32_t COLOUR_TOLERANCE = 40;
    // Only the common area from the top left corner is compared: a page of 2480 by 3509 against an
    // area of 2479 by 3508 loses its last column and row.
    const int32_t width = std::min(expected.width, printed.width);
    const int32_t height = std::min(expected.height, printed.height);
    const size_t count = static_cast<size_t>(width) * height;

    // Both pictures cut to their common area.
    std::vector<uint32_t> drawn(count);
    std::vector<uint32_t> paper(count);
    for (int32_t y = 0; y < height; ++y) {
        std::copy_n(&expected.pixels[static_cast<size_t>(y) * expected.width], width,
                    &drawn[static_cast<size_t>(y) * width]);
        std::copy_n(&printed.pixels[static_cast<size_t>(y) * printed.width], width,
                    &paper[static_cast<size_t>(y) * width]);
    }

    std::vector<uint32_t> palette;
    for (uint32_t colour : drawn) {
        if (colour != background && std::find(palette.begin(), palette.end(), colour) == palette.end()) {
            palette.push_back(colour);
        }
    }

    PictureDifference difference;
    // Printed ink of no colour of the graph at all.
    for (uint32_t colour : paper) {
        // Paper within the tolerance of the background is not ink. Ink counted here matches no
        // palette colour, so the loop over the palette cannot count it again.
        if (ColourDistance(colour, background) <= COLOUR_TOLERANCE)
            continue;
        difference.printedInkUnexpected += std::none_of(
            palette.begin(), palette.end(), [&](uint32_t c) { return ColourDistance(colour, c) <= COLOUR_TOLERANCE; });
    }
    auto isDashed = [&](uint32_t colour) {
        return std::find(dashedColors.begin(), dashedColors.end(), colour) != dashedColors.end();
    };
    for (uint32_t colour : palette) {
        std::vector<uint8_t> drawnInk(count);
        std::vector<uint8_t> paperInk(count);
        // Where lines of two colours cross or run side by side, which of them
        // is on top may differ by the pixel or two of the tolerance; and the
        // two make their dashes in phases of their own, so what lies under a
        // dashed line shows in one and not in the other.
        std::vector<uint8_t> drawnOther(count);
        std::vector<uint8_t> paperOther(count);
        for (size_t i = 0; i < count; ++i) {
            // The rendering is matched exactly, since the palette was taken from it, while the
            // printed side is given the colour tolerance.
            drawnInk[i] = drawn[i] == colour;
            paperInk[i] = ColourDistance(paper[i], colour) <= COLOUR_TOLERANCE;
            drawnOther[i] = !drawnInk[i] && drawn[i] != background;
            paperOther[i] = !paperInk[i] && ColourDistance(paper[i], background) > COLOUR_TOLERANCE;
        }
        // Each side is widened in turn, because the check runs both ways: drawn ink needs printed
        // ink nearby, and printed ink needs drawn ink nearby.
        std::vector<uint8_t> nearPaper = Near(paperInk, width, height, isDashed(colour));
        std::vector<uint8_t> nearDrawn = Near(drawnInk, width, height, isDashed(colour));
        // Ink of other colours excuses a pixel only within the small square, even when that colour
        // is dashed; the long reach would hide real gaps.
        std::vector<uint8_t> underPaperOther = Near(paperOther, width, height, false);
        std::vector<uint8_t> underDrawnOther = Near(drawnOther, width, height, false);
        for (size_t i = 0; i < count; ++i) {
            difference.expectedInkMissing += drawnInk[i] && !nearPaper[i] && !underPaperOther[i];
            difference.printedInkUnexpected += paperInk[i] && !nearDrawn[i] && !underDrawnOther[i];
        }
    }
    return difference;
}

Picture RenderPicture(int32_t width, int32_t height, const ProgramRecord& settings)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels = RenderWithRasterSurface(width, height, settings);
    return picture;
}

PrinterArea ChosenPrinterArea()
{
    std::string device;
    const DEVMODEA* mode = nullptr;
    if (printSetup.hDevNames != nullptr) {
        const auto* names = static_cast<const DEVNAMES*>(GlobalLock(printSetup.hDevNames));
        // The offset counts from the start of the structure, and the name is copied because the
        // pointer holds only while the memory is locked.
        device = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
        GlobalUnlock(printSetup.hDevNames);
    } else {
        char name[256] = {};
        DWORD size = sizeof name;
        GetDefaultPrinterA(name, &size);
        device = name;
    }
    if (printSetup.hDevMode != nullptr) {
        // The lock is held until CreateDCA has read the mode. Without a chosen mode the pointer
        // stays null and the driver's default settings apply.
        mode = static_cast<const DEVMODEA*>(GlobalLock(printSetup.hDevMode));
    }
    HDC printer = CreateDCA("WINSPOOL", device.c_str(), nullptr, mode);
    if (printSetup.hDevMode != nullptr) {
        GlobalUnlock(printSetup.hDevMode);
    }
    PrinterArea area;
    if (printer != nullptr) {
        area.width = GetDeviceCaps(printer, HORZRES);
        area.height = GetDeviceCaps(printer, VERTRES);
        DeleteDC(printer);
    }
    return area;
}

size_t PageDifference(const Picture& page, const ProgramRecord& settings, const PrinterArea& area)
{
    // Grid lines and asymptotes are named as the dashed colours. Should one share its colour with
    // the curve, the curve gets the long reach too, because ink is told apart by colour alone.
    PictureDifference difference = ComparePictures(
        RenderPicture(area.width, area.height, settings), page, Color(settings, ColorElement::Background),
        {Color(settings, ColorElement::GridLine), Color(settings, ColorElement::Asymptote)});
    return difference.expectedInkMissing + difference.printedInkUnexpected;
}
