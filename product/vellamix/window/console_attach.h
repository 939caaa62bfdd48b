// A window program that carries out a command line writes to the console it was started from:
// AttachToStartingConsole gives it standard output and standard error there (and standard input),
// unless whoever started it gave it streams of its own (a pipe, a file), which it keeps. Started
// from Explorer, with no console and no streams, it writes nowhere. cmd does not wait for a window
// program unless started with "start /wait", so the prompt may come back before the output.
#pragma once

namespace window {

void AttachToStartingConsole();

}  // namespace window
