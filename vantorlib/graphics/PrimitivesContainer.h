// A vertex buffer with an optional index buffer, drawn as a triangle list, strip or fan.
//
// Sprite types, fonts, billboards, charts and the game's own geometry keep one each.
#pragma once

#include <cstdint>

#include "graphics/IndexBuffer.h"
#include "graphics/ResourceRef.h"
#include "graphics/VertexBuffer.h"
#include "graphics/VertexDeclaration.h"

class CRenderDevice;

class CPrimitivesContainer
{
public:
	enum EPrimitiveKind
	{
		KIND_LIST = 0,
		KIND_STRIP = 1,
		KIND_FAN = 2,
	};

	// Buffers made afterwards go into the managed pool (they survive a device reset) when set, else
	// into the default pool.
	void SetManaged(bool managed) { m_Managed = managed; }
	// Set before the index buffer is made: the index count gives the primitive count by the kind.
	void SetPrimitiveKind(int kind) { m_Kind = kind; }

	// A write-only vertex buffer of count vertices of stride bytes; a dynamic one that does not keep
	// its contents is discarded at each lock. A failure is logged and leaves no vertex buffer.
	void CreateVertices(CRenderDevice* device, int count, int stride, uint32_t fvf, bool dynamic, bool keepContents);
	// As CreateVertices, drawn through the declaration, of which the container holds a reference of its own.
	void CreateVerticesWithDeclaration(CVertexDeclaration* declaration, CRenderDevice* device, int count, int stride, uint32_t fvf,
		bool dynamic, bool keepContents);
	// An index buffer of count 16-bit (shorts) or 32-bit indices; a failure is logged and leaves the
	// primitives unindexed.
	void CreateIndices(CRenderDevice* device, int count, bool shorts);

	// The whole vertex buffer to fill; null without one.
	void* LockVertices();
	void UnlockVertices();
	// Draws every vertex (or every index) as the kind of primitive; nothing without vertices.
	void Draw(CRenderDevice* device);
	// Releases the buffers and the declaration; vertex count, primitive count and vertex format become 0.
	void Release();

	CVertexBuffer* GetVertexBuffer() const { return m_Vertices.Get(); }
	CIndexBuffer* GetIndexBuffer() const { return m_Indices.Get(); }
	int GetVertexCount() const { return m_VertexCount; }
	int GetPrimitiveCount() const { return m_PrimitiveCount; }
	int GetStride() const { return m_Stride; }
	uint32_t GetFVF() const { return m_FVF; }

private:
	EPool Pool() const { return m_Managed ? POOL_MANAGED : POOL_DEFAULT; }

	CResourceRef<CVertexBuffer> m_Vertices;
	CResourceRef<CIndexBuffer> m_Indices;
	CResourceRef<CVertexDeclaration> m_Declaration;
	int m_VertexCount = 0;
	int m_PrimitiveCount = 0;
	bool m_Managed = false;
	bool m_Dynamic = false;
	bool m_KeepContents = false;
	bool m_ShortIndices = false;
	int m_Stride = 0;
	uint32_t m_FVF = 0;
	int m_Kind = KIND_LIST;
};
