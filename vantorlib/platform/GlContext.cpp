/*
 * Reads the driver's strings and sets up the software rasteriser's environment.
 */
#include "platform/GlContext.h"

#include <epoxy/gl.h>

#include <cstdlib>

namespace
{
	std::string GlText(GLenum name)
	{
		// Null without a current context.
		const GLubyte* text = glGetString(name);
		return text != nullptr ? reinterpret_cast<const char*>(text) : "";
	}
}

std::string CGlContext::GetRenderer() const
{
	return GlText(GL_RENDERER);
}

std::string CGlContext::GetVersion() const
{
	return GlText(GL_VERSION);
}

void CGlContext::KeepSoftwareRasteriserOnDrawingThread()
{
	// The final 0 keeps a value already set.
	setenv("LP_NUM_THREADS", "0", 0);
}
