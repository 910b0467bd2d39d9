#pragma once
// Plugs the study shell into the application object: the main window's modal run, the splash,
// the application's pre-translation (splash first, then Alt+key to the live question), the live
// question's deletion at exit, the main-window timer, and the answers to a second instance.
class CStudioApp;

void InstallStudioShell(CStudioApp& app);
// Takes the hooks out again (tests run several applications in one process).
void RemoveStudioShell(CStudioApp& app);
// The program was told to stop (a signal), from any thread: a running exam is handed in and the
// main window closes in order, as soon as it exists. Returns once the request is posted, or when
// the run has ended without it.
void RequestStudioStop();
// True once a stop was asked for in this run (any thread): the start-up then starts nothing more
// that the end would have to wait for or cancel (the update check).
bool StudioStopRequested();
