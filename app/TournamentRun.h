#pragma once
// --tournament: every weapon of the catalogue against every other in headless matches, played
// by child processes of this executable (as many at once as --jobs), added up into a win-rate
// table. Returns the exit code: 0 when every match played, 1 when some failed, 2 for bad options.
struct CommandLine;

int RunTournament(const CommandLine& cl);
