/*
 * Opens a small hidden window, makes an OpenGL render system on it and lets ProbeRenderSystem fill
 * the capabilities; both are destroyed on return.
 */
#include "platform/GlGraphicsProbe.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "core/Log.h"
#include "graphics/GraphicsProbe.h"
#include "platform/GlRenderSystem.h"
#include "platform/SdlWindow.h"
#include "script/GraphicsSettings.h"

namespace
{
	// The size of the hidden window.
	constexpr int PROBE_WINDOW_SIZE = 128;
}

bool ProbeGlGraphics(const CGraphicsSettings& settings, SGraphicsCaps& caps)
{
	CSdlWindow window("Talvora", PROBE_WINDOW_SIZE, PROBE_WINDOW_SIZE, false, false);
	if (!window.HasScreen())
		return false;
	// This text is what gets logged when the window did not open, as CreateForWindow is then not
	// called.
	std::string error = "No window";
	std::unique_ptr<CGlRenderSystem> system = window.IsOpen() ? CGlRenderSystem::CreateForWindow(window, error) : nullptr;
	if (system)
	{
		ProbeRenderSystem(*system, settings, caps);
		return true;
	}
	CLog("graphicssettings", __LINE__, LOG_VANTOR_ERROR) << "No OpenGL 3.3 on the display: " << error << std::endl;
	for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display)
	{
		const char* name = SDL_GetDisplayName(display);
		// A std::string cannot be built from null, so a nameless display gets an empty entry.
		caps.adapters.push_back(name != nullptr ? name : "");
	}
	return true;
}
