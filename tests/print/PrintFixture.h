// What the print tests share: the real main window with its message loop,
// answers to the common dialogs, the PDF that the spooler's PDF printer
// writes, and that page as pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/shell/ShellTestSupport.h"

// The main window opened, and no job left running at the end.
class PrintFixture : public MainWindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new main window on the first-run settings.
    void ReopenWindow();
    // Sends a command to the main window, as the menu does.
    void Command(WPARAM id);
    // Print Graph, then the main thread pumps until the worker's Print dialog
    // is open; that dialog, or null.
    HWND StartJob();
    // Confirms the Print dialog and pumps until the worker pauses, its status
    // dialog minimised; false if the job ended first.
    bool ConfirmAndWaitForPause(HWND printDialog);
    // Pumps the main thread until the running job's worker has lowered its flag.
    bool PumpUntilJobEnds();
    bool PumpUntil(const std::function<bool()>& done) { return ::PumpUntil(window, accelerators, done); }
};

// The spooler's folder of job files swapped for a plain file, so that the
// spooler cannot start a document; put back at the end (and by the next
// fixture, should a test have ended without it).
class SpoolFolderBlocked {
public:
    SpoolFolderBlocked();
    ~SpoolFolderBlocked();
    bool Blocked() const { return blocked_; }
    SpoolFolderBlocked(const SpoolFolderBlocked&) = delete;
    SpoolFolderBlocked& operator=(const SpoolFolderBlocked&) = delete;

private:
    bool blocked_ = false;
};
void RestoreSpoolFolder();

// The spooler's disk full: a file system of one page (4 KiB) mounted over its
// folder of job files, so that a document starts, its small header fitting,
// and its page cannot be written at EndPage. Unmounted at the end (and by the
// next fixture). Mounting needs root, as tools/test.sh runs on these machines.
class SpoolFolderFull {
public:
    SpoolFolderFull();
    ~SpoolFolderFull();
    bool Full() const { return full_; }
    SpoolFolderFull(const SpoolFolderFull&) = delete;
    SpoolFolderFull& operator=(const SpoolFolderFull&) = delete;

private:
    bool full_ = false;
};
void UnmountFullSpoolFolder();

// Pumps the main thread for `ms` milliseconds.
void PumpFor(HWND window, HACCEL accelerators, DWORD ms);

// A top-level dialog of this process, by caption, or null.
HWND FindDialog(const char* caption);
// The text of a dialog's control, as the status dialog shows it.
std::string ItemText(HWND dialog, int id);

// Answers the common dialog `caption` (on the watcher's thread) by pressing
// the button `button`, after `prepare` has run on it.
class DialogAnswer {
public:
    DialogAnswer(const char* caption, int button, std::function<void(HWND)> prepare = {});
    bool Seen() const { return watcher_.Seen(); }

private:
    DialogWatcher watcher_;
};

// Answers every box `caption` of this process with OK, nested ones too, from
// a thread of its own until it goes, and counts them; keeps what the first
// showed.
class BoxCounter {
public:
    explicit BoxCounter(std::string caption);
    ~BoxCounter();
    int Count() const { return count_; }
    // The first box's texts, owner and thread, once Count() is not 0.
    std::vector<std::string> firstTexts;
    HWND firstOwner = nullptr;
    DWORD firstThread = 0;
    BoxCounter(const BoxCounter&) = delete;
    BoxCounter& operator=(const BoxCounter&) = delete;

private:
    static DWORD WINAPI Watch(void* self);
    std::string caption_;
    HANDLE thread_;
    volatile LONG count_ = 0;
    volatile LONG stop_ = 0;
};

// The files of the PDF printer's output folder.
std::set<std::string> ListPdfs();
// Waits for a complete PDF not in `before` whose name begins with `prefix`;
// its Windows path, or "" when none came within a minute.
std::string WaitForNewPdf(const std::set<std::string>& before, const std::string& prefix);
// The names in the output folder that begin with `prefix` and are not in `before`.
std::vector<std::string> NewPdfs(const std::set<std::string>& before, const std::string& prefix);

// The PDF's title as pdfinfo reads it.
std::string PdfTitle(const std::string& pdfPath);

// A page as COLORREF values, row by row.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};
// The PDF's first page rasterised by pdftoppm at 300 dpi, without smoothing.
Picture RasterisePdf(const std::string& pdfPath);
// Runs the Unix shell command `command`, which writes the binary PPM
// `ppmPath` (a Unix path), and reads that picture; empty when none came.
Picture ReadUnixPicture(const std::string& command, const std::string& ppmPath);

// How far two pictures of one graph are apart: the ink pixels of each (those
// not of `background`) that find no pixel of the same colour in the other
// within a few pixels. Lines of `dashedColors` are allowed the length of a
// printed dash along a row or column, as the printer makes its own dashes of
// dotted and dashed pens.
struct PictureDifference {
    size_t expectedInkMissing = 0;
    size_t printedInkUnexpected = 0;
};
PictureDifference ComparePictures(const Picture& expected, const Picture& printed, uint32_t background,
                                  const std::vector<uint32_t>& dashedColors);

// With the tolerance, the same graph leaves at most a few stray pixels where
// lines meet; another graph leaves thousands.
constexpr size_t MATCH_LIMIT = 50;
constexpr size_t MISMATCH_FLOOR = 1000;

// The raster surface's rendering of `settings`, as a Picture.
Picture RenderPicture(int32_t width, int32_t height, const ProgramRecord& settings);

// HORZRES and VERTRES of the printer and settings that printSetup holds
// (the default printer while it holds none).
struct PrinterArea {
    int32_t width = 0;
    int32_t height = 0;
};
PrinterArea ChosenPrinterArea();

// ComparePictures of the printed page and the raster surface's rendering of
// `settings` over `area`, both kinds of difference summed; the dashed colours
// are those of the grid lines and the asymptotes.
size_t PageDifference(const Picture& page, const ProgramRecord& settings, const PrinterArea& area);
