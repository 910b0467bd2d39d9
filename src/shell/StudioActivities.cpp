/*
 * Defines the one shared hook set; its functions start out empty.
 */
#include "shell/StudioActivities.h"

CStudioActivityHooks g_studioActivities;
