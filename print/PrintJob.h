// Printing: the Page Setup and Print Graph commands, the worker that prints
// one job, and the steps of a job as procedures of their own.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "model/GraphSettings.h"
#include "app/Program.h"

// Posted by the worker to the main window when the printer did not take the
// document; the main window tells the user on its own thread.
constexpr UINT WM_PRINT_NOT_ACCEPTED = WM_APP + 1;

constexpr char PRINT_GRAPH_CAPTION[] = "Print Graph";
constexpr char ALREADY_PRINTING_TEXT[] = "I am already printing a graph; I cannot print more than one at a time.";
constexpr char NOT_STARTED_TEXT[] = "The graph cannot be printed: the print job could not be started.";
constexpr char NOT_ACCEPTED_TEXT[] = "The printer did not accept the graph.";
constexpr char PAGE_SETUP_CAPTION[] = "Page Setup";
constexpr char PAGE_SETUP_REFUSED_TEXT[] = "I am printing a graph; Page Setup is available again when it is done.";

// What Print Graph hands to the worker: the graph as it was when the command
// was chosen, and the window that hears of a refused document.
struct PrintOrder {
    ProgramRecord settings;
    HWND mainWindow;
};

// Command 116: the common Print Setup dialog on printSetup.
void PageSetup(HWND mainWindow);
// Command 117: the status dialog and a worker for one job.
void PrintGraph(HWND mainWindow);
// The worker; `order` is a PrintOrder. Its exit code is 0.
DWORD WINAPI PrintThread(void* order);

// How a job ended: the Print dialog cancelled, the page handed to the
// spooler (or aborted), or the document refused by the printer at any of its
// steps, from StartDoc to EndDoc.
enum class JobEnd {
    Declined,
    Printed,
    Refused
};
// A job's steps from the Print dialog, owned by the status dialog, to the
// printer's device context deleted: after `pauseMs`, the page drawn and the
// status dialog closed; the document aborted when `cancelled` (if given) is
// set by then. printInProgress is the caller's.
JobEnd RunPrintJob(const ProgramRecord& settings, DWORD pauseMs, const std::atomic<int32_t>* cancelled);

// The steps of a job.
// The document name: functionName followed by " - Curvello".
void MakeDocumentName(char (&name)[40], const ProgramRecord& settings);
// StartDoc and StartPage under `name`; false when the printer refused either
// (a document whose page did not start is aborted).
bool StartPrintDocument(HDC printer, const char* name);
// The whole graph over the printer's printable area.
void DrawPrintedPage(HDC printer, const ProgramRecord& settings);
// EndPage, then AbortDoc when cancelled, otherwise EndDoc; false when EndPage
// or EndDoc failed (a document whose page did not end is aborted, never ended).
bool EndPrintDocument(HDC printer, bool cancelled);
// IDM_PRINT_DONE to the status dialog, which then goes.
void ClosePrintStatusDialog();
// The box of a refused document, owned by the main window.
void ReportDocumentNotAccepted(HWND mainWindow);
