// An OpenGL 3.3 core context on the main window (opened with the OpenGL flag); the render device shows its frames there.
#pragma once

#include <memory>
#include <string>

#include "platform/GlContext.h"

struct SDL_Window;

class CSdlGlContext : public CGlContext
{
public:
	// The context, current on the calling thread; null with the reason in error when there is none.
	static std::unique_ptr<CSdlGlContext> Create(SDL_Window* window, std::string& error);
	~CSdlGlContext() override;

	bool HasWindow() const override { return true; }
	void GetDrawableSize(int& width, int& height) const override;
	void SwapBuffers() override;
	void SetSwapInterval(bool vsync) override;
	bool SetGammaRamp(const SGammaRamp& ramp) override;
	bool SetWindowMode(int width, int height, bool fullScreen) override;

private:
	CSdlGlContext(SDL_Window* window, void* context) : m_Window(window), m_Context(context) {}

	SDL_Window* m_Window;
	void* m_Context;
	bool m_GammaRefused = false;
};
