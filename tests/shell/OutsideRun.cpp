// Helpers of the runs that drive the real program from outside (OutsideRun.h).
#include "OutsideRun.h"

#include "ShellTestSupport.h"

#include <cstdio>

// Watches and drives another process through its visible windows and its exit code. Waits on
// windows go through PumpUntil, and a failure ends in Fail, which prints one line and returns
// false so that a caller can write a condition, then || Fail(text). AnswerMessageBox joins the
// pieces: WindowsCaptioned finds the box, MessageBoxText reads it while it is still open, and a
// posted command closes it. runName must point to a string before the first failure, because it is
// printed with %s.
bool Fail(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", runName, what.c_str());
    return false;
}

bool WaitForPicture(HWND window, const std::function<bool(const std::vector<uint32_t>&)>& drawn,
                    std::vector<uint32_t>& pixels, int32_t& width, int32_t& height)
{
    std::vector<uint32_t> previous;
    return PumpUntil(nullptr, nullptr,
                     [&] {
                         pixels = ReadClientPixels(window, width, height);
                         // The first read never passes: previous is still empty then, and an empty
                         // read is refused. It takes two equal reads in a row, so a picture caught
                         // half drawn is unlikely to be accepted.
                         const bool done = !pixels.empty() && pixels == previous && drawn(pixels);
                         previous = pixels;
                         return done;
                     }) ||
           Fail("the program's picture did not come");
}

bool RunTool(const std::string& commandLine)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable buffer, so it gets a copy instead of the caller's const
    // string.
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return Fail("cannot start " + commandLine);
    }
    // Stays 1 when the tool is still running after 30 seconds, so that counts as a failure.
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0 || Fail(commandLine + " ended with " + std::to_string(code));
}

namespace {

struct Search {
    DWORD processId;
    const char* caption;
    std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM context)
{
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window) && WindowText(window) == search.caption) {
        search.found.push_back(window);
    }
    // TRUE keeps the enumeration going, so a second window with the same caption is found too.
    return TRUE;
}

}  // namespace

std::vector<HWND> WindowsCaptioned(HANDLE process, const char* caption)
{
    Search search{GetProcessId(process), caption, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string MessageBoxText(HWND box)
{
    // A message box's text is its static control, 0xFFFF.
    char buffer[1024] = {};
    GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
    return buffer;
}

bool AnswerMessageBox(HANDLE process, const char* caption, std::string& text, WPARAM answer)
{
    std::vector<HWND> boxes;
    if (!PumpUntil(nullptr, nullptr, [&] { return !(boxes = WindowsCaptioned(process, caption)).empty(); })) {
        return Fail(std::string("no \"") + caption + "\" box came");
    }
    if (boxes.size() != 1) {
        return Fail(std::string("more than one \"") + caption + "\" box");
    }
    text = MessageBoxText(boxes[0]);
    PostMessageA(boxes[0], WM_COMMAND, answer, 0);
    return PumpUntil(nullptr, nullptr, [&] { return !IsWindow(boxes[0]); }) || Fail("the box did not close");
}
