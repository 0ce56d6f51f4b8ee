// The OpenGL buffer that draws from the caller's memory stream through: a ring, given a fresh store when it is full.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <memory>

class CGlStreamBuffer
{
public:
	explicit CGlStreamBuffer(std::shared_ptr<const bool> alive);
	~CGlStreamBuffer();
	CGlStreamBuffer(const CGlStreamBuffer&) = delete;
	CGlStreamBuffer& operator=(const CGlStreamBuffer&) = delete;

	GLuint GetName() const { return m_Name; }
	// Copies the bytes behind those written before and answers where they start. Draws still reading
	// earlier bytes are never waited for: a full ring starts again on a new store.
	size_t Write(const void* data, size_t bytes);

private:
	std::shared_ptr<const bool> m_Alive;
	GLuint m_Name = 0;
	size_t m_Capacity = 0;
	size_t m_Offset = 0;
};
