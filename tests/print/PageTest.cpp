// The printed page: what the spooler's PDF printer makes of a job, held
// against the raster surface's rendering of the same settings.
#include "tests/print/PrintFixture.h"

#include "model/CommandIds.h"
#include "render/GraphPainter.h"
#include "shell/ShellState.h"

namespace {

using PageTest = PrintFixture;

TEST_F(PageTest, SmokePrint)
{
    std::set<std::string> before = ListPdfs();
    DialogAnswer confirm("Print", IDOK);
    Command(IDM_PRINT_GRAPH);
    ASSERT_TRUE(PumpUntilJobEnds());
    EXPECT_TRUE(confirm.Seen());
    std::string pdf = WaitForNewPdf(before, "Sine_-_Curvello");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(PdfTitle(pdf), "Sine - Curvello");
    Picture page = RasterisePdf(pdf);
    printf("%d x %d\n", page.width, page.height);
}

}  // namespace
