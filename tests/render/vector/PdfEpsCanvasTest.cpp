// The PDF and EPS writers: their numbers, colours and escaped strings, the
// header and body they write for a few calls (from the PDF and PostScript
// syntax and the procedures' arguments), a PDF whose cross-reference offsets
// and stream length are those of its bytes, a label that tries to end its
// string kept inside it (and still read by qpdf and Ghostscript), the date
// from SOURCE_DATE_EPOCH or none, and a failed write told by Finish.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/raster/PenPatterns.h"
#include "render/vector/DocumentDate.h"
#include "render/vector/PageText.h"
#include "render/vector/PdfCanvas.h"
#include "render/vector/PostScriptCanvas.h"

namespace {

std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    return text;
}

template <typename Canvas, typename Draw>
std::string Written(Draw draw, int32_t width = 4, int32_t height = 3, int32_t dpi = 96, const char* epoch = nullptr)
{
    std::FILE* file = std::tmpfile();
    Canvas canvas(file, width, height, dpi, epoch);
    draw(canvas);
    EXPECT_TRUE(canvas.Finish());
    std::string text = ReadAll(file);
    std::fclose(file);
    return text;
}

std::string Number(double value)
{
    std::string text;
    AppendNumber(text, value);
    return text;
}

// The PDF's content stream, inflated.
std::string ContentOf(const std::string& pdf)
{
    const size_t start = pdf.find("stream\n") + 7;
    const size_t end = pdf.find("\nendstream");
    std::string out(1 << 20, '\0');
    uLongf size = out.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(pdf.data() + start), end - start),
              Z_OK);
    out.resize(size);
    return out;
}

// The PostScript page's body: what follows the setup's font selection.
std::string BodyOf(const std::string& eps)
{
    const std::string setup = "12 scalefont setfont\n";
    const size_t start = eps.find(setup) + setup.size();
    return eps.substr(start, eps.find("grestore\nshowpage") - start);
}

TEST(PageText, NumbersExactAndShort)
{
    // Whole numbers as integers; multiples of 1/64 and 1/128 in their few
    // exact decimals; the scale 72 / dpi in the shortest text that reads
    // back as the double.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {3, "3"},
        {-2, "-2"},
        {0.5, ".5"},
        {-0.5, "-.5"},
        {1.0 / 64, ".015625"},
        {12 - 1.0 / 64, "11.984375"},
        {10.4921875, "10.4921875"},
        {0.75, ".75"},
        {72.0 / 300, ".24"},
        {72.0 / 97, ".7422680412371134"},
        {32767 * 72.0 / 96, "24575.25"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Number(value), text) << value;
}

TEST(PageText, ColorsFromColorref)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {0x00000000, "0 0 0"},
        {0x00FFFFFF, "1 1 1"},
        {0x000000FF, "1 0 0"},       // red is the low byte
        {0x00800000, "0 0 .50196"},  // 128 / 255 = 0.5019607...
        {0x00010203, ".01176 .00784 .00392"},
    };
    for (const auto& [color, text] : cases) {
        std::string out;
        AppendColor(out, color);
        EXPECT_EQ(out, text) << std::hex << color;
    }
}

// A label from a settings file cannot end its string: the parentheses and
// the backslash are escaped, and every byte outside printable ASCII is three
// octal digits.
TEST(PageText, StringsEscaped)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "(plain)"},
        {") showpage (", "(\\) showpage \\()"},
        {"a\\b\\", "(a\\\\b\\\\)"},
        {"\\) stroke %", "(\\\\\\) stroke %)"},
        {std::string("\n\r\0\x7F\xE9\xFF", 6), "(\\012\\015\\000\\177\\351\\377)"},
    };
    for (const auto& [text, escaped] : cases) {
        std::string out;
        AppendLiteralString(out, text);
        EXPECT_EQ(out, escaped) << text;
    }
}

TEST(PageText, ControlsAndUndefinedCodesShownAsQuestionMarks)
{
    const std::string text = "a\tb\x7F\x81\x8D\x8F\x90\x9D\xE9\x80";
    const std::string shown = "a?b?" + std::string(5, '?') + "\xE9\x80";
    EXPECT_EQ(ShownText(text), shown);
}

TEST(DocumentDate, SourceDateEpochIsAWholeNumber)
{
    int64_t seconds = -1;
    EXPECT_TRUE(ParseSourceDateEpoch("0", seconds));
    EXPECT_EQ(seconds, 0);
    EXPECT_TRUE(ParseSourceDateEpoch("1700000000", seconds));
    EXPECT_EQ(seconds, 1700000000);
    for (const char* bad : {"", "-1", "12a", " 5", "1e9", "999999999999999"})
        EXPECT_FALSE(ParseSourceDateEpoch(bad, seconds)) << bad;
    EXPECT_FALSE(ParseSourceDateEpoch(nullptr, seconds));
}

TEST(DocumentDate, DatesInUtc)
{
    // As `date -u -d @1700000000` gives it: Tue Nov 14 22:13:20 UTC 2023.
    EXPECT_EQ(IsoDate(0), "1970-01-01T00:00:00");
    EXPECT_EQ(IsoDate(1700000000), "2023-11-14T22:13:20");
    EXPECT_EQ(PdfDate(1700000000), "D:20231114221320Z");
    EXPECT_EQ(PostScriptDate(1700000000), "Tue Nov 14 22:13:20 2023");
    EXPECT_EQ(PostScriptDate(0), "Thu Jan  1 00:00:00 1970");
}

TEST(PostScriptCanvas, HeaderBoundingBoxInPointsRoundedOut)
{
    struct Case {
        int32_t width, height, dpi;
        const char* box;
        const char* hiRes;
    };
    const Case cases[] = {
        {640, 480, 96, "0 0 480 360", "0 0 480 360"},
        {600, 300, 300, "0 0 144 72", "0 0 144 72"},
        {101, 1, 300, "0 0 25 1", "0 0 24.24 .24"},  // 101 * 72 / 300 = 24.24
        {1, 175, 96, "0 0 1 132", "0 0 .75 131.25"},
    };
    for (const Case& c : cases) {
        const std::string eps = Written<PostScriptCanvas>([](PostScriptCanvas&) {}, c.width, c.height, c.dpi);
        EXPECT_EQ(eps.substr(0, eps.find("%%BoundingBox")),
                  "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Curvello\n%%LanguageLevel: 2\n%%DocumentData: Clean7Bit\n"
                  "%%DocumentNeededResources: font Helvetica\n");
        EXPECT_NE(eps.find(std::string("\n%%BoundingBox: ") + c.box + "\n%%HiResBoundingBox: " + c.hiRes +
                           "\n%%EndComments\n"),
                  std::string::npos)
            << c.width << "x" << c.height;
        EXPECT_TRUE(eps.ends_with("grestore\nshowpage\n%%Trailer\nend\n%%EOF\n"));
    }
}

// The body is the procedures' calls: a box's corner and size in pixels, a
// colour only when it changes, a dash per pixel of a band's width with the
// pattern's lengths in pixels and its phase half a pixel early.
TEST(PostScriptCanvas, BodyOfProcedureCalls)
{
    const std::string eps = Written<PostScriptCanvas>([](PostScriptCanvas& c) {
        const PixelBox boxes[] = {{1, 2, 4, 3}, {0, 0, 1, 1}};
        c.FillBoxes(0x000000FF, boxes);
        c.FillBoxes(0x000000FF, std::span<const PixelBox>(boxes, 1));
        const DashedBand bands[] = {{{0, 1, 2, 3}, true, false}, {{0, 0, 4, 1}, false, true}};
        c.Dashes(0x00FF0000, PatternOf(PenStyle::Dot), bands);
        c.Text(1, 2, "a(", 0x00000000);
    });
    // The dot pen's 1-on, 1-off pattern... as PatternOf gives it, in points
    // at 96 dpi (0.75 a pixel): lengths 0.75 times its own, the phase half
    // a pixel short of a period, the width 63/64 pixel (.73828125).
    const PenPattern& dot = PatternOf(PenStyle::Dot);
    const std::string dash = "[" + Decimals(dot.onLength * 0.75, 6) + " " +
                             Decimals((dot.period - dot.onLength) * 0.75, 6) + "]" +
                             Decimals((dot.period - 0.5) * 0.75, 6) + " setdash .738281 setlinewidth\n";
    // Strokes through x + 63/128 (columns 0 and 1: .369140625 and
    // 1.119140625 points, to 1/256 94/256 and 286/256, so .367 and 1.117),
    // down from row 1 (.75) to a quarter pixel short of 3 (2.0625, "2.062");
    // row 0 leftwards from 1/64 short of 4 (2.98828125) to a quarter pixel
    // past 0 less 1/64 (.17578125, "0.176").
    EXPECT_EQ(BodyOf(eps), "1 0 0 C\ngsave P\n1 2 3 1 R\n0 0 1 1 R\ngrestore\ngsave P\n1 2 3 1 R\ngrestore\n0 0 1 C\n" +
                               dash +
                               ".367 .75 m .367 2.062 l\n1.117 .75 m 1.117 2.062 l\n2.988 .367 m .176 .367 l\nstroke\n"
                               // 14 cells wide, the baseline 4 + 7 rows below the top
                               "0 0 0 C\n(a\\() 14 1 13 T\n");
}

TEST(PostScriptCanvas, CreationDateOnlyFromSourceDateEpoch)
{
    const auto noDraw = [](PostScriptCanvas&) {};
    const std::string dated = Written<PostScriptCanvas>(noDraw, 4, 3, 96, "1700000000");
    const size_t line = dated.find("%%CreationDate: Tue Nov 14 22:13:20 2023\n");
    EXPECT_NE(line, std::string::npos);
    EXPECT_LT(line, dated.find("%%EndComments"));
    for (const char* epoch : {static_cast<const char*>(nullptr), "", "soon"})
        EXPECT_EQ(Written<PostScriptCanvas>(noDraw, 4, 3, 96, epoch).find("CreationDate"), std::string::npos);
}

// Every object's offset in the cross-reference table is where it starts,
// the stream's length object holds its bytes, and startxref points at the table.
TEST(PdfCanvas, OffsetsAndLengthAreThoseOfTheBytes)
{
    const std::string pdf = Written<PdfCanvas>([](PdfCanvas& c) {
        const PixelBox box{1, 2, 4, 8};
        for (int i = 0; i < 5000; ++i)  // content deflated in more than one piece
            c.FillBoxes(0x00000000 + i % 2, std::span<const PixelBox>(&box, 1));
    });
    ASSERT_TRUE(pdf.starts_with("%PDF-1.4\n"));
    const size_t table = pdf.find("\nxref\n") + 1;
    ASSERT_NE(table, 0U);
    EXPECT_TRUE(pdf.ends_with("startxref\n" + std::to_string(table) + "\n%%EOF\n"));
    EXPECT_EQ(pdf.substr(table, 29), "xref\n0 8\n0000000000 65535 f \n");
    for (int object = 1; object <= 7; ++object) {
        const std::string entry = pdf.substr(table + 29 + 20 * (object - 1), 20);
        const size_t offset = std::stoull(entry.substr(0, 10));
        EXPECT_EQ(entry.substr(10), " 00000 n \n");
        EXPECT_EQ(pdf.substr(offset, std::to_string(object).size() + 6), std::to_string(object) + " 0 obj") << object;
    }
    const size_t start = pdf.find("stream\n") + 7;
    const size_t end = pdf.find("\nendstream");
    EXPECT_NE(pdf.find("6 0 obj\n" + std::to_string(end - start) + "\nendobj\n"), std::string::npos);
    EXPECT_NE(pdf.find("5 0 obj\n<</Length 6 0 R/Filter/FlateDecode>>\nstream\n"), std::string::npos);
}

// The content: pixel units, y down, from the page's top; a box EDGE_INSET
// short of its right and bottom edges; a band's stroke through its middle,
// as wide as it less the inset, its dashes inset at both ends.
TEST(PdfCanvas, ContentInPixelUnits)
{
    const std::string pdf = Written<PdfCanvas>(
        [](PdfCanvas& c) {
            const PixelBox boxes[] = {{1, 2, 4, 3}};
            c.FillBoxes(0x000000FF, boxes);
            const DashedBand bands[] = {{{0, 1, 2, 5}, true, false}, {{0, 0, 4, 1}, false, true}};
            c.Dashes(0x00FF0000, PatternOf(PenStyle::Dot), bands);
            c.Text(1, 2, "ab", 0x00000000);
        },
        4, 3, 300);
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 .96 .72 ]"), std::string::npos);
    const PenPattern& dot = PatternOf(PenStyle::Dot);
    const std::string dash = "[" + Number(dot.onLength - 2.0 / 64) + " " +
                             Number(dot.period - dot.onLength + 2.0 / 64) + "]" + Number(dot.period - 1.0 / 64) +
                             " d\n";
    // "ab" in Helvetica: 556 + 556 thousandths of 12 pixels, scaled to 14 pixels.
    const std::string scale = Number(14 * 100 / (1112 * 12 / 1000.0));
    EXPECT_EQ(ContentOf(pdf), ".24 0 0 -.24 0 .72 cm\n1 0 0 rg\n1 2 2.984375 .984375 re\nf\n0 0 1 RG\n" + dash +
                                  "1.984375 w\n.9921875 1 m .9921875 5 l\nS\n.984375 w\n4 .4921875 m 0 .4921875 l\nS\n"
                                  "0 0 0 rg\nBT/F1 12 Tf 1 0 0 -1 1 13 Tm " +
                                  scale + " Tz(ab)Tj ET\n");
}

// A path holds only its moves and lines up to its stroke: the width and the
// pattern come before it, however long the band list (here more than one
// piece of content of each of two widths).
TEST(PdfCanvas, NothingButMovesAndLinesInsideAPath)
{
    const std::string pdf = Written<PdfCanvas>(
        [](PdfCanvas& c) {
            std::vector<DashedBand> bands;
            for (int32_t i = 0; i < 4000; ++i)
                bands.push_back(DashedBand{{2 * i, 0, 2 * i + 1 + i % 2, 100}, true, false});
            c.Dashes(0x00FF0000, PatternOf(PenStyle::Dash), bands);
        },
        8000, 100);
    const std::string content = ContentOf(pdf);
    bool inPath = false;
    int paths = 0;
    int lines = 0;
    for (size_t at = 0, end; at < content.size(); at = end + 1) {
        end = content.find('\n', at);
        const std::string line = content.substr(at, end - at);
        if (line.ends_with(" l")) {
            EXPECT_NE(line.find(" m "), std::string::npos) << line;
            inPath = true;
            ++lines;
        } else if (line == "S") {
            EXPECT_TRUE(inPath);
            inPath = false;
            ++paths;
        } else {
            EXPECT_FALSE(inPath) << line;
        }
    }
    EXPECT_EQ(paths, 2);
    EXPECT_EQ(lines, 4000);
}

TEST(PdfCanvas, CreationDateOnlyFromSourceDateEpoch)
{
    const auto noDraw = [](PdfCanvas&) {};
    EXPECT_NE(Written<PdfCanvas>(noDraw, 4, 3, 96, "1700000000").find("/CreationDate(D:20231114221320Z)"),
              std::string::npos);
    for (const char* epoch : {static_cast<const char*>(nullptr), "", "soon"})
        EXPECT_EQ(Written<PdfCanvas>(noDraw, 4, 3, 96, epoch).find("CreationDate"), std::string::npos);
}

// A write that fails (a full disk) makes Finish false with the write's errno.
TEST(PdfEpsCanvas, FailedWriteToldByFinish)
{
    for (const bool pdf : {true, false}) {
        std::FILE* full = std::fopen("/dev/full", "wb");
        ASSERT_NE(full, nullptr);
        errno = 0;
        bool finished = false;
        const PixelBox box{0, 0, 1, 1};
        if (pdf) {
            PdfCanvas canvas(full, 10, 10, 96, nullptr);
            canvas.FillBoxes(0, std::span<const PixelBox>(&box, 1));
            finished = canvas.Finish();
        } else {
            PostScriptCanvas canvas(full, 10, 10, 96, nullptr);
            canvas.FillBoxes(0, std::span<const PixelBox>(&box, 1));
            finished = canvas.Finish();
        }
        EXPECT_FALSE(finished) << pdf;
        EXPECT_EQ(errno, ENOSPC) << pdf;
        std::fclose(full);
    }
}

// A label that tries to end its string and run its own operators, written
// into both files: qpdf finds the PDF sound and Ghostscript reads the EPS
// without an error or a word on stderr.
TEST(PdfEpsCanvas, HostileLabelStaysInItsString)
{
    const std::string label = ") showpage (\\) quit (\\\\";
    const std::string folder = ::testing::TempDir();
    const auto draw = [&](VectorCanvas& c) {
        const PixelBox box{0, 0, 200, 40};
        c.FillBoxes(0x00FFFFFF, std::span<const PixelBox>(&box, 1));
        c.Text(2, 2, label, 0x00000000);
    };
    const std::string pdf = Written<PdfCanvas>(draw, 200, 40);
    const std::string eps = Written<PostScriptCanvas>(draw, 200, 40);
    EXPECT_NE(ContentOf(pdf).find("(\\) showpage \\(\\\\\\) quit \\(\\\\\\\\)Tj"), std::string::npos);
    EXPECT_NE(eps.find("(\\) showpage \\(\\\\\\) quit \\(\\\\\\\\) " + std::to_string(label.size() * 7) + " 2 13 T\n"),
              std::string::npos);
    for (const auto& [name, bytes] : {std::pair{"label.pdf", pdf}, std::pair{"label.eps", eps}}) {
        std::FILE* file = std::fopen((folder + name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    if (std::system("command -v qpdf >/dev/null && command -v gs >/dev/null") != 0)
        GTEST_SKIP() << "qpdf or gs missing (tools/setup.sh)";
    EXPECT_EQ(std::system(("qpdf --check '" + folder + "label.pdf' >/dev/null").c_str()), 0);
    const std::string errors = folder + "label-gs.txt";
    EXPECT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r96 -dEPSCrop -sOutputFile='" + folder +
                           "label.png' '" + folder + "label.eps' 2>'" + errors + "'")
                              .c_str()),
              0);
    std::FILE* file = std::fopen(errors.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file), "");
    std::fclose(file);
}

}  // namespace
