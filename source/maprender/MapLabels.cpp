/*
 * Turns the game state into name labels and draws them on the terrain. Names over the lands come
 * from a flood fill that joins bordering provinces of one key into groups, and the builder lays
 * out a label for a group. Province names are built fitted ones first, placed ones after, and a
 * slot table by province id lets a single name be rebuilt later. The label map keeps pointers into
 * the map for pixels and terrain heights, so the map must outlive this object.
 */
#include "maprender/MapLabels.h"

#include <cmath>
#include <cstring>
#include <deque>

#include "core/InlineCodes.h"
#include "country/CountryTag.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/ShaderEffect.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvincePositions.h"
#include "map/ProvinceTemplate.h"
#include "graphics/Camera.h"
#include "rules/Culture.h"

namespace
{
// The text point of a province's positions.
constexpr int TEXT_POINT = 2;
const float PROVINCE_SIZE_STEPS[] = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.1f, 0.15f, 0.2f, 0.4f, 0.8f, 1.6f, 3.2f};

struct SLabelKey
{
	// Below zero means the province gets no name in this mode. Grouping compares this number
	// alone, not the text.
	int key = -1;
	std::string text;
};

bool HasRealOwner(const CProvince& province)
{
	const CCountryTag& owner = province.GetOwner();
	return owner.GetIndex() != 0 && std::strncmp(owner.GetLetters(), "XXX", 3) != 0;
}

// The player whose country holds the province; their entry's place in the list is the key. Player names come from
// other machines: their inline codes are taken out.
SLabelKey PlayerKey(const CProvince& province)
{
	const CGameState& state = *CGameState::GetInstance();
	const int owner = province.GetOwner().GetIndex();
	if (!HasRealOwner(province) || state.IsAIControlled(owner))
		return {};
	// Skipped players are counted too, so the key is the place in the whole list: a match on the
	// third player gives key 2.
	int place = 0;
	for (const CPlayerInfo& player : state.GetPlayers())
	{
		if (player.GetTag().IsValid() && player.GetTag().GetIndex() == owner)
			return {place, CInlineCodes::Strip(player.GetName())};
		++place;
	}
	return {};
}

SLabelKey KeyOf(const CProvince& province, int mode)
{
	switch (mode)
	{
	case CMapLabels::LABEL_COUNTRIES:
		return HasRealOwner(province) ? SLabelKey{province.GetOwner().GetIndex(), province.GetOwner().GetName()} : SLabelKey{};
	case CMapLabels::LABEL_CULTURES:
	{
		const CCulture* culture = province.GetCulture();
		return culture != nullptr && culture->IsValid() ? SLabelKey{culture->GetNameId(), culture->GetLocalisedName()} : SLabelKey{};
	}
	case CMapLabels::LABEL_PLAYERS:
		return PlayerKey(province);
	// LABEL_NONE ends here: without keys no group forms, and the names over the lands are emptied.
	default:
		return {};
	}
}

SLabelMap ReadLabelMap(const CMap& map)
{
	SLabelMap labelMap;
	labelMap.width = map.GetWidth();
	labelMap.height = map.GetHeight();
	labelMap.pixels = &map.GetPixelIds();
	// A negative count cast to size_t would ask for a huge array, hence the floor of 0. Id 0 and
	// ids without a template keep the default entry.
	labelMap.provinces.resize(static_cast<size_t>(std::max(map.GetNumProvinces(), 0)));
	for (int id = 1; id < map.GetNumProvinces(); ++id)
	{
		const CProvinceTemplate* province = map.GetTemplate(id);
		if (province == nullptr)
			continue;
		SLabelProvince& entry = labelMap.provinces[static_cast<size_t>(id)];
		const CProvinceTemplate::SBox& box = province->GetBoundingBox();
		entry = SLabelProvince{province->IsLand(), province->IsLake(), box.x, box.y, box.width, box.height};
		const CProvincePositions& positions = map.GetPositions(id);
		entry.textX = positions.GetPosition(TEXT_POINT).GetX();
		entry.textZ = positions.GetPosition(TEXT_POINT).GetY();
		entry.textRotation = positions.GetRotation(TEXT_POINT);
		const float scale = positions.GetHeight(TEXT_POINT);
		entry.textScale = scale > 0.0f ? scale : entry.textScale;
	}
	labelMap.terrainHeight = [&map](float x, float z) { return map.GetTerrainHeight(x, z); };
	return labelMap;
}
}

// m_LabelMap has to be declared before m_Builder, which keeps a reference to it. The cast leaves
// m_Font null for a font of another kind, and the building methods then return early.
CMapLabels::CMapLabels(CGraphics& graphics, const CMap& map)
	: m_Graphics(graphics), m_LabelMap(ReadLabelMap(map)), m_Builder(m_LabelMap, graphics.GetDevice()),
	  m_Font(dynamic_cast<CBitmapFont*>(graphics.GetFont(FONT_NAME)))
{
	graphics.GetEffectManager().LoadEffect(EFFECT_FILE, EFFECT_KEY, graphics.GetDevice());
}

CMapLabels::~CMapLabels() = default;

std::vector<SMapLabelEntry> CMapLabels::CollectNameEntries(int mode)
{
	const CGameState& state = *CGameState::GetInstance();
	const std::vector<CProvince*>& provinces = state.GetProvinces();
	std::vector<bool> visited(provinces.size(), false);
	std::vector<SMapLabelEntry> entries;
	int group = 1;
	// In player mode province 0 starts no group.
	for (size_t seed = mode == LABEL_PLAYERS ? 1 : 0; seed < provinces.size(); ++seed)
	{
		if (visited[seed] || provinces[seed] == nullptr)
			continue;
		const SLabelKey key = KeyOf(*provinces[seed], mode);
		if (key.key < 0)
			continue;
		std::deque<size_t> open{seed};
		// Marked when queued, not when taken out, so a province bordering several members of the
		// group enters only once.
		visited[seed] = true;
		while (!open.empty())
		{
			const size_t id = open.front();
			open.pop_front();
			entries.push_back(SMapLabelEntry{static_cast<int>(id), group, key.text, true, false});
			for (const CAdjacency& border : provinces[id]->GetTemplate()->GetAdjacencies())
			{
				// A negative neighbour turns into a huge number and fails the range check. A
				// neighbour with another key stays unvisited, so it can still start its own group.
				const auto next = static_cast<size_t>(border.neighbour);
				if (next >= provinces.size() || visited[next] || provinces[next] == nullptr || KeyOf(*provinces[next], mode).key != key.key)
					continue;
				visited[next] = true;
				open.push_back(next);
			}
		}
		// Two lands of one country that do not touch get separate numbers, and so are laid out
		// apart.
		++group;
	}
	return entries;
}

void CMapLabels::SetMapMode(int mode)
{
	if (mode == m_Mode)
		return;
	m_Mode = mode;
	if (m_Font == nullptr)
		return;
	// Owners, controllers and agreements all ask for a refresh; the names change only with the groups of lands.
	std::vector<SMapLabelEntry> entries = CollectNameEntries(mode);
	// The count lets the first build through even when the entries are as empty as the initial
	// list.
	if (m_NameBuilds > 0 && entries == m_NameEntries)
		return;
	m_Builder.BuildFittedLabels(entries, *m_Font, m_NameLabels, {}, 0.0f);
	m_NameEntries = std::move(entries);
	++m_NameBuilds;
}

// The id must lie within the label map, which the callers ensure. It doubles as the group key, so
// each province is a group of its own. On false the entry stays untouched.
bool CMapLabels::MakeProvinceEntry(int id, SMapLabelEntry& entry) const
{
	const SLabelProvince& place = m_LabelMap.provinces[static_cast<size_t>(id)];
	if (!IsFittedRotation(place.textRotation))
		return false;
	const CProvince* province = CGameState::GetInstance()->FindProvince(id);
	entry = SMapLabelEntry{id, id, province != nullptr ? province->GetName() : std::string(), false, !place.land};
	return true;
}

bool CMapLabels::IsFittedRotation(float rotation)
{
	return std::fabs(rotation) < FITTED_ROTATION;
}

std::vector<float> CMapLabels::ProvinceSizeSteps()
{
	return std::vector<float>(std::begin(PROVINCE_SIZE_STEPS), std::end(PROVINCE_SIZE_STEPS));
}

void CMapLabels::BuildProvinceNameLabels()
{
	if (m_Font == nullptr)
		return;
	const int count = static_cast<int>(m_LabelMap.provinces.size());
	std::vector<SMapLabelEntry> fitted;
	std::vector<int> placed;
	for (int id = 1; id < count; ++id)
	{
		SMapLabelEntry entry;
		if (MakeProvinceEntry(id, entry))
			fitted.push_back(entry);
		else
			placed.push_back(id);
	}
	// Has to run before the placed names are appended, since it fills slots from 0 and cuts the
	// set to what it built.
	const std::vector<int> owners = m_Builder.BuildFittedLabels(fitted, *m_Font, m_ProvinceLabels, ProvinceSizeSteps(), 0.0f);
	// Fitted provinces that gave no label keep -1.
	m_ProvinceSlots.assign(static_cast<size_t>(count), -1);
	for (size_t slot = 0; slot < owners.size(); ++slot)
		m_ProvinceSlots[static_cast<size_t>(owners[slot])] = static_cast<int>(slot);
	for (int id : placed)
	{
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		// Read before the append, while the size is still the index the new label will take.
		m_ProvinceSlots[static_cast<size_t>(id)] = static_cast<int>(m_ProvinceLabels.size());
		m_Builder.AppendPlacedLabel(id, province != nullptr ? province->GetName() : std::string(), *m_Font, m_ProvinceLabels);
	}
}

int CMapLabels::GetProvinceSlot(int id) const
{
	return id >= 0 && id < static_cast<int>(m_ProvinceSlots.size()) ? m_ProvinceSlots[static_cast<size_t>(id)] : -1;
}

void CMapLabels::UpdateProvinceName(int id)
{
	if (m_Font == nullptr || id < 1 || id >= static_cast<int>(m_LabelMap.provinces.size()))
		return;
	if (m_ProvinceSlots.size() < m_LabelMap.provinces.size())
		m_ProvinceSlots.resize(m_LabelMap.provinces.size(), -1);
	int& slot = m_ProvinceSlots[static_cast<size_t>(id)];
	// A province that had no name yet takes a new slot at the end.
	if (slot < 0)
	{
		slot = static_cast<int>(m_ProvinceLabels.size());
		m_ProvinceLabels.emplace_back();
	}
	SMapLabelEntry entry;
	if (MakeProvinceEntry(id, entry))
		m_Builder.UpdateFittedLabel(entry, slot, *m_Font, m_ProvinceLabels, ProvinceSizeSteps(), 0.0f);
	else
	{
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		m_Builder.UpdatePlacedLabel(id, province != nullptr ? province->GetName() : std::string(), slot, *m_Font, m_ProvinceLabels);
	}
}

void CMapLabels::Draw(const CCamera& camera, float nearFade, float farFade)
{
	if (m_RefreshPending)
	{
		// SetMapMode ignores a mode that is already set, so the mode is switched to none first to
		// make it compare the entries again. If it was none already, nothing is rebuilt.
		const int previous = m_Mode;
		m_Mode = LABEL_NONE;
		SetMapMode(previous);
		m_RefreshPending = false;
	}
	CShaderEffect* effect = m_Graphics.GetEffectManager().GetEffectByKey(EFFECT_KEY);
	if (effect == nullptr || Failed(effect->SetTechnique("mapname")))
		return;
	effect->SetMatrix(effect->GetParameterByName(0, "ViewProjectionMatrix"), camera.GetViewProjectionMatrix());
	// The distance is squared: 302500 is 550 times 550.
	DrawMapLabels(m_Graphics, *effect, camera, m_ProvinceLabels, PROVINCE_NAME_DISTANCE, nearFade);
	DrawMapLabels(m_Graphics, *effect, camera, m_NameLabels, 0.0f, farFade);
}
