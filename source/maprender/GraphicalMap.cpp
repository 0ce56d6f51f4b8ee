/*
 * Brings together what is seen on the map: the ground renderer, the models of provinces and static
 * objects, labels, icons and post effects. Load has to succeed before the per-province parts
 * exist. In a frame, Update passes on season and fog changes, Draw renders the ground, then the
 * province scene, then the labels, and DrawSkyAndPostEffects finishes the picture. Models live in
 * one scene that this object empties itself, while icons are GUI windows remembered per province.
 * Vectors of province data are indexed by province id, and id 0 is not a real province.
 */
#include "maprender/GraphicalMap.h"

#include "core/Log.h"
#include "core/Matrix.h"
#include "core/SystemInterface.h"
#include "core/VirtualFileSystem.h"
#include "core/WholeFile.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/RenderObject.h"
#include "graphics/RenderTypes.h"
#include "graphics/Viewport.h"
#include "gui/FixedWindow.h"
#include "gamestate/GameState.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/GraphicalCultureModels.h"
#include "maprender/MapCamera.h"
#include "maprender/MapIcons.h"
#include "maprender/MapLabels.h"
#include "map/ProvincePositions.h"
#include "military/Combat.h"
#include "military/Unit.h"
#include "maprender/MapPostEffects.h"
#include "maprender/MapStaticObject.h"
#include "maprender/ProvinceGraphics.h"
#include "maprender/ZelMap.h"
#include "rules/GraphicalCultureTypeDatabase.h"
#include "rules/Localise.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <algorithm>

namespace
{
CGraphicalMap* g_GraphicalMap = nullptr;

// Where the map is seen from while no main-loop state has given it a camera.
const CCamera& RestingCamera()
{
	// Built on the first call and kept, so the reference GetMapCamera returns stays valid.
	static const CCamera camera(false, 0.785f, 1.0f, 5.0f, 4000.0f);
	return camera;
}

// The units attacking and defending in a combat: a combat in the province has one icon over both, the attackers'
// slot holds it and the defenders have none.
constexpr int ATTACKERS_DISPLAY_STATE = 2;
constexpr int DEFENDERS_DISPLAY_STATE = 3;
// The colour CGraphics::Clear clears the frame to.
constexpr std::uint32_t CLEARED_FRAME_COLOUR = 0xFF000000;
}

CGraphicalMap::CGraphicalMap(CGraphics& graphics, CMap& map)
	: m_Graphics(graphics)
	, m_Map(map)
	, m_Renderer(std::make_unique<CZelMap>(graphics, map))
	, m_PostEffects(std::make_unique<CMapPostEffects>(graphics))
{
	// The newest map answers GetInstance and is the one its CMap points to. The destructor undoes
	// either link just when it still leads here.
	g_GraphicalMap = this;
	m_Map.SetGraphicalMap(this);
}

CGraphicalMap::~CGraphicalMap()
{
	// The models stand in m_Scene and are deleted through the graphics object, so they go first,
	// while the scene and the entries that point to them still exist.
	ClearProvinceGraphics();
	ClearStaticObjects();
	if (m_Map.GetGraphicalMap() == this)
		m_Map.SetGraphicalMap(nullptr);
	if (g_GraphicalMap == this)
		g_GraphicalMap = nullptr;
}

CGraphicalMap* CGraphicalMap::GetInstance()
{
	return g_GraphicalMap;
}

bool CGraphicalMap::Load(std::function<void(const std::string&)> statusListener)
{
	// The order matters: CreateProvinceGraphics makes the entries LoadPositions fills, and the
	// port models need both those entries and the culture models. When the renderer fails nothing
	// else is loaded, and GetError tells why.
	m_Renderer->SetLoadStatusListener(statusListener);
	if (!m_Renderer->Load())
		return false;
	LoadStaticObjects();
	CreateProvinceGraphics(statusListener);
	LoadPositions();
	CreatePortModels();
	return true;
}

const std::string& CGraphicalMap::GetError() const
{
	return m_Renderer->GetError();
}

const CCamera& CGraphicalMap::GetMapCamera() const
{
	return m_Camera != nullptr ? m_Camera->GetCamera() : RestingCamera();
}

float CGraphicalMap::GetScreenWidth() const
{
	return m_Camera != nullptr ? static_cast<float>(m_Camera->GetScreenWidth()) : static_cast<float>(m_Graphics.GetScreenWidth());
}

float CGraphicalMap::GetScreenHeight() const
{
	return m_Camera != nullptr ? static_cast<float>(m_Camera->GetScreenHeight()) : static_cast<float>(m_Graphics.GetScreenHeight());
}

bool CGraphicalMap::SetProvinceColorMode(int mode)
{
	return m_Renderer->SetProvinceColorMode(mode);
}

bool CGraphicalMap::SetSecondaryColorMode(int mode)
{
	return m_Renderer->SetSecondaryColorMode(mode);
}

bool CGraphicalMap::Update(bool& seasonChanged, bool& fogChanged)
{
	// Draw raises the fade back to 1, so new fog blends in from 0.
	if (fogChanged)
		m_FogFade = 0.0f;
	// Taken before the flags are cleared. Clearing them through the references tells the caller
	// that the change is dealt with, so the next frame does not rebuild again.
	const bool rebuild = seasonChanged || fogChanged;
	seasonChanged = false;
	fogChanged = false;
	return m_Renderer->Update(GetMapCamera(), rebuild);
}

void CGraphicalMap::Draw(int mapMode, float elapsed, float time)
{
	// Two opposite fades follow the camera's height. Below NEAR_HEIGHT an elapsed 0.25 takes the
	// far fade from 0.5 to 0.25 and the near fade from 0.5 to 0.75; above it they move the other
	// way. Both stay within 0 to 1.
	const bool nearby = GetMapCamera().GetEye().y < NEAR_HEIGHT;
	const float toward = nearby ? elapsed : -elapsed;
	m_FarFade = std::clamp(m_FarFade - toward, 0.0f, 1.0f);
	m_NearFade = std::clamp(m_NearFade + toward, 0.0f, 1.0f);
	m_FogFade = std::clamp(m_FogFade + elapsed, 0.0f, 1.0f);
	m_FogOpacity = m_NearFade;
	m_Time = time;
	const SViewportRect viewport = m_Graphics.GetDevice()->GetViewport();
	// The map drawn into a texture of its own, cleared, or into a frame just cleared that holds one sample a pixel,
	// may take the ground of a still view from the last frame.
	const bool ownTarget = m_PostEffects->BeginMapTarget(viewport.width, viewport.height);
	const bool clearedFrame = m_FrameCleared && m_Graphics.GetPresentParameters().multiSampleType < 2;
	// Used up by this draw: a second draw into the same frame no longer finds it empty and must
	// not count on that.
	m_FrameCleared = false;
	// The colour has to be the one the target in use was cleared to, which differs between the
	// map's own texture and the frame.
	m_Renderer->SetGroundReuse(ownTarget || clearedFrame, ownTarget ? CMapPostEffects::SCENE_CLEAR_COLOUR : CLEARED_FRAME_COLOUR);
	m_Renderer->Draw(GetMapCamera(), mapMode, m_Time, m_FogOpacity, m_FogFade);
	// Models come after the ground they stand on, and labels after both.
	DrawProvinceGraphics();
	if (m_Labels != nullptr)
		m_Labels->Draw(GetMapCamera(), m_NearFade, m_FarFade);
}

CMapLabels& CGraphicalMap::GetLabels()
{
	// Made on first request. Draw tests the pointer instead of calling this, so a map whose labels
	// were never asked for draws none.
	if (m_Labels == nullptr)
		m_Labels = std::make_unique<CMapLabels>(m_Graphics, m_Map);
	return *m_Labels;
}

void CGraphicalMap::SetMapMode(int labelMode)
{
	GetLabels().SetMapMode(labelMode);
}

void CGraphicalMap::RefreshMapLabels()
{
	GetLabels().RequestRefresh();
}

void CGraphicalMap::BuildProvinceNameLabels()
{
	GetLabels().BuildProvinceNameLabels();
}

void CGraphicalMap::UpdateProvinceName(int id)
{
	GetLabels().UpdateProvinceName(id);
}

void CGraphicalMap::SetIconInterface(CGuiManager& gui, CMapSelection& selection)
{
	m_Icons = std::make_unique<CMapIcons>(gui, selection);
	// The window pointers were filled in through the former icon object, so they are forgotten
	// together with it.
	m_IconSlots.clear();
}

void CGraphicalMap::UpdateMapIcons(CScene* iconParent, const std::vector<SRect>& keptClear)
{
	if (m_Icons == nullptr)
		return;
	m_Icons->BeginFrame();
	const std::vector<CProvince*>& provinces = m_Map.GetProvinces();
	// Resizing gives null windows to new entries and keeps those of existing ones, so icons carry
	// over from frame to frame.
	m_IconSlots.resize(provinces.size(), std::array<CFixedWindow*, ICON_SLOTS>{});
	m_CityPoints.resize(provinces.size());
	const CCamera& camera = GetMapCamera();
	for (size_t id = 1; id < provinces.size(); ++id)
	{
		const CProvince* province = provinces[id];
		std::array<CFixedWindow*, ICON_SLOTS>& slots = m_IconSlots[id];
		UpdateUnitIcons(id, slots, iconParent);
		const CPointF& at = m_Map.GetPositions(static_cast<int>(id)).GetPosition(CProvincePositions::POINT_CITY);
		SCityPoint& kept = m_CityPoints[id];
		// The terrain height is asked for again just when the city's position has changed, which
		// saves a height query per province and frame.
		if (kept.x != at.GetX() || kept.z != at.GetY())
			kept = SCityPoint{at.GetX(), at.GetY(), SVector3{at.GetX(), m_Map.GetTerrainHeight(at.GetX(), at.GetY()), at.GetY()}};
		const SVector3& city = kept.point;
		m_Icons->UpdateCityIcon(slots[ICON_CITY], province, iconParent, city, camera);
		m_Icons->UpdateRallyPointIcon(slots[ICON_RALLY_POINT], province, iconParent, city, camera);
	}
	// Spreading comes after the loop because it needs the icons of all provinces in place; sorting
	// follows on the result.
	m_Icons->SpreadIcons(keptClear);
	m_Icons->SortIcons();
}

// Goes through the display states of one province and updates the matching icon slots. A state
// with nothing to display still makes its call, with a null unit or combat, so that no slot is
// passed over while it holds an old window.
void CGraphicalMap::UpdateUnitIcons(size_t id, std::array<CFixedWindow*, ICON_SLOTS>& slots, CScene* iconParent)
{
	static_assert(ICON_CITY == CProvinceGraphics::DISPLAY_STATES, "a unit icon per display state comes before the city's");
	const CProvinceGraphics* graphics = GetProvinceGraphics(static_cast<int>(id));
	for (int state = 0; state < CProvinceGraphics::DISPLAY_STATES; ++state)
	{
		const bool shown = graphics != nullptr && state != DEFENDERS_DISPLAY_STATE;
		const CUnit* unit = shown ? graphics->GetShownUnit(state) : nullptr;
		if (state == ATTACKERS_DISPLAY_STATE)
		{
			// An attacker may stand in one province while its combat takes place in a neighbouring
			// one. The combat icon appears just in the province of the combat, halfway between the
			// two sides' slots: x 10 and x 14 give 12. Elsewhere the attacker keeps its ordinary
			// counter.
			const CCombat* combat = unit != nullptr ? unit->GetCombat() : nullptr;
			const bool here = combat != nullptr && combat->GetLocation() != nullptr && combat->GetLocation()->GetId() == static_cast<int>(id);
			SVector3 middle{};
			if (here)
			{
				const SVector3& a = graphics->GetSlotPosition(CProvinceGraphics::SlotForDisplayState(ATTACKERS_DISPLAY_STATE));
				const SVector3& d = graphics->GetSlotPosition(CProvinceGraphics::SlotForDisplayState(DEFENDERS_DISPLAY_STATE));
				middle = SVector3{(a.x + d.x) * 0.5f, (a.y + d.y) * 0.5f, (a.z + d.z) * 0.5f};
			}
			m_Icons->UpdateCombatIcon(slots[ICON_COMBAT], here ? combat : nullptr, iconParent, middle, GetMapCamera());
			// The combat icon stands for the unit here, so its own counter is left out.
			unit = here ? nullptr : unit;
		}
		const SVector3 point = unit != nullptr ? graphics->GetSlotPosition(CProvinceGraphics::SlotForDisplayState(state)) : SVector3{};
		// The state serves directly as the slot index, which the assertion above protects.
		m_Icons->UpdateUnitIcon(slots[static_cast<size_t>(state)], unit, unit != nullptr ? graphics->GetShownStrength(state) : 0,
			iconParent, point, GetMapCamera());
	}
}

void CGraphicalMap::SetSelectedProvince(int id)
{
	m_SelectedProvince = id;
	m_Renderer->SetSelectedProvince(id);
}

void CGraphicalMap::DrawSkyAndPostEffects()
{
	// The sky is drawn first so that the effects cover it along with the map.
	m_Renderer->DrawSky(GetMapCamera());
	ApplyPostEffects();
}

void CGraphicalMap::ApplyPostEffects()
{
	// Read from the device just as Draw does for BeginMapTarget, so the viewport should be the
	// same in both calls for the sizes to agree.
	const SViewportRect viewport = m_Graphics.GetDevice()->GetViewport();
	m_PostEffects->Apply(viewport.width, viewport.height);
}

void CGraphicalMap::ApplySeasonColors(const CSeasonSettings& season, bool desaturate, int mapMode)
{
	m_PostEffects->ApplySeasonColors(season, desaturate, mapMode);
}

void CGraphicalMap::SetHSVTweak(float hue, float saturation, float value)
{
	m_PostEffects->SetHSVTweak(hue, saturation, value);
}

void CGraphicalMap::SetColorBalance(float red, float green, float blue)
{
	m_PostEffects->SetColorBalance(red, green, blue);
}

void CGraphicalMap::SetLevelValue(float low, float high)
{
	m_PostEffects->SetLevelValue(low, high);
}

CTooltipSource* CGraphicalMap::PickObject(float x, float y) const
{
	const int id = m_Map.GetProvinceIdAtScreen(x, y, true);
	// Id 0 means no province lies under the point.
	if (id <= 0 || id >= m_Map.GetNumProvinces())
		return nullptr;
	return m_Map.GetProvince(id);
}

bool CGraphicalMap::ProjectToScreen(const SVector3& point, float& x, float& y) const
{
	const SVector4 clip = TransformVector4(SVector4{point.x, point.y, point.z, 1.0f}, GetMapCamera().GetViewProjectionMatrix());
	// At w of 0 or less the point is not in front of the camera, and dividing would fail or mirror
	// it onto the screen. x and y are left untouched then.
	if (clip.w <= 0.0f)
		return false;
	// Maps -1 to 1 onto the screen, with y turned over because screen rows count downwards. On
	// 1024 x 768, 0.5 in both directions gives x = 768 and y = 192.
	x = (clip.x / clip.w * 0.5f + 0.5f) * GetScreenWidth();
	y = (clip.y / clip.w * -0.5f + 0.5f) * GetScreenHeight();
	return true;
}

// Finds the window that UpdateUnitIcons used for this unit, so the rule for when a battle icon
// replaces a counter has to stay the same in both methods.
const CFixedWindow* CGraphicalMap::FindUnitCounter(const CUnit& unit) const
{
	const CProvince* location = unit.GetLocation();
	const int state = CProvinceGraphics::GetUnitDisplayState(unit);
	const CProvince* battle = unit.GetCombat() != nullptr ? unit.GetCombat()->GetLocation() : nullptr;
	// Both sides of a battle are seen in the one icon over it; an attacker from a neighbour keeps its own counter.
	const bool inBattleIcon = battle != nullptr && (state == DEFENDERS_DISPLAY_STATE || (state == ATTACKERS_DISPLAY_STATE && battle == location));
	const CProvince* where = inBattleIcon ? battle : location;
	const int slot = inBattleIcon ? ICON_COMBAT : state;
	// The slot table is empty until the first UpdateMapIcons, so the id is checked against its
	// size and not against the map's province count.
	if (where == nullptr || slot < 0 || slot >= ICON_SLOTS || where->GetId() <= 0 || where->GetId() >= static_cast<int>(m_IconSlots.size()))
		return nullptr;
	const CFixedWindow* icon = m_IconSlots[static_cast<size_t>(where->GetId())][static_cast<size_t>(slot)];
	return icon != nullptr && icon->IsShown() ? icon : nullptr;
}

bool CGraphicalMap::GetUnitScreenPoint(const CUnit& unit, float& x, float& y) const
{
	// The counter comes first because spreading may have moved it away from the model. Its centre
	// is returned: a window at x 100 and 50 wide gives 125.
	if (const CFixedWindow* counter = FindUnitCounter(unit))
	{
		const SPoint at = counter->GetPosition();
		const SPoint size = counter->GetSize();
		x = static_cast<float>(at.x) + static_cast<float>(size.x) * 0.5f;
		y = static_cast<float>(at.y) + static_cast<float>(size.y) * 0.5f;
		return true;
	}
	// Without a visible counter the point is that of the model's slot, and the call fails when the
	// slot is missing or behind the camera.
	const CProvinceGraphics* graphics = unit.GetLocation() != nullptr ? GetProvinceGraphics(unit.GetLocation()->GetId()) : nullptr;
	const int slot = CProvinceGraphics::SlotForDisplayState(CProvinceGraphics::GetUnitDisplayState(unit));
	return graphics != nullptr && slot >= 0 && slot < CProvinceGraphics::SLOT_COUNT && ProjectToScreen(graphics->GetSlotPosition(slot), x, y);
}

bool CGraphicalMap::Reload()
{
	m_Renderer->ReloadShaders();
	// The static objects are made anew even if the reset fails; the result speaks for the reset
	// alone.
	const bool reset = OnResetDevice();
	ClearStaticObjects();
	LoadStaticObjects();
	return reset;
}

void CGraphicalMap::OnLostDevice()
{
	m_Renderer->OnLostDevice();
	m_PostEffects->OnLostDevice();
}

bool CGraphicalMap::OnResetDevice()
{
	// The post effects are not reset when the renderer's reset fails, so a true result means both
	// are ready.
	return m_Renderer->OnResetDevice() && m_PostEffects->OnResetDevice();
}

void CGraphicalMap::ReadMember(CScriptReader& reader, int keyword)
{
	// Blocks are told apart by the text of their key, not by keyword number. They are just
	// collected here; LoadStaticObjects places them once the whole file has been read.
	if (reader.GetKey().text != "object")
	{
		CPersistent::ReadMember(reader, keyword);
		return;
	}
	auto object = std::make_unique<CMapStaticObject>();
	object->Read(reader);
	m_StaticObjects.push_back(std::move(object));
}

void CGraphicalMap::LoadStaticObjects()
{
	const std::string& path = m_Map.GetFileName(CMap::FILE_STATIC);
	// A map without such a file is valid and simply gets no static objects.
	if (path.empty() || !CVirtualFileSystem::FileExists(path))
		return;
	CScriptReader reader(new CTextLexer(path), "UNNAMED_SESSION", true);
	// Fills m_StaticObjects by way of ReadMember. It adds to the list, which is why Reload clears
	// the objects first.
	Read(reader);
	for (const std::unique_ptr<CMapStaticObject>& object : m_StaticObjects)
		PlaceStaticObject(*object);
}

void CGraphicalMap::PlaceStaticObject(CMapStaticObject& object)
{
	CRenderObject* model = m_Graphics.CreateObject(object.GetTypeName(), m_Scene);
	// The entry stays in the list without a render object, and ClearStaticObjects skips the null.
	if (model == nullptr)
	{
		CLog("orvgraphicalmap", __LINE__, LOG_GRAPHICS) << object.GetTypeName() << " failed to load" << std::endl;
		return;
	}
	SMatrix world;
	world.m[3][0] = object.GetPosition().x;
	world.m[3][1] = object.GetPosition().y;
	world.m[3][2] = object.GetPosition().z;
	model->SetWorldMatrix(world);
	model->SetScale(object.GetScale());
	model->Show();
	object.SetRenderObject(model);
}

void CGraphicalMap::ClearStaticObjects()
{
	// The render objects are deleted before the list is emptied, since its entries hold the
	// pointers needed for that.
	for (const std::unique_ptr<CMapStaticObject>& object : m_StaticObjects)
		if (object->GetRenderObject() != nullptr)
			m_Graphics.DeleteObject(object->GetRenderObject(), &m_Scene);
	m_StaticObjects.clear();
}

CProvinceGraphics* CGraphicalMap::GetProvinceGraphics(int id) const
{
	// Answers null for id 0 although the vector has an entry there, so callers need no test of
	// their own.
	return id > 0 && id < static_cast<int>(m_ProvinceGraphics.size()) ? m_ProvinceGraphics[id].get() : nullptr;
}

void CGraphicalMap::CreateProvinceGraphics(const std::function<void(const std::string&)>& statusListener)
{
	// The listener may be empty, and calling an empty std::function would throw.
	const auto status = [&statusListener](const std::string& text) {
		if (statusListener)
			statusListener(text);
	};
	status("CREATING_PROVINCE");
	try
	{
		// The old models are removed from the scene before the vector is filled again, so a second
		// load does not leave them behind.
		ClearProvinceGraphics();
		m_CultureModels = std::make_unique<CGraphicalCultureModels>(m_Graphics, CGraphicalCultureTypeDatabase::GetInstance());
		const int count = m_Map.GetNumProvinces();
		m_ProvinceGraphics.resize(static_cast<std::size_t>(std::max(count, 0)));
		// Id 0 gets an entry as well, to keep index and id equal. A province without a template
		// starts at a default point.
		for (int id = 0; id < count; ++id)
		{
			const CProvinceTemplate* province = m_Map.GetTemplate(id);
			m_ProvinceGraphics[id] = std::make_unique<CProvinceGraphics>(province != nullptr ? province->GetCentre() : CPoint(), id);
			// Reported for every hundredth province, as a listener may draw a whole frame for each
			// text.
			if (id % 100 == 0)
				status(Localise("CREATING_PROVINCE") + std::to_string(id));
		}
	}
	catch (...)
	{
		CLog("orvgraphicalmap", __LINE__, LOG_ERROR) << "Fatal error while creating provinces!" << std::endl;
		// The exception travels on to the caller of Load after the log line.
		throw;
	}
}

void CGraphicalMap::LoadPositions()
{
	for (std::size_t id = 1; id < m_ProvinceGraphics.size(); ++id)
	{
		CProvinceGraphics& graphics = *m_ProvinceGraphics[id];
		// Positions from the map come before the model slots are placed. Without them the province
		// keeps those it was constructed with.
		if (m_Map.HasPositions())
			graphics.SetPositions(m_Map.GetPositions(static_cast<int>(id)));
		graphics.PlaceModelSlots(m_Map);
		graphics.CheckCapitalLocation(m_Map);
	}
}

void CGraphicalMap::WritePositions(CScriptWriter& writer) const
{
	for (std::size_t id = 1; id < m_ProvinceGraphics.size(); ++id)
	{
		const CProvince* province = static_cast<int>(id) < m_Map.GetNumProvinces() ? m_Map.GetProvince(static_cast<int>(id)) : nullptr;
		const std::string name = province != nullptr ? province->GetName() : std::string();
		// Comment line, id and opening brace go out as one ready-made string token, for instance
		// "#Name", then "12 = {". The depth is raised for the members and set back to 0 before the
		// closing brace.
		writer.WriteTokenValue(CToken(TOKEN_STRING, "#" + name + "\n" + std::to_string(id) + " = {\n"));
		writer.SetDepth(1);
		m_ProvinceGraphics[id]->GetPositions().WriteMembers(writer);
		writer.SetDepth(0);
		writer.WriteTokenValue(CToken(TOKEN_STRING, "}\n"));
	}
}

bool CGraphicalMap::SavePositions() const
{
	const std::string& path = m_Map.GetFileName(CMap::FILE_POSITIONS);
	// The file is replaced whole or not at all: the positions saved before stay when it cannot be written.
	std::string error;
	const auto write = [this](CFile& file) {
		CScriptWriter writer(&file, false);
		WritePositions(writer);
	};
	// The helper calls the function above with the file to fill, and the writer lives just for
	// that call.
	if (CWholeFile::WriteThrough(path, FILE_TEXT, write, error))
		return true;
	CLog("orvgraphicalmap", __LINE__, LOG_ERROR) << "Positions could not be saved: " << error << std::endl;
	return false;
}

void CGraphicalMap::CreatePortModels()
{
	for (std::size_t id = 1; id < m_ProvinceGraphics.size(); ++id)
		RefreshProvince(static_cast<int>(id));
}

void CGraphicalMap::RefreshProvince(int provinceId)
{
	CProvinceGraphics* graphics = GetProvinceGraphics(provinceId);
	// The province graphics may exist before or without the rest, so the culture models and the
	// map's own province count are checked too.
	if (graphics == nullptr || !m_CultureModels || provinceId >= m_Map.GetNumProvinces())
		return;
	const CProvince* province = m_Map.GetProvince(provinceId);
	if (province == nullptr || province->GetTemplate() == nullptr || !province->GetTemplate()->IsLand())
		return;
	const int owner = province->GetOwner().GetIndex();
	// Both 0 and -1 mean that no country owns the province, and then its port model is left as it
	// is.
	if (owner != 0 && owner != -1)
		graphics->UpdatePortModel(MakeProvinceFrame(0.0f), *province);
}

// Gathers what the province graphics need for one pass. It dereferences m_CultureModels, so
// callers test that pointer first. Without a game state there is no player and the speed is 0. The
// frame refers to members of this object and to the current camera, so it is made for immediate
// use and not kept.
SProvinceFrame CGraphicalMap::MakeProvinceFrame(float elapsed)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	static const CCountryTag noPlayer;
	SProvinceFrame frame{m_Graphics, m_Scene, m_Map, *m_CultureModels, &m_ProvinceGraphics,
		state != nullptr ? state->GetPlayerTag() : noPlayer};
	frame.elapsed = elapsed;
	frame.fogOfWar = m_FogOfWarShown;
	frame.speed = state != nullptr ? state->GetSpeed() : 0;
	frame.hold = m_Hold;
	frame.camera = &GetMapCamera();
	return frame;
}

void CGraphicalMap::UpdateProvinceGraphics(float elapsed)
{
	if (!m_CultureModels)
		return;
	// One frame serves all provinces, and just its hide flag is set anew for each of them.
	SProvinceFrame frame = MakeProvinceFrame(elapsed);
	// Bounded by both counts, as the graphics vector keeps its size from loading while the
	// province list is the map's.
	for (std::size_t id = 1; id < m_ProvinceGraphics.size() && static_cast<int>(id) < m_Map.GetNumProvinces(); ++id)
	{
		const CProvince* province = m_Map.GetProvince(static_cast<int>(id));
		if (province == nullptr)
			continue;
		frame.hide = province->IsUnderFogOfWar();
		m_ProvinceGraphics[id]->UpdateFrame(frame, *province);
	}
}

void CGraphicalMap::AddMapText(int provinceId, const std::string& typeName, int slot, bool wait, const std::string& text)
{
	CProvinceGraphics* graphics = GetProvinceGraphics(provinceId);
	if (graphics == nullptr || !m_CultureModels || provinceId >= m_Map.GetNumProvinces())
		return;
	graphics->AddMapText(MakeProvinceFrame(0.0f), *m_Map.GetProvince(provinceId), typeName, slot, wait, text);
}

void CGraphicalMap::DrawProvinceGraphics()
{
	// An empty scene needs no viewport and no render pass.
	if (!m_Graphics.HasDevice() || m_Scene.GetObjects().empty())
		return;
	const SViewportRect rect = m_Graphics.GetDevice()->GetViewport();
	if (!m_ProvinceViewport)
		m_ProvinceViewport = std::make_unique<CViewport>(static_cast<uint16_t>(rect.width), static_cast<uint16_t>(rect.height));
	// Set on each pass, so the viewport follows a changed screen size. The frustum is worked out
	// last, from the copied camera, and the visibility tests below rely on it.
	m_ProvinceViewport->SetSize(static_cast<uint16_t>(rect.width), static_cast<uint16_t>(rect.height));
	m_ProvinceViewport->CopyCamera(GetMapCamera());
	m_ProvinceViewport->UpdateFrustum();
	// Only what the camera sees is drawn: the others are made invisible for the pass (not hidden, which would let
	// go of their textures and buffers and take them again); their shadows may still fall into the view.
	std::vector<CRenderObject*> culled;
	// Collected first and changed afterwards, so the tests all see the scene as it was. Objects
	// that were already hidden or invisible are not collected; otherwise the last loop would make
	// them visible.
	for (CRenderObject* object : m_Scene.GetObjects())
		if (object->IsShownAndVisible() && !object->IsVisible(m_ProvinceViewport.get()))
			culled.push_back(object);
	for (CRenderObject* object : culled)
		object->SetVisible(false);
	// The culled objects are passed along because they can still cast shadows.
	m_Graphics.RenderViewportScene(*m_ProvinceViewport, m_Scene, culled);
	for (CRenderObject* object : culled)
		object->SetVisible(true);
}

void CGraphicalMap::ClearProvinceGraphics()
{
	// Models are taken out of the scene before their owners are destroyed. An entry can be null
	// when creation stopped halfway through the provinces.
	for (const auto& graphics : m_ProvinceGraphics)
		if (graphics)
			graphics->RemoveAllModels(m_Graphics, m_Scene);
	m_ProvinceGraphics.clear();
}
