// What the GUI framework installs at start-up, before the first ".gfx" or ".gui" file is read.
#pragma once

// Registers the framework's GUI type classes by their ".gui" keywords ("windowType", "guiButtonType", "textBoxType"
// and the others): the one place where the interface library gives the type factories its classes. Calling it again
// changes nothing.
void RegisterGuiTypes();
