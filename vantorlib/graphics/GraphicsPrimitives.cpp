// The graphics object's vertex buffers from point lists: triangle strips and textured primitives.
#include "graphics/Graphics.h"

#include <cstring>

#include "graphics/TexturedPrimitive.h"
#include "graphics/TriangleStrip.h"
#include "graphics/VertexLayouts.h"

namespace
{
	// The vertex goes in as raw bytes, so the struct's memory layout must be the one its FVF
	// describes. The offset is a number, not a pointer, because the resize may move the buffer.
	template <class Vertex>
	void AppendVertex(std::vector<uint8_t>& bytes, const Vertex& vertex)
	{
		const size_t at = bytes.size();
		bytes.resize(at + sizeof(Vertex));
		std::memcpy(bytes.data() + at, &vertex, sizeof(Vertex));
	}

	// The first count coordinates of the point's list, 0 where it is short.
	std::vector<float> CoordinatesOf(const std::vector<std::vector<float>>& coordinates, size_t point, size_t count)
	{
		// The list has exactly count values even for a point with no entry, so callers may index
		// it without checks. A point with three coordinates and a count of 4 gives its three
		// values and then 0.
		std::vector<float> values(count, 0.0f);
		if (point < coordinates.size())
			for (size_t i = 0; i < count && i < coordinates[point].size(); ++i)
				values[i] = coordinates[point][i];
		return values;
	}

	// The buffer made by the record, or no record at all.
	template <class Record, class Vertex>
	Record* MakeRecord(CRenderDevice* device, const std::vector<uint8_t>& bytes, const SMatrix& matrix)
	{
		// An empty point list ends here as null, just as a missing device does.
		if (device == nullptr || bytes.empty())
			return nullptr;
		auto* record = new Record();
		// The vertex type supplies both the stride and the FVF, so the two agree with the bytes
		// only if these were built from the same type. On success the caller receives a record
		// made with new.
		if (record->Create(*device, bytes, sizeof(Vertex), Vertex::FVF, matrix))
			return record;
		delete record;
		return nullptr;
	}

	// Calls fill once for each index from 0 to count - 1, in order. AppendVertex takes its type
	// from what fill returns, so fill must return Vertex itself, or the bytes would not match the
	// stride given later.
	template <class Vertex, class Fill>
	std::vector<uint8_t> BuildVertices(size_t count, Fill fill)
	{
		std::vector<uint8_t> bytes;
		bytes.reserve(count * sizeof(Vertex));
		for (size_t i = 0; i < count; ++i)
			AppendVertex(bytes, fill(i));
		return bytes;
	}

	// Names Vertex once for both building and record creation, which keeps the bytes, stride and
	// FVF together. The vertices are built before MakeRecord looks at the device.
	template <class Record, class Vertex, class Fill>
	Record* MakePointListRecord(CRenderDevice* device, size_t count, const SMatrix& matrix, Fill fill)
	{
		return MakeRecord<Record, Vertex>(device, BuildVertices<Vertex>(count, fill), matrix);
	}
}

// The layout follows from which lists are passed, not from their length: an empty list that is not
// null still selects its layout, and its missing values are read as 0. Returns null when no record
// could be made.
CTriangleStrip* CGraphics::CreateTriangleStrip(const std::vector<SVector3>& points, const std::vector<float>* textureCoordinates,
	const SMatrix& matrix, const std::vector<uint32_t>* colours)
{
	const auto uv = [textureCoordinates](size_t i, size_t k) {
		// The coordinates are one flat list, two per point: point 3 reads entries 6 and 7. With
		// only 7 entries in the list, its first coordinate is entry 6 and its second is 0.
		return textureCoordinates != nullptr && 2 * i + k < textureCoordinates->size() ? (*textureCoordinates)[2 * i + k] : 0.0f;
	};
	const auto colour = [colours](size_t i) { return colours != nullptr && i < colours->size() ? (*colours)[i] : 0u; };
	CRenderDevice* device = m_Device.get();
	const size_t count = points.size();
	if (textureCoordinates != nullptr && colours != nullptr)
		return MakePointListRecord<CTriangleStrip, SVertexNormalColourTexture>(device, count, matrix, [&](size_t i) {
			const SVector3& p = points[i];
			return SVertexNormalColourTexture{p.x, p.y, p.z, 1.0f, 1.0f, 1.0f, colour(i), uv(i, 0), uv(i, 1)};
		});
	if (colours != nullptr)
		return MakePointListRecord<CTriangleStrip, SVertexNormalColour>(device, count, matrix, [&](size_t i) {
			const SVector3& p = points[i];
			return SVertexNormalColour{p.x, p.y, p.z, 1.0f, 1.0f, 1.0f, colour(i)};
		});
	// Also reached when neither list is given; each coordinate is then 0.
	return MakePointListRecord<CTriangleStrip, SVertexNormalTexture>(device, count, matrix, [&](size_t i) {
		const SVector3& p = points[i];
		return SVertexNormalTexture{p.x, p.y, p.z, 1.0f, 1.0f, 1.0f, uv(i, 0), uv(i, 1)};
	});
}

// The two texture names, the colour and the coordinates choose one of four layouts, tested in
// order. The given normals are used only where the first texture is named; the other two layouts
// take the fixed normal 0, 1, 0.
CTexturedPrimitive* CGraphics::CreatePrimitive(const std::vector<SVector3>& points, const std::vector<SVector3>& normals, const SMatrix& matrix,
	uint32_t colour, const std::string& textureA, const std::string& textureB, const std::vector<std::vector<float>>& textureCoordinates)
{
	const auto normal = [&normals](size_t i) { return i < normals.size() ? normals[i] : SVector3{}; };
	CRenderDevice* device = m_Device.get();
	const size_t count = points.size();
	CTexturedPrimitive* primitive = nullptr;
	// Needs the second texture alone, a colour other than 0 and some coordinates. If the colour or
	// the coordinates are missing, the later tests fail too and the last layout, without
	// coordinates, is used.
	if (textureA.empty() && !textureB.empty() && colour != 0 && !textureCoordinates.empty())
		primitive = MakePointListRecord<CTexturedPrimitive, SVertexNormalColourTexture>(device, count, matrix, [&](size_t i) {
			const SVector3& p = points[i];
			const std::vector<float> uv = CoordinatesOf(textureCoordinates, i, 2);
			return SVertexNormalColourTexture{p.x, p.y, p.z, 0.0f, 1.0f, 0.0f, colour, uv[0], uv[1]};
		});
	else if (!textureA.empty() && !textureB.empty())
		primitive = MakePointListRecord<CTexturedPrimitive, SVertexNormalTwoTextures>(device, count, matrix, [&](size_t i) {
			const SVector3& p = points[i];
			const SVector3 n = normal(i);
			// Two pairs of coordinates come from one list of four: a point with only two values
			// gets 0, 0 as its second pair.
			const std::vector<float> uv = CoordinatesOf(textureCoordinates, i, 4);
			return SVertexNormalTwoTextures{p.x, p.y, p.z, n.x, n.y, n.z, uv[0], uv[1], uv[2], uv[3]};
		});
	else if (!textureA.empty())
		primitive = MakePointListRecord<CTexturedPrimitive, SVertexNormalTexture>(device, count, matrix, [&](size_t i) {
			const SVector3& p = points[i];
			const SVector3 n = normal(i);
			const std::vector<float> uv = CoordinatesOf(textureCoordinates, i, 2);
			return SVertexNormalTexture{p.x, p.y, p.z, n.x, n.y, n.z, uv[0], uv[1]};
		});
	else
		primitive = MakePointListRecord<CTexturedPrimitive, SVertexNormalColour>(device, count, matrix, [&](size_t i) {
			const SVector3& p = points[i];
			return SVertexNormalColour{p.x, p.y, p.z, 0.0f, 1.0f, 0.0f, colour};
		});
	// The slots are set only on a record that was made, and an empty name becomes -1 without a
	// search in the texture manager.
	if (primitive != nullptr)
		primitive->SetTextureSlots(textureA.empty() ? -1 : m_TextureManager.FindTextureIndex(textureA),
			textureB.empty() ? -1 : m_TextureManager.FindTextureIndex(textureB));
	return primitive;
}
