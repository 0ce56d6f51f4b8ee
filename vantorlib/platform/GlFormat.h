// How the render device's pixel formats are kept in OpenGL.
//
// The internal format, the layout of the bytes in memory (the same as the engine's formats, rows top first) and
// the channels sampling reads.
#pragma once

#include <epoxy/gl.h>

#include "graphics/RenderTypes.h"

struct SGlFormat
{
	GLenum internalFormat = 0;
	// Uncompressed formats: how the bytes of a row read.
	GLenum format = 0;
	GLenum type = 0;
	// The texture's channels red, green, blue and alpha are read from these.
	GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
	bool compressed = false;
	// Whether draws can go into it.
	bool renderable = false;
	// Depth buffers: render buffers, or textures that draws write depth into and shaders read (format and type
	// define their image).
	bool depth = false;
};

// False for a format OpenGL does not keep here (block-compressed formats need S3TC support).
bool GetGlFormat(EFormat format, SGlFormat& gl);

// Forgets OpenGL's earlier errors, so that the check after making a texture sees only its own.
void ClearGlErrors();
// Gives the texture bound to the target on the upload unit its level range and the channels of the
// format; false when OpenGL refused something since the errors were last cleared.
bool FinishGlTexture(GLenum target, uint32_t levels, const SGlFormat& format);
