// The borders of the map renderer: the strips of the border lines, the blocks that cull them, the kinds and
// colours of the visible ones each frame and the border passes.
#include "maprender/ZelMap.h"

#include "country/Country.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/IndexBuffer.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/VertexBuffer.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/BorderTracer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float BORDER_HALF_WIDTH = 1.5f;
// The stride sizes the vertex buffer and is given to SetStreamSource in DrawBorders, so it has to
// change together with SBorderVertex and m_BorderDeclaration.
constexpr uint32_t BORDER_STRIDE = 20;
// The colour stream: side A's owner, side B's owner and the highlight, four bytes each.
constexpr uint32_t BORDER_COLOUR_STRIDE = 12;
// The triangles of a strip of n vertex pairs, two a quad, as the flat index list lays them out.
constexpr int QUAD_INDICES[6] = {0, 2, 1, 2, 3, 1};

// One vertex of a border strip: position and (side, point index, 0, 0).
struct SBorderVertex
{
	float x;
	float y;
	float z;
	std::int16_t side;
	std::int16_t point;
	std::int16_t unused[2];
};
// Three floats and four 16-bit integers make 12 + 8 = 20 bytes; padding or a new member would
// shift every vertex after the first.
static_assert(sizeof(SBorderVertex) == BORDER_STRIDE);

// The vertex pairs of one line, 1.5 to each side of it across the direction from the point before to the point
// after; a closed line wraps round, an open one mirrors its ends.
SBorderVertex* WriteBorderStrip(const CMap& map, const CBorderTracer::SPoint* p, int n, SBorderVertex* vertex)
{
	// The ends must be exactly equal to count as closed. The last point then repeats the first,
	// which is why the wrapped neighbours are p[n - 2] and p[1] and not the end points themselves.
	const bool closed = n > 2 && p[0] == p[n - 1];
	for (int k = 0; k < n; ++k)
	{
		const CBorderTracer::SPoint& at = p[k];
		CBorderTracer::SPoint previous = k > 0 ? p[k - 1] : (closed ? p[n - 2] : at);
		CBorderTracer::SPoint next = k + 1 < n ? p[k + 1] : (closed ? p[1] : at);
		// An open start at (10, 5) followed by (12, 5) gets (8, 5) as its previous point, so the
		// strip begins square to its first stretch.
		if (k == 0 && !closed && n > 1)
			previous = CBorderTracer::SPoint{2.0f * at.x - next.x, 2.0f * at.z - next.z};
		if (k + 1 == n && !closed && n > 1)
			next = CBorderTracer::SPoint{2.0f * at.x - previous.x, 2.0f * at.z - previous.z};
		// The direction (dx, dz) turned a quarter gives (dz, -dx). With neighbours (0, 0) and (2,
		// 0) this is (0, -2), scaled to (0, -1.5): side 0 lies at z - 1.5 and side 1 at z + 1.5.
		float nx = next.z - previous.z;
		float nz = previous.x - next.x;
		const float length = std::sqrt(nx * nx + nz * nz);
		// The length is zero for a line of one point or where the line turns straight back. Both
		// vertices then fall on the point itself, and nothing is divided by zero.
		nx = length > 0.0f ? BORDER_HALF_WIDTH * nx / length : 0.0f;
		nz = length > 0.0f ? BORDER_HALF_WIDTH * nz / length : 0.0f;
		for (int side = 0; side < 2; ++side)
		{
			// Side 0 takes the even vertex and side 1 the odd one, the layout QUAD_INDICES counts
			// on. Each side reads the terrain height at its own shifted place, so the strip
			// follows a slope across its width.
			const float sign = side == 0 ? 1.0f : -1.0f;
			const float x = at.x + sign * nx;
			const float z = at.z + sign * nz;
			*vertex++ = SBorderVertex{x, map.GetTerrainHeight(x, z), z, static_cast<std::int16_t>(side), static_cast<std::int16_t>(k), {0, 0}};
		}
	}
	// The end of this strip is where the next line's strip starts, which packs the lines without
	// gaps.
	return vertex;
}

// Red goes into the lowest byte and alpha into the highest, each clamped to 0..1 and rounded: (1,
// 0.5, 0, 1) becomes 0xFF0080FF.
std::uint32_t PackBorderColour(const float* rgba)
{
	std::uint32_t packed = 0;
	for (int channel = 0; channel < 4; ++channel)
	{
		const auto byte = static_cast<std::uint32_t>(std::lround(std::clamp(rgba[channel], 0.0f, 1.0f) * 255.0f));
		packed |= byte << (8 * channel);
	}
	return packed;
}
}

// Sea provinces and ids without a template keep 0, so the island flag appears only together with
// the land flag. The table has to be filled before tracing, because the tracer's land test reads
// it.
void CZelMap::TakeProvinceShapes()
{
	const int provinces = m_Map.GetNumProvinces();
	m_ProvinceShapes.assign(static_cast<std::size_t>(std::max(provinces, 0)), 0);
	for (int id = 0; id < provinces; ++id)
		if (const CProvinceTemplate* province = m_Map.GetTemplate(id); province != nullptr && province->IsLand())
			m_ProvinceShapes[static_cast<std::size_t>(id)] = LAND_PROVINCE | (province->IsIsland(m_Map) ? ISLAND_PROVINCE : 0);
}

// The order is row by row, matching the index row * m_BlockColumns + column with which
// BuildBorderBuffer files segments. Each box reaches from 0 to the highest terrain, so culling
// needs no real heights.
void CZelMap::MakeBorderBlocks()
{
	m_BorderBlocks.clear();
	for (int row = 0; row < m_BlockRows; ++row)
		for (int column = 0; column < m_BlockColumns; ++column)
		{
			const float x = static_cast<float>(BLOCK_SIZE * column);
			const float z = static_cast<float>(BLOCK_SIZE * row);
			m_BorderBlocks.push_back(CZelMapBorderBlock{
				SBox{SVector3{x, 0.0f, z}, SVector3{x + BLOCK_SIZE, ZELMAP_HIGHEST_TERRAIN, z + BLOCK_SIZE}}, {}});
		}
}

// Returns -1 on failure and 0 when the tracer finds no points. Each traced line becomes one
// segment with the same index, and all strips share one vertex buffer. The colour buffer is only
// created here; CollectVisibleBorders fills it.
int CZelMap::BuildBorderBuffer()
{
	if (!CheckMapSize())
		return -1;
	if (!m_BorderTracer)
		m_BorderTracer = std::make_unique<CBorderTracer>();
	CBorderTracer& tracer = *m_BorderTracer;
	TakeProvinceShapes();
	tracer.Trace(m_Map.GetWidth(), m_Map.GetHeight(), m_Map.GetNumProvinces(), [this](int x, int z) { return m_Map.GetProvinceIdAt(x, z); },
		[this](int id) { return (m_ProvinceShapes[static_cast<std::size_t>(id)] & LAND_PROVINCE) != 0; });
	tracer.Smooth();
	// Everything that refers to segments or vertices of an earlier build is dropped together. With
	// the triangle counts at 0, DrawBorders draws nothing until the visible borders are collected
	// again.
	m_BorderSegments.clear();
	m_BorderVertexBuffer.Reset();
	m_BorderColourBuffer.Reset();
	m_BorderVertexColours.clear();
	m_SegmentColours.clear();
	m_BorderFrameKey.clear();
	m_BorderKindTriangles.fill(0);
	MakeBorderBlocks();
	const std::vector<CBorderTracer::SPoint>& points = tracer.GetPoints();
	if (points.empty())
		return 0;
	// Every point becomes two vertices: 100 points need 100 * 2 * 20 = 4000 bytes. The loop below
	// relies on the lines' counts adding up to no more than the number of points.
	const uint32_t bytes = static_cast<uint32_t>(points.size()) * 2 * BORDER_STRIDE;
	if (Failed(m_Graphics.GetDevice()->CreateVertexBuffer(bytes, USAGE_WRITEONLY, 0, POOL_MANAGED, m_BorderVertexBuffer.Receive())))
	{
		Fail("CreateVertexBuffer failed(BorderBuffer)");
		return -1;
	}
	auto* vertex = static_cast<SBorderVertex*>(m_BorderVertexBuffer->Lock(0, bytes, 0));
	if (vertex == nullptr)
	{
		Fail("Failed to lock border vertex buffer");
		return -1;
	}
	m_BorderSegments.reserve(tracer.GetLines().size());
	int written = 0;
	for (const CBorderTracer::SLine& line : tracer.GetLines())
	{
		const auto segment = static_cast<std::int32_t>(m_BorderSegments.size());
		CZelMapBorderSegment record;
		record.provinceA = static_cast<std::uint16_t>(line.a);
		record.provinceB = static_cast<std::uint16_t>(line.b);
		// The 16-bit count has room for a line of 32767 points, which makes 65534 vertices.
		record.vertexCount = static_cast<std::uint16_t>(2 * line.count);
		// Between n points lie n - 1 quads of two triangles: 5 points give 10 vertices and 8
		// triangles. The lower bound keeps an empty line from wrapping round to a huge count.
		record.triangleCount = static_cast<std::uint16_t>(std::max(2 * line.count - 2, 0));
		record.firstVertex = written;
		m_BorderSegments.push_back(record);
		const CBorderTracer::SPoint* p = &points[static_cast<std::size_t>(line.first)];
		const int n = line.count;
		vertex = WriteBorderStrip(m_Map, p, n, vertex);
		// The line is filed under each block that holds one of its points, so it shows as soon as
		// one of these blocks is in view.
		for (int k = 0; k < n; ++k)
		{
			// A point on the far edge would fall outside the grid: with 10 columns, x = 640 gives
			// column 10, which is clamped to 9.
			const int column = std::clamp(static_cast<int>(p[k].x) / BLOCK_SIZE, 0, m_BlockColumns - 1);
			const int row = std::clamp(static_cast<int>(p[k].z) / BLOCK_SIZE, 0, m_BlockRows - 1);
			std::vector<std::int32_t>& filed = m_BorderBlocks[static_cast<std::size_t>(row * m_BlockColumns + column)].segments;
			// Looking at the last entry is enough, even when a line leaves a block and comes back,
			// because no other segment is filed while this line is walked.
			if (filed.empty() || filed.back() != segment)
				filed.push_back(segment);
		}
		written += 2 * n;
	}
	if (Failed(m_BorderVertexBuffer->Unlock()))
	{
		Fail("Failed to unlock border vertex buffer");
		return -1;
	}
	// The zeroed bytes agree with the zeroed entries of m_SegmentColours, so a segment whose
	// colours are all 0 needs no write. The whole range is marked dirty because the new buffer
	// holds nothing defined until its first upload.
	m_BorderVertexColours.assign(static_cast<std::size_t>(written) * BORDER_COLOUR_STRIDE, 0);
	m_SegmentColours.assign(m_BorderSegments.size(), {});
	m_BorderColoursDirtyFirst = 0;
	m_BorderColoursDirtyEnd = m_BorderVertexColours.size();
	m_BorderFrameKey.clear();
	if (Failed(m_Graphics.GetDevice()->CreateVertexBuffer(static_cast<uint32_t>(m_BorderVertexColours.size()), USAGE_WRITEONLY, 0, POOL_MANAGED,
			m_BorderColourBuffer.Receive())))
	{
		Fail("CreateVertexBuffer failed(BorderColourBuffer)");
		return -1;
	}
	return tracer.GetLongestLine();
}

// Two land provinces give kind 1 under one owner and kind 4 under different ones. A coast is left
// out unless it is selected, which gives kind 0, or touches an island, which is compared by owner
// like a land border. Sea against sea gives 0. The colours are written for kind 4 only.
int CZelMap::ClassifyBorder(int a, int b, bool selected, std::array<float, 24>& colours) const
{
	const int provinces = static_cast<int>(m_ProvinceShapes.size());
	// Ids past the shape table end here, before they are used as an index.
	if (a >= provinces || b >= provinces)
		return 0;
	const std::uint8_t first = m_ProvinceShapes[static_cast<std::size_t>(a)];
	const std::uint8_t second = m_ProvinceShapes[static_cast<std::size_t>(b)];
	const bool landA = (first & LAND_PROVINCE) != 0;
	const bool landB = (second & LAND_PROVINCE) != 0;
	const bool island = ((first | second) & ISLAND_PROVINCE) != 0;
	if (landA != landB && !island && !selected)
		return -1;
	// What arrives here without an island is sea against sea or a selected coast.
	if (!(landA && landB) && !island)
		return 0;
	const CProvince* provinceA = m_Map.GetProvince(a);
	const CProvince* provinceB = m_Map.GetProvince(b);
	if (provinceA->GetOwner() == provinceB->GetOwner())
		return 1;
	// Three slots of four floats fill 12 entries: side A takes 0 to 11, side B 12 to 23. A sea
	// side or one without an owner is written as zeros, which matters because the caller reuses
	// the array from segment to segment.
	const auto fill = [&](const CProvince* province, bool land, int offset) {
		const CCountry* owner = province->GetOwner().IsValid() ? province->GetOwner().GetCountry() : nullptr;
		for (int slot = 0; slot < CCountry::COLOR_SLOT_COUNT; ++slot)
		{
			const std::array<float, 4> colour = land && owner != nullptr ? owner->GetColorSlot(slot).GetRGBA() : std::array<float, 4>{};
			std::copy(colour.begin(), colour.end(), colours.begin() + offset + 4 * slot);
		}
	};
	fill(provinceA, landA, 0);
	fill(provinceB, landB, 12);
	return BORDER_KIND_COUNTRY;
}

// Blocks first mark their segments, then the marks are walked in index order. A segment filed in
// several blocks is thus listed once, and an unchanged view gives the same lists, which
// BuildBorderFrameIndices compares.
void CZelMap::CollectVisibleBorders(const CCamera& camera)
{
	for (std::vector<SVisibleBorder>& list : m_VisibleBorders)
		list.clear();
	m_BorderColours.clear();
	m_VisibleSegments.assign(m_BorderSegments.size(), 0);
	const SVector3& eye = camera.GetEye();
	for (const CZelMapBorderBlock& block : m_BorderBlocks)
	{
		// The distance runs over the ground to the block's centre and leaves out the eye's height.
		// A block whose centre is 1200 away is dropped even if its near edge is closer.
		const float dx = eye.x - (block.box.minimum.x + block.box.maximum.x) / 2.0f;
		const float dz = eye.z - (block.box.minimum.z + block.box.maximum.z) / 2.0f;
		if (dx * dx + dz * dz >= BORDER_DISTANCE * BORDER_DISTANCE || camera.ClassifyBox(block.box) == CCamera::BOX_OUTSIDE)
			continue;
		for (std::int32_t segment : block.segments)
			m_VisibleSegments[static_cast<std::size_t>(segment)] = 1;
	}
	std::array<float, 24> colours{};
	for (std::size_t index = 0; index < m_BorderSegments.size(); ++index)
	{
		if (m_VisibleSegments[index] == 0)
			continue;
		const CZelMapBorderSegment& segment = m_BorderSegments[index];
		// A selection of -1 matches no segment, since the ids were stored as unsigned 16-bit
		// values.
		const bool selected = segment.provinceA == m_SelectedProvince || segment.provinceB == m_SelectedProvince;
		const int kind = ClassifyBorder(segment.provinceA, segment.provinceB, selected, colours);
		if (kind < 0)
			continue;
		m_VisibleBorders[static_cast<std::size_t>(kind)].push_back(SVisibleBorder{static_cast<std::int32_t>(index), {0, 0}, selected});
		// Kinds other than the country border carry zero owner colours. The highlight sets just
		// the lowest byte of the third colour.
		std::array<std::uint32_t, 3> packed{0, 0, selected ? 0xFFu : 0u};
		if (kind == BORDER_KIND_COUNTRY)
		{
			m_BorderColours.push_back(colours);
			packed[0] = PackBorderColour(&colours[0]);
			packed[1] = PackBorderColour(&colours[12]);
		}
		WriteSegmentColours(index, packed);
	}
	// Uploading after the loop gathers all changed segments into a single lock.
	UploadBorderColours();
	BuildBorderFrameIndices();
}

void CZelMap::WriteSegmentColours(std::size_t segment, const std::array<std::uint32_t, 3>& colours)
{
	if (segment >= m_SegmentColours.size() || m_SegmentColours[segment] == colours)
		return;
	m_SegmentColours[segment] = colours;
	const CZelMapBorderSegment& record = m_BorderSegments[segment];
	const std::size_t first = static_cast<std::size_t>(record.firstVertex) * BORDER_COLOUR_STRIDE;
	const std::size_t end = first + static_cast<std::size_t>(record.vertexCount) * BORDER_COLOUR_STRIDE;
	if (end > m_BorderVertexColours.size())
		return;
	// Every vertex of the strip gets the same 12 bytes, so the colours are constant along it.
	for (std::size_t at = first; at < end; at += BORDER_COLOUR_STRIDE)
		std::memcpy(&m_BorderVertexColours[at], colours.data(), BORDER_COLOUR_STRIDE);
	// An empty range is replaced, not widened: after an upload both ends are 0, and merging
	// 2400..3600 into that would upload 0..3600.
	if (m_BorderColoursDirtyFirst >= m_BorderColoursDirtyEnd)
	{
		m_BorderColoursDirtyFirst = first;
		m_BorderColoursDirtyEnd = end;
		return;
	}
	// The range also covers untouched segments in between: 1200..2400 and 6000..7200 become
	// 1200..7200. Those bytes come from the full copy in memory and so stay right.
	m_BorderColoursDirtyFirst = std::min(m_BorderColoursDirtyFirst, first);
	m_BorderColoursDirtyEnd = std::max(m_BorderColoursDirtyEnd, end);
}

bool CZelMap::UploadBorderColours()
{
	if (!m_BorderColourBuffer || m_BorderColoursDirtyFirst >= m_BorderColoursDirtyEnd)
		return true;
	const auto offset = static_cast<uint32_t>(m_BorderColoursDirtyFirst);
	const auto bytes = static_cast<uint32_t>(m_BorderColoursDirtyEnd - m_BorderColoursDirtyFirst);
	// When the lock fails the dirty range is kept, and the next call tries the same bytes again.
	void* target = m_BorderColourBuffer->Lock(offset, bytes, 0);
	if (target == nullptr)
		return Fail("Failed to lock border colour buffer");
	std::memcpy(target, &m_BorderVertexColours[m_BorderColoursDirtyFirst], bytes);
	m_BorderColoursDirtyFirst = m_BorderColoursDirtyEnd = 0;
	if (Failed(m_BorderColourBuffer->Unlock()))
		return Fail("Failed to unlock border colour buffer");
	return true;
}

bool CZelMap::BuildBorderFrameIndices()
{
	// A -1 closes each kind, so a segment that moves to another kind changes the key even if the
	// order of segments stays. Colours are not part of it, as they live in their own stream.
	std::vector<std::int32_t> key;
	for (const std::vector<SVisibleBorder>& list : m_VisibleBorders)
	{
		for (const SVisibleBorder& border : list)
			key.push_back(border.segment);
		key.push_back(-1);
	}
	if (key == m_BorderFrameKey && m_BorderFrameIndices)
		return true;
	// The key is taken before the buffer is filled, so every failure below clears it. An empty key
	// matches no frame, because a real one has at least the five -1 marks, and the next frame
	// therefore builds again.
	m_BorderFrameKey = std::move(key);
	std::vector<std::uint32_t> indices;
	for (std::size_t kind = 0; kind < m_VisibleBorders.size(); ++kind)
	{
		m_BorderKindFirst[kind] = static_cast<std::uint32_t>(indices.size());
		for (const SVisibleBorder& border : m_VisibleBorders[kind])
		{
			const CZelMapBorderSegment& segment = m_BorderSegments[static_cast<std::size_t>(border.segment)];
			const auto base = static_cast<std::uint32_t>(segment.firstVertex);
			// Indices are absolute in the shared vertex buffer: with base 100, quad 1 gives 102,
			// 104, 103, 104, 105, 103.
			for (int quad = 0; quad < segment.triangleCount / 2; ++quad)
				for (int corner : QUAD_INDICES)
					indices.push_back(base + static_cast<std::uint32_t>(2 * quad + corner));
		}
		// Each quad adds six indices, so both divisions are exact: a kind that starts at index 60
		// and ends at 96 has 32 - 20 = 12 triangles.
		m_BorderKindTriangles[kind] = static_cast<std::uint32_t>(indices.size()) / 3 - m_BorderKindFirst[kind] / 3;
	}
	// With nothing visible all triangle counts are 0 by now, and DrawBorders skips every kind
	// without looking at the old indices.
	if (indices.empty())
		return true;
	const auto bytes = static_cast<uint32_t>(indices.size() * sizeof(std::uint32_t));
	if (!m_BorderFrameIndices || bytes > m_BorderFrameCapacity)
	{
		m_BorderFrameIndices.Reset();
		// The capacity at least doubles, so a slowly growing view does not create a buffer each
		// frame: 6400 bytes needed over a capacity of 6000 gives 12000.
		m_BorderFrameCapacity = std::max(bytes, 2 * m_BorderFrameCapacity);
		if (Failed(m_Graphics.GetDevice()->CreateIndexBuffer(m_BorderFrameCapacity, USAGE_WRITEONLY | USAGE_DYNAMIC, FORMAT_INDEX32, POOL_MANAGED,
				m_BorderFrameIndices.Receive())))
		{
			m_BorderFrameKey.clear();
			m_BorderFrameCapacity = 0;
			return Fail("CreateIndexBuffer failed(BorderFrameIndices)");
		}
	}
	void* target = m_BorderFrameIndices->Lock(0, bytes, 0);
	if (target == nullptr)
	{
		m_BorderFrameKey.clear();
		return Fail("Failed to lock border frame indices");
	}
	std::memcpy(target, indices.data(), bytes);
	if (Failed(m_BorderFrameIndices->Unlock()))
	{
		m_BorderFrameKey.clear();
		return Fail("Failed to unlock border frame indices");
	}
	return true;
}

// Draws the lists of the last CollectVisibleBorders, which must have run for this view. The
// camera's parameters are not set here, so the effect must already hold them.
void CZelMap::DrawBorders(int firstKind, int kinds, float time)
{
	if (m_TerrainEffect == nullptr || !m_BorderVertexBuffer || !m_BorderColourBuffer || !m_BorderFrameIndices)
		return;
	CRenderDevice& device = *m_Graphics.GetDevice();
	CShaderEffect& effect = *m_TerrainEffect;
	effect.SetTechnique("Border");
	uint32_t passes = 0;
	effect.Begin(&passes);
	device.SetVertexDeclaration(m_BorderDeclaration.Get());
	device.SetStreamSource(0, m_BorderVertexBuffer.Get(), 0, BORDER_STRIDE);
	device.SetStreamSource(1, m_BorderColourBuffer.Get(), 0, BORDER_COLOUR_STRIDE);
	device.SetIndices(m_BorderFrameIndices.Get());
	const auto parameter = [&](const char* name) { return effect.GetParameterByName(0, name); };
	effect.SetTexture(parameter("tex6"), m_SeasonColorTexture.Get());
	effect.SetTexture(parameter("tex7"), m_TextureSet.GetTexture(CMapTextureSet::SLOT_FOG_OF_WAR));
	effect.SetFloat(parameter("vTime"), time);
	static const float HIGHLIGHT[3] = {1.0f, 1.0f, 0.0f};
	effect.SetFloatArray(parameter("vBorderColor"), HIGHLIGHT, 3);
	// The count spans the whole vertex buffer, since the indices of one call may reach strips
	// anywhere in it.
	const auto vertices = static_cast<uint32_t>(m_BorderVertexColours.size() / BORDER_COLOUR_STRIDE);
	for (int kind = firstKind; kind < firstKind + kinds; ++kind)
	{
		const std::uint32_t triangles = m_BorderKindTriangles[static_cast<std::size_t>(kind)];
		if (triangles == 0)
			continue;
		effect.SetFloat(parameter("vBorderLookup"), static_cast<float>(kind));
		// The four textures of a kind are found by adding the kind to a first slot, so each group
		// of slots in CMapTextureSet must stay in a row and in the order of the kinds.
		effect.SetTexture(parameter("tex0"), m_TextureSet.GetTexture(CMapTextureSet::SLOT_BORDER + kind));
		effect.SetTexture(parameter("tex1"), m_TextureSet.GetTexture(CMapTextureSet::SLOT_BORDER_DATA + kind));
		effect.SetTexture(parameter("tex2"), m_TextureSet.GetTexture(CMapTextureSet::SLOT_BORDER_CORNER + kind));
		effect.SetTexture(parameter("tex3"), m_TextureSet.GetTexture(CMapTextureSet::SLOT_BORDER_CORNER_DATA + kind));
		for (uint32_t pass = 0; pass < passes; ++pass)
		{
			effect.BeginPass(pass);
			effect.CommitChanges();
			device.DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 0, 0, vertices, m_BorderKindFirst[static_cast<std::size_t>(kind)], triangles);
			effect.EndPass();
		}
	}
	effect.End();
	// The colour stream is unbound so that later draws do not inherit it.
	device.SetStreamSource(1, nullptr, 0, 0);
}
