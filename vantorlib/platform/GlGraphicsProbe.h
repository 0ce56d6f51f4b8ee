// The graphics settings' look at the hardware on Linux: an OpenGL render system on a short-lived hidden window.
#pragma once

class CGraphicsSettings;
struct SGraphicsCaps;

// Fills the capabilities from a render system made for the probe alone; false where there is no display
// (nothing to probe). A display without OpenGL 3.3 gives its displays and no device.
bool ProbeGlGraphics(const CGraphicsSettings& settings, SGraphicsCaps& caps);
