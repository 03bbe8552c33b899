// The real main window of the program, made in-process, with a fresh
// registry, for tests that open the Grid Properties dialog on it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/UserDriver.h"
#include "tests/support/RangeCases.h"

class GridPropertiesDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Alt+Enter on the main window, then waits for the dialog into `dialog`.
    UserStep OpenDialog();
    // Runs `action` once.
    static UserStep Do(std::string what, std::function<void()> action);
    // Waits for the "Range Error" box, checks its text and clicks `button`.
    UserStep Answer(const char* expectedText, int button);
    // Clicks a button of the dialog.
    UserStep Click(int id);
    // Done once the dialog has closed.
    UserStep WaitForClose();

    // Draws the graph afresh after the test changed graphSettings.
    void RedrawGraph();
    // Paints the main window now and reads one pixel of it.
    COLORREF MainWindowPixel(int x, int y);
    // Paints the main window now and counts the pixels of `area` that differ
    // from `color`.
    int PixelsOtherThan(RECT area, COLORREF color);
    // Paints a mark into the cached picture of the main window; only a redraw
    // of the graph removes it, a repaint from the cache shows it again.
    void MarkCachedPicture();
    bool CachedPictureMarkShows();

    HWND mainWindow = nullptr;
    HWND dialog = nullptr;
};
