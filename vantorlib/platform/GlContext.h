// An OpenGL 3.3 core context the render device draws through.
//
// On the main window, or without any display (EGL surfaceless). It stays current on the main thread for as long
// as it lives.
#pragma once

#include <memory>
#include <string>

struct SGammaRamp;

class CGlContext
{
public:
	CGlContext() : m_Alive(std::make_shared<bool>(true)) {}
	// Marks the context gone for the objects made in it.
	virtual ~CGlContext() { *m_Alive = false; }
	CGlContext(const CGlContext&) = delete;
	CGlContext& operator=(const CGlContext&) = delete;

	// Whether frames show in a window; without one the device draws only into its own targets.
	virtual bool HasWindow() const = 0;
	// The size of the window's drawable area; 0 x 0 without a window.
	virtual void GetDrawableSize(int& width, int& height) const = 0;
	// Shows what was drawn into the window.
	virtual void SwapBuffers() = 0;
	virtual void SetSwapInterval(bool vsync) = 0;
	// Gives the display the ramp; false when it keeps its own, and the frames must carry the ramp instead.
	virtual bool SetGammaRamp(const SGammaRamp& ramp) = 0;
	// Gives the window the size and full-screen state; false when it could not.
	virtual bool SetWindowMode(int width, int height, bool fullScreen) = 0;
	// Who made the driver, as the adapter's description and driver name.
	std::string GetRenderer() const;
	std::string GetVersion() const;

	// True while the context lives: GL objects delete themselves only then.
	std::shared_ptr<const bool> GetAliveToken() const { return m_Alive; }

	// Has Mesa's software rasteriser (llvmpipe) draw on the thread that hands it the work, with no threads of its own,
	// unless LP_NUM_THREADS is set: with its threads, the driver's drawing thread frees a scene's fence (when it reuses
	// the scene, or hands the next one over) once the last rasteriser thread has counted itself in, read without the
	// fence's lock, while that thread is still waking the fence's waiters through the fence's condition and mutex.
	// That corrupts the heap or hangs the program now and then. Other drivers read no such setting.
	// Called before the process's first window or context is made, where the driver reads it.
	static void KeepSoftwareRasteriserOnDrawingThread();

private:
	std::shared_ptr<bool> m_Alive;
};
