/*
 * Maps the engine's pixel formats to the internal format, pixel layout and channel swizzle under
 * which OpenGL keeps them, and completes new textures with that swizzle. GetGlFormat is a plain
 * lookup, apart from the extension query behind the DXT formats. Around the making of a texture
 * the order is ClearGlErrors, the upload, then FinishGlTexture, whose result covers the errors
 * raised since the clearing.
 */
#include "platform/GlFormat.h"

namespace
{
	SGlFormat Colour(GLenum internalFormat, GLenum format, GLenum type, bool renderable, GLint red, GLint green, GLint blue, GLint alpha)
	{
		SGlFormat gl;
		gl.internalFormat = internalFormat;
		gl.format = format;
		gl.type = type;
		gl.swizzle[0] = red;
		gl.swizzle[1] = green;
		gl.swizzle[2] = blue;
		gl.swizzle[3] = alpha;
		gl.renderable = renderable;
		return gl;
	}

	// The format and type stay 0 and the texture is not renderable: block-compressed data has no
	// per-pixel layout to describe.
	SGlFormat Compressed(GLenum internalFormat)
	{
		SGlFormat gl;
		gl.internalFormat = internalFormat;
		gl.compressed = true;
		return gl;
	}

	SGlFormat Depth(GLenum internalFormat, GLenum format, GLenum type)
	{
		SGlFormat gl;
		gl.internalFormat = internalFormat;
		gl.format = format;
		gl.type = type;
		gl.renderable = true;
		gl.depth = true;
		return gl;
	}

	bool HasS3tc()
	{
		return epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
	}
}

bool GetGlFormat(EFormat format, SGlFormat& gl)
{
	// Little-endian ARGB words are the bytes blue, green, red, alpha: OpenGL's BGRA with reversed packing.
	switch (format)
	{
	case FORMAT_A8R8G8B8:
		gl = Colour(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true, GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA);
		return true;
	case FORMAT_X8R8G8B8:
		gl = Colour(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true, GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
		return true;
	case FORMAT_R8G8B8:
		gl = Colour(GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, false, GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
		return true;
	case FORMAT_R5G6B5:
		gl = Colour(GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true, GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
		return true;
	case FORMAT_A1R5G5B5:
		gl = Colour(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true, GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA);
		return true;
	case FORMAT_X1R5G5B5:
		gl = Colour(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true, GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
		return true;
	case FORMAT_A4R4G4B4:
		gl = Colour(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, true, GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA);
		return true;
	case FORMAT_X4R4G4B4:
		gl = Colour(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, true, GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
		return true;
	case FORMAT_A8:
		// The alpha byte is stored in the red channel and the colour reads as black: a byte of 255
		// samples as (0, 0, 0, 1).
		gl = Colour(GL_R8, GL_RED, GL_UNSIGNED_BYTE, false, GL_ZERO, GL_ZERO, GL_ZERO, GL_RED);
		return true;
	case FORMAT_L8:
		gl = Colour(GL_R8, GL_RED, GL_UNSIGNED_BYTE, false, GL_RED, GL_RED, GL_RED, GL_ONE);
		return true;
	case FORMAT_A8L8:
		// Luminance lies in red and alpha in green, so the bytes 255, 0 sample as (1, 1, 1, 0).
		gl = Colour(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, false, GL_RED, GL_RED, GL_RED, GL_GREEN);
		return true;
	case FORMAT_R16F:
		gl = Colour(GL_R16F, GL_RED, GL_HALF_FLOAT, true, GL_RED, GL_ONE, GL_ONE, GL_ONE);
		return true;
	case FORMAT_R32F:
		gl = Colour(GL_R32F, GL_RED, GL_FLOAT, true, GL_RED, GL_ONE, GL_ONE, GL_ONE);
		return true;
	case FORMAT_DXT1:
		// The struct is filled even without S3TC support; the result tells whether the format can
		// be used.
		gl = Compressed(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT);
		return HasS3tc();
	case FORMAT_DXT3:
		gl = Compressed(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT);
		return HasS3tc();
	case FORMAT_DXT5:
		gl = Compressed(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
		return HasS3tc();
	case FORMAT_D24S8:
		gl = Depth(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8);
		return true;
	case FORMAT_D24X8:
		gl = Depth(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
		return true;
	case FORMAT_D16:
		gl = Depth(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT);
		return true;
	// Neither an unknown format nor an index format describes pixels; gl is left as the caller
	// passed it.
	case FORMAT_UNKNOWN:
	case FORMAT_INDEX16:
	case FORMAT_INDEX32:
		break;
	}
	return false;
}

void ClearGlErrors()
{
	// OpenGL may hold several error flags and hands back one per call, hence the loop.
	while (glGetError() != GL_NO_ERROR)
		;
}

bool FinishGlTexture(GLenum target, uint32_t levels, const SGlFormat& format)
{
	glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
	// The last level is an index: 4 levels give 3. Levels must be at least 1, since 0 becomes -1,
	// which OpenGL refuses.
	glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
	glTexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, format.swizzle);
	return glGetError() == GL_NO_ERROR;
}
