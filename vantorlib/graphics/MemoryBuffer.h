// A vertex or index buffer whose bytes live in memory.
//
// The buffers of the null and recording devices, and the copy a device keeps of what it hands to the graphics
// card.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/CallLog.h"
#include "graphics/IndexBuffer.h"
#include "graphics/VertexBuffer.h"

template <class Base>
class CMemoryBuffer : public Base
{
public:
	// kind names the buffer in the lines of the log, when there is one.
	CMemoryBuffer(const SBufferDesc& desc, const char* kind, std::shared_ptr<CCallLog> log)
		: m_Desc(desc), m_Bytes(desc.length), m_Kind(kind), m_Log(std::move(log))
	{
	}

	void* Lock(uint32_t offset, uint32_t size, uint32_t flags) override
	{
		if (m_Log)
			m_Log->Add(std::string(m_Kind) + ".Lock " + std::to_string(offset) + " " + std::to_string(size) + " " + std::to_string(flags));
		if (size == 0 && offset <= m_Desc.length)
			size = m_Desc.length - offset;
		if (m_Locked || offset > m_Desc.length || size > m_Desc.length - offset)
			return nullptr;
		m_Locked = true;
		m_LockOffset = offset;
		m_LockSize = size;
		m_LockFlags = flags;
		return m_Bytes.data() + offset;
	}

	RenderResult Unlock() override
	{
		if (m_Log)
			m_Log->Add(std::string(m_Kind) + ".Unlock");
		if (!m_Locked)
			return RESULT_INVALID_CALL;
		m_Locked = false;
		if ((m_LockFlags & LOCK_READONLY) == 0)
			OnUnlock(m_LockOffset, m_LockSize, m_LockFlags);
		return RESULT_OK;
	}

	SBufferDesc GetDesc() const override { return m_Desc; }
	const uint8_t* GetBytes() const { return m_Bytes.data(); }

protected:
	// The range a lock that may have written has closed.
	virtual void OnUnlock(uint32_t, uint32_t, uint32_t) {}

private:
	SBufferDesc m_Desc;
	std::vector<uint8_t> m_Bytes;
	const char* m_Kind;
	std::shared_ptr<CCallLog> m_Log;
	bool m_Locked = false;
	uint32_t m_LockOffset = 0;
	uint32_t m_LockSize = 0;
	uint32_t m_LockFlags = 0;
};

using CMemoryVertexBuffer = CMemoryBuffer<CVertexBuffer>;
using CMemoryIndexBuffer = CMemoryBuffer<CIndexBuffer>;
