// The multisampled drawing area of a device's back buffer: colour and depth of several samples a pixel, resolved into
// the back buffer before it is shown or read.
#pragma once

#include <epoxy/gl.h>

#include <memory>

class CGlSampleTarget
{
public:
	// A target of that size and sample count, with a depth and stencil buffer when asked; null when OpenGL refuses it.
	static std::unique_ptr<CGlSampleTarget> Create(GLsizei width, GLsizei height, GLsizei samples, bool depth,
		std::shared_ptr<const bool> alive);
	~CGlSampleTarget();
	CGlSampleTarget(const CGlSampleTarget&) = delete;
	CGlSampleTarget& operator=(const CGlSampleTarget&) = delete;

	// Makes the target the one draws and clears go to.
	void Bind() const;
	// Averages the samples into the framebuffer bound for drawing, whose colour is the back buffer.
	void ResolveIntoDrawFramebuffer() const;

private:
	CGlSampleTarget(GLsizei width, GLsizei height, std::shared_ptr<const bool> alive);

	GLsizei m_Width;
	GLsizei m_Height;
	GLuint m_Framebuffer = 0;
	GLuint m_Colour = 0;
	GLuint m_Depth = 0;
	std::shared_ptr<const bool> m_Alive;
};
