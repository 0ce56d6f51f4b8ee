/*
 * Draws with several samples a pixel go into renderbuffers on a private framebuffer, which a blit
 * then averages into the single-sampled back buffer. Create builds it, Bind directs drawing to it,
 * and ResolveIntoDrawFramebuffer needs the destination bound for drawing beforehand.
 */
#include "platform/GlSampleTarget.h"

CGlSampleTarget::CGlSampleTarget(GLsizei width, GLsizei height, std::shared_ptr<const bool> alive)
	: m_Width(width), m_Height(height), m_Alive(std::move(alive))
{
}

std::unique_ptr<CGlSampleTarget> CGlSampleTarget::Create(GLsizei width, GLsizei height, GLsizei samples, bool depth,
	std::shared_ptr<const bool> alive)
{
	std::unique_ptr<CGlSampleTarget> target(new CGlSampleTarget(width, height, std::move(alive)));
	GLint previous = 0;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
	glGenFramebuffers(1, &target->m_Framebuffer);
	glBindFramebuffer(GL_FRAMEBUFFER, target->m_Framebuffer);
	glGenRenderbuffers(1, &target->m_Colour);
	glBindRenderbuffer(GL_RENDERBUFFER, target->m_Colour);
	glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
	glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->m_Colour);
	if (depth)
	{
		glGenRenderbuffers(1, &target->m_Depth);
		glBindRenderbuffer(GL_RENDERBUFFER, target->m_Depth);
		glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
		glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->m_Depth);
	}
	const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
	glBindRenderbuffer(GL_RENDERBUFFER, 0);
	glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
	// On refusal the target is destroyed here, and its destructor deletes whatever was generated.
	return complete && glGetError() == GL_NO_ERROR ? std::move(target) : nullptr;
}

CGlSampleTarget::~CGlSampleTarget()
{
	// Once the shared flag is false, no OpenGL call is made and the names are just dropped. The
	// flag pointer must not be null.
	if (!*m_Alive)
		return;
	glDeleteFramebuffers(1, &m_Framebuffer);
	glDeleteRenderbuffers(1, &m_Colour);
	if (m_Depth != 0)
		glDeleteRenderbuffers(1, &m_Depth);
}

void CGlSampleTarget::Bind() const
{
	glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
}

void CGlSampleTarget::ResolveIntoDrawFramebuffer() const
{
	// Only the read binding changes, so the destination stays bound for drawing; afterwards reads
	// come from this target until another framebuffer is bound.
	glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
	// Both rectangles have the same size because OpenGL refuses to scale while resolving samples.
	glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}
