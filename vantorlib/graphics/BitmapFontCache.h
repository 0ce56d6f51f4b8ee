// The vertex buffers of the texts a bitmap font drew last, found by the whole text and the parameters it was drawn with.
//
// Forty entries, the most recently used first; a miss takes the first empty entry, else the last one.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "graphics/ResourceRef.h"
#include "graphics/VertexBuffer.h"

class CRenderDevice;

class CBitmapFontCache
{
public:
	static constexpr int ENTRY_COUNT = 40;
	// Vertices of one entry's buffer.
	static constexpr uint32_t BUFFER_VERTICES = 1200;

	// What a text was drawn with: the text, format, orientation, position, maximum size and borders.
	struct SKey
	{
		std::string text;
		std::array<int, 8> parameters{};
		uint32_t hash = 0;

		bool operator==(const SKey& other) const { return hash == other.hash && parameters == other.parameters && text == other.text; }
	};

	struct SEntry
	{
		bool used = false;
		SKey key;
		CResourceRef<CVertexBuffer> buffer;
		uint32_t triangles = 0;
	};

	// The hash of a text and its parameters, in 32-bit arithmetic with wrap-around.
	static uint32_t Hash(const std::string& text, const std::array<int, 8>& parameters);

	// The entry of the key, moved to the front; null on a miss, which remembers where Store puts the text.
	SEntry* Find(const SKey& key);
	// Keeps the vertices under the key in the entry the last miss chose; false when no buffer could be made.
	bool Store(CRenderDevice& device, const SKey& key, const void* vertices, uint32_t vertexCount, uint32_t stride, uint32_t fvf);
	// Empties every entry and releases the buffers.
	void Clear();
	int GetCount() const;

private:
	std::array<SEntry, ENTRY_COUNT> m_Entries;
	int m_Free = ENTRY_COUNT - 1;
};
