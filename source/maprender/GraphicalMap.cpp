#include "maprender/GraphicalMap.h"

#include "core/Log.h"
#include "core/SystemInterface.h"
#include "core/VirtualFileSystem.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/RenderObject.h"
#include "map/Map.h"
#include "map/Province.h"
#include "maprender/MapCamera.h"
#include "maprender/MapIcons.h"
#include "maprender/MapLabels.h"
#include "map/ProvincePositions.h"
#include "military/Unit.h"
#include "maprender/MapPostEffects.h"
#include "maprender/MapStaticObject.h"
#include "maprender/ZelMap.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <algorithm>

namespace
{
CGraphicalMap* g_GraphicalMap = nullptr;

// Where the map is seen from while no main-loop state has given it a camera.
const CCamera& RestingCamera()
{
	static const CCamera camera(false, 0.785f, 1.0f, 5.0f, 4000.0f);
	return camera;
}
}

CGraphicalMap::CGraphicalMap(CGraphics& graphics, CMap& map)
	: m_Graphics(graphics)
	, m_Map(map)
	, m_Renderer(std::make_unique<CZelMap>(graphics, map))
	, m_PostEffects(std::make_unique<CMapPostEffects>(graphics))
{
	g_GraphicalMap = this;
	m_Map.SetGraphicalMap(this);
}

CGraphicalMap::~CGraphicalMap()
{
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
	m_Renderer->SetLoadStatusListener(std::move(statusListener));
	if (!m_Renderer->Load())
		return false;
	LoadStaticObjects();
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
	if (fogChanged)
		m_FogFade = 0.0f;
	const bool rebuild = seasonChanged || fogChanged;
	seasonChanged = false;
	fogChanged = false;
	return m_Renderer->Update(GetMapCamera(), rebuild);
}

void CGraphicalMap::Draw(int mapMode, float elapsed, float time)
{
	const bool nearby = GetMapCamera().GetEye().y < NEAR_HEIGHT;
	const float toward = nearby ? elapsed : -elapsed;
	m_FarFade = std::clamp(m_FarFade - toward, 0.0f, 1.0f);
	m_NearFade = std::clamp(m_NearFade + toward, 0.0f, 1.0f);
	m_FogFade = std::clamp(m_FogFade + elapsed, 0.0f, 1.0f);
	m_FogOpacity = m_NearFade;
	m_Time = time;
	m_Renderer->Draw(GetMapCamera(), mapMode, m_Time, m_FogOpacity, m_FogFade);
	if (m_Labels != nullptr)
		m_Labels->Draw(GetMapCamera(), m_NearFade, m_FarFade);
}

CMapLabels& CGraphicalMap::GetLabels()
{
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
	m_IconSlots.clear();
}

void CGraphicalMap::UpdateMapIcons(CScene* iconParent)
{
	if (m_Icons == nullptr)
		return;
	m_Icons->BeginFrame();
	const std::vector<CProvince*>& provinces = m_Map.GetProvinces();
	m_IconSlots.resize(provinces.size(), std::array<CFixedWindow*, ICON_SLOTS>{});
	const CCamera& camera = GetMapCamera();
	for (size_t id = 1; id < provinces.size(); ++id)
	{
		const CProvince* province = provinces[id];
		std::array<CFixedWindow*, ICON_SLOTS>& slots = m_IconSlots[id];
		const auto pointOf = [&](int point) {
			const CPointF& at = m_Map.GetPositions(static_cast<int>(id)).GetPosition(point);
			return SVector3{at.GetX(), m_Map.GetTerrainHeight(at.GetX(), at.GetY()), at.GetY()};
		};
		CUnit* army = nullptr;
		CUnit* navy = nullptr;
		for (CUnit* unit : province->GetUnits())
		{
			CUnit*& first = unit->IsNavy() ? navy : army;
			first = first != nullptr ? first : unit;
		}
		const SVector3 units = pointOf(CProvincePositions::POINT_UNITS);
		m_Icons->UpdateUnitIcon(slots[ICON_ARMY], army, iconParent, units, camera);
		m_Icons->UpdateUnitIcon(slots[ICON_NAVY], navy, iconParent, SVector3{units.x + 2.0f, units.y, units.z + 2.0f}, camera);
		const SVector3 city = pointOf(CProvincePositions::POINT_CITY);
		m_Icons->UpdateCityIcon(slots[ICON_CITY], province, iconParent, city, camera);
		m_Icons->UpdateRallyPointIcon(slots[ICON_RALLY_POINT], province, iconParent, city, camera);
	}
	m_Icons->SortIcons();
}

void CGraphicalMap::SetSelectedProvince(int id)
{
	m_SelectedProvince = id;
	m_Renderer->SetSelectedProvince(id);
}

void CGraphicalMap::DrawSkyAndPostEffects()
{
	m_Renderer->DrawSky(GetMapCamera());
	ApplyPostEffects();
}

void CGraphicalMap::ApplyPostEffects()
{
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
	if (id <= 0 || id >= m_Map.GetNumProvinces())
		return nullptr;
	return m_Map.GetProvince(id);
}

bool CGraphicalMap::Reload()
{
	m_Renderer->ReloadShaders();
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
	return m_Renderer->OnResetDevice() && m_PostEffects->OnResetDevice();
}

void CGraphicalMap::ReadMember(CScriptReader& reader, int keyword)
{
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
	if (path.empty() || !CVirtualFileSystem::FileExists(path))
		return;
	CScriptReader reader(new CTextLexer(path), "UNNAMED_SESSION", true);
	Read(reader);
	for (const std::unique_ptr<CMapStaticObject>& object : m_StaticObjects)
		PlaceStaticObject(*object);
}

void CGraphicalMap::PlaceStaticObject(CMapStaticObject& object)
{
	CRenderObject* model = m_Graphics.CreateObject(object.GetTypeName(), m_Scene);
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
	for (const std::unique_ptr<CMapStaticObject>& object : m_StaticObjects)
		if (object->GetRenderObject() != nullptr)
			m_Graphics.DeleteObject(object->GetRenderObject(), &m_Scene);
	m_StaticObjects.clear();
}
