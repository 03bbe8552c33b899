// The printed page: what the spooler's PDF printer makes of a job, held
// against the raster surface's rendering of the same settings over the
// printer's HORZRES x VERTRES.
#include "tests/print/PrintFixture.h"

#include "model/CommandIds.h"
#include "app/ShellState.h"

namespace {

using PageTest = PrintFixture;

struct PageCase {
    const char* name;
    const char* documentPrefix;    // the PDF printer's file name for the document
    std::vector<WPARAM> commands;  // from the first-run state
};

// clang-format off
const PageCase PAGE_CASES[] = {
    {"the default sine", "Sine_-_Curvello", {}},
    {"tangent with its asymptotes", "Tangent_-_Curvello", {IDM_TANGENT}},
    {"cosecant, unconnected dots, sonar", "Cosecant_-_Curvello",
     {IDM_COSECANT, IDM_UNCONNECTED_DOTS, IDM_POINT_SONAR}},
    {"cotangent without grid lines or connection", "Cotangent_-_Curvello",
     {IDM_COTANGENT, IDM_GRID_LINES, IDM_NO_POINT_CONNECTION}},
};
// clang-format on

TEST_F(PageTest, ThePageIsTheGraphOverThePrintableArea)
{
    std::vector<Picture> printedPages;  // each case printed in a window of its own
    std::vector<GraphSettings> printedSettings;
    for (const PageCase& row : PAGE_CASES) {
        SCOPED_TRACE(row.name);
        for (WPARAM command : row.commands) {
            Command(command);
        }
        std::set<std::string> before = ListPdfs();
        DialogAnswer confirm("Print", IDOK);
        Command(IDM_PRINT_GRAPH);
        ASSERT_TRUE(PumpUntilJobEnds());
        ASSERT_TRUE(confirm.Seen());
        std::string pdf = WaitForNewPdf(before, row.documentPrefix);
        ASSERT_FALSE(pdf.empty());
        printedPages.push_back(RasterisePdf(pdf));
        printedSettings.push_back(graphSettings);
        ReopenWindow();
    }

    PrinterArea area = ChosenPrinterArea();
    // A4 at 300 dots per inch, the printable area one pixel short of the sheet.
    ASSERT_EQ(area.width, 2479);
    ASSERT_EQ(area.height, 3508);
    for (size_t i = 0; i < printedPages.size(); ++i) {
        SCOPED_TRACE(PAGE_CASES[i].name);
        const Picture& page = printedPages[i];
        EXPECT_EQ(page.width, 2480);
        EXPECT_EQ(page.height, 3509);
        // The same graph agrees within the tolerance; the graph of the next case does not.
        EXPECT_LE(PageDifference(page, printedSettings[i], area), MATCH_LIMIT);
        const GraphSettings& next = printedSettings[(i + 1) % printedSettings.size()];
        EXPECT_GE(PageDifference(page, next, area), MISMATCH_FLOOR) << "against " << next.functionName;
    }

    // A small change is seen too: the sine page against the sine with sonar squares.
    GraphSettings withSonar = printedSettings[0];
    withSonar.pointSonar = 1;
    EXPECT_GE(PageDifference(printedPages[0], withSonar, area), MISMATCH_FLOOR);
}

}  // namespace
