// Print jobs through the real main window, status dialog, common dialogs and
// spooler: how a job starts, what refuses while it runs, and how it ends.
#include "tests/print/PrintFixture.h"

#include <commdlg.h>

#include "model/CommandIds.h"
#include "print/PrintJob.h"
#include "shell/ShellState.h"
#include "shell/resource.h"

namespace {

using PrintJobTest = PrintFixture;

constexpr int PRINT_TO_FILE_BOX = 0x410;   // chx1 of the common Print dialog
constexpr int SELECTION_CHOICE = 0x421;    // rad2 of the common Print dialog
constexpr int LANDSCAPE_CHOICE = 0x421;    // rad2 of the common Print Setup dialog

// What a message box showed, and who owned it.
struct BoxSeen {
    bool seen = false;
    HWND owner = nullptr;
    std::vector<std::string> texts;
    bool Says(const std::string& text) const
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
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

class JobTest : public PrintFixture {
protected:
    // Print Graph, then the main thread pumps until the worker's Print dialog is open.
    HWND StartJob()
    {
        Command(IDM_PRINT_GRAPH);
        HWND printDialog = nullptr;
        PumpUntil([&] {
            printDialog = FindDialog("Print");
            return printDialog != nullptr && IsWindowVisible(printDialog);
        });
        return printDialog;
    }
    // Confirms the Print dialog and pumps until the worker pauses, its status dialog minimised.
    bool ConfirmAndWaitForPause(HWND printDialog)
    {
        HWND status = printStatusDialog;
        PostMessageA(printDialog, WM_COMMAND, IDOK, 0);
        return PumpUntil([&] { return IsIconic(status) || printInProgress == 0; }) && printInProgress != 0;
    }
};

std::string ItemText(HWND dialog, int id)
{
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

TEST_F(JobTest, StatusDialogSumsUpTheGraphAndOwnsThePrintDialog)
{
    struct Row {
        const char* name;
        std::vector<WPARAM> commands;   // from the first-run state
        int32_t connectMethod;          // set afterwards when not 0, as the registry may give it
        const char* graphType;
        const char* connection;
        const char* gridLines;
        const char* sonar;
    };
    const Row ROWS[] = {
        {"the first run", {}, 0, "Sine", "Connected Dots", "On", "Off"},
        {"cotangent, sonar, no grid", {IDM_COTANGENT, IDM_POINT_SONAR, IDM_GRID_LINES}, 0, "Cotangent",
         "Connected Dots", "Off", "On"},
        {"no point connection", {IDM_NO_POINT_CONNECTION}, 0, "Sine", "No Dot Connection", "On", "Off"},
        {"unconnected dots, secant", {IDM_UNCONNECTED_DOTS, IDM_SECANT}, 0, "Secant", "Unconnected Dots", "On",
         "Off"},
        {"a connection code without a name", {}, 5, "Sine", "", "On", "Off"},
    };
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
        {"the close box", [](HWND status) { SendMessageA(status, WM_SYSCOMMAND, SC_CLOSE, 0); },
         "Secant_-_Curvello", IDM_SECANT},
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
    Command(IDM_TANGENT);   // while the Print dialog is open
    ASSERT_TRUE(ConfirmAndWaitForPause(printDialog));
    Command(IDM_GRID_LINES);   // in the pause
    Command(IDM_POINT_SONAR);
    ASSERT_TRUE(PumpUntilJobEnds());
    EXPECT_STREQ(graphSettings.functionName, "Tangent");

    std::string pdf = WaitForNewPdf(before, "Sine_-_Curvello");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(PdfTitle(pdf), "Sine - Curvello");
    Picture page = RasterisePdf(pdf);
    PrinterArea area = ChosenPrinterArea();
    PictureDifference atStart = ComparePictures(RenderPicture(area.width, area.height, chosen), page, 0x00FFFFFF,
                                                {0x00808000, 0x000000FF});
    EXPECT_LE(atStart.expectedInkMissing + atStart.printedInkUnexpected, 50u);
    PictureDifference atEnd = ComparePictures(RenderPicture(area.width, area.height, graphSettings), page,
                                              0x00FFFFFF, {0x00808000, 0x000000FF});
    EXPECT_GE(atEnd.expectedInkMissing + atEnd.printedInkUnexpected, 1000u);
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
    PictureDifference difference = ComparePictures(RenderPicture(area.width, area.height, graphSettings), page,
                                                   0x00FFFFFF, {0x00808000, 0x000000FF});
    EXPECT_LE(difference.expectedInkMissing + difference.printedInkUnexpected, 50u);
    // The setting stays for the jobs after.
    EXPECT_EQ(ChosenPrinterArea().width, 3508);
}

}  // namespace
