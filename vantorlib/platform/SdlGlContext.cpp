/*
 * Owns an OpenGL context for a window it does not own, which must therefore outlive it. Create
 * yields a context already current on the calling thread, or null with the reason in error; the
 * remaining methods pass window requests to SDL.
 */
#include "platform/SdlGlContext.h"

#include <SDL.h>

#include "core/Log.h"
#include "graphics/RenderTypes.h"

std::unique_ptr<CSdlGlContext> CSdlGlContext::Create(SDL_Window* window, std::string& error)
{
	SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
	if (context == nullptr)
	{
		error = window != nullptr ? SDL_GetError() : "No window";
		return nullptr;
	}
	if (SDL_GL_MakeCurrent(window, context) != 0)
	{
		error = SDL_GetError();
		// No object owns the context yet, so it is deleted by hand.
		SDL_GL_DeleteContext(context);
		return nullptr;
	}
	return std::unique_ptr<CSdlGlContext>(new CSdlGlContext(window, context));
}

CSdlGlContext::~CSdlGlContext()
{
	SDL_GL_MakeCurrent(m_Window, nullptr);
	SDL_GL_DeleteContext(m_Context);
}

void CSdlGlContext::GetDrawableSize(int& width, int& height) const
{
	// Counted in pixels, which can outnumber the window's own units on a high-density display.
	SDL_GL_GetDrawableSize(m_Window, &width, &height);
}

void CSdlGlContext::SwapBuffers()
{
	SDL_GL_SwapWindow(m_Window);
}

void CSdlGlContext::SetSwapInterval(bool vsync)
{
	SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

bool CSdlGlContext::SetGammaRamp(const SGammaRamp& ramp)
{
	// A display that cannot change its ramp leaves it to the frames; that is said once.
	if (SDL_SetWindowGammaRamp(m_Window, ramp.red, ramp.green, ramp.blue) == 0)
		return true;
	if (!m_GammaRefused)
		CLog("glcontext", __LINE__, LOG_KERNEL_RELEASE) << "The display keeps its gamma, the frames carry it instead: " << SDL_GetError() << std::endl;
	m_GammaRefused = true;
	return false;
}

bool CSdlGlContext::SetWindowMode(int width, int height, bool fullScreen)
{
	// The mode switch comes first; when it is refused, the size is not touched.
	if (SDL_SetWindowFullscreen(m_Window, fullScreen ? SDL_WINDOW_FULLSCREEN : 0) != 0)
		return false;
	SDL_SetWindowSize(m_Window, width, height);
	return true;
}
