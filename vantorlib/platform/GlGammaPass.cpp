/*
 * Runs a finished frame through a 256-entry gamma ramp with one full-screen triangle. SetRamp
 * stores the ramp as a texture; Apply copies the frame to a second texture, then draws it back
 * into the frame through the ramp. Both textures use units past the device's samplers, but
 * framebuffer bindings, states and the vertex array do change, and the caller has to account for
 * them.
 */
#include "platform/GlGammaPass.h"

#include <cstdint>
#include <string>

#include "core/Log.h"
#include "graphics/RenderTypes.h"
#include "platform/GlShaderProgram.h"
#include "platform/GlSurface.h"

namespace
{
	// The units the pass samples from: past those the device's draws bind, so their bindings stay as the device left them.
	constexpr GLint FRAME_UNIT = CGlSurface::UPLOAD_UNIT - GL_TEXTURE0;
	constexpr GLint RAMP_UNIT = FRAME_UNIT + 1;

	// One triangle that covers the whole frame, from the vertex number alone.
	const char* const GAMMA_VERTEX_SOURCE =
		"void main()\n"
		"{\n"
		"\tvec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);\n"
		"\tgl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
		"}\n";
	// Each channel of the pixel picks its entry of the ramp; alpha stays.
	const char* const GAMMA_PIXEL_SOURCE =
		"uniform sampler2D frame;\n"
		"uniform sampler2D ramp;\n"
		"out vec4 vantor_FragColor;\n"
		"void main()\n"
		"{\n"
		"\tvec4 colour = texelFetch(frame, ivec2(gl_FragCoord.xy), 0);\n"
		"\tivec3 entry = ivec3(colour.rgb * 255.0 + 0.5);\n"
		"\tvantor_FragColor = vec4(texelFetch(ramp, ivec2(entry.r, 0), 0).r, texelFetch(ramp, ivec2(entry.g, 0), 0).g,\n"
		"\t\ttexelFetch(ramp, ivec2(entry.b, 0), 0).b, colour.a);\n"
		"}\n";

	// A texture of one level, read texel by texel.
	GLuint MakeGammaTexture()
	{
		GLuint name = 0;
		glGenTextures(1, &name);
		glActiveTexture(CGlSurface::UPLOAD_UNIT);
		glBindTexture(GL_TEXTURE_2D, name);
		// The default minification filter expects a chain of mip levels; with level 0 as the last
		// and nearest filtering, one image makes the texture complete.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		return name;
	}
}

std::unique_ptr<CGlGammaPass> CGlGammaPass::Create(std::shared_ptr<const bool> alive)
{
	std::string errors;
	CGlShaderProgram* program = CGlShaderProgram::Create(GAMMA_VERTEX_SOURCE, GAMMA_PIXEL_SOURCE, errors, alive);
	if (program == nullptr)
	{
		CLog("gldevice", __LINE__, LOG_VANTOR_ERROR) << "The gamma shader does not build: " << SLogLines{errors} << std::endl;
		return nullptr;
	}
	return std::unique_ptr<CGlGammaPass>(new CGlGammaPass(program, std::move(alive)));
}

CGlGammaPass::CGlGammaPass(CGlShaderProgram* program, std::shared_ptr<const bool> alive)
	: m_Program(program)
	, m_Alive(std::move(alive))
{
	// Sampler uniforms stay with the program, so setting the units once here serves every later
	// Apply.
	const int frameUnit = FRAME_UNIT;
	const int rampUnit = RAMP_UNIT;
	m_Program->SetInts(m_Program->GetUniform("frame"), &frameUnit, 1);
	m_Program->SetInts(m_Program->GetUniform("ramp"), &rampUnit, 1);
	glGenVertexArrays(1, &m_VertexArray);
	m_Ramp = MakeGammaTexture();
	m_Copy = MakeGammaTexture();
}

CGlGammaPass::~CGlGammaPass()
{
	m_Program.Reset();
	// Once the token reads false the context is gone, and its names must not be passed to OpenGL
	// any more.
	if (!*m_Alive)
		return;
	glDeleteTextures(1, &m_Ramp);
	glDeleteTextures(1, &m_Copy);
	glDeleteVertexArrays(1, &m_VertexArray);
}

// For step 128 the entries 32768 to 33024 pass, since (33024 + 128) / 257 is still 128; 33025
// gives 129 and makes the ramp count as a real change.
bool CGlGammaPass::IsIdentity(const SGammaRamp& ramp)
{
	// 257 steps of the ramp make one 8-bit step; an entry that rounds back to its own value changes nothing.
	for (uint32_t i = 0; i < 256; ++i)
		for (const uint16_t entry : {ramp.red[i], ramp.green[i], ramp.blue[i]})
			if ((entry + 128u) / 257u != i)
				return false;
	return true;
}

void CGlGammaPass::SetRamp(const SGammaRamp& ramp)
{
	// The three separate tables are interleaved, so texel i holds red[i], green[i] and blue[i];
	// the shader then takes each channel from the texel its own value picks.
	uint16_t texels[256 * 3];
	for (size_t i = 0; i < 256; ++i)
	{
		texels[i * 3] = ramp.red[i];
		texels[i * 3 + 1] = ramp.green[i];
		texels[i * 3 + 2] = ramp.blue[i];
	}
	glActiveTexture(CGlSurface::UPLOAD_UNIT);
	glBindTexture(GL_TEXTURE_2D, m_Ramp);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
	// A row length left by another upload would change how the texels are read; 0 means the rows
	// are as long as the image.
	glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16, 256, 1, 0, GL_RGB, GL_UNSIGNED_SHORT, texels);
}

void CGlGammaPass::CopyFrame(GLuint readFramebuffer, GLuint frame, GLint level, GLsizei width, GLsizei height)
{
	// Sampling a texture while drawing into it is undefined in OpenGL, which is why the frame is
	// copied before the pass reads it.
	glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
	glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame, level);
	glActiveTexture(GL_TEXTURE0 + FRAME_UNIT);
	glBindTexture(GL_TEXTURE_2D, m_Copy);
	// The stored size starts at 0 by 0, so the first frame allocates the storage; later frames of
	// the same size reuse it.
	if (width != m_CopyWidth || height != m_CopyHeight)
	{
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
		m_CopyWidth = width;
		m_CopyHeight = height;
	}
	glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
}

void CGlGammaPass::Apply(GLuint readFramebuffer, GLuint drawFramebuffer, GLuint frame, GLint level, GLsizei width, GLsizei height)
{
	CopyFrame(readFramebuffer, frame, level, width, height);
	// SetRamp binds the ramp on the upload unit, which is also the frame's unit, so the ramp needs
	// binding to its own unit here.
	glActiveTexture(GL_TEXTURE0 + RAMP_UNIT);
	glBindTexture(GL_TEXTURE_2D, m_Ramp);
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
	glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame, level);
	// States left by the last draw could blend, cull or clip the triangle, or draw it as lines.
	glDisable(GL_BLEND);
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_CULL_FACE);
	glDisable(GL_SCISSOR_TEST);
	glDisable(GL_STENCIL_TEST);
	glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
	glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
	glViewport(0, 0, width, height);
	glBindVertexArray(m_VertexArray);
	m_Program->Use();
	// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), a triangle whose inside covers
	// the whole viewport.
	glDrawArrays(GL_TRIANGLES, 0, 3);
	glBindVertexArray(0);
}
