// The registry of the game's commands: every command a machine may receive is known by its keyword.
#pragma once

// Files one prototype of every command of the game in the command registry, once at program start.
void RegisterGameCommands();
