// The real curvello.exe started as a user starts it, in a process of its own,
// for tests that drive it from outside.
#pragma once

#include <windows.h>

#include <string>

// A program's path as Wine sees it: the Unix path on drive Z:.
std::string WindowsPath(const char* unixPath);

class RunningProgram {
public:
    explicit RunningProgram(const std::string& path);
    ~RunningProgram();  // ends the process if it is still running
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return started_; }
    HANDLE Process() const { return process_.hProcess; }

    // The program's main window, once it is there and has its caption; null
    // if it does not come within some seconds.
    HWND Window() const;

    // Waits for the process to end; its exit code, or -1 if it does not end.
    int ExitCode() const;

private:
    PROCESS_INFORMATION process_ = {};
    bool started_ = false;
};
