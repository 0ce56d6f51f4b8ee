// "flagType": the cloth a country's flag waves on, a band of quads from the pole to the free end.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/IndexBuffer.h"
#include "graphics/ObjectType.h"
#include "graphics/ResourceRef.h"
#include "graphics/VertexBuffer.h"

class CFlagType : public CObjectType
{
public:
	// One vertex of the cloth: position, normal, a weight that grows towards the free end, texture coordinates.
	struct SClothVertex
	{
		float x, y, z;
		float nx, ny, nz;
		uint32_t diffuse;
		float u, v;
	};
	static constexpr int COLUMNS = 40;
	static constexpr int VERTEX_COUNT = 2 * COLUMNS;
	static constexpr int TRIANGLE_COUNT = 2 * (COLUMNS - 1);

	CFlagType();
	~CFlagType() override;

	// "size" with x and y: the cloth's width and height (4 x 3 without it).
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics* graphics) override;

	float GetWidth() const { return m_Width; }
	float GetHeight() const { return m_Height; }
	int GetVertexCount() const { return m_VertexCount; }
	int GetTriangleCount() const { return m_TriangleCount; }
	CVertexBuffer* GetVertexBuffer() const { return m_Vertices.Get(); }
	CIndexBuffer* GetIndexBuffer() const { return m_Indices.Get(); }

	// The cloth of that size: the lower row of vertices, then the upper one.
	static std::vector<SClothVertex> BuildClothVertices(float width, float height);
	static std::vector<uint16_t> BuildClothIndices();

private:
	CResourceRef<CVertexBuffer> m_Vertices;
	CResourceRef<CIndexBuffer> m_Indices;
	int m_VertexCount = 0;
	int m_TriangleCount = 0;
	float m_Width = 4.0f;
	float m_Height = 3.0f;
};
