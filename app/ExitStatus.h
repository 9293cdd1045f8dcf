// The exit statuses of a run, one per kind of ending, so that a caller (a test, CI, a shell
// script) can tell them apart.
#pragma once

enum ExitStatus : int {
    kExitOk = 0,            // the run ended as asked: a quit, the frames run, the window closed
    kExitCannotStart = 1,   // the data folder cannot be used, or another copy holds it
    kExitUsage = 2,         // a bad command line, or a --script/--prefs file refused
    kExitScriptFailed = 3,  // an automation line failed
    kExitSavesLost = 4,     // the run ended, but changes of the saved game could not be written
};
