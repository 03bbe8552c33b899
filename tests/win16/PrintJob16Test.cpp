// The 16-bit program's print job under Wine, with the real Print dialog and
// spooler: it runs inside the Print Graph command on the main thread, the one
// "Printing in Progress" box refuses Exit, closing and Print Graph while the
// Print dialog is open, and a confirmed job always reaches the printer.
#include "tests/print/PrintFixture.h"

#include <commdlg.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "model/CommandIds.h"
#include "print/PrintJob.h"
#include "app/ShellState.h"
#include "app/resource.h"

namespace {

using PrintJob16Test = PrintFixture;

constexpr char BUSY_TEXT[] = "I am currently printing a graph; please wait until I am done printing...";
constexpr char BUSY_CAPTION[] = "Printing in Progress";
constexpr DWORD WAIT_MS = 15000;  // a bound for waits that end at once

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
    PrintWith(
        window, IDCANCEL, [&](HWND) { status = printStatusDialog; }, printDialogSeen, returnedDuringDialog);
    EXPECT_TRUE(printDialogSeen);
    EXPECT_EQ(printInProgress, 0);
    EXPECT_FALSE(IsWindow(status));
    bool again = false;
    PrintWith(
        window, IDCANCEL, [](HWND) {}, again, returnedDuringDialog);
    EXPECT_TRUE(again);
}

// Page Setup chosen while the job's Print dialog is open would open a second
// dialog on the job's printSetup: it is refused with its own box, owned by
// the main window, and no Print Setup dialog opens.
TEST_F(PrintJob16Test, PageSetupIsRefusedDuringThePrintDialog)
{
    Refused box;
    bool printDialogSeen = false;
    bool returnedDuringDialog = true;
    // Should Print Setup open, it is closed again.
    DialogWatcher printSetup("Print Setup", [](HWND found) { PostMessageA(found, WM_COMMAND, IDCANCEL, 0); });
    PrintWith(
        window, IDCANCEL,
        [&](HWND) {
            DialogWatcher boxWatcher(PAGE_SETUP_CAPTION, [&](HWND found) {
                box.texts = ChildTexts(found);
                box.owner = GetWindow(found, GW_OWNER);
                PostMessageA(found, WM_COMMAND, IDOK, 0);
            });
            PostMessageA(window, WM_COMMAND, IDM_PAGE_SETUP, 0);
            box.seen = WaitFor([&] { return boxWatcher.Seen() || printSetup.Seen(); }) && boxWatcher.Seen();
            WaitFor([&] { return FindDialog(PAGE_SETUP_CAPTION) == nullptr; });
        },
        printDialogSeen, returnedDuringDialog);
    EXPECT_TRUE(printDialogSeen);
    EXPECT_TRUE(box.seen);
    EXPECT_FALSE(printSetup.Seen()) << "Page Setup opened during the job";
    EXPECT_EQ(box.owner, window);
    EXPECT_TRUE(Says(box.texts, PAGE_SETUP_REFUSED_TEXT));
    EXPECT_EQ(printInProgress, 0);
}

// The status dialog sums up the graph of the job, read while its Print
// dialog is open; this program's first run has sonar on.
TEST_F(PrintJob16Test, StatusDialogSumsUpTheGraph)
{
    struct Row {
        const char* name;
        std::vector<WPARAM> commands;  // from the first-run state
        int16_t connectMethod;         // set afterwards when not 0, as the database may give it
        const char* graphType;
        const char* connection;
        const char* gridLines;
        const char* sonar;
    };
    // clang-format off
    const Row ROWS[] = {
        {"the first run", {}, 0, "Sine", "Connected Dots", "On", "On"},
        {"cotangent, no sonar", {IDM_COTANGENT, IDM_POINT_SONAR}, 0, "Cotangent", "Connected Dots", "On", "Off"},
        {"no grid", {IDM_GRID_LINES}, 0, "Sine", "Connected Dots", "Off", "On"},
        {"no point connection", {IDM_NO_POINT_CONNECTION}, 0, "Sine", "No Dot Connection", "On", "On"},
        {"unconnected dots, secant", {IDM_UNCONNECTED_DOTS, IDM_SECANT}, 0, "Secant", "Unconnected Dots", "On",
         "On"},
        {"a connection code without a name", {}, 5, "Sine", "", "On", "On"},
    };
    // clang-format on
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.name);
        ReopenWindow();
        for (WPARAM command : row.commands) {
            Command(command);
        }
        if (row.connectMethod != 0) {
            graphSettings.connectMethod = row.connectMethod;
        }
        std::vector<std::string> shown;
        std::string caption;
        bool printDialogSeen = false;
        bool returnedDuringDialog = true;
        PrintWith(
            window, IDCANCEL,
            [&](HWND) {
                caption = WindowText(printStatusDialog);
                for (int id : {ID_STATUS_GRAPH_TYPE, ID_STATUS_CONNECTION, ID_STATUS_GRID_LINES, ID_STATUS_SONAR}) {
                    shown.push_back(ItemText(printStatusDialog, id));
                }
            },
            printDialogSeen, returnedDuringDialog);
        ASSERT_TRUE(printDialogSeen);
        EXPECT_EQ(caption, "Printing Graph...");
        EXPECT_EQ(shown, (std::vector<std::string>{row.graphType, row.connection, row.gridLines, row.sonar}));
        EXPECT_EQ(printInProgress, 0);
    }
}

// A document the printer refuses, at StartDoc (no folder for job files) or
// after it (EndPage, the spooler's disk full): the status dialog goes, and
// the refused document's box, owned by the main window, comes once when the
// command is over.
TEST_F(PrintJob16Test, ARefusedDocumentIsReportedOnce)
{
    struct Way {
        const char* name;
        WPARAM function;
        bool full;  // else the folder is blocked
    };
    const Way WAYS[] = {
        {"refused at StartDoc", IDM_TANGENT, false},
        {"refused at EndPage", IDM_SECANT, true},
    };
    for (const Way& way : WAYS) {
        SCOPED_TRACE(way.name);
        Command(way.function);
        HWND status = nullptr;
        bool printDialogSeen = false;
        bool returnedDuringDialog = true;
        std::optional<SpoolFolderBlocked> blocked;
        std::optional<SpoolFolderFull> full;
        if (way.full) {
            ASSERT_TRUE(full.emplace().Full()) << "a file system could not be mounted over the spool folder";
        } else {
            ASSERT_TRUE(blocked.emplace().Blocked());
        }
        // The box is modal within the command: the counter answers it.
        BoxCounter boxes(PRINT_GRAPH_CAPTION);
        PrintWith(
            window, IDOK, [&](HWND) { status = printStatusDialog; }, printDialogSeen, returnedDuringDialog);
        PumpFor(window, accelerators, 1500);
        EXPECT_TRUE(printDialogSeen);
        ASSERT_GE(boxes.Count(), 1);
        EXPECT_EQ(boxes.Count(), 1) << "one box only";
        EXPECT_EQ(boxes.firstOwner, window);
        EXPECT_TRUE(Says(boxes.firstTexts, NOT_ACCEPTED_TEXT));
        EXPECT_FALSE(IsWindow(status));
        EXPECT_EQ(printInProgress, 0);
    }
}

// After refused documents the next job prints, and comes out alone.
TEST_F(PrintJob16Test, AfterRefusedDocumentsTheNextJobPrintsAlone)
{
    const std::set<std::string> before = ListPdfs();
    bool printDialogSeen = false;
    bool returnedDuringDialog = true;
    for (bool full : {false, true}) {
        Command(full ? IDM_SECANT : IDM_TANGENT);
        DialogAnswer dismiss(PRINT_GRAPH_CAPTION, IDOK);
        std::optional<SpoolFolderBlocked> blocked;
        std::optional<SpoolFolderFull> fullFolder;
        if (full) {
            ASSERT_TRUE(fullFolder.emplace().Full()) << "a file system could not be mounted over the spool folder";
        } else {
            ASSERT_TRUE(blocked.emplace().Blocked());
        }
        PrintWith(
            window, IDOK, [](HWND) {}, printDialogSeen, returnedDuringDialog);
        EXPECT_TRUE(dismiss.Seen());
    }
    Command(IDM_COSINE);
    PrintWith(
        window, IDOK, [](HWND) {}, printDialogSeen, returnedDuringDialog);
    EXPECT_FALSE(WaitForNewPdf(before, "Cosine_-_Curvello").empty());
    EXPECT_TRUE(NewPdfs(before, "Tangent_-_Curvello").empty());
    EXPECT_TRUE(NewPdfs(before, "Secant_-_Curvello").empty());
}

#ifdef CURVELLO_NATIVE_RENDER_PATH
// `curvello-render --edition 16` with `options` over `area`, as a Picture:
// the native renderer draws as this program does.
Picture RenderWithNativeRenderer(const std::string& options, const PrinterArea& area)
{
    const std::string base =
        "/tmp/curvello-print16-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
    const std::string command = std::string(CURVELLO_NATIVE_RENDER_PATH) + " --edition 16 --size " +
                                std::to_string(area.width) + "x" + std::to_string(area.height) + " " + options +
                                " -o " + base + ".png && convert " + base + ".png " + base + ".ppm";
    return ReadUnixPicture(command, base + ".ppm");
}

// The printed page is the graph of the moment Print Graph was chosen, drawn
// as `curvello-render --edition 16` draws it over the printer's area; a
// change of the graph while the Print dialog is open does not reach it.
TEST_F(PrintJob16Test, ThePageIsTheSixteenBitGraphOverThePrintableArea)
{
    const std::set<std::string> before = ListPdfs();
    bool printDialogSeen = false;
    bool returnedDuringDialog = true;
    PrintWith(
        window, IDOK, [&](HWND) { PostMessageA(window, WM_COMMAND, IDM_TANGENT, 0); }, printDialogSeen,
        returnedDuringDialog);
    ASSERT_TRUE(printDialogSeen);
    EXPECT_STREQ(graphSettings.functionName, "Tangent");
    const std::string pdf = WaitForNewPdf(before, "Sine_-_Curvello");
    ASSERT_FALSE(pdf.empty());
    const Picture page = RasterisePdf(pdf);
    const PrinterArea area = ChosenPrinterArea();
    ASSERT_EQ(area.width, 2479);
    ASSERT_EQ(area.height, 3508);

    struct Row {
        const char* options;
        bool same;
    };
    // The first run: sine, Connected Dots, grid lines and sonar squares on.
    const Row ROWS[] = {
        {"", true},
        {"--function tangent", false},
        {"--sonar off", false},
    };
    const uint32_t background = Color(graphSettings, ColorElement::Background);
    const std::vector<uint32_t> dashed = {Color(graphSettings, ColorElement::GridLine),
                                          Color(graphSettings, ColorElement::Asymptote)};
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.options);
        const Picture drawn = RenderWithNativeRenderer(row.options, area);
        ASSERT_EQ(drawn.width, area.width);
        const PictureDifference difference = ComparePictures(drawn, page, background, dashed);
        const size_t total = difference.expectedInkMissing + difference.printedInkUnexpected;
        if (row.same) {
            EXPECT_LE(total, MATCH_LIMIT);
        } else {
            EXPECT_GE(total, MISMATCH_FLOOR);
        }
    }
}
#endif

}  // namespace
