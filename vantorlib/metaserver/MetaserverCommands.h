// The table of the lobby's commands: every one is registered by its keyword, so that a command read
// from the network is a clone of its prototype.
#pragma once

// Registers a prototype of every lobby command, the client's requests and the server's replies alike.
void RegisterMetaserverCommands();
