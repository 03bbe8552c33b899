/*
 * Starts a program as a child process, finds its main window and waits for its end. The
 * constructor stores whether the start succeeded and the process handles that the later waits use;
 * the destructor ends a process still running before it closes them. Window() searches by window
 * class, not by process.
 */
#include "RunningProgram.h"

#include "ShellTestSupport.h"
#include "shell/MainWindow.h"

std::string WindowsPath(const char* unixPath)
{
    std::string path = std::string("Z:") + unixPath;
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

RunningProgram::RunningProgram(const std::string& path)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces together as the program name.
    std::string commandLine = "\"" + path + "\"";
    started_ = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process_) != 0;
}

RunningProgram::~RunningProgram()
{
    if (started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        // TerminateProcess only asks for the end; this waits until it has happened.
        WaitForSingleObject(process_.hProcess, 15000);
    }
    if (started_) {
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

HWND RunningProgram::Window() const
{
    HWND window = nullptr;
    PumpUntil(nullptr, nullptr, [&] {
        window = FindWindowA(MAIN_WINDOW_CLASS, nullptr);
        // A caption of "Curvello" alone counts as not ready yet.
        return window != nullptr && IsWindowVisible(window) && WindowText(window) != "Curvello";
    });
    return window;
}

int RunningProgram::ExitCode() const
{
    if (WaitForSingleObject(process_.hProcess, 15000) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
}
