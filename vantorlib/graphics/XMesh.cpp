/*
 * Turns the frames and meshes of a model file into one triangle mesh held in memory, then draws it
 * by attribute and answers ray and bounds queries on it. Loading merges the frames, packs the
 * vertices into bytes and sorts the triangles, which also builds the attribute table that drawing
 * looks groups up in. The memory copy is the master: m_Dirty marks it as newer than the device's
 * buffers, and the next draw that finds its group uploads it. Indices edited in place do not set
 * that mark, so SortByAttribute has to follow such an edit to refresh both the table and the
 * buffers.
 */
#include "graphics/XMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "graphics/RenderDevice.h"
#include "graphics/VertexFormat.h"
#include "graphics/XFileReader.h"

namespace
{
void PutFloats(uint8_t* at, const float* values, int count)
{
	std::memcpy(at, values, sizeof(float) * static_cast<size_t>(count));
}

// Appends the frame's meshes, and those of the frames below it, placed by their frames' matrices.
void MergeFrameMeshes(const SXFrameData& frame, const SMatrix& parent, SXMeshData& merged)
{
	// The frame's own matrix comes first and the parent's second, so a vertex goes from its frame
	// into the parent and on up to the root.
	const SMatrix placed = MatrixMultiply(frame.transform, parent);
	for (const SXMeshData& mesh : frame.meshes)
	{
		// Both bases are taken before anything of this mesh is appended. With 100 vertices already
		// merged, the mesh's index 2 becomes 102.
		const uint32_t base = static_cast<uint32_t>(merged.positions.size());
		const uint32_t materialBase = static_cast<uint32_t>(merged.materials.size());
		for (size_t v = 0; v < mesh.positions.size(); ++v)
		{
			const SVector4 p = TransformVector4({mesh.positions[v].x, mesh.positions[v].y, mesh.positions[v].z, 1.0f}, placed);
			// The zero w keeps the matrix's translation out of the normal; the position above
			// takes it in through w = 1.
			const SVector4 n = TransformVector4({mesh.normals[v].x, mesh.normals[v].y, mesh.normals[v].z, 0.0f}, placed);
			merged.positions.push_back({p.x, p.y, p.z});
			merged.normals.push_back({n.x, n.y, n.z});
			// Zeros stand in for missing coordinates so that the merged array keeps two floats a
			// vertex. Otherwise the coordinates of later meshes would slide onto the wrong
			// vertices.
			if (mesh.texCoords.empty())
				merged.texCoords.insert(merged.texCoords.end(), {0.0f, 0.0f});
			else
				merged.texCoords.insert(merged.texCoords.end(), mesh.texCoords.begin() + v * 2, mesh.texCoords.begin() + v * 2 + 2);
		}
		for (uint32_t index : mesh.triangles)
			merged.triangles.push_back(base + index);
		// A mesh without materials sends all its triangles to the one white material added just
		// below, whatever index they carry. The materials must be appended after this loop's base
		// was taken, or the numbers would not match.
		for (uint32_t material : mesh.triangleMaterials)
			merged.triangleMaterials.push_back(materialBase + (mesh.materials.empty() ? 0 : material));
		if (mesh.materials.empty())
			merged.materials.emplace_back().material.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
		merged.materials.insert(merged.materials.end(), mesh.materials.begin(), mesh.materials.end());
	}
	for (const SXFrameData& child : frame.children)
		MergeFrameMeshes(child, placed, merged);
}
}

// On failure neither mesh nor materials is touched. On success an attribute id of the mesh is an
// index into materials, because both come from the same merge.
RenderResult CXMesh::LoadFromX(const std::string& fileName, uint32_t options, std::unique_ptr<CXMesh>& mesh, std::vector<SXMaterial>& materials)
{
	SXFileData file;
	if (!CXFileReader::Load(fileName, file))
		return RESULT_INVALID_DATA;
	SXMeshData merged;
	MergeFrameMeshes(file.root, SMatrix(), merged);
	mesh = FromData(merged, options);
	materials = std::move(merged.materials);
	return RESULT_OK;
}

// m_Vertices is sized with m_Stride, which works because members are initialised in the order the
// class declares them, and the stride stands before the vertices there.
CXMesh::CXMesh(uint32_t options, uint32_t fvf, uint32_t vertexCount, uint32_t faceCount)
	: m_Options(options)
	, m_Fvf(fvf)
	, m_Stride(GetFvfVertexSize(fvf))
	, m_Vertices(static_cast<size_t>(vertexCount) * m_Stride)
	, m_Indices(static_cast<size_t>(faceCount) * 3)
	, m_Attributes(faceCount)
{
}

// The face count comes from triangleMaterials, so triangles must hold exactly three indices for
// each entry there, and normals must be as many as positions.
std::unique_ptr<CXMesh> CXMesh::FromData(const SXMeshData& data, uint32_t options)
{
	const uint32_t vertices = static_cast<uint32_t>(data.positions.size());
	auto mesh = std::make_unique<CXMesh>(options, PLAIN_FVF, vertices, static_cast<uint32_t>(data.triangleMaterials.size()));
	for (uint32_t v = 0; v < vertices; ++v)
	{
		uint8_t* vertex = mesh->m_Vertices.data() + static_cast<size_t>(v) * mesh->m_Stride;
		// The fixed offsets follow PLAIN_FVF: position at 0, normal at 12, texture coordinates at
		// 24. Without coordinates those bytes keep the constructor's zeros.
		PutFloats(vertex, &data.positions[v].x, 3);
		PutFloats(vertex + 12, &data.normals[v].x, 3);
		if (!data.texCoords.empty())
			PutFloats(vertex + 24, &data.texCoords[v * 2], 2);
	}
	mesh->m_Indices = data.triangles;
	mesh->m_Attributes = data.triangleMaterials;
	mesh->SortByAttribute();
	return mesh;
}

// Reads vertexCount times the format's stride from vertices, so the caller's array must be in
// exactly that format. The indices must be three for each attribute.
std::unique_ptr<CXMesh> CXMesh::FromTriangles(uint32_t options, uint32_t fvf, const void* vertices, uint32_t vertexCount,
	std::vector<uint32_t> indices, std::vector<uint32_t> attributes)
{
	auto mesh = std::make_unique<CXMesh>(options, fvf, vertexCount, static_cast<uint32_t>(attributes.size()));
	std::memcpy(mesh->m_Vertices.data(), vertices, mesh->m_Vertices.size());
	mesh->m_Indices = std::move(indices);
	mesh->m_Attributes = std::move(attributes);
	mesh->SortByAttribute();
	return mesh;
}

// The mark is set at the lock and unlocking does nothing. Bytes written through a kept pointer
// after a draw has uploaded reach the device only once something marks the mesh again.
uint8_t* CXMesh::LockVertexBuffer(uint32_t flags)
{
	if ((flags & LOCK_READONLY) == 0)
		m_Dirty = true;
	return m_Vertices.data();
}

// Relies on the position being the first field of a vertex. The bytes are copied out rather than
// read through a cast pointer, which needs no alignment.
SVector3 CXMesh::GetPosition(uint32_t vertex) const
{
	SVector3 p;
	std::memcpy(&p, m_Vertices.data() + static_cast<size_t>(vertex) * m_Stride, sizeof(p));
	return p;
}

// Sorts face numbers first, then moves indices and attributes by that order. Attributes 2, 0, 2, 1
// give the order 1, 3, 0, 2 and a table with one face from 0, one from 1 and two from 2.
void CXMesh::SortByAttribute()
{
	const uint32_t faces = GetNumFaces();
	std::vector<uint32_t> order(faces);
	for (uint32_t f = 0; f < faces; ++f)
		order[f] = f;
	std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return m_Attributes[a] < m_Attributes[b]; });
	// The result goes into new arrays, since moving faces in place would overwrite some that are
	// still to be read.
	std::vector<uint32_t> indices(m_Indices.size());
	std::vector<uint32_t> attributes(faces);
	for (uint32_t f = 0; f < faces; ++f)
	{
		std::copy_n(m_Indices.begin() + order[f] * 3, 3, indices.begin() + f * 3);
		attributes[f] = m_Attributes[order[f]];
	}
	m_Indices = std::move(indices);
	m_Attributes = std::move(attributes);
	m_AttributeTable.clear();
	for (uint32_t f = 0; f < faces; ++f)
	{
		if (m_AttributeTable.empty() || m_AttributeTable.back().attributeId != m_Attributes[f])
			m_AttributeTable.push_back({m_Attributes[f], f, 0, 0, 0});
		++m_AttributeTable.back().faceCount;
	}
	// A range exists only because a face opened it, so the searches below never run on nothing.
	// Indices 7, 5, 9 give vertexStart 5 and vertexCount 5, unused vertices in between included.
	for (SAttributeRange& range : m_AttributeTable)
	{
		const auto first = m_Indices.begin() + range.faceStart * 3;
		const auto last = first + range.faceCount * 3;
		const uint32_t low = *std::min_element(first, last);
		range.vertexStart = low;
		range.vertexCount = *std::max_element(first, last) - low + 1;
	}
	m_Dirty = true;
}

// The mark is cleared before the buffers are made, so a failed creation is not tried again at each
// draw, only after a new change or with another device.
void CXMesh::UploadBuffers(CRenderDevice* device)
{
	m_Device = device;
	m_Dirty = false;
	m_VertexBuffer.Reset();
	m_IndexBuffer.Reset();
	if (m_Vertices.empty() || m_Indices.empty())
		return;
	const uint32_t vertexBytes = static_cast<uint32_t>(m_Vertices.size());
	const uint32_t indexBytes = static_cast<uint32_t>(m_Indices.size() * sizeof(uint32_t));
	if (Failed(device->CreateVertexBuffer(vertexBytes, USAGE_WRITEONLY, m_Fvf, POOL_MANAGED, m_VertexBuffer.Receive()))
		|| Failed(device->CreateIndexBuffer(indexBytes, USAGE_WRITEONLY, FORMAT_INDEX32, POOL_MANAGED, m_IndexBuffer.Receive())))
	{
		// Both buffers go together, because DrawSubset tests only the vertex buffer before it uses
		// the two.
		m_VertexBuffer.Reset();
		m_IndexBuffer.Reset();
		return;
	}
	if (void* bytes = m_VertexBuffer->Lock(0, 0, 0))
	{
		std::memcpy(bytes, m_Vertices.data(), vertexBytes);
		m_VertexBuffer->Unlock();
	}
	if (void* bytes = m_IndexBuffer->Lock(0, 0, 0))
	{
		std::memcpy(bytes, m_Indices.data(), indexBytes);
		m_IndexBuffer->Unlock();
	}
}

void CXMesh::DrawSubset(CRenderDevice* device, uint32_t attributeId)
{
	if (device == nullptr)
		return;
	const auto range = std::find_if(m_AttributeTable.begin(), m_AttributeTable.end(),
		[attributeId](const SAttributeRange& r) { return r.attributeId == attributeId; });
	if (range == m_AttributeTable.end() || range->faceCount == 0)
		return;
	if (m_Dirty || device != m_Device)
		UploadBuffers(device);
	if (!m_VertexBuffer)
		return;
	device->SetFVF(m_Fvf);
	device->SetStreamSource(0, m_VertexBuffer.Get(), 0, m_Stride);
	device->SetIndices(m_IndexBuffer.Get());
	// The indices count from the start of the whole vertex buffer, hence the base of 0. The first
	// index is faceStart * 3, as each face takes three.
	device->DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 0, range->vertexStart, range->vertexCount, range->faceStart * 3, range->faceCount);
}

int CXMesh::BlendWeightCount(uint32_t fvf)
{
	const uint32_t position = fvf & FVF_POSITION_MASK;
	// The weighted formats lie 2 apart: a value 4 above FVF_XYZB1 gives 4 / 2 + 1 = 3 weights.
	return position < FVF_XYZB1 ? 0 : static_cast<int>((position - FVF_XYZB1) / 2 + 1);
}

// The normal follows 12 bytes of position and 4 for each weight, so three weights put it at 24.
int CXMesh::NormalOffset(uint32_t fvf)
{
	return (fvf & FVF_NORMAL) != 0 ? 12 + 4 * BlendWeightCount(fvf) : -1;
}

int CXMesh::TexCoordOffset(uint32_t fvf)
{
	if ((fvf & FVF_TEXCOUNT_MASK) == 0)
		return -1;
	// A normal adds its own 12 bytes: with three weights and a normal the coordinates start at 36.
	return 12 + 4 * BlendWeightCount(fvf) + ((fvf & FVF_NORMAL) != 0 ? 12 : 0);
}

// Vertices keep their numbers, so indices, attributes and table are copied without a new sort. The
// clone starts with m_Dirty set and no device buffers of its own.
std::unique_ptr<CXMesh> CXMesh::CloneMeshFVF(uint32_t options, uint32_t fvf) const
{
	auto clone = std::make_unique<CXMesh>(options, fvf, GetNumVertices(), GetNumFaces());
	clone->m_Indices = m_Indices;
	clone->m_Attributes = m_Attributes;
	clone->m_AttributeTable = m_AttributeTable;
	const int weights = std::min(BlendWeightCount(m_Fvf), BlendWeightCount(fvf));
	const bool normals = NormalOffset(m_Fvf) >= 0 && NormalOffset(fvf) >= 0;
	const bool texCoords = TexCoordOffset(m_Fvf) >= 0 && TexCoordOffset(fvf) >= 0;
	for (uint32_t v = 0; v < GetNumVertices(); ++v)
	{
		const uint8_t* from = m_Vertices.data() + static_cast<size_t>(v) * m_Stride;
		uint8_t* to = clone->m_Vertices.data() + static_cast<size_t>(v) * clone->m_Stride;
		// Position and shared weights lie together at the front of both formats. Going from three
		// weights to one copies 12 + 4 = 16 bytes.
		std::memcpy(to, from, 12 + 4 * static_cast<size_t>(weights));
		if (normals)
			std::memcpy(to + NormalOffset(fvf), from + NormalOffset(m_Fvf), 12);
		// Only the first coordinate pair is carried over.
		if (texCoords)
			std::memcpy(to + TexCoordOffset(fvf), from + TexCoordOffset(m_Fvf), 8);
	}
	return clone;
}

// Solves origin + along * direction = a + u * e1 + v * e2 by determinants (the Möller-Trumbore
// test). For a triangle in the plane z = 0, a ray from z = -4 with direction (0, 0, 2) gives 2,
// not 4. A miss leaves distance as it was.
bool IntersectTriangle(const SVector3& origin, const SVector3& direction, const SVector3& a, const SVector3& b, const SVector3& c, float& distance)
{
	const double e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
	const double e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
	const double p[3] = {direction.y * e2[2] - direction.z * e2[1], direction.z * e2[0] - direction.x * e2[2], direction.x * e2[1] - direction.y * e2[0]};
	const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
	// A determinant near zero means the ray runs parallel to the triangle or the triangle has no
	// area. Its sign is not tested, so both faces count.
	if (std::fabs(det) < 1e-12)
		return false;
	const double t[3] = {origin.x - a.x, origin.y - a.y, origin.z - a.z};
	const double u = (t[0] * p[0] + t[1] * p[1] + t[2] * p[2]) / det;
	if (u < 0.0 || u > 1.0)
		return false;
	const double q[3] = {t[1] * e1[2] - t[2] * e1[1], t[2] * e1[0] - t[0] * e1[2], t[0] * e1[1] - t[1] * e1[0]};
	const double v = (direction.x * q[0] + direction.y * q[1] + direction.z * q[2]) / det;
	// With u and v both at least 0, a sum of at most 1 keeps the point inside the third edge;
	// points on an edge count as hits.
	if (v < 0.0 || u + v > 1.0)
		return false;
	const double along = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
	if (along < 0.0)
		return false;
	distance = static_cast<float>(along);
	return true;
}

bool CXMesh::Intersect(const SVector3& origin, const SVector3& direction, float& distance) const
{
	bool hit = false;
	for (size_t i = 0; i + 2 < m_Indices.size(); i += 3)
	{
		float along = 0.0f;
		// The first hit is taken whatever distance held on entry, so the caller need not set it.
		// Of equal distances the earlier triangle stays.
		if (IntersectTriangle(origin, direction, GetPosition(m_Indices[i]), GetPosition(m_Indices[i + 1]), GetPosition(m_Indices[i + 2]), along)
			&& (!hit || along < distance))
		{
			distance = along;
			hit = true;
		}
	}
	return hit;
}

void CXMesh::ComputeBoundingBox(SVector3& low, SVector3& high) const
{
	low = {FLT_MAX, FLT_MAX, FLT_MAX};
	high = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
	// Without this an empty mesh would return the inverted starting box.
	if (GetNumVertices() == 0)
	{
		low = high = SVector3();
		return;
	}
	for (uint32_t v = 0; v < GetNumVertices(); ++v)
	{
		const SVector3 p = GetPosition(v);
		low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
		high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
	}
}

// Two passes, since the radius needs the finished centre. Vertices at x = 0, 0, 0, 4 give centre 1
// and radius 3: the sphere holds every vertex but need not be the smallest one. An empty mesh
// skips the division and gets radius 0.
void CXMesh::ComputeBoundingSphere(SVector3& centre, float& radius) const
{
	const uint32_t count = GetNumVertices();
	double sum[3] = {};
	for (uint32_t v = 0; v < count; ++v)
	{
		const SVector3 p = GetPosition(v);
		sum[0] += p.x;
		sum[1] += p.y;
		sum[2] += p.z;
	}
	centre = count == 0 ? SVector3() : SVector3{static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count), static_cast<float>(sum[2] / count)};
	double farthest = 0.0;
	for (uint32_t v = 0; v < count; ++v)
	{
		const SVector3 p = GetPosition(v);
		const double dx = p.x - centre.x, dy = p.y - centre.y, dz = p.z - centre.z;
		farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
	}
	radius = static_cast<float>(std::sqrt(farthest));
}
