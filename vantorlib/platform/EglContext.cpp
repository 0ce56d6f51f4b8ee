/*
 * Makes an OpenGL 3.3 core context with no window or surface, and takes it down again. Create runs
 * each step only when the one before it worked; a failure becomes the error text and a null
 * result.
 */
#include "platform/EglContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>

namespace
{
	// Reading the EGL error also clears it, so this must run before another EGL call.
	std::string EglError(const char* step)
	{
		char text[96];
		std::snprintf(text, sizeof(text), "%s failed (EGL error 0x%04X)", step, static_cast<unsigned>(eglGetError()));
		return text;
	}

	EGLDisplay SurfacelessDisplay()
	{
		// Asking with no display queries the client extensions, which exist before a display does.
		if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
			return EGL_NO_DISPLAY;
		return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
	}
}

std::unique_ptr<CEglContext> CEglContext::Create(std::string& error)
{
	KeepSoftwareRasteriserOnDrawingThread();
	EGLDisplay display = SurfacelessDisplay();
	if (display == EGL_NO_DISPLAY)
	{
		error = "No surfaceless EGL display (EGL_MESA_platform_surfaceless)";
		return nullptr;
	}
	if (!eglInitialize(display, nullptr, nullptr))
	{
		error = EglError("eglInitialize");
		return nullptr;
	}
	const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
		EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
	EGLContext context = EGL_NO_CONTEXT;
	// Without this bind, EGL would create an OpenGL ES context.
	if (eglBindAPI(EGL_OPENGL_API))
		context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
	if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
	{
		// The text is made before the context is destroyed, since that call sets the error anew.
		error = EglError("Creating an OpenGL 3.3 context");
		if (context != EGL_NO_CONTEXT)
			eglDestroyContext(display, context);
		return nullptr;
	}
	return std::unique_ptr<CEglContext>(new CEglContext(display, context));
}

CEglContext::~CEglContext()
{
	// The display stays initialised: every context of the process shares it.
	if (eglGetCurrentContext() == m_Context)
		eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
	eglDestroyContext(m_Display, m_Context);
}

void CEglContext::SwapBuffers()
{
	glFlush();
}
