// curvello-render: draws one graph into a PNG, SVG, PDF or EPS file, without
// a window, for documents and scripts.
#include <sys/resource.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/CommandIds.h"
#include "model/GraphSettings.h"
#include "model/ValueTexts.h"
#include "render/DisplayList.h"
#include "render/DrawingColors.h"
#include "render/GraphPainter.h"
#include "render/Png.h"
#include "render/RasterSurface.h"
#include "render/BandPlayer.h"
#include "render/vector/PdfCanvas.h"
#include "render/vector/PostScriptCanvas.h"
#include "render/vector/SvgCanvas.h"
#include "render/vector/VectorPicture.h"
#include "app/RegistryExportSettings.h"
#include "win16/GraphSettings16.h"
#include "tools/render/Masked.h"
#include "tools/render/OutputFile.h"
#include "tools/render/Progress.h"

namespace {

// Every refusal and every failure, each told in one line on stderr.
constexpr int EXIT_ERROR = 2;
// A graph whose ranges or tick spacings make none, which the window shows as
// its error line: a code of its own, so that a script can tell the values
// it gave from a failure to write.
constexpr int EXIT_UNDRAWABLE = 3;

constexpr char USAGE[] =
    "usage: curvello-render [options] -o FILE.png|FILE.svg|FILE.pdf|FILE.eps\n"
    "  --edition 32|16         draw as curvello.exe (32, default) or curvello16.exe (16) does,\n"
    "                          from that program's defaults; the first option when given\n"
    "  --size WxH              drawing area in pixels (default 640x480)\n"
    "  --function NAME         sine, cosine, tangent, cotangent, secant, cosecant (default sine)\n"
    "  --connect NAME          connected, unconnected, none (default connected)\n"
    "  --grid on|off           (default on)\n"
    "  --sonar on|off          (default off; on in edition 16)\n"
    "  --value \"NAME=TEXT\"     a value text by its registry name, e.g. \"Minimum X=-2p\"; repeatable\n"
    "  --color \"NAME=0xBBGGRR\" a colour by its element name, e.g. \"Axis Color=0x000000\"; repeatable;\n"
    "                          also 0x00BBGGRR, as the registry writes a COLORREF\n"
    "  --settings FILE.reg     the graph settings of a registry export of the program's key\n"
    "                          (regedit /e, reg export), read as the program reads them;\n"
    "                          options after it override it, graph options before it are replaced\n"
    "  -o FILE                 the image to write, - for standard output; its format by its\n"
    "                          extension (.png, .svg, .pdf, .eps; PNG for none or any other\n"
    "                          but .jpg, .jpeg, .gif, .bmp, .tif, .tiff and .webp, refused\n"
    "                          unless --format says what to write);\n"
    "                          a link's target, a FIFO or a device is written, not replaced\n"
    "  --format png|svg|pdf|eps  the format whatever the extension (PNG unless told for -)\n"
    "  --dpi N                 pixels per inch of the physical size (default 96): pages of\n"
    "                          W/N by H/N inches, the SVG's size (in pixels at 96, else in\n"
    "                          inches), the PNG's pHYs\n"
    "  --stats                 time of drawing and of writing, and peak memory, on stderr\n"
    "  --help                  this text\n"
    "  --version               the program's name and version\n"
    "exit codes: 0 written; 2 a usage error or a failure to read or write, nothing written;\n"
    "  3 ranges or tick spacings that make no graph (the window's error line), nothing written\n";

// The largest side: the largest device coordinate of a 16-bit system. The
// picture is drawn and written a band of rows at a time, so memory does not
// grow with the height.
constexpr int64_t MAX_SIDE = 32767;

// A word of --connect and the command id that goes into settings.connectMethod for it.
struct Connection {
    const char* name;
    int32_t code;
};

constexpr Connection CONNECTIONS[] = {
    {"connected", IDM_CONNECTED_DOTS},
    {"unconnected", IDM_UNCONNECTED_DOTS},
    {"none", IDM_NO_POINT_CONNECTION},
};

enum class Format {
    Png,
    Svg,
    Pdf,
    Eps
};

struct FormatName {
    const char* name;       // for --format
    const char* extension;  // of -o, in any case
    Format format;
};

// Options::format points into this table, so its entries must outlive parsing; at namespace scope
// they last as long as the program.
constexpr FormatName FORMATS[] = {
    {"png", ".png", Format::Png},
    {"svg", ".svg", Format::Svg},
    {"pdf", ".pdf", Format::Pdf},
    {"eps", ".eps", Format::Eps},
};

// Pixels per inch: from one (a pixel an inch wide) to 100000.
constexpr long MAX_DPI = 100000;

// What the command line asks for. The initial values are the defaults of the options that are not
// graph settings; the settings themselves are filled by MakeDefaultSettings before any argument is
// read.
struct Options {
    // Compared by address with EDITION_32 and EDITION_16, so it has to point at those objects and
    // not at copies of them.
    const Edition* edition = &EDITION_32;
    const FormatName* format = nullptr;  // from --format; else by the extension
    int32_t dotsPerInch = 96;
    GraphSettings settings;
    int32_t width = 640;
    int32_t height = 480;
    // Points into argv, not at a copy; null until -o is met.
    const char* output = nullptr;
    bool stats = false;
};

// The message echoes arguments and file names: their control characters are
// masked, so that it stays one line and leaves the terminal alone.
void Tell(const std::string& message)
{
    std::fprintf(stderr, "curvello-render: %s\n", Masked(message).c_str());
}

bool Fail(const std::string& message)
{
    Tell(message);
    return false;
}

bool SameIgnoringCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        // std::tolower is undefined for negative values other than EOF, hence the casts.
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    // The loop ends at the shorter text's terminator, so this is true just when both end together:
    // "sin" against "sine" compares '\0' with 'e' and fails.
    return *a == *b;
}

// A whole decimal number from 1 to MAX_SIDE, and nothing else.
bool ParseSide(const std::string& text, int32_t& side)
{
    // The digit test refuses the signs and leading blanks that strtol would accept. Six digits
    // give at most 999999, so strtol cannot overflow. Leading zeros count towards the six: "0640"
    // is 640, but "0000640" is refused.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < 1 || value > MAX_SIDE)
        return false;
    // Reached by a valid number alone, so a refused text leaves side as it was.
    side = static_cast<int32_t>(value);
    return true;
}

bool ParseSize(const char* text, Options& options)
{
    const std::string s = text;
    // Split at the first small 'x'. "640x480x2" leaves "480x2" for the height, which ParseSide
    // refuses, and "0x480" gives a width of 0, refused as below 1. A bad height comes after the
    // width has been stored, but the refusal ends the run before either is used.
    const size_t x = s.find('x');
    if (x == std::string::npos || !ParseSide(s.substr(0, x), options.width) ||
        !ParseSide(s.substr(x + 1), options.height))
        return Fail(std::string("--size takes WxH, each 1 to ") + std::to_string(MAX_SIDE) + ", not \"" + text + "\"");
    return true;
}

bool ParseFunction(const char* text, GraphSettings& settings)
{
    for (const FunctionEntry& function : FUNCTIONS) {
        if (SameIgnoringCase(text, function.name)) {
            settings.graphMethod = function.code;
            std::snprintf(settings.functionName, sizeof settings.functionName, "%s", function.name);
            return true;
        }
    }
    std::string names;
    for (const FunctionEntry& function : FUNCTIONS) {
        names += names.empty() ? "" : ", ";
        for (const char* c = function.name; *c != '\0'; ++c)
            names += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    return Fail(std::string("unknown function \"") + text + "\" (" + names + ")");
}

bool ParseConnection(const char* text, GraphSettings& settings)
{
    for (const Connection& connection : CONNECTIONS) {
        if (std::strcmp(text, connection.name) == 0) {
            settings.connectMethod = connection.code;
            return true;
        }
    }
    return Fail(std::string("unknown connection \"") + text + "\"");
}

// The option's name serves the message alone. The flag keeps its value when the text is refused.
bool ParseSwitch(const char* option, const char* text, int32_t& flag)
{
    if (std::strcmp(text, "on") == 0)
        flag = 1;
    else if (std::strcmp(text, "off") == 0)
        flag = 0;
    else
        return Fail(std::string(option) + " takes on or off, not \"" + text + "\"");
    return true;
}

// "NAME=TEXT" split at its first '='.
bool SplitAssignment(const char* option, const char* text, std::string& name, std::string& value)
{
    // Splitting at the first '=' leaves later ones in the value. "Minimum X=-2p" gives "Minimum X"
    // and "-2p"; "Minimum X=" gives an empty value, which passes here.
    const char* equals = std::strchr(text, '=');
    if (equals == nullptr)
        return Fail(std::string(option) + " takes \"NAME=VALUE\", not \"" + text + "\"");
    name.assign(text, equals);
    value = equals + 1;
    return true;
}

// The index of the string table entry first + i named `name`, or -1.
int32_t IndexOfName(int32_t firstString, int32_t count, const std::string& name)
{
    // The index found also serves as the index into settings.valueTexts or settings.colors, so the
    // string table must list the names in the order of those arrays. The comparison is exact in
    // case and spacing.
    for (int32_t i = 0; i < count; ++i) {
        const char* entry = LookUpString(firstString + i);
        // A missing string is skipped, because comparing a std::string with a null pointer is
        // undefined.
        if (entry != nullptr && name == entry)
            return i;
    }
    return -1;
}

bool ParseValue(const char* text, GraphSettings& settings)
{
    std::string name;
    std::string value;
    if (!SplitAssignment("--value", text, name, value))
        return false;
    const int32_t i = IndexOfName(VALUE_NAME_STRING, VALUE_COUNT, name);
    if (i < 0)
        return Fail("unknown value name \"" + name + "\"");
    // VALUE_TEXT_SIZE includes the terminator. Refusing a longer text here keeps the snprintf
    // below from cutting it silently and drawing another value than the one asked for.
    if (value.size() > VALUE_TEXT_SIZE - 1)
        return Fail("the text for \"" + name + "\" is longer than " + std::to_string(VALUE_TEXT_SIZE - 1) +
                    " characters");
    // Stores the text alone; main turns the texts into numbers with ParseValueTexts once the
    // options are read.
    std::snprintf(settings.valueTexts[i], VALUE_TEXT_SIZE, "%s", value.c_str());
    return true;
}

// 0x followed by one to six hexadecimal digits, or by eight with the top
// byte zero: a COLORREF, 0x00BBGGRR.
bool ParseColorRef(const std::string& text, uint32_t& color)
{
    // Ten characters are "0x" and eight digits. "0x00123456" has "00" at position 2 and passes;
    // "0x01123456" does not, and "0x0123456", with seven digits, fails the length test below.
    const bool topByteZero = text.size() == 10 && text.compare(2, 2, "00") == 0;
    // The digit search starts at position 2, past the 'x', which is no hexadecimal digit. With
    // these tests passed the value is at most 0xFFFFFF.
    if (text.size() < 3 || (text.size() > 8 && !topByteZero) || text[0] != '0' || (text[1] != 'x' && text[1] != 'X') ||
        text.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
        return false;
    // The digits are taken as they stand, with blue in the high byte: 0xFF0000 is blue and
    // 0x0000FF is red.
    color = static_cast<uint32_t>(std::strtoul(text.c_str() + 2, nullptr, 16));
    return true;
}

bool ParseColor(const char* text, GraphSettings& settings)
{
    std::string name;
    std::string value;
    if (!SplitAssignment("--color", text, name, value))
        return false;
    const int32_t i = IndexOfName(COLOR_NAME_STRING, COLOR_ELEMENT_COUNT, name);
    if (i < 0)
        return Fail("unknown colour name \"" + name + "\"");
    // The colour is written straight into the settings; ParseColorRef leaves it unchanged when it
    // refuses the text.
    if (!ParseColorRef(value, settings.colors[i]))
        return Fail("bad colour \"" + value + "\" for \"" + name + "\" (0xBBGGRR or 0x00BBGGRR)");
    return true;
}

bool ParseFormat(const char* text, Options& options)
{
    for (const FormatName& format : FORMATS) {
        if (std::strcmp(text, format.name) == 0) {
            // The loop variable is a reference, so this is the address of the table's entry. With
            // a copy it would dangle after the loop.
            options.format = &format;
            return true;
        }
    }
    return Fail(std::string("--format takes png, svg, pdf or eps, not \"") + text + "\"");
}

bool ParseDpi(const char* text, Options& options)
{
    const std::string s = text;
    // The same checks as in ParseSide, with MAX_DPI as the limit: its six digits are the most the
    // length test lets through.
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos ||
        std::strtol(text, nullptr, 10) < 1 || std::strtol(text, nullptr, 10) > MAX_DPI)
        return Fail(std::string("--dpi takes a whole number from 1 to ") + std::to_string(MAX_DPI) + ", not \"" + text +
                    "\"");
    options.dotsPerInch = static_cast<int32_t>(std::strtol(text, nullptr, 10));
    return true;
}

// Image formats this program does not write, by extension and name: a file
// so named holding a PNG would mislead, so one needs --format.
struct ForeignImage {
    const char* extension;
    const char* format;
};

constexpr ForeignImage FOREIGN_IMAGES[] = {
    {".jpg", "JPEG"}, {".jpeg", "JPEG"}, {".gif", "GIF"},   {".bmp", "BMP"},
    {".tif", "TIFF"}, {".tiff", "TIFF"}, {".webp", "WebP"},
};

bool EndsWithIgnoringCase(const std::string& path, const char* extension)
{
    const size_t length = std::strlen(extension);
    return path.size() > length && SameIgnoringCase(path.c_str() + path.size() - length, extension);
}

// False, told, when the output's extension names an image format not written
// here and --format does not say what to write.
bool CheckExtension(const Options& options)
{
    if (options.format != nullptr)
        return true;
    for (const ForeignImage& foreign : FOREIGN_IMAGES) {
        if (EndsWithIgnoringCase(options.output, foreign.extension))
            return Fail(std::string("cannot write ") + foreign.format + " (\"" + options.output +
                        "\"): the formats are PNG, SVG, PDF and EPS; --format png writes PNG under this name");
    }
    return true;
}

// The format --format gave, else the one of the output's extension, else PNG.
Format FormatOf(const Options& options)
{
    if (options.format != nullptr)
        return options.format->format;
    const std::string path = options.output;
    for (const FormatName& format : FORMATS) {
        if (EndsWithIgnoringCase(path, format.extension))
            return format.format;
    }
    return Format::Png;
}

// Chooses the edition and starts again from its defaults.
bool ParseEdition(const char* text, Options& options)
{
    const Edition* edition = nullptr;
    // The texts are compared whole before strtol, which alone would read "16x" or "016" as 16.
    if (std::strcmp(text, "32") == 0 || std::strcmp(text, "16") == 0)
        edition = FindEdition(static_cast<int32_t>(std::strtol(text, nullptr, 10)));
    if (edition == nullptr)
        return Fail(std::string("--edition takes 32 or 16, not \"") + text + "\"");
    options.edition = edition;
    // Replaces the whole of the settings, not just what differs between the editions; this is why
    // ParseArguments accepts --edition in first place alone.
    MakeDefaultSettings(options.settings, *edition);
    return true;
}

enum class Parsed {
    Draw,
    Help,
    Version,
    Error
};

Parsed ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (std::strcmp(option, "--help") == 0)
            return Parsed::Help;
        if (std::strcmp(option, "--version") == 0)
            return Parsed::Version;
        if (std::strcmp(option, "--stats") == 0) {
            options.stats = true;
            continue;
        }
        struct WithArgument {
            const char* name;
            bool (*apply)(const char* text, Options& options);
        };
        static constexpr WithArgument OPTIONS[] = {
            {"--edition", [](const char* t, Options& o) { return ParseEdition(t, o); }},
            {"--size", [](const char* t, Options& o) { return ParseSize(t, o); }},
            {"--function", [](const char* t, Options& o) { return ParseFunction(t, o.settings); }},
            {"--connect", [](const char* t, Options& o) { return ParseConnection(t, o.settings); }},
            {"--grid", [](const char* t, Options& o) { return ParseSwitch("--grid", t, o.settings.gridLines); }},
            {"--sonar", [](const char* t, Options& o) { return ParseSwitch("--sonar", t, o.settings.pointSonar); }},
            {"--value", [](const char* t, Options& o) { return ParseValue(t, o.settings); }},
            {"--color", [](const char* t, Options& o) { return ParseColor(t, o.settings); }},
            {"--settings",
             [](const char* t, Options& o) {
                 // The export is the 32-bit program's key; the 16-bit one keeps
                 // its settings in the registration database.
                 if (o.edition != &EDITION_32)
                     return Fail("--settings reads the 32-bit program's key, not with --edition 16");
                 std::string error;
                 std::vector<std::string> skipped;
                 if (!LoadExportedSettings(t, o.settings, error, skipped))
                     return Fail(error);
                 // The lines that regedit skips are skipped here too, each told.
                 for (const std::string& line : skipped)
                     Tell(line);
                 return true;
             }},
            {"--format", [](const char* t, Options& o) { return ParseFormat(t, o); }},
            {"--dpi", [](const char* t, Options& o) { return ParseDpi(t, o); }},
            {"-o",
             [](const char* t, Options& o) {
                 o.output = t;
                 return true;
             }},
        };
        const WithArgument* found = nullptr;
        for (const WithArgument& candidate : OPTIONS) {
            if (std::strcmp(option, candidate.name) == 0)
                found = &candidate;
        }
        if (found == nullptr) {
            Fail(std::string("unknown option \"") + option + "\" (--help lists them)");
            return Parsed::Error;
        }
        if (i + 1 >= argc) {
            Fail(std::string("option ") + option + " needs a value");
            return Parsed::Error;
        }
        // The edition brings its own defaults, which would undo the options before it.
        if (std::strcmp(option, "--edition") == 0 && i != 1) {
            Fail("--edition must come first");
            return Parsed::Error;
        }
        if (!found->apply(argv[++i], options))
            return Parsed::Error;
    }
    if (options.output == nullptr || options.output[0] == '\0') {
        Fail("no output file (-o FILE.png, .svg, .pdf or .eps)");
        return Parsed::Error;
    }
    return CheckExtension(options) ? Parsed::Draw : Parsed::Error;
}

// Whether stderr is a terminal, leaving errno as it was: isatty's ENOTTY
// would otherwise stand as the reason of a later failure that sets none.
bool ErrorsOnTerminal()
{
    const int saved = errno;
    const bool terminal = isatty(STDERR_FILENO) != 0;
    errno = saved;
    return terminal;
}

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Time summed over separate stretches, because drawing and writing alternate from band to band in
// a PNG. For the vector formats the playback counts as writing, so drawing is then just the
// recording of the display list in main.
struct Times {
    Clock::duration drawing{};
    Clock::duration writing{};
};

// Plays the drawing back band by band, each band written to the PNG as soon
// as it is done.
bool WriteBands(const DisplayList& list, std::FILE* file, int32_t dotsPerInch, Times& times)
{
    const int32_t width = list.Width();
    const int32_t height = list.Height();
    const int32_t bandRows = CacheBandRows(width);
    Clock::time_point start = Clock::now();
    RasterSurface band = RasterSurface::Band(width, height, bandRows);
    times.drawing += Clock::now() - start;

    start = Clock::now();
    PngFileWriter writer;
    writer.SetDotsPerInch(dotsPerInch);
    ProgressLine progress(stderr, "rows", ErrorsOnTerminal());
    bool written = writer.Open(file, nullptr, width, height, ColorsOfDrawing(list, 0));
    times.writing += Clock::now() - start;
    start = Clock::now();
    // The painter's background covers every pixel: the band need not be
    // cleared first.
    written = written && PlayBands(list, band, BandPlayback{bandRows, BandStart::FilledUnlessCovered, 0},
                                   [&](const RasterSurface& done) {
                                       const Clock::time_point drawn = Clock::now();
                                       times.drawing += drawn - start;
                                       const bool rows = writer.WriteRows(done.Row(done.BandTop()), done.BandRows());
                                       progress.Update(done.BandTop() + done.BandRows(), height);
                                       start = Clock::now();
                                       times.writing += start - drawn;
                                       return rows;
                                   });
    times.drawing += Clock::now() - start;
    start = Clock::now();
    written = writer.Close() && written;
    times.writing += Clock::now() - start;
    return written;
}

// The drawing's shapes on a vector canvas, with a progress line of the
// drawing operations done.
bool PaintVector(const DisplayList& list, VectorCanvas& canvas)
{
    ProgressLine progress(stderr, "drawing operations", ErrorsOnTerminal());
    PaintDisplayList(
        list, canvas,
        [](void* line, size_t done, size_t all) {
            static_cast<ProgressLine*>(line)->Update(static_cast<int64_t>(done), static_cast<int64_t>(all));
        },
        &progress);
    return true;
}

bool WriteVector(const DisplayList& list, std::FILE* file, Format format, int32_t dotsPerInch, Times& times)
{
    const Clock::time_point start = Clock::now();
    bool written = false;
    if (format == Format::Svg) {
        SvgCanvas canvas(file, list.Width(), list.Height(), dotsPerInch);
        PaintVector(list, canvas);
        written = canvas.Finish();
    } else if (format == Format::Pdf) {
        PdfCanvas canvas(file, list.Width(), list.Height(), dotsPerInch, std::getenv("SOURCE_DATE_EPOCH"));
        PaintVector(list, canvas);
        written = canvas.Finish();
    } else {
        PostScriptCanvas canvas(file, list.Width(), list.Height(), dotsPerInch, std::getenv("SOURCE_DATE_EPOCH"));
        PaintVector(list, canvas);
        written = canvas.Finish();
    }
    times.writing += Clock::now() - start;
    return written;
}

bool WriteImage(const DisplayList& list, const Options& options, Times& times)
{
    std::string error;
    const Format format = FormatOf(options);
    return WriteOutputFile(
               options.output,
               [&](std::FILE* file) {
                   // errno is the reason told for a failure: none until one happens.
                   errno = 0;
                   try {
                       return format == Format::Png ? WriteBands(list, file, options.dotsPerInch, times)
                                                    : WriteVector(list, file, format, options.dotsPerInch, times);
                   } catch (const std::bad_alloc&) {
                       // The temporary file goes and the old one stays, as for any failure.
                       errno = ENOMEM;
                       return false;
                   }
               },
               error) ||
           Fail(error);
}

void PrintStats(const Options& options, const DisplayList& list, const Times& times)
{
    // Zeroed first, so that a failing getrusage shows as 0 MiB and not as a random number.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, hence the division: 20480 becomes 20.0 MiB.
    std::fprintf(stderr,
                 "curvello-render: %dx%d, %zu drawing operations: drawing %.2f ms, writing %.2f ms; peak memory %.1f "
                 "MiB\n",
                 options.width, options.height, list.Entries().size(), Milliseconds(times.drawing),
                 Milliseconds(times.writing), static_cast<double>(usage.ru_maxrss) / 1024.0);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    MakeDefaultSettings(options.settings);
    switch (ParseArguments(argc, argv, options)) {
    case Parsed::Help:
        std::fputs(USAGE, stdout);
        return EXIT_SUCCESS;
    case Parsed::Version:
        // The version is the project's, given by the build.
        std::puts("curvello-render " CURVELLO_VERSION);
        return EXIT_SUCCESS;
    case Parsed::Error:
        return EXIT_ERROR;
    case Parsed::Draw:
        break;
    }
    ParseValueTexts(options.settings);
    // The 16-bit program draws from its own record, whose fields the values pass through.
    const GraphSettings drawn = options.edition == &EDITION_16 ? Widened(Narrowed(options.settings)) : options.settings;
    if (!CanBeDrawn(drawn)) {
        // The window's error line, as the one reason; the output is left alone.
        Tell(GRAPH_ERROR_TEXT);
        return EXIT_UNDRAWABLE;
    }
    try {
        Times times;
        const Clock::time_point start = Clock::now();
        DisplayList list(options.width, options.height);
        if (options.edition == &EDITION_16) {
            // Through the 16-bit program's own record, as its window draws.
            DrawGraph(list, 0, 0, options.width, options.height, Narrowed(options.settings));
        } else {
            DrawGraph(list, 0, 0, options.width, options.height, options.settings);
        }
        times.drawing = Clock::now() - start;
        const bool written = WriteImage(list, options, times);
        if (options.stats)
            PrintStats(options, list, times);
        return written ? EXIT_SUCCESS : EXIT_ERROR;
    } catch (const std::bad_alloc&) {
        // The drawing did not fit in memory; nothing was written.
        Tell(std::string("cannot write \"") + options.output + "\": " + std::strerror(ENOMEM));
        return EXIT_ERROR;
    }
}
