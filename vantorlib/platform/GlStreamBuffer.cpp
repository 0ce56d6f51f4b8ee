/*
 * Copies each block of caller memory into one OpenGL buffer at a rising offset and answers the
 * offset a draw should read from. When the next block does not fit, Write allocates new storage
 * under the same name and starts again at 0.
 */
#include "platform/GlStreamBuffer.h"

#include <cstring>

namespace
{
	// In bytes; the capacity starts here and doubles from there.
	const size_t FIRST_CAPACITY = 1 << 20;
	// Each write starts on a boundary every vertex and index type can be read from.
	const size_t ALIGNMENT = 16;
}

CGlStreamBuffer::CGlStreamBuffer(std::shared_ptr<const bool> alive)
	: m_Alive(std::move(alive))
{
	glGenBuffers(1, &m_Name);
}

CGlStreamBuffer::~CGlStreamBuffer()
{
	// The name is deleted only while the shared flag still reads true.
	if (*m_Alive)
		glDeleteBuffers(1, &m_Name);
}

size_t CGlStreamBuffer::Write(const void* data, size_t bytes)
{
	glBindBuffer(GL_COPY_WRITE_BUFFER, m_Name);
	// Rounds up to the next multiple of 16: an offset of 20 becomes 32, while 32 stays 32.
	m_Offset = (m_Offset + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
	if (m_Capacity == 0 || m_Offset + bytes > m_Capacity)
	{
		// Doubles until the block fits: with 1 MiB in place, a block of 3 MiB leads to 4 MiB. If
		// the block already fits the capacity, the size stays and only the storage is replaced.
		while (m_Capacity < bytes || m_Capacity < FIRST_CAPACITY)
			m_Capacity = m_Capacity == 0 ? FIRST_CAPACITY : m_Capacity * 2;
		// Draws already issued keep reading the old storage. This and the ever rising offset are
		// what allow the unsynchronized mapping below, since no byte of one store is written
		// twice.
		glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(m_Capacity), nullptr, GL_STREAM_DRAW);
		m_Offset = 0;
	}
	const size_t start = m_Offset;
	void* target = glMapBufferRange(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(start), static_cast<GLsizeiptr>(bytes),
		GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
	if (target != nullptr)
	{
		std::memcpy(target, data, bytes);
		glUnmapBuffer(GL_COPY_WRITE_BUFFER);
	}
	m_Offset = start + bytes;
	return start;
}
