// The browser build's --tournament: the round robin plays its matches as child processes of the
// program, which a page cannot start, so it is refused with the reason.
#include <cstdio>

#include "CommandLine.h"
#include "TournamentRun.h"

int RunTournament(const CommandLine&) {
    std::fprintf(stderr,
                 "stickrumble: --tournament plays its matches as programs of their own, which a browser "
                 "cannot start; run it with the desktop build\n");
    return 2;
}
