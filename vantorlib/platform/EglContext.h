// An OpenGL 3.3 core context without display or surface: the device of headless tests and tools.
//
// EGL surfaceless, on Mesa's software rasteriser where there is no graphics card.
#pragma once

#include <memory>
#include <string>

#include "platform/GlContext.h"

class CEglContext : public CGlContext
{
public:
	// The context, current on the calling thread; null with the reason in error when there is none.
	static std::unique_ptr<CEglContext> Create(std::string& error);
	~CEglContext() override;

	bool HasWindow() const override { return false; }
	void GetDrawableSize(int& width, int& height) const override { width = height = 0; }
	void SwapBuffers() override;
	void SetSwapInterval(bool) override {}
	bool SetGammaRamp(const SGammaRamp&) override { return false; }
	bool SetWindowMode(int, int, bool) override { return true; }

private:
	CEglContext(void* display, void* context) : m_Display(display), m_Context(context) {}

	void* m_Display;
	void* m_Context;
};
