/*
 * Keeps a graphical map on screen for its state: moves the camera by the frame's input, turns left
 * clicks into the selection, and recolours when something asked for it. Most refresh requests only
 * set flags, which Frame acts on after the input; Draw then paints with the time step Frame
 * stored. The camera is a member here and the map is merely pointed at it, so the map is detached
 * before either goes its own way.
 */
#include "application/IdlerMap.h"

#include "core/Matrix.h"
#include "core/Mouse.h"
#include "graphics/Camera.h"
#include "map/Map.h"
#include "map/ProvincePositions.h"
#include "map/SeasonSettings.h"
#include "map/TooltipSource.h"
#include "maprender/GraphicalMap.h"
#include "maprender/ZelMap.h"

CIdlerMap::CIdlerMap(std::unique_ptr<CGraphicalMap> map, int screenWidth, int screenHeight, CMapSelection& selection)
	: m_Map(std::move(map))
	, m_Selection(selection)
{
	const CMap* world = CMap::GetInstance();
	m_Camera.Init(screenWidth, screenHeight, world);
	// Until a main-loop state centres it on the player's country, the view glides over the middle of the map.
	if (world != nullptr)
		m_Camera.CenterOn(SVector3{world->GetWidth() / 2.0f, 450.0f, world->GetHeight() / 2.0f});
	m_Map->SetCamera(&m_Camera);
}

CIdlerMap::~CIdlerMap()
{
	m_Selection.Clear();
	// Null after ReleaseMap, when there is nothing left to detach.
	if (m_Map)
		m_Map->SetCamera(nullptr);
}

// Frame, Draw and the refresh methods use the map unchecked, so none may be called after this.
std::unique_ptr<CGraphicalMap> CIdlerMap::ReleaseMap()
{
	m_Selection.Clear();
	m_Map->SetCamera(nullptr);
	return std::move(m_Map);
}

void CIdlerMap::SetInputDevices(CMouse* mouse, CKeyboard* keyboard)
{
	m_Mouse = mouse;
	m_Keyboard = keyboard;
}

bool CIdlerMap::Frame(float elapsed)
{
	m_Elapsed = elapsed;
	// Blocking input withholds only the devices: queued events still reach the camera and the
	// click loop below.
	m_Camera.Update(m_InputBlocked ? nullptr : m_Keyboard, m_InputBlocked ? nullptr : m_Mouse, m_Events, elapsed);
	for (const CInputEvent& event : m_Events)
		if (m_ClickSelects && !event.m_handled && event.m_isKey == 0 && event.m_button == CInputEvent::BUTTON_LEFT &&
			event.m_action == CInputEvent::ACTION_PRESSED && event.m_mouse != nullptr)
		{
			const SPoint at = event.m_mouse->GetPosition();
			Click(static_cast<float>(at.x), static_cast<float>(at.y));
		}
	m_Events.clear();
	// The units each province shows are chosen anew every frame, before the map's counters are placed from them,
	// even in a frame whose colours fail: a unit chosen in an earlier frame may be gone.
	m_Map->UpdateProvinceGraphics(elapsed);
	if (m_ColoursDirty)
	{
		// Cleared before the attempt, so a failure is not retried each frame; the early return
		// leaves the later flags set for the next frame.
		m_ColoursDirty = false;
		if (!m_Map->SetProvinceColorMode(m_MapMode))
			return false;
	}
	if (m_SecondaryDirty)
	{
		m_SecondaryDirty = false;
		if (!m_Map->SetSecondaryColorMode(m_Map->GetRenderer().GetSecondaryColorMode()))
			return false;
	}
	return m_Map->Update(m_SeasonChanged, m_FogChanged);
}

void CIdlerMap::Draw(float time)
{
	m_Map->Draw(m_MapMode, m_Elapsed, time);
	m_Map->DrawSkyAndPostEffects();
}

bool CIdlerMap::SetMapMode(int mode)
{
	// Stored first because the season colours are applied for this mode; the recolouring happens
	// here, so a pending one is dropped.
	m_MapMode = mode;
	m_ColoursDirty = false;
	ApplySeasonColors();
	return m_Map->SetProvinceColorMode(mode);
}

void CIdlerMap::ShowNames(int labelMode)
{
	m_Map->BuildProvinceNameLabels();
	m_Map->SetMapMode(labelMode);
}

void CIdlerMap::ApplySeasonColors()
{
	if (const CMap* map = CMap::GetInstance())
		m_Map->ApplySeasonColors(map->GetSeasonSettings(), m_MenuOpen, m_MapMode);
}

void CIdlerMap::SetMenuOpen(bool open)
{
	m_MenuOpen = open;
	ApplySeasonColors();
}

void CIdlerMap::RequestRefresh(int kind)
{
	// The kinds are bits and combine: 19 is 16 + 2 + 1 and marks season, fog and colours.
	constexpr int province = 1, fog = 2, winterComing = 8, winterLevel = 16, everything = 256;
	if ((kind & (province | everything)) != 0)
		m_ColoursDirty = true;
	if ((kind & (fog | everything)) != 0)
		m_FogChanged = true;
	if ((kind & everything) != 0)
		m_Map->RefreshMapLabels();
	if ((kind & (winterComing | winterLevel | everything)) != 0)
		m_SeasonChanged = true;
}

void CIdlerMap::RefreshMapModes(int provinceColourMode, int secondaryColourMode)
{
	// A mode not on show is ignored. Province colours wait for the next Frame, the secondary ones
	// are set at once.
	if (provinceColourMode == m_MapMode)
		m_ColoursDirty = true;
	// The map mode buttons give the renderer its secondary mode: it knows the one shown.
	if (secondaryColourMode == m_Map->GetRenderer().GetSecondaryColorMode())
		m_Map->SetSecondaryColorMode(secondaryColourMode);
}

void CIdlerMap::Click(float x, float y)
{
	// A registered item reaches Select with the earlier selection intact; anything else clears it
	// first.
	CTooltipSource* picked = m_Map->PickObject(x, y);
	if (picked == nullptr || !picked->IsRegistered())
		m_Selection.Clear();
	if (picked != nullptr)
		m_Selection.Select(picked);
	m_Map->SetSelectedProvince(picked != nullptr ? CMap::GetInstance()->GetProvinceIdAtScreen(x, y, true) : -1);
}

bool CIdlerMap::ProjectProvincePoint(int provinceId, int point, float& x, float& y) const
{
	const CMap* world = CMap::GetInstance();
	// With 100 provinces, ids 1 to 99 pass; on failure x and y stay untouched.
	if (world == nullptr || provinceId <= 0 || provinceId >= static_cast<int>(world->GetProvinces().size()))
		return false;
	const CPointF& at = world->GetPositions(provinceId).GetPosition(point);
	// The map's second coordinate becomes the world's Z, with terrain height as Y.
	return m_Map->ProjectToScreen(SVector3{at.GetX(), world->GetTerrainHeight(at.GetX(), at.GetY()), at.GetY()}, x, y);
}
