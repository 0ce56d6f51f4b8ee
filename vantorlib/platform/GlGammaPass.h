// The gamma ramp drawn over each finished frame, for displays that keep their own ramp (Xvfb, Wayland, no display at all).
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "graphics/ResourceRef.h"

struct SGammaRamp;
class CGlShaderProgram;

class CGlGammaPass
{
public:
	// The pass with its program; null with a log line when OpenGL cannot build it.
	static std::unique_ptr<CGlGammaPass> Create(std::shared_ptr<const bool> alive);
	~CGlGammaPass();
	CGlGammaPass(const CGlGammaPass&) = delete;
	CGlGammaPass& operator=(const CGlGammaPass&) = delete;

	// Whether the ramp maps every 8-bit value onto itself, so that the frame needs nothing drawn.
	static bool IsIdentity(const SGammaRamp& ramp);
	void SetRamp(const SGammaRamp& ramp);
	// Runs the colour level of the texture through the ramp: it is copied through the read framebuffer, then drawn back
	// through the draw framebuffer, which keeps the texture attached afterwards. Leaves the blend, depth, cull, scissor,
	// stencil and fill states off or plain, the viewport on the whole frame and no vertex array bound.
	void Apply(GLuint readFramebuffer, GLuint drawFramebuffer, GLuint frame, GLint level, GLsizei width, GLsizei height);

private:
	CGlGammaPass(CGlShaderProgram* program, std::shared_ptr<const bool> alive);
	// The copy of the frame, made anew when the frame changes its size.
	void CopyFrame(GLuint readFramebuffer, GLuint frame, GLint level, GLsizei width, GLsizei height);

	CResourceRef<CGlShaderProgram> m_Program;
	std::shared_ptr<const bool> m_Alive;
	GLuint m_VertexArray = 0;
	GLuint m_Ramp = 0;
	GLuint m_Copy = 0;
	GLsizei m_CopyWidth = 0;
	GLsizei m_CopyHeight = 0;
};
