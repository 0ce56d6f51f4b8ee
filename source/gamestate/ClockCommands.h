// The commands that carry the game clock and its pace: the tick, the two speed changes, the pause and
// the machines' date reports.
#pragma once

// Files a prototype of each in the command registry, so that they can be read from other machines.
void RegisterClockCommands();
