/*
 * Keeps finished text geometry in a fixed array of slots so that a repeated text can be drawn
 * without being laid out again. Find and Store work as a pair through m_Free: a miss picks the
 * slot and Store fills it. Store must therefore follow a miss, as a hit can leave m_Free at -1.
 */
#include "graphics/BitmapFontCache.h"

#include <cstring>
#include <utility>

#include "graphics/RenderDevice.h"

uint32_t CBitmapFontCache::Hash(const std::string& text, const std::array<int, 8>& parameters)
{
	static constexpr uint32_t FACTORS[8] = {5, 3, 4924, 34, 4911, 31, 7, 11};
	uint32_t hash = 0;
	// Bytes count as signed, so 0xA7 adds -89; "A" with all parameters zero gives 65 * 61 = 3965.
	for (char c : text)
		hash = (hash + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)))) * 61u;
	for (size_t i = 0; i < parameters.size(); ++i)
		hash += FACTORS[i] * static_cast<uint32_t>(parameters[i]);
	return hash;
}

CBitmapFontCache::SEntry* CBitmapFontCache::Find(const SKey& key)
{
	m_Free = -1;
	for (int i = 0; i < ENTRY_COUNT; ++i)
	{
		SEntry& entry = m_Entries[static_cast<size_t>(i)];
		if (!entry.used)
		{
			if (m_Free < 0)
				m_Free = i;
			continue;
		}
		if (entry.key == key)
		{
			std::swap(entry, m_Entries[0]);
			return &m_Entries[0];
		}
	}
	if (m_Free < 0)
		m_Free = ENTRY_COUNT - 1;
	return nullptr;
}

bool CBitmapFontCache::Store(CRenderDevice& device, const SKey& key, const void* vertices, uint32_t vertexCount, uint32_t stride, uint32_t fvf)
{
	SEntry& entry = m_Entries[static_cast<size_t>(m_Free)];
	// The slot stops matching before its buffer is touched, so a failed store can't leave an old
	// key over other vertices.
	entry.used = false;
	if (vertexCount > BUFFER_VERTICES)
		return false;
	if (!entry.buffer && Failed(device.CreateVertexBuffer(BUFFER_VERTICES * stride, USAGE_WRITEONLY | USAGE_DYNAMIC, fvf, POOL_DEFAULT,
							 entry.buffer.Receive())))
	{
		entry.buffer.Reset();
		return false;
	}
	void* target = entry.buffer->Lock(0, 0, LOCK_DISCARD);
	if (target == nullptr)
		return false;
	std::memcpy(target, vertices, static_cast<size_t>(vertexCount) * stride);
	entry.buffer->Unlock();
	entry.used = true;
	entry.key = key;
	entry.triangles = vertexCount / 3;
	return true;
}

void CBitmapFontCache::Clear()
{
	for (SEntry& entry : m_Entries)
		entry = SEntry{};
}

int CBitmapFontCache::GetCount() const
{
	int count = 0;
	for (const SEntry& entry : m_Entries)
		count += entry.used ? 1 : 0;
	return count;
}
