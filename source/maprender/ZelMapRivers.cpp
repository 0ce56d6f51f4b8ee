// The rivers of the map renderer: the strips of the traced rivers and the river pass, grouped by flow direction.
#include "maprender/ZelMap.h"

#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/IndexBuffer.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "map/Map.h"
#include "maprender/RiverTracer.h"

#include <cmath>

namespace
{
// Seven 4-byte floats make one vertex. The size of the buffer and the stream stride of the draw
// both use this number, so it has to change together with SRiverVertex and the vertex declaration.
constexpr uint32_t RIVER_STRIDE = 28;

// One vertex of a river strip: position and (side, point index, direction x, direction z).
struct SRiverVertex
{
	float x;
	float y;
	float z;
	float side;
	float point;
	float dx;
	float dz;
};
static_assert(sizeof(SRiverVertex) == RIVER_STRIDE);
}

// Returns the length of the longest run in points, 0 when the map has no rivers and -1 after a
// failure has been reported through Fail. The old buffer and runs are dropped first, so a rebuild
// never mixes two maps.
int CZelMap::BuildRiverBuffer()
{
	m_RiverVertexBuffer.Reset();
	m_RiverRuns.clear();
	if (!m_RiverTracer)
		m_RiverTracer = std::make_unique<CRiverTracer>();
	CRiverTracer& tracer = *m_RiverTracer;
	tracer.Trace(m_Map.GetWidth(), m_Map.GetHeight(), [this](int x, int z) { return m_Map.GetRiverValueAt(CPoint{x, z}); });
	const std::vector<CRiverTracer::SPoint>& points = tracer.GetPoints();
	if (points.empty())
		return 0;
	// Each traced point becomes two vertices, one for each bank, so point p of the tracer owns
	// vertices 2p and 2p + 1.
	const uint32_t bytes = static_cast<uint32_t>(points.size()) * 2 * RIVER_STRIDE;
	if (Failed(m_Graphics.GetDevice()->CreateVertexBuffer(bytes, USAGE_WRITEONLY, 0, POOL_MANAGED, m_RiverVertexBuffer.Receive())))
	{
		Fail("CreateVertexBuffer failed(RiverBuffer)");
		return -1;
	}
	auto* vertices = static_cast<SRiverVertex*>(m_RiverVertexBuffer->Lock(0, bytes, 0));
	if (vertices == nullptr)
	{
		Fail("Failed to lock river vertex buffer");
		return -1;
	}
	// Vertices whose point belongs to no run stay zero instead of keeping whatever the locked
	// memory held.
	std::fill_n(vertices, points.size() * 2, SRiverVertex{});
	for (const CRiverTracer::SRun& run : tracer.GetRuns())
	{
		// These live outside the point loop because the last point has no next point and reuses
		// the direction and offset of the one before it. A run of a single point keeps the zeros,
		// so its two vertices coincide.
		float offsetX = 0.0f;
		float offsetZ = 0.0f;
		float dx = 0.0f;
		float dz = 0.0f;
		for (int i = 0; i < run.count; ++i)
		{
			const CRiverTracer::SPoint& at = points[static_cast<std::size_t>(run.first + i)];
			// The direction runs from the previous point to the next, and at the first point from
			// the point itself. With neighbours at (10, 20) and (12, 20) it is (1, 0) and the
			// offset (0, -w), so side 0 lies at z - w and side 1 at z + w.
			if (i + 1 < run.count)
			{
				const CRiverTracer::SPoint& previous = points[static_cast<std::size_t>(run.first + std::max(i - 1, 0))];
				const CRiverTracer::SPoint& next = points[static_cast<std::size_t>(run.first + i + 1)];
				dx = next.x - previous.x;
				dz = next.z - previous.z;
				const float length = std::sqrt(dx * dx + dz * dz);
				// Neighbours at the same place give a zero direction instead of a division by
				// zero.
				dx = length > 0.0f ? dx / length : 0.0f;
				dz = length > 0.0f ? dz / length : 0.0f;
				const float w = CRiverTracer::HalfWidth(at.value);
				offsetX = w * dz;
				offsetZ = -w * dx;
			}
			SRiverVertex* pair = vertices + 2 * static_cast<std::size_t>(run.first + i);
			for (int side = 0; side < 2; ++side)
			{
				const float sign = side == 0 ? 1.0f : -1.0f;
				const float x = at.x + sign * offsetX;
				const float z = at.z + sign * offsetZ;
				// The height is sampled at each bank and not at the centre point, so the strip
				// follows ground that slopes across the river.
				pair[side] = SRiverVertex{x, m_Map.GetTerrainHeight(x, z), z, static_cast<float>(side), static_cast<float>(i), dx, dz};
			}
		}
		// A run of 5 points has 10 vertices and 8 triangles; a run of one point has 0 triangles.
		m_RiverRuns.push_back(CZelMapRiverRun{2 * run.first, 2 * run.count, 2 * run.count - 2, run.box, static_cast<std::uint8_t>(run.group)});
	}
	if (Failed(m_RiverVertexBuffer->Unlock()))
	{
		Fail("Failed to unlock river vertex buffer");
		return -1;
	}
	return tracer.GetLongestRun();
}

void CZelMap::DrawRivers(const CCamera& camera, float time)
{
	if (m_RiverEffect == nullptr || m_RiverRuns.empty() || !m_FlatIndexBuffer)
		return;
	CRenderDevice& device = *m_Graphics.GetDevice();
	CShaderEffect& effect = *m_RiverEffect;
	effect.SetTechnique("River");
	device.SetVertexDeclaration(m_RiverDeclaration.Get());
	device.SetStreamSource(0, m_RiverVertexBuffer.Get(), 0, RIVER_STRIDE);
	device.SetIndices(m_FlatIndexBuffer.Get());
	const auto bind = [&](const char* name, CBaseTexture* texture) { effect.SetTexture(effect.GetParameterByName(0, name), texture); };
	bind("tex0", m_TextureSet.GetTexture(CMapTextureSet::SLOT_RIVER_SURFACE));
	bind("tex1", m_TextureSet.GetTexture(CMapTextureSet::SLOT_RIVER_NORMAL));
	bind("tex2", m_TextureSet.GetTexture(CMapTextureSet::SLOT_RIVER_BOTTOM));
	bind("tex3", m_TextureSet.GetTexture(CMapTextureSet::SLOT_RIVER_SURFACE_NORMAL));
	bind("tex4", m_TextureSet.GetTexture(CMapTextureSet::SLOT_COLORMAP));
	bind("tex5", m_TextureSet.GetTexture(CMapTextureSet::SLOT_NORMAL_HEIGHT));
	bind("tex6", m_SeasonColorTexture.Get());
	bind("tex7", m_TextureSet.GetTexture(CMapTextureSet::SLOT_FOG_OF_WAR));
	effect.SetFloat(effect.GetParameterByName(0, "vTime"), time);
	const EffectHandle direction = effect.GetParameterByName(0, "vDirection");
	uint32_t passes = 0;
	effect.Begin(&passes);
	std::size_t at = 0;
	// The runs have to be in ascending group order: the last one supplies the highest group, and
	// each group is taken as one contiguous range. A group without runs gives an empty range.
	const int lastGroup = m_RiverRuns.back().group;
	for (int group = 0; group <= lastGroup; ++group)
	{
		std::size_t end = at;
		while (end < m_RiverRuns.size() && m_RiverRuns[end].group == group)
			++end;
		// The parity of the group sets the sign of the flow, so the sources, group 0, get -1.
		effect.SetFloat(direction, group % 2 == 1 ? 1.0f : -1.0f);
		for (uint32_t pass = 0; pass < passes; ++pass)
		{
			effect.BeginPass(pass);
			for (std::size_t k = at; k < end; ++k)
			{
				const CZelMapRiverRun& run = m_RiverRuns[k];
				if (camera.ClassifyBox(run.box) == CCamera::BOX_OUTSIDE)
					continue;
				// The run's first vertex is passed as the base vertex, so all runs share the same
				// indices counted from 0.
				device.DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, run.firstVertex, 0, static_cast<uint32_t>(run.vertexCount), 0,
					static_cast<uint32_t>(run.triangleCount));
			}
			effect.EndPass();
		}
		at = end;
	}
	effect.End();
}
