// A triangle mesh of an ".x" model: vertices in a vertex format, triangles sorted into attribute groups (one a
// material or a bone combination), with the services models ask of it: drawing a group, bounds, ray hits and
// copies in another format.
//
// The vertices and triangles live in memory; the device's buffers are made from them at the first draw and
// again after a lock for writing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "graphics/IndexBuffer.h"
#include "graphics/RenderTypes.h"
#include "graphics/ResourceRef.h"
#include "graphics/VertexBuffer.h"

class CRenderDevice;
struct SXFrameData;
struct SXMaterial;
struct SXMeshData;

// The triangles and vertices of one attribute.
struct SAttributeRange
{
	uint32_t attributeId = 0;
	uint32_t faceStart = 0;
	uint32_t faceCount = 0;
	uint32_t vertexStart = 0;
	uint32_t vertexCount = 0;
};

class CXMesh
{
public:
	// Options of a mesh.
	enum EOptions : uint32_t
	{
		// Its groups are blended on the processor at draw time: the device has too few blend matrices.
		MESH_SOFTWAREPROCESSING = 0x18000,
		MESH_MANAGED = 0x220,
	};
	// The vertex format of meshes read from files: position, normal, one texture coordinate pair.
	static constexpr uint32_t PLAIN_FVF = FVF_XYZ | FVF_NORMAL | FVF_TEX1;

	// Zeroed vertices and triangles of the format; every triangle has attribute 0.
	CXMesh(uint32_t options, uint32_t fvf, uint32_t vertexCount, uint32_t faceCount);
	// The mesh of the file's data in PLAIN_FVF, with the triangles' materials as attributes, sorted by them.
	static std::unique_ptr<CXMesh> FromData(const SXMeshData& data, uint32_t options);
	// The mesh of the vertices (vertexCount of the format) and triangles (three indices each, with one attribute a
	// triangle), sorted by attribute.
	static std::unique_ptr<CXMesh> FromTriangles(uint32_t options, uint32_t fvf, const void* vertices, uint32_t vertexCount,
		std::vector<uint32_t> indices, std::vector<uint32_t> attributes);
	// Every mesh of the ".x" file placed by its frames as one mesh, with the materials of all of them in order;
	// RESULT_INVALID_DATA, with the reason logged, for a file that cannot be read.
	static RenderResult LoadFromX(const std::string& fileName, uint32_t options, std::unique_ptr<CXMesh>& mesh, std::vector<SXMaterial>& materials);

	uint32_t GetOptions() const { return m_Options; }
	uint32_t GetFVF() const { return m_Fvf; }
	uint32_t GetNumBytesPerVertex() const { return m_Stride; }
	uint32_t GetNumVertices() const { return static_cast<uint32_t>(m_Vertices.size() / m_Stride); }
	uint32_t GetNumFaces() const { return static_cast<uint32_t>(m_Attributes.size()); }

	// The vertex bytes; a lock without LOCK_READONLY makes the next draw copy them to the device again.
	uint8_t* LockVertexBuffer(uint32_t flags);
	void UnlockVertexBuffer() {}
	const uint8_t* GetVertices() const { return m_Vertices.data(); }
	std::vector<uint32_t>& GetIndices() { return m_Indices; }
	const std::vector<uint32_t>& GetIndices() const { return m_Indices; }
	std::vector<uint32_t>& GetAttributes() { return m_Attributes; }
	SVector3 GetPosition(uint32_t vertex) const;

	// Orders the triangles by attribute, keeping their order within one, and builds the attribute table.
	void SortByAttribute();
	const std::vector<SAttributeRange>& GetAttributeTable() const { return m_AttributeTable; }
	// Sets the attribute table for triangles already grouped.
	void SetAttributeTable(std::vector<SAttributeRange> table) { m_AttributeTable = std::move(table); }

	// Draws the triangles of the attribute with the vertex format on the device; nothing for an attribute without any.
	void DrawSubset(CRenderDevice* device, uint32_t attributeId);
	// A copy with other options and format: fields both formats have are copied, the others start at zero.
	std::unique_ptr<CXMesh> CloneMeshFVF(uint32_t options, uint32_t fvf) const;

	// The nearest triangle the ray passes through, front or back, and its distance in direction lengths.
	bool Intersect(const SVector3& origin, const SVector3& direction, float& distance) const;
	void ComputeBoundingBox(SVector3& low, SVector3& high) const;
	// The centre is the mean of the positions; the radius reaches the farthest one.
	void ComputeBoundingSphere(SVector3& centre, float& radius) const;

	// Where the fields of the format lie in a vertex; -1 for a field it lacks.
	static int NormalOffset(uint32_t fvf);
	static int TexCoordOffset(uint32_t fvf);
	// How many blend weights a vertex of the format carries: n for XYZBn, 0 for others.
	static int BlendWeightCount(uint32_t fvf);

private:
	void UploadBuffers(CRenderDevice* device);

	uint32_t m_Options;
	uint32_t m_Fvf;
	uint32_t m_Stride;
	std::vector<uint8_t> m_Vertices;
	std::vector<uint32_t> m_Indices;
	std::vector<uint32_t> m_Attributes;
	std::vector<SAttributeRange> m_AttributeTable;
	CRenderDevice* m_Device = nullptr;
	bool m_Dirty = true;
	CResourceRef<CVertexBuffer> m_VertexBuffer;
	CResourceRef<CIndexBuffer> m_IndexBuffer;
};

// The ray's distance to a triangle, front or back, in direction lengths; false when it misses or points away.
bool IntersectTriangle(const SVector3& origin, const SVector3& direction, const SVector3& a, const SVector3& b, const SVector3& c, float& distance);
