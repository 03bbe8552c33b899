// Print jobs through the real main window, status dialog, common dialogs and
// spooler: how a job starts, what refuses while it runs, and how it ends.
#include "tests/print/PrintFixture.h"

#include <commdlg.h>

#include <cstring>

#include "model/CommandIds.h"
#include "print/PrintJob.h"
#include "shell/MainWindow.h"
#include "app/ShellState.h"
#include "app/resource.h"

namespace {

constexpr int SELECTION_CHOICE = 0x421;  // rad2 of the common Print dialog
constexpr int LANDSCAPE_CHOICE = 0x421;  // rad2 of the common Print Setup dialog

// What a message box showed, and who owned it.
struct BoxSeen {
    bool seen = false;
    HWND owner = nullptr;
    std::vector<std::string> texts;
    bool Says(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }
};

// Runs `send` on this thread while a watcher dismisses the box `caption`.
BoxSeen DismissBox(const char* caption, const std::function<void()>& send)
{
    BoxSeen box;
    {
        DialogWatcher watcher(caption, [&](HWND found) {
            box.texts = ChildTexts(found);
            box.owner = GetWindow(found, GW_OWNER);
            PostMessageA(found, WM_COMMAND, IDOK, 0);
        });
        send();
        box.seen = watcher.Seen();
    }
    return box;
}

using JobTest = PrintFixture;

TEST_F(JobTest, StatusDialogSumsUpTheGraphAndOwnsThePrintDialog)
{
    struct Row {
        const char* name;
        std::vector<WPARAM> commands;  // from the first-run state
        int32_t connectMethod;         // set afterwards when not 0, as the registry may give it
        const char* graphType;
        const char* connection;
        const char* gridLines;
        const char* sonar;
    };
    // clang-format off
    const Row ROWS[] = {
        {"the first run", {}, 0, "Sine", "Connected Dots", "On", "Off"},
        {"cotangent, sonar, no grid", {IDM_COTANGENT, IDM_POINT_SONAR, IDM_GRID_LINES}, 0, "Cotangent",
         "Connected Dots", "Off", "On"},
        {"no point connection", {IDM_NO_POINT_CONNECTION}, 0, "Sine", "No Dot Connection", "On", "Off"},
        {"unconnected dots, secant", {IDM_UNCONNECTED_DOTS, IDM_SECANT}, 0, "Secant", "Unconnected Dots", "On",
         "Off"},
        {"a connection code without a name", {}, 5, "Sine", "", "On", "Off"},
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
        HWND printDialog = StartJob();
        ASSERT_NE(printDialog, nullptr);
        HWND status = printStatusDialog;
        ASSERT_TRUE(IsWindow(status));
        EXPECT_EQ(WindowText(status), "Printing Graph...");
        EXPECT_EQ(GetWindow(status, GW_OWNER), nullptr) << "a top-level window of its own";
        EXPECT_NE(GetWindowLongA(status, GWL_STYLE) & WS_MINIMIZEBOX, 0);
        EXPECT_EQ(ItemText(status, ID_STATUS_GRAPH_TYPE), row.graphType);
        EXPECT_EQ(ItemText(status, ID_STATUS_CONNECTION), row.connection);
        EXPECT_EQ(ItemText(status, ID_STATUS_GRID_LINES), row.gridLines);
        EXPECT_EQ(ItemText(status, ID_STATUS_SONAR), row.sonar);
        // The Print dialog runs on the worker, owned by the status dialog, which it disables.
        EXPECT_NE(GetWindowThreadProcessId(printDialog, nullptr), GetCurrentThreadId());
        EXPECT_EQ(GetWindow(printDialog, GW_OWNER), status);
        EXPECT_FALSE(IsWindowEnabled(status));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(printDialog, SELECTION_CHOICE)));
        EXPECT_EQ(printInProgress, 1);
        PostMessageA(printDialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(PumpUntilJobEnds());
        EXPECT_FALSE(IsWindow(status));
    }
}

// Cancelled Print dialog: the status dialog goes, nothing is spooled, and the
// next Print Graph is taken at once.
TEST_F(JobTest, CancelledPrintDialogEndsTheJobQuietly)
{
    Command(IDM_TANGENT);
    std::set<std::string> before = ListPdfs();
    HWND printDialog = StartJob();
    ASSERT_NE(printDialog, nullptr);
    HWND status = printStatusDialog;
    PostMessageA(printDialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(PumpUntilJobEnds());
    EXPECT_FALSE(IsWindow(status));

    Command(IDM_COSINE);
    DialogAnswer confirm("Print", IDOK);
    Command(IDM_PRINT_GRAPH);
    ASSERT_TRUE(PumpUntilJobEnds());
    EXPECT_TRUE(confirm.Seen());
    // One queue prints in order: once the cosine is out, a tangent would have been too.
    EXPECT_FALSE(WaitForNewPdf(before, "Cosine_-_Curvello").empty());
    EXPECT_TRUE(NewPdfs(before, "Tangent_-_Curvello").empty());
}

// Cancel and the close box only decide how the document ends: the dialog
// stays until the page is drawn, and the document is aborted.
TEST_F(JobTest, CancelDuringThePauseAbortsTheDrawnDocument)
{
    struct Way {
        const char* name;
        std::function<void(HWND status)> cancel;
        const char* documentPrefix;
        WPARAM function;
    };
    const Way WAYS[] = {
        {"the Cancel button", [](HWND status) { SendMessageA(GetDlgItem(status, IDCANCEL), BM_CLICK, 0, 0); },
         "Tangent_-_Curvello", IDM_TANGENT},
        {"the close box", [](HWND status) { SendMessageA(status, WM_SYSCOMMAND, SC_CLOSE, 0); }, "Secant_-_Curvello",
         IDM_SECANT},
    };
    std::set<std::string> before = ListPdfs();
    for (const Way& way : WAYS) {
        SCOPED_TRACE(way.name);
        Command(way.function);
        HWND printDialog = StartJob();
        ASSERT_NE(printDialog, nullptr);
        HWND status = printStatusDialog;
        ASSERT_TRUE(ConfirmAndWaitForPause(printDialog));
        way.cancel(status);
        EXPECT_EQ(printCancelled, 1);
        EXPECT_TRUE(IsWindow(status)) << "the dialog stays until the page is drawn";
        ASSERT_TRUE(PumpUntilJobEnds());
        EXPECT_FALSE(IsWindow(status));
    }
    // A job printed after them comes out alone.
    Command(IDM_COSECANT);
    DialogAnswer confirm("Print", IDOK);
    Command(IDM_PRINT_GRAPH);
    ASSERT_TRUE(PumpUntilJobEnds());
    EXPECT_FALSE(WaitForNewPdf(before, "Cosecant_-_Curvello").empty());
    for (const Way& way : WAYS) {
        EXPECT_TRUE(NewPdfs(before, way.documentPrefix).empty()) << way.name;
    }
}

// While a job runs, a second job, Exit, closing and Page Setup are refused,
// each with its box owned by the main window; the running job goes on.
TEST_F(JobTest, WhileAJobRunsTheMainWindowRefuses)
{
    struct Refusal {
        const char* name;
        UINT message;
        WPARAM wParam;
        const char* caption;
        const char* text;
    };
    const Refusal REFUSALS[] = {
        {"Print Graph", WM_COMMAND, IDM_PRINT_GRAPH, "Print Graph",
         "I am already printing a graph; I cannot print more than one at a time."},
        {"Exit", WM_COMMAND, IDM_EXIT, "Exit",
         "I am currently printing a graph; wait until I am done spooling, then try to exit again."},
        {"the close box", WM_CLOSE, 0, "Exit",
         "I am currently printing a graph; wait until I am done spooling, then try to exit again."},
        {"Page Setup", WM_COMMAND, IDM_PAGE_SETUP, "Page Setup",
         "I am printing a graph; Page Setup is available again when it is done."},
    };
    std::set<std::string> before = ListPdfs();
    HWND printDialog = StartJob();
    ASSERT_NE(printDialog, nullptr);
    HANDLE worker = printThreadHandle;
    // The Print dialog keeps the job running for as long as the test needs.
    for (const Refusal& refusal : REFUSALS) {
        SCOPED_TRACE(refusal.name);
        BoxSeen box = DismissBox(refusal.caption, [&] { SendMessageA(window, refusal.message, refusal.wParam, 0); });
        EXPECT_TRUE(box.seen);
        EXPECT_EQ(box.owner, window);
        EXPECT_TRUE(box.Says(refusal.text));
        EXPECT_TRUE(IsWindow(window));
        EXPECT_EQ(printThreadHandle, worker) << "one job only";
        EXPECT_FALSE(SettingsKeyExists()) << "nothing saved";
    }
    EXPECT_TRUE(IsWindow(printDialog));
    PostMessageA(printDialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(PumpUntilJobEnds());

    EXPECT_FALSE(WaitForNewPdf(before, "Sine_-_Curvello").empty());
    EXPECT_EQ(NewPdfs(before, "Sine_-_Curvello").size(), 1u);
    // Once the job is over the window closes again.
    EXPECT_TRUE(CloseWindow());
}

// The page shows the graph of the moment Print Graph was chosen, whatever the
// main window does meanwhile; the job carries the function's name.
TEST_F(JobTest, ThePageKeepsTheSettingsOfItsStart)
{
    Command(IDM_UNCONNECTED_DOTS);
    GraphSettings chosen = graphSettings;
    std::set<std::string> before = ListPdfs();
    HWND printDialog = StartJob();
    ASSERT_NE(printDialog, nullptr);
    Command(IDM_TANGENT);  // while the Print dialog is open
    ASSERT_TRUE(ConfirmAndWaitForPause(printDialog));
    Command(IDM_GRID_LINES);  // in the pause
    Command(IDM_POINT_SONAR);
    ASSERT_TRUE(PumpUntilJobEnds());
    EXPECT_STREQ(graphSettings.functionName, "Tangent");

    std::string pdf = WaitForNewPdf(before, "Sine_-_Curvello");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(PdfTitle(pdf), "Sine - Curvello");
    Picture page = RasterisePdf(pdf);
    PrinterArea area = ChosenPrinterArea();
    EXPECT_LE(PageDifference(page, chosen, area), MATCH_LIMIT);
    EXPECT_GE(PageDifference(page, graphSettings, area), MISMATCH_FLOOR);
}

// Page Setup: the common Print Setup dialog, owned by the main window; what is
// chosen there (here landscape) is what the next job prints on.
TEST_F(JobTest, PageSetupChoosesThePaperOfTheNextJob)
{
    HWND owner = nullptr;
    DialogAnswer setup("Print Setup", IDOK, [&](HWND dialog) {
        owner = GetWindow(dialog, GW_OWNER);
        SendMessageA(GetDlgItem(dialog, LANDSCAPE_CHOICE), BM_CLICK, 0, 0);
    });
    Command(IDM_PAGE_SETUP);
    ASSERT_TRUE(setup.Seen());
    EXPECT_EQ(owner, window);
    ASSERT_NE(printSetup.hDevMode, nullptr);
    ASSERT_NE(printSetup.hDevNames, nullptr);
    PrinterArea area = ChosenPrinterArea();
    EXPECT_EQ(area.width, 3508);
    EXPECT_EQ(area.height, 2479);

    std::set<std::string> before = ListPdfs();
    DialogAnswer confirm("Print", IDOK);
    Command(IDM_PRINT_GRAPH);
    ASSERT_TRUE(PumpUntilJobEnds());
    EXPECT_TRUE(confirm.Seen());
    std::string pdf = WaitForNewPdf(before, "Sine_-_Curvello");
    ASSERT_FALSE(pdf.empty());
    Picture page = RasterisePdf(pdf);
    EXPECT_EQ(page.width, 3509);
    EXPECT_EQ(page.height, 2480);
    EXPECT_LE(PageDifference(page, graphSettings, area), MATCH_LIMIT);
    // Drawn upright on the sheet, it would not be this page.
    EXPECT_GE(PageDifference(page, graphSettings, {area.height, area.width}), MISMATCH_FLOOR);
    // The setting stays for the jobs after.
    EXPECT_EQ(ChosenPrinterArea().width, 3508);

    // The program's end frees the two handles.
    HGLOBAL mode = printSetup.hDevMode;
    HGLOBAL names = printSetup.hDevNames;
    EXPECT_TRUE(CloseWindow());
    ReleaseMainWindowResources(GetModuleHandleA(nullptr));
    EXPECT_EQ(printSetup.hDevMode, nullptr);
    EXPECT_EQ(printSetup.hDevNames, nullptr);
    EXPECT_EQ(GlobalSize(mode), 0u);
    EXPECT_EQ(GlobalSize(names), 0u);
}

// The keys of the accelerator table act on the main window while the status
// dialog is active with the focus on its Cancel button; Space does not press it.
TEST_F(JobTest, AcceleratorKeysActOnTheMainWindowWhileTheStatusDialogIsActive)
{
    // The keys must come within the job's pause; a machine too slow for that
    // gets another job.
    bool checkedInThePause = false;
    for (int attempt = 0; attempt < 3 && !checkedInThePause; ++attempt) {
        ReopenWindow();
        HWND printDialog = StartJob();
        ASSERT_NE(printDialog, nullptr);
        HWND status = printStatusDialog;
        ASSERT_TRUE(ConfirmAndWaitForPause(printDialog));
        ShowWindow(status, SW_RESTORE);
        HWND cancel = GetDlgItem(status, IDCANCEL);
        SetForegroundWindow(status);
        SetActiveWindow(status);
        SetFocus(cancel);
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == status && GetFocus() == cancel; }));
        PressKey('3');
        PressKey(VK_SPACE);
        PressKey(VK_OEM_PERIOD);
        bool acted = PumpUntil([] {
            return graphSettings.graphMethod == IDM_TANGENT && graphSettings.gridLines == 0 &&
                   graphSettings.pointSonar == 1;
        });
        // Let the key releases reach the button too.
        PumpMessages(window, accelerators);
        checkedInThePause = IsWindow(status) != FALSE;
        EXPECT_TRUE(acted);
        ExpectShows(window, {IDM_TANGENT, IDM_CONNECTED_DOTS, 0, 1, "Tangent"}, "after the keys");
        EXPECT_EQ(printCancelled, 0) << "Space pressed the Cancel button";
        ASSERT_TRUE(PumpUntilJobEnds());
    }
    EXPECT_TRUE(checkedInThePause);
}

// Takes the process's free address space in pieces of a megabyte, so that no
// new thread finds room for its stack; gives it back at the end.
class AddressSpaceTaken {
public:
    AddressSpaceTaken()
    {
        constexpr SIZE_T PIECE = 1 << 20;
        for (void* piece; (piece = VirtualAlloc(nullptr, PIECE, MEM_RESERVE, PAGE_NOACCESS)) != nullptr;) {
            pieces_.push_back(piece);
        }
    }
    ~AddressSpaceTaken()
    {
        for (void* piece : pieces_)
            VirtualFree(piece, 0, MEM_RELEASE);
    }
    AddressSpaceTaken(const AddressSpaceTaken&) = delete;
    AddressSpaceTaken& operator=(const AddressSpaceTaken&) = delete;

private:
    std::vector<void*> pieces_;
};

// A worker that cannot be started: its status dialog goes, the flag is
// lowered, the user is told, and the next Print Graph works.
TEST_F(JobTest, AJobWhoseWorkerCannotStartIsGivenUp)
{
    HWND status = nullptr;
    // The watcher's thread starts before the space is taken.
    BoxSeen box = DismissBox("Print Graph", [&] {
        AddressSpaceTaken taken;
        Command(IDM_PRINT_GRAPH);
        status = printStatusDialog;
    });
    ASSERT_NE(status, nullptr) << "the status dialog was made";
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.owner, window);
    EXPECT_TRUE(box.Says("The graph cannot be printed: the print job could not be started."));
    EXPECT_EQ(printThreadHandle, nullptr);
    EXPECT_EQ(printInProgress, 0);
    EXPECT_FALSE(IsWindow(status));

    HWND printDialog = StartJob();
    ASSERT_NE(printDialog, nullptr);
    PostMessageA(printDialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(PumpUntilJobEnds());
}

// A document that the printer does not take: nothing is drawn or spooled,
// the status dialog closes, the flag goes down, and the main window tells the
// user on its own thread.
TEST_F(JobTest, ADocumentThePrinterRefusesIsReportedByTheMainWindow)
{
    std::set<std::string> before = ListPdfs();
    HWND printDialog = StartJob();
    ASSERT_NE(printDialog, nullptr);
    HWND status = printStatusDialog;
    BoxSeen box;
    {
        SpoolFolderBlocked blocked;
        ASSERT_TRUE(blocked.Blocked());
        DialogWatcher watcher("Print Graph", [&](HWND found) {
            box.texts = ChildTexts(found);
            box.owner = GetWindow(found, GW_OWNER);
            PostMessageA(found, WM_COMMAND, IDOK, 0);
        });
        ASSERT_TRUE(ConfirmAndWaitForPause(printDialog));
        EXPECT_TRUE(PumpUntil([&] { return watcher.Seen() && printInProgress == 0; }));
        box.seen = watcher.Seen();
    }
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.owner, window);
    EXPECT_TRUE(box.Says("The printer did not accept the graph."));
    EXPECT_FALSE(IsWindow(status));
    EXPECT_EQ(printInProgress, 0);

    // A memory device context is no printer either.
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(StartPrintDocument(memory, "Sine - Curvello"));
    DeleteDC(memory);

    // The next job prints, and comes out alone.
    DialogAnswer confirm("Print", IDOK);
    Command(IDM_COSINE);
    Command(IDM_PRINT_GRAPH);
    ASSERT_TRUE(PumpUntilJobEnds());
    EXPECT_FALSE(WaitForNewPdf(before, "Cosine_-_Curvello").empty());
    EXPECT_TRUE(NewPdfs(before, "Sine_-_Curvello").empty());
}

// A spooler that takes the document but cannot write its page, its disk
// full: EndPage fails after StartDoc. The status dialog closes, and the main
// window tells the user once, on its own thread, with the box of a refused
// document, cancelled or not.
TEST_F(JobTest, APageTheSpoolerCannotWriteIsReportedOnce)
{
    struct Way {
        const char* name;
        bool cancel;
    };
    const Way WAYS[] = {{"confirmed", false}, {"cancelled in the pause", true}};
    for (const Way& way : WAYS) {
        SCOPED_TRACE(way.name);
        HWND printDialog = StartJob();
        ASSERT_NE(printDialog, nullptr);
        HWND status = printStatusDialog;
        SpoolFolderFull full;
        ASSERT_TRUE(full.Full()) << "a file system could not be mounted over the spool folder";
        BoxCounter boxes("Print Graph");
        ASSERT_TRUE(ConfirmAndWaitForPause(printDialog));
        if (way.cancel) {
            SendMessageA(GetDlgItem(status, IDCANCEL), BM_CLICK, 0, 0);
        }
        EXPECT_TRUE(PumpUntil([&] { return boxes.Count() > 0 && printInProgress == 0; }));
        // A second box would follow at once.
        PumpFor(window, accelerators, 1500);
        ASSERT_GE(boxes.Count(), 1);
        EXPECT_EQ(boxes.Count(), 1) << "one box only";
        EXPECT_EQ(boxes.firstOwner, window);
        EXPECT_EQ(boxes.firstThread, GetCurrentThreadId()) << "the box belongs to the main thread";
        EXPECT_NE(std::find(boxes.firstTexts.begin(), boxes.firstTexts.end(), "The printer did not accept the graph."),
                  boxes.firstTexts.end());
        EXPECT_FALSE(IsWindow(status));
        EXPECT_EQ(printInProgress, 0);
    }

    // Away from a printer every step after StartDoc fails too.
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(EndPrintDocument(memory, false));
    EXPECT_FALSE(EndPrintDocument(memory, true));
    DeleteDC(memory);
}

// After a page the spooler could not write, the next job prints, and comes
// out alone: the refused one never reaches the printer.
TEST_F(JobTest, AfterARefusedPageTheNextJobPrintsAlone)
{
    const std::set<std::string> before = ListPdfs();
    HWND printDialog = StartJob();
    ASSERT_NE(printDialog, nullptr);
    {
        SpoolFolderFull full;
        ASSERT_TRUE(full.Full()) << "a file system could not be mounted over the spool folder";
        DialogAnswer dismiss("Print Graph", IDOK);
        ASSERT_TRUE(ConfirmAndWaitForPause(printDialog));
        EXPECT_TRUE(PumpUntil([&] { return dismiss.Seen() && printInProgress == 0; }));
    }
    DialogAnswer confirm("Print", IDOK);
    Command(IDM_COSINE);
    Command(IDM_PRINT_GRAPH);
    ASSERT_TRUE(PumpUntilJobEnds());
    EXPECT_FALSE(WaitForNewPdf(before, "Cosine_-_Curvello").empty());
    EXPECT_TRUE(NewPdfs(before, "Sine_-_Curvello").empty());
}

TEST(DocumentName, IsTheFunctionNameWithTheProgramsName)
{
    struct Row {
        const char* functionName;
        const char* documentName;
    };
    // The longest name, "Cotangent", and a name of all 14 characters still fit the 40 bytes.
    const Row ROWS[] = {
        {"Sine", "Sine - Curvello"},
        {"Cotangent", "Cotangent - Curvello"},
        {"", " - Curvello"},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN - Curvello"},
    };
    for (const Row& row : ROWS) {
        GraphSettings settings = {};
        std::memcpy(settings.functionName, row.functionName, std::strlen(row.functionName) + 1);
        char name[40];
        std::memset(name, 'x', sizeof name);
        MakeDocumentName(name, settings);
        EXPECT_STREQ(name, row.documentName);
        for (size_t i = std::strlen(row.documentName); i < sizeof name; ++i) {
            EXPECT_EQ(name[i], 0) << row.functionName << ": byte " << i;
        }
    }
}

}  // namespace
