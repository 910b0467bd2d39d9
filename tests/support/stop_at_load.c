/* Sends its own process SIGTERM as the libraries load, before the program's own code runs: a stop
 * in the first milliseconds of a start, at the same moment on every run. The test of that stop
 * puts it before the program with LD_PRELOAD; the program's children do not get it. */
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((constructor)) static void stop_at_load(void)
{
    unsetenv("LD_PRELOAD");
    kill(getpid(), SIGTERM);
}
