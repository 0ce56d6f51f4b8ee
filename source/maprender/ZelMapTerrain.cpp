// The terrain of the map renderer: the shared block grid, the height buffers per step, the level of detail of
// the blocks and the terrain passes.
#include "maprender/ZelMap.h"

#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/IndexBuffer.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "map/Map.h"
#include "rules/MapRenderingOptions.h"

#include <algorithm>
#include <limits>

namespace
{
// Squared distances beyond which groups of 2, 4, 8 and 16 blocks are drawn as one.
constexpr float LEVEL_THRESHOLDS[CZelMap::HEIGHT_LEVELS] = {0.0f, 22500.0f, 122500.0f, 562500.0f, 2560000.0f};
// Nearer than this a block is drawn at twice the detail, when the high-resolution terrain is on.
constexpr float DETAIL_DISTANCE = 5625.0f;
// Each grid vertex takes two 16-bit heights: its own and the one it takes when its edge is
// stitched to a coarser neighbour.
constexpr uint32_t HEIGHT_GROUP_BYTES = CZelMap::GRID_VERTICES * 4;

// The edge code of grid vertex (i, j): which border its odd vertices stitch to.
std::int16_t EdgeCode(int i, int j)
{
	// On a border one coordinate is 0 or 64, so an odd sum means an odd position along the edge:
	// exactly the vertices that a neighbour of twice the step lacks. The corners have even sums
	// and are never moved.
	if ((i + j) % 2 == 0)
		return 0;
	if (i == 0)
		return 1;
	if (i == CZelMap::BLOCK_SIZE)
		return 2;
	if (j == 0)
		return 3;
	return j == CZelMap::BLOCK_SIZE ? 4 : 0;
}

std::int16_t HeightShort(const CMap& map, int x, int z)
{
	// Heights are kept in hundredths, so the highest terrain of 51.0 becomes 5100 and fits in 16
	// bits. The cast drops the remaining fraction.
	return static_cast<std::int16_t>(map.GetHeightAt(CPoint{x, z}) * 100.0f);
}

// Locks the whole buffer, lets the writer fill it and unlocks it; the message of the step that failed.
template <class TBuffer, class TWrite>
bool FillBuffer(TBuffer& buffer, uint32_t bytes, const std::string& lockMessage, const std::string& unlockMessage, TWrite write,
	std::string& error)
{
	// The writer runs only on a successful lock and has to fill all the bytes itself. The error
	// text is left untouched on success.
	void* data = buffer.Lock(0, bytes, 0);
	if (data == nullptr)
	{
		error = lockMessage;
		return false;
	}
	write(data);
	if (Failed(buffer.Unlock()))
	{
		error = unlockMessage;
		return false;
	}
	return true;
}

// Whether the viewport covers the whole surface, so that a copy of one stands for the other.
bool CoversWhole(const SViewportRect& screen, const SSurfaceDesc& surface)
{
	return screen.x == 0 && screen.y == 0 && screen.width == surface.width && screen.height == surface.height;
}
}

bool CZelMap::CreateBaseBuffers()
{
	if (!CheckMapSize())
		return false;
	CRenderDevice& device = *m_Graphics.GetDevice();
	// Four 16-bit values per vertex: column, row, edge code and the axis of the edge. DrawTerrain
	// binds the stream with the same stride of 8.
	constexpr uint32_t vertexBytes = GRID_VERTICES * 8;
	if (Failed(device.CreateVertexBuffer(vertexBytes, USAGE_WRITEONLY, 0, POOL_MANAGED, m_BaseVertexBuffer.Receive())))
		return Fail("CreateVertexBuffer failed(BaseBuffer)");
	std::string error;
	const auto writeVertices = [](void* data) {
		auto* vertex = static_cast<std::int16_t*>(data);
		for (int i = 0; i < GRID_SIDE; ++i)
			for (int j = 0; j < GRID_SIDE; ++j, vertex += 4)
			{
				const std::int16_t code = EdgeCode(i, j);
				vertex[0] = static_cast<std::int16_t>(j);
				vertex[1] = static_cast<std::int16_t>(i);
				vertex[2] = code;
				// Marks the left and right edges, which run along z. Their odd vertices are
				// stitched to the next row, those of the top and bottom edges to the next column,
				// as in the second height that CreateHeightBuffers writes.
				vertex[3] = code == 3 || code == 4 ? 1 : 0;
			}
	};
	if (!FillBuffer(*m_BaseVertexBuffer.Get(), vertexBytes, "Failed to lock base vertex buffer", "Failed to unlock base vertex buffer", writeVertices, error))
		return Fail(error);
	constexpr uint32_t indexBytes = BLOCK_SIZE * BLOCK_SIZE * 6 * 2;
	if (Failed(device.CreateIndexBuffer(indexBytes, USAGE_WRITEONLY, FORMAT_INDEX16, POOL_MANAGED, m_BaseIndexBuffer.Receive())))
		return Fail("CreateIndexBuffer failed(BaseBuffer)");
	const auto writeIndices = [](void* data) {
		auto* index = static_cast<std::uint16_t*>(data);
		for (int q = 0; q < BLOCK_SIZE; ++q)
			for (int p = 0; p < BLOCK_SIZE; ++p)
			{
				// The quad's first corner; d + 65 and d + 66 are the two below it, one grid row of
				// 65 vertices further on. The diagonal alternates like a chessboard and always
				// joins vertices with an even i + j, so a vertex with an edge code never lies on a
				// diagonal. The largest index is 4224, well inside 16 bits.
				const auto d = static_cast<std::uint16_t>(GRID_SIDE * q + p);
				const std::uint16_t even[6] = {d, static_cast<std::uint16_t>(d + 1), static_cast<std::uint16_t>(d + 66), d,
					static_cast<std::uint16_t>(d + 66), static_cast<std::uint16_t>(d + 65)};
				const std::uint16_t odd[6] = {d, static_cast<std::uint16_t>(d + 1), static_cast<std::uint16_t>(d + 65),
					static_cast<std::uint16_t>(d + 1), static_cast<std::uint16_t>(d + 66), static_cast<std::uint16_t>(d + 65)};
				index = std::copy_n((q + p) % 2 == 0 ? even : odd, 6, index);
			}
	};
	if (!FillBuffer(*m_BaseIndexBuffer.Get(), indexBytes, "Failed to lock base index buffer", "Failed to unlock base index buffer", writeIndices, error))
		return Fail(error);
	return true;
}

bool CZelMap::CreateHeightBuffers()
{
	// The buffer of level 0 stands for the whole set, so once it exists later calls return at
	// once.
	if (m_HeightBuffers[0])
		return true;
	if (!CheckMapSize())
		return false;
	for (int level = 0; level < HEIGHT_LEVELS; ++level)
	{
		// The steps are 1, 2, 4, 8 and 16 blocks. The divisions drop a group that would reach past
		// the map, which ChooseBlockLevel refuses too; a level without any whole group gets no
		// buffer.
		const int step = 1 << level;
		const int columns = m_Map.GetWidth() / (BLOCK_SIZE * step);
		const int rows = m_Map.GetHeight() / (BLOCK_SIZE * step);
		const uint32_t bytes = static_cast<uint32_t>(columns * rows) * HEIGHT_GROUP_BYTES;
		if (bytes == 0)
			continue;
		if (Failed(m_Graphics.GetDevice()->CreateVertexBuffer(bytes, USAGE_WRITEONLY, 0, POOL_MANAGED, m_HeightBuffers[level].Receive())))
			return Fail("CreateVertexBuffer failed(VertexHeightBuffer)");
		// Groups are written row by row, and the vertices inside a group in the order of the base
		// buffer, because both streams are read with the same indices.
		const auto write = [&](void* data) {
			auto* value = static_cast<std::int16_t*>(data);
			for (int gz = 0; gz < rows; ++gz)
				for (int gx = 0; gx < columns; ++gx)
					for (int i = 0; i < GRID_SIDE; ++i)
						for (int j = 0; j < GRID_SIDE; ++j, value += 2)
						{
							// At step 4, column 3 of the grid in group 1 samples x = 256 + 12 =
							// 268.
							const int x = BLOCK_SIZE * step * gx + step * j;
							const int z = BLOCK_SIZE * step * gz + step * i;
							const bool odd = (i + j) % 2 == 1;
							value[0] = HeightShort(m_Map, x, z);
							// An odd vertex on the top or bottom edge also stores the height of
							// the next vertex along x, one on the left or right edge that of the
							// next along z. Moved there, it leaves the edge with only the vertices
							// the coarser neighbour has. The odd position is at most 63, so the
							// sample stays on the group's own edge.
							if (odd && (i == 0 || i == BLOCK_SIZE))
								value[1] = HeightShort(m_Map, x + step, z);
							else if (odd && (j == 0 || j == BLOCK_SIZE))
								value[1] = HeightShort(m_Map, x, z + step);
							else
								value[1] = value[0];
						}
		};
		std::string error;
		if (!FillBuffer(*m_HeightBuffers[level].Get(), bytes, "Failed to lock VertexHeightBuffer", "Failed to unlock VertexHeightBuffer", write, error))
			return Fail(error);
	}
	return true;
}

// Tries the coarsest level first. The test looks only at whole groups, so all the blocks of a
// chosen group reach the same answer, and UpdateTerrainLod can let one of them draw for the rest.
int CZelMap::ChooseBlockLevel(int column, int row) const
{
	for (int level = HEIGHT_LEVELS - 1; level >= 1; --level)
	{
		const int columns = m_BlockColumns >> level;
		const int group = column >> level;
		const int groupRow = row >> level;
		// Skips groups cut off by the right or bottom border. With 20 columns, block 17 is in no
		// whole group of 16 or 8, but it is in group 4 of the five groups of 4.
		if (group >= columns || groupRow >= (m_BlockRows >> level))
			continue;
		// The entry is the distance of the group's nearest block, so a group is merged only when
		// every block in it is beyond the threshold.
		if (m_Pyramid[level][static_cast<std::size_t>(groupRow * columns + group)] > LEVEL_THRESHOLDS[level])
			return level;
	}
	return 0;
}

void CZelMap::UpdateTerrainLod(const CCamera& camera)
{
	if (m_BlockColumns == 0 && !CheckMapSize())
		return;
	const std::size_t count = static_cast<std::size_t>(m_BlockColumns) * m_BlockRows;
	m_BlockSteps.resize(count);
	m_BlockEdges.resize(count);
	const SVector3& eye = camera.GetEye();
	// The height difference is taken to the highest terrain, not to the ground of the block. An
	// eye at y = 151 adds 10000, so a corner 120 away horizontally gets 14400 + 10000 = 24400,
	// just beyond the 22500 of level 1.
	const float dy = (ZELMAP_HIGHEST_TERRAIN - eye.y) * (ZELMAP_HIGHEST_TERRAIN - eye.y);
	m_Pyramid[0].resize(count);
	for (int r = 0; r < m_BlockRows; ++r)
		for (int c = 0; c < m_BlockColumns; ++c)
		{
			// A negative value means that no corner has been measured yet, since squared distances
			// cannot be negative. Only the corners count: an eye over the middle of a block is 32
			// away on both axes and gets 2048 plus the height part.
			float nearest = -1.0f;
			for (int corner = 0; corner < 4; ++corner)
			{
				const float x = static_cast<float>(BLOCK_SIZE * (c + corner % 2)) - eye.x;
				const float z = static_cast<float>(BLOCK_SIZE * (r + corner / 2)) - eye.z;
				const float d = x * x + z * z + dy;
				nearest = nearest < 0.0f ? d : std::min(nearest, d);
			}
			m_Pyramid[0][static_cast<std::size_t>(r * m_BlockColumns + c)] = nearest;
		}
	// Each level is built from the one below it, so the order must be ascending. Halving rounds
	// down, which keeps all four children inside the lower level even when its size is odd.
	for (int level = 1; level < HEIGHT_LEVELS; ++level)
	{
		const int columns = m_BlockColumns >> level;
		const int rows = m_BlockRows >> level;
		const int below = m_BlockColumns >> (level - 1);
		std::vector<float>& entries = m_Pyramid[level];
		const std::vector<float>& lower = m_Pyramid[level - 1];
		entries.resize(static_cast<std::size_t>(columns * rows));
		for (int r = 0; r < rows; ++r)
			for (int c = 0; c < columns; ++c)
			{
				const auto at = [&](int dr, int dc) { return lower[static_cast<std::size_t>((2 * r + dr) * below + 2 * c + dc)]; };
				entries[static_cast<std::size_t>(r * columns + c)] = std::min({at(0, 0), at(0, 1), at(1, 0), at(1, 1)});
			}
	}
	const bool hires = IsDrawn(DRAW_HIRES_TERRAIN);
	for (int r = 0; r < m_BlockRows; ++r)
		for (int c = 0; c < m_BlockColumns; ++c)
		{
			const int step = 1 << ChooseBlockLevel(c, r);
			std::int8_t& out = m_BlockSteps[static_cast<std::size_t>(r * m_BlockColumns + c)];
			// Only the first block of a group draws it. At step 4 the block in row 4, column 5 is
			// covered by the one in row 4, column 4.
			if (r % step != 0 || c % step != 0)
			{
				out = STEP_COVERED;
				continue;
			}
			const SBox box{SVector3{static_cast<float>(BLOCK_SIZE * c), 0.0f, static_cast<float>(BLOCK_SIZE * r)},
				SVector3{static_cast<float>(BLOCK_SIZE * (c + step)), ZELMAP_HIGHEST_TERRAIN, static_cast<float>(BLOCK_SIZE * (r + step))}};
			// The box spans the whole group, because culling its first block removes all the
			// blocks it stands for.
			if (camera.ClassifyBox(box) == CCamera::BOX_OUTSIDE)
				out = STEP_CULLED;
			else if (step == 1 && hires && m_Pyramid[0][static_cast<std::size_t>(r * m_BlockColumns + c)] < DETAIL_DISTANCE)
				out = STEP_DETAIL;
			else
				out = static_cast<std::int8_t>(step);
		}
	// Has to wait until all the steps are known, since a block also looks at neighbours to the
	// right and below.
	SetEdgeFlags();
}

void CZelMap::SetEdgeFlags()
{
	// A covered neighbour counts as coarser. The positions asked for are multiples of t, and the
	// steps are powers of two, so a block there can only be covered by a group with a step greater
	// than t. Beyond the map there is nothing to stitch to.
	const auto isCoarser = [&](int r, int c, int t) {
		if (r < 0 || c < 0 || r >= m_BlockRows || c >= m_BlockColumns)
			return false;
		const std::int8_t step = m_BlockSteps[static_cast<std::size_t>(r * m_BlockColumns + c)];
		return step == STEP_COVERED || step > t;
	};
	for (int r = 0; r < m_BlockRows; ++r)
		for (int c = 0; c < m_BlockColumns; ++c)
		{
			const std::size_t at = static_cast<std::size_t>(r * m_BlockColumns + c);
			const int t = m_BlockSteps[at];
			if (t < 0)
				continue;
			std::uint8_t edges = 0;
			if (t > 0)
			{
				// The neighbours lie one whole group away: a group of step 2 in row 4 looks at
				// rows 2 and 6. Only the finer side gets a flag, so the coarser block is drawn
				// unchanged.
				edges |= isCoarser(r - t, c, t) ? EDGE_TOP : 0;
				edges |= isCoarser(r + t, c, t) ? EDGE_BOTTOM : 0;
				edges |= isCoarser(r, c - t, t) ? EDGE_LEFT : 0;
				edges |= isCoarser(r, c + t, t) ? EDGE_RIGHT : 0;
			}
			m_BlockEdges[at] = edges;
		}
}

void CZelMap::BindTerrainTextures(int pass)
{
	CShaderEffect& effect = *m_TerrainEffect;
	const auto bind = [&](const char* name, CBaseTexture* texture) { effect.SetTexture(effect.GetParameterByName(0, name), texture); };
	const auto slot = [&](int index) { return m_TextureSet.GetTexture(index); };
	bind("tex1", slot(CMapTextureSet::SLOT_NORMAL_HEIGHT));
	bind("texUnderwater", slot(CMapTextureSet::SLOT_UNDERWATER));
	bind("texWaterColour", slot(CMapTextureSet::SLOT_COLORMAP_WATER));
	// The snapshot pass gets only the three textures above. A texture added for it has to be bound
	// before this return.
	if (pass == PASS_SNAPSHOT)
		return;
	bind("tex0", slot(CMapTextureSet::SLOT_ATLAS));
	bind("tex2", slot(CMapTextureSet::SLOT_COLORMAP));
	// The same sampler holds the normals of the atlas in the plain terrain pass and the province
	// colours in the coloured one.
	bind("tex3", pass == PASS_TERRAIN ? slot(CMapTextureSet::SLOT_ATLAS_NORMAL) : m_ProvinceColorTexture.Get());
	bind("tex4", m_TerrainIdTexture.Get());
	bind("tex5", m_SecondaryColorTexture.Get());
	bind("tex6", m_SeasonColorTexture.Get());
	bind("tex7", slot(CMapTextureSet::SLOT_FOG_OF_WAR));
	bind("tex8", slot(CMapTextureSet::SLOT_OCCUPATION));
}

void CZelMap::DrawTerrain(const CCamera& camera, int pass)
{
	// The level of detail is computed here only when there is none yet. Otherwise the blocks of
	// the last UpdateTerrainLod are drawn, even if the camera given here differs.
	if (m_BlockSteps.empty())
		UpdateTerrainLod(camera);
	const bool vertexTexture = IsDrawn(DRAW_HIRES_TERRAIN);
	// Without the vertex texture the heights come from a second stream; if its buffers cannot be
	// made, nothing is drawn.
	if (!vertexTexture && !CreateHeightBuffers())
		return;
	CRenderDevice& device = *m_Graphics.GetDevice();
	CShaderEffect& effect = *m_TerrainEffect;
	device.SetVertexDeclaration(vertexTexture ? m_TerrainDeclaration.Get() : m_BaseNoVertexTextureDeclaration.Get());
	effect.SetTechnique(vertexTexture ? "Terrain" : "TerrainNoVertexTexture");
	uint32_t passes = 0;
	effect.Begin(&passes);
	// The pass constants are used directly as indices into the technique, so their values have to
	// follow the order of its passes. Parameters set after this point reach the device through the
	// CommitChanges in DrawBlock.
	effect.BeginPass(static_cast<uint32_t>(pass));
	effect.SetFloat(effect.GetParameterByName(0, "vHeightScale"), CMap::HEIGHT_SCALE);
	BindTerrainTextures(pass);
	effect.SetFloat(effect.GetParameterByName(0, "vUnderwaterShown"), pass != PASS_SNAPSHOT && IsDrawn(DRAW_WATER) ? 1.0f : 0.0f);
	device.SetStreamSource(0, m_BaseVertexBuffer.Get(), 0, 8);
	device.SetIndices(m_BaseIndexBuffer.Get());
	// The snapshot is read only where the water shows, so only through a ray that crosses the water's surface before
	// it meets the ground: a block wholly above the water can neither show there nor hide what does. Its heights are
	// known here only where they come from the map; the height texture of the other way may differ from it.
	const bool dryBlocksLeftOut = pass == PASS_SNAPSHOT && !vertexTexture;
	for (int r = 0; r < m_BlockRows; ++r)
		for (int c = 0; c < m_BlockColumns; ++c)
		{
			const int step = m_BlockSteps[static_cast<std::size_t>(r * m_BlockColumns + c)];
			if (step < 0 || (dryBlocksLeftOut && !ReachesUnderWater(c, r, step)))
				continue;
			DrawBlock(c, r, vertexTexture);
			m_SnapshotBlocks += pass == PASS_SNAPSHOT ? 1 : 0;
		}
	effect.EndPass();
	effect.End();
	// DrawBlock may have left a height buffer on stream 1; it is unbound so that later draws do
	// not inherit it.
	device.SetStreamSource(1, nullptr, 0, 0);
}

bool CZelMap::ReachesUnderWater(int column, int row, int step)
{
	// The lowest height of each block is gathered on the first call and reused afterwards, so the
	// list has to be emptied if the map's heights change.
	if (m_BlockLowest.empty())
	{
		m_BlockLowest.resize(static_cast<std::size_t>(m_BlockColumns) * m_BlockRows);
		for (int r = 0; r < m_BlockRows; ++r)
			for (int c = 0; c < m_BlockColumns; ++c)
			{
				float lowest = std::numeric_limits<float>::max();
				// Both ends are included, because neighbouring blocks share the row and column of
				// vertices between them.
				for (int z = BLOCK_SIZE * r; z <= BLOCK_SIZE * (r + 1); ++z)
					for (int x = BLOCK_SIZE * c; x <= BLOCK_SIZE * (c + 1); ++x)
						lowest = std::min(lowest, m_Map.GetHeightAt(CPoint{x, z}));
				m_BlockLowest[static_cast<std::size_t>(r * m_BlockColumns + c)] = lowest;
			}
	}
	// Well above the rounding of the height stream and the depth buffer's steps near the shore.
	constexpr float MARGIN = 1.0f;
	// A group is kept if any block in it is low enough. A step below 1 still checks the block
	// itself.
	const int span = std::max(step, 1);
	for (int r = row; r < std::min(row + span, m_BlockRows); ++r)
		for (int c = column; c < std::min(column + span, m_BlockColumns); ++c)
			if (m_BlockLowest[static_cast<std::size_t>(r * m_BlockColumns + c)] <= CMap::WATER_LEVEL + MARGIN)
				return true;
	return false;
}

void CZelMap::DrawBlock(int column, int row, bool vertexTexture)
{
	CRenderDevice& device = *m_Graphics.GetDevice();
	CShaderEffect& effect = *m_TerrainEffect;
	const std::size_t at = static_cast<std::size_t>(row * m_BlockColumns + column);
	const int step = m_BlockSteps[at];
	const std::uint8_t edges = m_BlockEdges[at];
	const auto bit = [&](std::uint8_t flag) { return (edges & flag) != 0 ? 1.0f : 0.0f; };
	// The order matches the edge codes 1 to 4 of the base vertices: top, bottom, left, right.
	effect.SetVector(effect.GetParameterByName(0, "vSnap"), SVector4{bit(EDGE_TOP), bit(EDGE_BOTTOM), bit(EDGE_LEFT), bit(EDGE_RIGHT)});
	effect.SetFloat(effect.GetParameterByName(0, "vUseMultisample"), static_cast<float>(step));
	const EffectHandle offset = effect.GetParameterByName(0, "QuadOffset_Scale_IsDetail");
	if (step == STEP_DETAIL)
	{
		// The same grid is drawn four times at half scale, each covering 32 x 32. Block column 3,
		// row 1 is drawn at (192, 64), (192, 96), (224, 64) and (224, 96).
		for (int q = 0; q < 4; ++q)
		{
			effect.SetVector(offset, SVector4{32.0f * static_cast<float>(2 * column + q / 2), 32.0f * static_cast<float>(2 * row + q % 2), 0.5f, 1.0f});
			effect.CommitChanges();
			device.DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 0, 0, GRID_VERTICES, 0, GRID_TRIANGLES);
		}
		return;
	}
	effect.SetVector(offset, SVector4{static_cast<float>(BLOCK_SIZE * column), static_cast<float>(BLOCK_SIZE * row), static_cast<float>(step), 0.0f});
	if (!vertexTexture)
	{
		int level = 0;
		// Turns the step back into its level, so 8 gives 3.
		while ((1 << level) < step)
			++level;
		// The group number has to follow the layout of CreateHeightBuffers. On a map 1024 wide,
		// step 4 gives 4 columns, so the block in row 4, column 8 reads group 1 * 4 + 2 = 6.
		const int columns = m_Map.GetWidth() / (BLOCK_SIZE * step);
		const uint32_t group = static_cast<uint32_t>((row / step) * columns + column / step);
		device.SetStreamSource(1, m_HeightBuffers[level].Get(), HEIGHT_GROUP_BYTES * group, 4);
	}
	effect.CommitChanges();
	device.DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 0, 0, GRID_VERTICES, 0, GRID_TRIANGLES);
}

void CZelMap::DrawGroundInto(const CCamera& camera, bool coloured)
{
	if (!coloured && IsDrawn(DRAW_TREES))
		DrawTrees(camera);
	if (IsDrawn(DRAW_TERRAIN))
		DrawTerrain(camera, coloured ? PASS_COLOURED : PASS_TERRAIN);
}

bool CZelMap::CreateGroundCopy(const SSurfaceDesc& target, const SSurfaceDesc& depth)
{
	// The copy is kept only while both surfaces match the frame in size and format; the depth copy
	// in DrawGround cannot scale or convert.
	if (m_GroundTexture)
	{
		const SSurfaceDesc colour = m_GroundSurface->GetDesc();
		const SSurfaceDesc kept = m_GroundDepth->GetDesc();
		if (colour.width == target.width && colour.height == target.height && colour.format == target.format && kept.width == depth.width &&
			kept.height == depth.height && kept.format == depth.format)
			return true;
	}
	m_GroundSurface.Reset();
	m_GroundDepth.Reset();
	m_GroundTexture.Reset();
	m_GroundDrawn = false;
	CRenderDevice& device = *m_Graphics.GetDevice();
	if (Failed(device.CreateTexture(target.width, target.height, 1, USAGE_RENDERTARGET, target.format, POOL_DEFAULT, m_GroundTexture.Receive())) ||
		Failed(device.CreateDepthStencilSurface(depth.width, depth.height, depth.format, m_GroundDepth.Receive())))
	{
		// Both are released, so a later call finds no texture and starts over instead of using
		// half a copy.
		m_GroundTexture.Reset();
		m_GroundDepth.Reset();
		return false;
	}
	m_GroundSurface = CResourceRef<CSurface>(m_GroundTexture->GetSurfaceLevel(0));
	return static_cast<bool>(m_GroundSurface);
}

CZelMap::SCameraView CZelMap::SCameraView::Of(const CCamera& camera, std::uint32_t width, std::uint32_t height)
{
	SCameraView view;
	// The view keeps the full matrix, the eye and the size, so any change in them makes two views
	// unequal.
	for (int row = 0; row < 4; ++row)
		for (int column = 0; column < 4; ++column)
			view.viewProjection[static_cast<std::size_t>(row * 4 + column)] = camera.GetViewProjectionMatrix().m[row][column];
	view.eye = {camera.GetEye().x, camera.GetEye().y, camera.GetEye().z};
	view.width = width;
	view.height = height;
	return view;
}

void CZelMap::DrawGround(const CCamera& camera, bool coloured, float fogOpacity)
{
	CRenderDevice& device = *m_Graphics.GetDevice();
	const bool trees = !coloured && IsDrawn(DRAW_TREES);
	const bool terrain = IsDrawn(DRAW_TERRAIN);
	CResourceRef<CSurface> target;
	CResourceRef<CSurface> depth;
	// With reuse off or nothing to draw, both references stay empty and the test below takes the
	// direct path.
	if (m_GroundReuse && (trees || terrain))
	{
		device.GetRenderTarget(0, target.Receive());
		device.GetDepthStencilSurface(depth.Receive());
	}
	const SViewportRect screen = device.GetViewport();
	const SSurfaceDesc targetDesc = target ? target->GetDesc() : SSurfaceDesc{};
	const SSurfaceDesc depthDesc = depth ? depth->GetDesc() : SSurfaceDesc{};
	// The copy stands for the whole target: the viewport has to cover it, and the depth surface to match it.
	if (!target || !depth || !CoversWhole(screen, targetDesc) || depthDesc.width != targetDesc.width || depthDesc.height != targetDesc.height)
	{
		m_GroundDrawn = false;
		DrawGroundInto(camera, coloured);
		return;
	}
	SGroundView view;
	// The view collects what the ground's picture depends on. A new input of the terrain or tree
	// passes has to be added here, or an old copy would go on being shown.
	view.camera = SCameraView::Of(camera, targetDesc.width, targetDesc.height);
	view.depthFormat = static_cast<std::uint32_t>(depthDesc.format);
	view.clearColour = m_GroundClearColour;
	view.pass = coloured ? PASS_COLOURED : PASS_TERRAIN;
	view.trees = trees;
	view.terrain = terrain;
	view.hires = IsDrawn(DRAW_HIRES_TERRAIN);
	view.fogOpacity = fogOpacity;
	view.water = IsDrawn(DRAW_WATER);
	view.textures = m_TextureSetGeneration;
	view.season = m_SeasonGeneration;
	// Province colours count only in the coloured pass; the fixed 0 keeps a change of colours from
	// discarding the plain terrain's copy.
	view.colours = coloured ? m_ColourGeneration : 0;
	// A view seen for the first time is drawn straight into the frame: while the camera moves, every frame is such a
	// view, and drawing it into the copy would add the copy's two full-screen passes to it. A view that stays for a
	// second frame is drawn into the copy once and copied from then on.
	if (!(view == m_GroundView))
	{
		m_GroundView = view;
		m_GroundDrawn = false;
		DrawGroundInto(camera, coloured);
		return;
	}
	if (!CreateGroundCopy(targetDesc, depthDesc))
	{
		m_GroundDrawn = false;
		DrawGroundInto(camera, coloured);
		return;
	}
	if (!m_GroundDrawn)
	{
		device.SetRenderTarget(0, m_GroundSurface.Get());
		device.SetDepthStencilSurface(m_GroundDepth.Get());
		// Setting a render target resets the viewport to the whole surface, so it is set again
		// here and after the frame's own target returns.
		device.SetViewport(screen);
		// The copy later overwrites the whole frame, so its background must be cleared to the
		// frame's colour as well.
		device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL, m_GroundClearColour, 1.0f, 0);
		DrawGroundInto(camera, coloured);
		device.SetRenderTarget(0, target.Get());
		device.SetDepthStencilSurface(depth.Get());
		device.SetViewport(screen);
		m_GroundDrawn = true;
		++m_GroundDraws;
	}
	// Depth is copied along with colour, so that what is drawn afterwards is still hidden by the
	// ground. If either copy fails, the ground is drawn directly and the kept one is marked stale.
	if (Failed(device.StretchRect(m_GroundSurface.Get(), nullptr, target.Get(), nullptr, TEXF_NONE)) ||
		Failed(device.StretchRect(m_GroundDepth.Get(), nullptr, depth.Get(), nullptr, TEXF_NONE)))
	{
		m_GroundDrawn = false;
		DrawGroundInto(camera, coloured);
	}
}

// Only decides whether the kept snapshot still fits; TakeTerrainSnapshot fills it later in the
// frame. Returning true also covers the case where no snapshot is needed.
bool CZelMap::PrepareTerrainSnapshot(const CCamera& camera)
{
	if (m_TerrainEffect == nullptr || !IsDrawn(DRAW_WATER))
		return true;
	CRenderDevice& device = *m_Graphics.GetDevice();
	const SViewportRect screen = device.GetViewport();
	if (!m_SnapshotTexture)
	{
		if (Failed(device.CreateTexture(screen.width, screen.height, 1, USAGE_RENDERTARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, m_SnapshotTexture.Receive())) ||
			Failed(device.CreateDepthStencilSurface(screen.width, screen.height, FORMAT_D24X8, m_SnapshotDepth.Receive())))
			return Fail("Failed to create the terrain snapshot");
		m_SnapshotSurface = CResourceRef<CSurface>(m_SnapshotTexture->GetSurfaceLevel(0));
		m_SnapshotDrawn = false;
	}
	// Season and fog are left out of the comparison: the snapshot pass binds no season texture,
	// and its fog values are set to zero.
	SSnapshotView view;
	view.camera = SCameraView::Of(camera, screen.width, screen.height);
	view.hires = IsDrawn(DRAW_HIRES_TERRAIN);
	view.textures = m_TextureSetGeneration;
	if (m_SnapshotDrawn && view == m_SnapshotView)
		return true;
	m_SnapshotView = view;
	m_SnapshotDrawn = false;
	return true;
}

void CZelMap::TakeTerrainSnapshot(const CCamera& camera, const float (&fog)[3])
{
	if (m_SnapshotDrawn || !m_SnapshotSurface || !IsDrawn(DRAW_WATER))
		return;
	// Marked before the work, so the snapshot is taken once and then kept until
	// PrepareTerrainSnapshot finds a different view.
	m_SnapshotDrawn = true;
	++m_SnapshotDraws;
	m_SnapshotBlocks = 0;
	// Copying the finished ground saves drawing the terrain a second time. The block count stays 0
	// in that case, since DrawTerrain does not run.
	if (CopyGroundIntoSnapshot())
		return;
	CRenderDevice& device = *m_Graphics.GetDevice();
	const SViewportRect screen = device.GetViewport();
	CResourceRef<CSurface> target;
	CResourceRef<CSurface> depth;
	device.GetRenderTarget(0, target.Receive());
	device.GetDepthStencilSurface(depth.Receive());
	device.SetRenderTarget(0, m_SnapshotSurface.Get());
	device.SetDepthStencilSurface(m_SnapshotDepth.Get());
	device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0);
	SetCameraParameters(*m_TerrainEffect, camera);
	const float noFog[3] = {0.0f, 0.0f, 0.0f};
	m_TerrainEffect->SetFloatArray(m_TerrainEffect->GetParameterByName(0, "vFoWOpacity_Time"), noFog, 3);
	DrawTerrain(camera, PASS_SNAPSHOT);
	// The terrain effect is shared with the ground passes, so the frame's values, fog included,
	// replace the zeros set for the snapshot.
	SetFrameParameters(*m_TerrainEffect, camera, fog);
	device.SetRenderTarget(0, target.Get());
	device.SetDepthStencilSurface(depth.Get());
	device.SetViewport(screen);
}

bool CZelMap::CopyGroundIntoSnapshot()
{
	// While the water is drawn, the ground's passes colour what lies under it as the snapshot's pass does, and the
	// ground nearest the eye through any point of the water is the ground under the water there: the frame's ground
	// is the snapshot wherever the water shows it.
	if (!IsDrawn(DRAW_TERRAIN))
		return false;
	// The current target must already hold this frame's ground and not yet the water, or the water
	// would end up in its own snapshot.
	CRenderDevice& device = *m_Graphics.GetDevice();
	CResourceRef<CSurface> target;
	if (Failed(device.GetRenderTarget(0, target.Receive())) || !target)
		return false;
	const SSurfaceDesc frame = target->GetDesc();
	const SSurfaceDesc snapshot = m_SnapshotSurface->GetDesc();
	// Sizes must agree because the snapshot has to line up with the frame pixel by pixel. On any
	// mismatch the caller draws the snapshot itself.
	if (frame.width != snapshot.width || frame.height != snapshot.height || !CoversWhole(device.GetViewport(), frame))
		return false;
	return !Failed(device.StretchRect(target.Get(), nullptr, m_SnapshotSurface.Get(), nullptr, TEXF_NONE));
}
