// What the graphics hardware can do, learnt from the render system for the graphics settings before the device is made.
#pragma once

class CGraphicsSettings;
class CRenderSystem;
struct SGraphicsCaps;

// Fills the capabilities from the system: its adapters, the sample counts of the device adapter (adapter 1 for the
// debug monitor), a test device (hardware vertex processing, else software), its capabilities and video memory.
void ProbeRenderSystem(CRenderSystem& system, const CGraphicsSettings& settings, SGraphicsCaps& caps);
// The display modes of adapter 0 become the settings' list of modes.
void EnumerateResolutions(CGraphicsSettings& settings, const CRenderSystem& system);
