// What the runs that drive the real program from another process share:
// its picture once drawn, a tool run to its end, and the message boxes the
// program shows (the files they leave: RunFiles.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The client area once the program has drawn a picture that `drawn` accepts,
// read until two reads a little apart agree; false if it never comes.
bool WaitForPicture(HWND window, const std::function<bool(const std::vector<uint32_t>&)>& drawn,
                    std::vector<uint32_t>& pixels, int32_t& width, int32_t& height);
// Runs a command line (reg.exe, regedit.exe) to its end; true when it ended with 0.
bool RunTool(const std::string& commandLine);

// The visible top-level windows of `process` captioned `caption`.
std::vector<HWND> WindowsCaptioned(HANDLE process, const char* caption);
// Waits for the program's one message box captioned `caption`; its text in
// `text`, then closes it with `answer`. False when none came or more than one did.
bool AnswerMessageBox(HANDLE process, const char* caption, std::string& text, WPARAM answer = IDOK);
// The text of a message box (its static control).
std::string MessageBoxText(HWND box);

// Says what went wrong on stderr, prefixed by the run's name; false.
bool Fail(const std::string& what);
extern const char* runName;
