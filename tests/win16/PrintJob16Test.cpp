// The 16-bit program's print job under Wine, with the real Print dialog and
// spooler: it runs inside the Print Graph command on the main thread, the one
// "Printing in Progress" box refuses Exit, closing and Print Graph while the
// Print dialog is open, and a confirmed job always reaches the printer.
#include "tests/print/PrintFixture.h"

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/CommandIds.h"
#include "app/ShellState.h"
#include "app/resource.h"

namespace {

using PrintJob16Test = PrintFixture;

constexpr char BUSY_TEXT[] = "I am currently printing a graph; please wait until I am done printing...";
constexpr char BUSY_CAPTION[] = "Printing in Progress";
constexpr DWORD WAIT_MS = 15000;   // a bound for waits that end at once

bool Says(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Waits on the watcher's thread until `done` holds.
bool WaitFor(const std::function<bool()>& done)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > WAIT_MS) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

// While the Print dialog is open: what each refused command showed.
struct Refused {
    bool seen = false;
    HWND owner = nullptr;
    std::vector<std::string> texts;
};

// Print Graph, and while its Print dialog is open `during` runs on the
// watcher's thread; then the dialog is answered with `button`. Returns once
// the command has returned, which is when the job is over.
void PrintWith(HWND window, int button, const std::function<void(HWND printDialog)>& during, bool& printDialogSeen,
               bool& returnedDuringDialog)
{
    volatile LONG commandReturned = 0;
    DialogWatcher printWatcher("Print", [&](HWND printDialog) {
        during(printDialog);
        returnedDuringDialog = commandReturned != 0;
        PostMessageA(printDialog, WM_COMMAND, button, 0);
    });
    SendMessageA(window, WM_COMMAND, IDM_PRINT_GRAPH, 0);
    commandReturned = 1;
    printDialogSeen = printWatcher.Seen();
}

// Exit, the close box and Print Graph chosen while the Print dialog is open:
// each gets the one box, owned by the main window; nothing is saved, the
// window stays, and once the dialog is confirmed the job goes on to the PDF
// printer under the name "Secant - Curvello".
TEST_F(PrintJob16Test, CommandsDuringThePrintDialogGetTheOneBoxAndTheJobGoesOn)
{
    Command(IDM_SECANT);
    const std::set<std::string> before = ListPdfs();
    const std::vector<std::pair<UINT, WPARAM>> tries = {
        {WM_COMMAND, IDM_EXIT}, {WM_CLOSE, 0}, {WM_COMMAND, IDM_PRINT_GRAPH}};
    std::vector<Refused> refused(tries.size());
    bool statusDisabled = false;
    bool mainEnabled = false;
    HWND statusOwnsPrintDialog = nullptr;
    bool printDialogSeen = false;
    bool returnedDuringDialog = true;
    PrintWith(
        window, IDOK,
        [&](HWND printDialog) {
            statusOwnsPrintDialog = GetWindow(printDialog, GW_OWNER);
            statusDisabled = !IsWindowEnabled(printStatusDialog);
            mainEnabled = IsWindowEnabled(window) != 0;
            for (size_t i = 0; i < tries.size(); ++i) {
                Refused& box = refused[i];
                DialogWatcher boxWatcher(BUSY_CAPTION, [&](HWND found) {
                    box.texts = ChildTexts(found);
                    box.owner = GetWindow(found, GW_OWNER);
                    PostMessageA(found, WM_COMMAND, IDOK, 0);
                });
                PostMessageA(window, tries[i].first, tries[i].second, 0);
                box.seen = WaitFor([&] { return boxWatcher.Seen(); });
                WaitFor([&] { return FindDialog(BUSY_CAPTION) == nullptr; });
            }
        },
        printDialogSeen, returnedDuringDialog);
    EXPECT_TRUE(printDialogSeen);
    EXPECT_FALSE(returnedDuringDialog) << "the command returns when the job is over";
    EXPECT_EQ(statusOwnsPrintDialog != nullptr, true);
    EXPECT_TRUE(statusDisabled);
    EXPECT_TRUE(mainEnabled);
    for (size_t i = 0; i < tries.size(); ++i) {
        EXPECT_TRUE(refused[i].seen) << i;
        EXPECT_EQ(refused[i].owner, window) << i;
        EXPECT_TRUE(Says(refused[i].texts, BUSY_TEXT)) << i;
    }
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(SettingsKeyExists()) << "nothing saved";
    EXPECT_EQ(printInProgress, 0);
    EXPECT_FALSE(IsWindow(printStatusDialog));
    const std::string pdf = WaitForNewPdf(before, "Secant");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(PdfTitle(pdf), "Secant - Curvello");
}

// Cancel and the close box of the status dialog, whatever reaches it, do not
// stop a confirmed job: it ends with EndDoc and reaches the printer.
TEST_F(PrintJob16Test, ConfirmedJobCannotBeCancelled)
{
    Command(IDM_TANGENT);
    const std::set<std::string> before = ListPdfs();
    bool printDialogSeen = false;
    bool returnedDuringDialog = true;
    PrintWith(
        window, IDOK,
        [&](HWND) {
            PostMessageA(printStatusDialog, WM_COMMAND, IDCANCEL, 0);
            PostMessageA(printStatusDialog, WM_CLOSE, 0, 0);
        },
        printDialogSeen, returnedDuringDialog);
    EXPECT_TRUE(printDialogSeen);
    EXPECT_EQ(printInProgress, 0);
    const std::string pdf = WaitForNewPdf(before, "Tangent");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(PdfTitle(pdf), "Tangent - Curvello");
}

// A cancelled Print dialog ends the job at once: the status dialog goes, and
// the next Print Graph is taken.
TEST_F(PrintJob16Test, CancelledPrintDialogEndsTheJob)
{
    Command(IDM_COSINE);
    bool printDialogSeen = false;
    bool returnedDuringDialog = true;
    HWND status = nullptr;
    PrintWith(window, IDCANCEL, [&](HWND) { status = printStatusDialog; }, printDialogSeen, returnedDuringDialog);
    EXPECT_TRUE(printDialogSeen);
    EXPECT_EQ(printInProgress, 0);
    EXPECT_FALSE(IsWindow(status));
    bool again = false;
    PrintWith(window, IDCANCEL, [](HWND) {}, again, returnedDuringDialog);
    EXPECT_TRUE(again);
}

}  // namespace
