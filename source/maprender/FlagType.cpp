/*
 * Holds the mesh of a waving flag's cloth: a strip two vertices high and COLUMNS wide, shaped by
 * the size read from the script. ReadMember has to run before Load, which builds vertices and
 * indices from that size and copies them into device buffers. The counts are set only once both
 * buffers are filled, so counts above 0 mean a complete mesh.
 */
#include "maprender/FlagType.h"

#include <cstring>

#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	// Must describe SClothVertex field by field, since the vertices are copied into the buffer as
	// raw bytes.
	constexpr uint32_t CLOTH_FVF = FVF_XYZ | FVF_NORMAL | FVF_DIFFUSE | FVF_TEX1;

	template <typename T>
	bool FillClothBuffer(T* buffer, const void* data, uint32_t size)
	{
		void* target = buffer->Lock(0, size, 0);
		if (target == nullptr)
			return false;
		std::memcpy(target, data, size);
		return !Failed(buffer->Unlock());
	}
}

CFlagType::CFlagType() = default;

CFlagType::~CFlagType() = default;

void CFlagType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_SIZE)
		reader.ReadPointF(m_Width, m_Height);
	else
		CObjectType::ReadMember(reader, keyword);
}

std::vector<CFlagType::SClothVertex> CFlagType::BuildClothVertices(float width, float height)
{
	std::vector<SClothVertex> vertices;
	const float e = height / width;
	const float f = (1.0f - e) / 2.0f;
	for (int row = 0; row < 2; ++row)
		for (int column = 0; column < COLUMNS; ++column)
		{
			const float s = static_cast<float>(column) / static_cast<float>(COLUMNS - 1);
			// For width 2 and height 1, e is 0.5 and f is 0.25, so row 0 lies at y = 1.75 and row
			// 1 at 2.25.
			const float y = (static_cast<float>(row) * e + 1.0f - f) * height + 2.0f - height;
			// Grows with the square of the distance from column 0: 0 there, 63 halfway and 255 at
			// the last column, so it fits in one byte.
			const auto weight = static_cast<uint32_t>(255.0f * s * s);
			vertices.push_back(SClothVertex{width * s, y, 0.01f, 0.0f, 0.0f, 0.0f, weight, s, static_cast<float>(1 - row)});
		}
	return vertices;
}

std::vector<uint16_t> CFlagType::BuildClothIndices()
{
	std::vector<uint16_t> indices;
	// Two triangles join columns i and i + 1, both wound the same way so that culling treats them
	// alike; the last column starts no pair.
	for (uint16_t i = 0; i + 1 < COLUMNS; ++i)
		indices.insert(indices.end(), {static_cast<uint16_t>(i + COLUMNS), i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 1),
										  static_cast<uint16_t>(i + COLUMNS + 1), static_cast<uint16_t>(i + COLUMNS)});
	return indices;
}

void CFlagType::Load(CGraphics* graphics)
{
	CRenderDevice* device = graphics != nullptr ? graphics->GetDevice() : nullptr;
	if (device == nullptr)
		return;
	const std::vector<SClothVertex> vertices = BuildClothVertices(m_Width, m_Height);
	const std::vector<uint16_t> indices = BuildClothIndices();
	const auto vertexBytes = static_cast<uint32_t>(vertices.size() * sizeof(SClothVertex));
	const auto indexBytes = static_cast<uint32_t>(indices.size() * sizeof(uint16_t));
	if (Failed(device->CreateVertexBuffer(vertexBytes, USAGE_WRITEONLY, CLOTH_FVF, POOL_MANAGED, m_Vertices.Receive())) ||
		Failed(device->CreateIndexBuffer(indexBytes, USAGE_WRITEONLY, FORMAT_INDEX16, POOL_MANAGED, m_Indices.Receive())) ||
		!FillClothBuffer(m_Vertices.Get(), vertices.data(), vertexBytes) || !FillClothBuffer(m_Indices.Get(), indices.data(), indexBytes))
	{
		// Lets go of whatever was made before the failure, so no half-filled mesh remains.
		Unload(graphics);
		return;
	}
	m_VertexCount = VERTEX_COUNT;
	m_TriangleCount = TRIANGLE_COUNT;
}

void CFlagType::Unload(CGraphics*)
{
	m_VertexCount = 0;
	m_TriangleCount = 0;
	m_Vertices.Reset();
	m_Indices.Reset();
}
