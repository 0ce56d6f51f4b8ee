// A vertex or index buffer of the OpenGL device.
//
// The bytes stay in memory as well, and each lock that may have written hands its range to OpenGL when it
// closes.
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "graphics/MemoryBuffer.h"

template <class Base>
class CGlBuffer : public CMemoryBuffer<Base>
{
public:
	CGlBuffer(const SBufferDesc& desc, const char* kind, std::shared_ptr<const bool> alive)
		: CMemoryBuffer<Base>(desc, kind, nullptr)
		, m_Alive(std::move(alive))
	{
		glGenBuffers(1, &m_Name);
		glBindBuffer(GL_COPY_WRITE_BUFFER, m_Name);
		glBufferData(GL_COPY_WRITE_BUFFER, desc.length, this->GetBytes(), Hint());
	}

	~CGlBuffer() override
	{
		if (*m_Alive)
			glDeleteBuffers(1, &m_Name);
	}

	GLuint GetName() const { return m_Name; }

protected:
	void OnUnlock(uint32_t offset, uint32_t size, uint32_t flags) override
	{
		glBindBuffer(GL_COPY_WRITE_BUFFER, m_Name);
		// A discarding lock gives the card a new store, so that draws still reading the old one need not wait.
		if ((flags & LOCK_DISCARD) != 0)
			glBufferData(GL_COPY_WRITE_BUFFER, this->GetDesc().length, nullptr, Hint());
		glBufferSubData(GL_COPY_WRITE_BUFFER, offset, size, this->GetBytes() + offset);
	}

private:
	GLenum Hint() const { return (this->GetDesc().usage & USAGE_DYNAMIC) != 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW; }

	std::shared_ptr<const bool> m_Alive;
	GLuint m_Name = 0;
};

using CGlVertexBuffer = CGlBuffer<CVertexBuffer>;
using CGlIndexBuffer = CGlBuffer<CIndexBuffer>;
