// What the GUI framework installs at start-up, before the first ".gfx" or ".gui" file is read.
#pragma once

// Registers the framework's GUI type classes by their ".gui" keywords ("windowType", "iconType", "positionType",
// "layout"); the interface's gfx types go to the graphics object's gfx type factory here too. Calling it again
// changes nothing.
void RegisterGuiTypes();
