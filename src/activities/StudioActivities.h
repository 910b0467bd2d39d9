#pragma once
// Puts the activities into the main window (see shell/StudioActivities.h): call before the main
// window is made, and remove after it is gone.
void InstallStudioActivities();
void RemoveStudioActivities();
