/*
 * Turns a unit's path into a flat ribbon over the terrain and draws it with two lengths that tell
 * the shader how far it has grown and how far the unit has come. The constructor does the geometry
 * once: BuildControlPoints lists the places passed, BuildVertices samples a curve through them,
 * and CreateGeometry copies the result to the device. Each vertex stores its distance from the
 * start in v, and the lengths kept by the arrow use that same measure. After that Advance only
 * lengthens the shown part and Render reads the unit's progress; a changed path, which
 * IsPathUnchanged detects, needs a new arrow.
 */
#include "maprender/MoveArrow.h"

#include "graphics/ArrowType.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/VectorMaths.h"
#include "graphics/VertexDeclaration.h"
#include "gamestate/GameState.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/ProvinceGraphics.h"
#include "military/Unit.h"
#include "script/IdRegistry.h"

#include <algorithm>
#include <cmath>

namespace
{
SVector3 ArrowPoint(float x, float z)
{
	return SVector3{x, 0.0f, z};
}

// Continues the line from away through from by EXTENSION times their distance: from.x = 10 and
// away.x = 4 give 10 + 6 * EXTENSION.
SVector3 Extend(const SVector3& from, const SVector3& away)
{
	return ArrowPoint(from.x + (from.x - away.x) * CMoveArrow::EXTENSION, from.z + (from.z - away.z) * CMoveArrow::EXTENSION);
}

const CProvinceTemplate* TemplateOf(int id)
{
	const CProvince* province = CGameState::GetInstance()->FindProvince(id);
	return province != nullptr ? province->GetTemplate() : nullptr;
}

// The slot position of the province, at height 0; the province's centre when it has no graphics.
SVector3 SlotPoint(const CMoveArrow::ProvinceGraphicsList& provinces, int id, int slot)
{
	// Ids of 0 or less, ids beyond the list and empty entries all fall through to the template's
	// centre, and to the default vector if there is no template either.
	if (id > 0 && id < static_cast<int>(provinces.size()) && provinces[id])
	{
		const SVector3& position = provinces[id]->GetSlotPosition(slot);
		return ArrowPoint(position.x, position.z);
	}
	const CProvinceTemplate* province = TemplateOf(id);
	return province != nullptr ? ArrowPoint(static_cast<float>(province->GetCentre().x), static_cast<float>(province->GetCentre().y)) : SVector3{};
}

// Where a unit of the kind waits in the province: a navy in a land province at its port ship slot.
int StepSlot(int id, bool navy)
{
	const CProvinceTemplate* province = TemplateOf(id);
	return navy && province != nullptr && province->IsLand() ? CProvinceGraphics::SLOT_PORT_SHIP : 7;
}

const CAdjacency* FindAdjacency(int from, int to)
{
	const CProvinceTemplate* province = TemplateOf(from);
	if (province == nullptr)
		return nullptr;
	for (const CAdjacency& adjacency : province->GetAdjacencies())
		if (adjacency.neighbour == to)
			return &adjacency;
	return nullptr;
}

// The horizontal perpendicular of the direction, of length 1 (0 for no direction).
SVector3 SidePerpendicular(const SVector3& direction)
{
	// Height is ignored: a direction of x = 3, z = 4 has length 5 and gives x = -0.8, z = 0.6. The
	// length test avoids dividing by zero when two samples coincide.
	const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
	return length > 0.0f ? SVector3{-direction.z / length, 0.0f, direction.x / length} : SVector3{};
}

SVector3 NormalisedSum(const SVector3& a, const SVector3& b)
{
	const SVector3 sum{a.x + b.x, 0.0f, a.z + b.z};
	const float length = std::sqrt(sum.x * sum.x + sum.z * sum.z);
	// Opposite vectors cancel out, and a is returned so that the ribbon keeps a width there.
	return length > 0.0f ? SVector3{sum.x / length, 0.0f, sum.z / length} : a;
}
}

CMoveArrow::CMoveArrow(CArrowType& type, CGraphics& graphics, const CMap& map, const ProvinceGraphicsList& provinces, const CUnit& unit,
	int displayState)
	: m_Type(type)
	, m_Graphics(graphics)
	, m_Path(unit.GetPath().ToVector())
	, m_UnitId(unit.GetPair())
	, m_Army(unit.IsArmy())
{
	int nextPoint = 0;
	const std::vector<SVector3> points = BuildControlPoints(provinces, unit, displayState, nextPoint);
	m_Vertices = BuildVertices(map, points);
	if (!m_Vertices.empty())
	{
		m_TotalLength = m_Vertices.back().v;
		// Control point p opens span p, and the spans before it hold SEGMENTS pairs each, so its
		// left vertex is at (p - 1) * SEGMENTS * 2. For a path of one step without a crossing p is
		// 2, which lands on the closing pair and makes the distance the total length.
		const auto first = static_cast<std::size_t>(std::max(nextPoint - 1, 0)) * SEGMENTS * 2;
		m_NextPointDistance = first < m_Vertices.size() ? m_Vertices[first].v : m_TotalLength;
	}
	CreateGeometry();
}

CMoveArrow::~CMoveArrow()
{
	m_Geometry.Release();
}

std::vector<SVector3> CMoveArrow::BuildControlPoints(const ProvinceGraphicsList& provinces, const CUnit& unit, int displayState,
	int& nextPoint)
{
	std::vector<SVector3> points;
	const std::vector<int> path = unit.GetPath().ToVector();
	const bool navy = unit.IsNavy();
	int from = unit.GetLocation() != nullptr ? unit.GetLocation()->GetId() : 0;
	nextPoint = 0;
	for (std::size_t k = 0; k < path.size(); ++k)
	{
		const int to = path[k];
		const SVector3 start = k == 0 ? SlotPoint(provinces, from, CProvinceGraphics::SlotForDisplayState(displayState))
									  : SlotPoint(provinces, from, StepSlot(from, navy));
		const SVector3 end = SlotPoint(provinces, to, StepSlot(to, navy));
		// The first and last points lie outside the path and are never reached by the ribbon; they
		// only give the curve a direction at its ends. The start of the second step is the first
		// province's stopping place, hence nextPoint.
		if (k == 0)
			points.push_back(Extend(start, end));
		else if (k == 1)
			nextPoint = static_cast<int>(points.size());
		points.push_back(start);
		const CAdjacency* adjacency = FindAdjacency(from, to);
		// A crossing x of -1 means the border has no set crossing; otherwise the curve is led
		// through it.
		if (adjacency != nullptr && adjacency->crossing.x != -1)
			points.push_back(ArrowPoint(static_cast<float>(adjacency->crossing.x), static_cast<float>(adjacency->crossing.y)));
		if (k + 1 == path.size())
		{
			// With a single step there is no second start to record, so the end itself is the next
			// point.
			if (k == 0)
				nextPoint = static_cast<int>(points.size());
			points.push_back(end);
			points.push_back(Extend(end, start));
		}
		from = to;
	}
	return points;
}

std::vector<CMoveArrow::SVertex> CMoveArrow::BuildVertices(const CMap& map, const std::vector<SVector3>& points)
{
	std::vector<SVertex> vertices;
	// A span needs one more control point on either side, so n points give n - 3 spans and fewer
	// than 4 give no arrow. Five points give two spans, from points[1] to points[3].
	const int spans = static_cast<int>(points.size()) - 3;
	if (spans < 1)
		return vertices;
	vertices.reserve(static_cast<std::size_t>(spans * SEGMENTS * 2 + 2));
	const float step = 1.0f / SEGMENTS;
	float distance = 0.0f;
	SVector3 previous;
	for (int f = 1; f <= spans; ++f)
	{
		const auto curve = [&](float t) { return CatmullRom(points[f - 1], points[f], points[f + 1], points[f + 2], t); };
		// A span leaves its end to the next one, which begins there; only the last adds the
		// closing sample. That makes spans * SEGMENTS + 1 pairs, as reserved above.
		const int samples = f == spans ? SEGMENTS + 1 : SEGMENTS;
		for (int i = 0; i < samples; ++i)
		{
			// At the closing sample the direction is taken from the step before it, so the curve
			// is not evaluated beyond t = 1; the centre is then moved to the true end.
			const bool final = i == SEGMENTS;
			const float t = static_cast<float>(i) * step;
			SVector3 centre = curve(final ? t - step : t);
			const SVector3 ahead = curve(final ? t : t + step);
			const SVector3 direction{ahead.x - centre.x, ahead.y - centre.y, ahead.z - centre.z};
			const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
			if (final)
				centre = ahead;
			const SVector3 perpendicular = SidePerpendicular(direction);
			// From the second span on, the side is averaged with that of the sample before, which
			// softens the turn where spans meet. The unaveraged perpendicular is passed on, so the
			// smoothing does not build up.
			const SVector3 side = f >= 2 ? NormalisedSum(perpendicular, previous) : perpendicular;
			previous = perpendicular;
			const float lx = centre.x + side.x * HALF_WIDTH;
			const float lz = centre.z + side.z * HALF_WIDTH;
			const float rx = centre.x - side.x * HALF_WIDTH;
			const float rz = centre.z - side.z * HALF_WIDTH;
			// Both edges take the higher of their two ground heights, which keeps the ribbon level
			// across its width.
			const float height = std::max(map.GetHeightRounded(lx, lz, true), map.GetHeightRounded(rx, rz, true));
			vertices.push_back(SVertex{lx, height, lz, 0.0f, distance});
			vertices.push_back(SVertex{rx, height, rz, 1.0f, distance});
			// The closing pair already has the full distance, so the last v equals the total
			// length.
			if (!final)
				distance += length;
		}
	}
	return vertices;
}

bool CMoveArrow::IsPathUnchanged(const CUnit& unit) const
{
	// An empty path counts as changed even if the arrow was built from an empty one.
	if (unit.GetPair() != m_UnitId || unit.GetPath().GetCount() < 1)
		return false;
	return unit.GetPath().ToVector() == m_Path;
}

void CMoveArrow::Advance(float elapsed)
{
	// The growth is scaled by the total length, so long and short arrows alike are full after an
	// elapsed sum of 0.5. With a total of 40, an elapsed value of 0.1 adds 8.
	if (m_TotalLength > m_ShownLength)
		m_ShownLength = std::clamp(m_ShownLength + m_TotalLength * elapsed * 2.0f, 0.0f, m_TotalLength);
}

float CMoveArrow::GetStepProgress() const
{
	// The unit is looked up by its id on every call, so the arrow can outlast it. Without a unit,
	// a next province or a location the result is just below 0, placing the progress before the
	// first vertex.
	const auto* unit = dynamic_cast<const CUnit*>(FindObjectById(m_UnitId));
	const CProvince* next = unit != nullptr ? unit->GetNextProvince() : nullptr;
	if (next == nullptr || unit->GetLocation() == nullptr)
		return -0.001f;
	const CFixedPoint needed = unit->GetStepCost(*unit->GetLocation(), *next);
	if (needed.GetRaw() <= 0)
		return -0.001f;
	// Widened to 64 bits so that the factor 1000 cannot overflow, then cut to whole thousandths: 1
	// of 3 gives 333, thus 0.333. The test above keeps the divisor positive.
	const auto thousandths = static_cast<std::int64_t>(unit->GetMovementProgress().GetRaw()) * 1000 / needed.GetRaw();
	return static_cast<float>(thousandths) / 1000.0f;
}

void CMoveArrow::CreateGeometry()
{
	CRenderDevice* device = m_Graphics.GetDevice();
	if (device == nullptr || m_Vertices.empty())
		return;
	// The offsets must follow SVertex: three floats of position fill bytes 0 to 11, then u across
	// the ribbon and v along it start at 12.
	const SVertexElement elements[] = {{0, 0, DECLTYPE_FLOAT3, DECLUSAGE_POSITION, 0}, {0, 12, DECLTYPE_FLOAT2, DECLUSAGE_TEXCOORD, 0}};
	device->CreateVertexDeclaration(elements, 2, m_Declaration.Receive());
	m_Geometry.SetManaged(true);
	m_Geometry.SetPrimitiveKind(CPrimitivesContainer::KIND_STRIP);
	m_Geometry.CreateVerticesWithDeclaration(m_Declaration.Get(), device, static_cast<int>(m_Vertices.size()), sizeof(SVertex), 0, false,
		true);
	if (void* locked = m_Geometry.LockVertices())
	{
		std::copy(m_Vertices.begin(), m_Vertices.end(), static_cast<SVertex*>(locked));
		m_Geometry.UnlockVertices();
	}
}

void CMoveArrow::Render(CGraphics* graphics, CRenderDevice* device, const SMatrix*, float, int16_t)
{
	CShaderEffect* effect = m_Type.GetArrowEffect();
	if (effect == nullptr || graphics == nullptr || m_Geometry.GetVertexCount() == 0)
		return;
	SMatrix view;
	SMatrix projection;
	graphics->GetPassTransforms(view, projection);
	effect->SetTechnique("tec0");
	if (const EffectHandle handle = effect->GetParameterByName(0, "ViewProjectionMatrix"))
		effect->SetMatrix(handle, MatrixMultiply(view, projection));
	// Both values are distances in the measure of v. A progress of 0.25 with the next point at 80
	// gives 20.
	if (const EffectHandle handle = effect->GetParameterByName(0, "vProgress_Move"))
		effect->SetVector(handle, SVector4{m_ShownLength, GetStepProgress() * m_NextPointDistance, 0.0f, 0.0f});
	if (const EffectHandle handle = effect->GetParameterByName(0, "vIsArmy"))
		effect->SetFloat(handle, m_Army ? 1.0f : 0.0f);
	if (const EffectHandle handle = effect->GetParameterByName(0, "tex0"))
		effect->SetTexture(handle, graphics->GetTextureManager().GetTexture(m_Type.GetTexture()));
	uint32_t passes = 0;
	effect->Begin(&passes);
	for (uint32_t pass = 0; pass < passes; ++pass)
	{
		effect->BeginPass(pass);
		m_Geometry.Draw(device);
		effect->EndPass();
	}
	effect->End();
}

void CMoveArrow::RenderSimple(CGraphics* graphics, int)
{
	// The null matrix does no harm, as Render ignores its world argument: the vertices are already
	// in map coordinates.
	Render(graphics, graphics != nullptr ? graphics->GetDevice() : nullptr, nullptr, 0.0f, 0);
}
