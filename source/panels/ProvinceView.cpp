/*
 * Runs the province panel: one window with a name box, a terrain picture and up to three pages, of
 * which m_Current is the one in use. SetProvince stores the province and fills the panel's own
 * elements; Open shows the window, and Refresh chooses, fills and shows the page. SetProvince has
 * to come before Open, which does nothing while the id is 0. Update drives the visible page and
 * turns a finished edit of the name into a command. When the interface file is reloaded, window
 * and pages are built anew while the province and the open state are kept.
 */
#include "panels/ProvinceView.h"

#include "core/StringUtils.h"
#include "country/ChangeProvinceNameCommand.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/RallyPoint.h"
#include "country/SetRallyPointCommand.h"
#include "dialogs/ViewContext.h"
#include "gui/CheckBox.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/Terrain.h"
#include "map/TerrainShareText.h"
#include "panels/BuildUnitPage.h"
#include "panels/BuildingsView.h"
#include "panels/ProvinceInfoView.h"
#include "panels/ViewHelpers.h"
#include "rules/Localise.h"

#include <memory>

namespace
{
	// The bytes a typed name never takes; the command checks the rest on every machine.
	constexpr const char* REFUSED_NAME_BYTES = "\"\\\xA7@";

	// Takes the context as a parameter because the base class needs the file name before m_Context
	// is set.
	std::string FileOfPanelType(CViewContext& context)
	{
		const CGuiType* type = context.GetGui().FindType("provincepanel");
		return type != nullptr ? type->GetSourceFile() : std::string();
	}

	const CTerrain* FindTerrain(int index)
	{
		const CMap* map = CMap::GetInstance();
		if (map == nullptr || index < 0 || index >= static_cast<int>(map->GetTerrainTypes().size()))
			return nullptr;
		return map->GetTerrainTypes()[static_cast<std::size_t>(index)].get();
	}
}

CProvinceView::CProvinceView(CViewContext& context)
	: CFileReloadListener(FileOfPanelType(context))
	, m_Context(context)
	, m_CloseCallback(this, &CProvinceView::OnCloseButton)
	, m_BuildingsCallback(this, &CProvinceView::OnBuildingsButton)
	, m_LandUnitCallback(this, &CProvinceView::OnLandUnitButton)
	, m_NavalUnitCallback(this, &CProvinceView::OnNavalUnitButton)
	, m_NameCallback(this, &CProvinceView::OnNameChanged, nullptr, nullptr, &CProvinceView::OnNameAccepted)
	, m_LandRallyCallback(this, nullptr, nullptr, &CProvinceView::OnLandRightClick, nullptr, &CProvinceView::OnLandBox)
	, m_NavalRallyCallback(this, nullptr, nullptr, &CProvinceView::OnNavalRightClick, nullptr, &CProvinceView::OnNavalBox)
	, m_LandMergeCallback(this, nullptr, nullptr, nullptr, nullptr, &CProvinceView::OnLandBox)
	, m_NavalMergeCallback(this, nullptr, nullptr, nullptr, nullptr, &CProvinceView::OnNavalBox)
{
	BuildWindow();
}

CProvinceView::~CProvinceView()
{
	// The editor points at a callback inside this object, so it is disconnected while the window
	// still holds the box.
	if (m_NameBox != nullptr)
		m_NameBox->GetEditor().Disconnect(&m_NameCallback);
	if (m_Window != nullptr)
		m_Window->Release();
}

void CProvinceView::BuildWindow()
{
	m_Window = m_Context.GetGui().CreateWindow("provincepanel", m_Context.GetGuiParent());
	m_NameBox = nullptr;
	// The old pages point into the former window, so they are dropped even when no new window
	// could be made.
	for (auto& page : m_SubViews)
		page.reset();
	if (m_Window == nullptr)
		return;
	m_NameBox = dynamic_cast<CEditBox*>(m_Window->Find(GUI_KIND_EDITBOX, "provincetext_provincename"));
	m_Window->Hide();
	if (auto* close = dynamic_cast<CGuiControl*>(m_Window->FindChild("closebutton")))
		close->Connect(&m_CloseCallback);
	CFixedWindow* info = m_Window->GetSubWindow("province_info_window");
	if (info != nullptr)
	{
		if (auto* depot = dynamic_cast<CGuiControl*>(info->FindChild("build_depot_button")))
			depot->Connect(&m_BuildingsCallback);
		if (auto* land = dynamic_cast<CGuiControl*>(info->FindChild("build_landunit_button")))
			land->Connect(&m_LandUnitCallback);
		if (auto* naval = dynamic_cast<CGuiControl*>(info->FindChild("build_navy_button")))
			naval->Connect(&m_NavalUnitCallback);
		ConnectRallyBoxes();
		m_SubViews[INFO_PAGE] = std::make_unique<CProvinceInfoView>(*this, info);
	}
	if (CFixedWindow* buildings = m_Window->GetSubWindow("build_buildings"))
	{
		m_SubViews[BUILDINGS_PAGE] = std::make_unique<CBuildingsView>(*this, buildings);
		m_SubViews[BUILDINGS_PAGE]->Hide();
	}
	BuildUnitPage();
	m_Window->SetScope("province_view");
	if (m_NameBox != nullptr)
	{
		m_NameBox->GetEditor().SetMaxLength(static_cast<int>(NCommandFields::MAX_NAME_LENGTH));
		for (const char* c = REFUSED_NAME_BYTES; *c != '\0'; ++c)
			m_NameBox->AddRejectedChar(*c);
		m_NameBox->GetEditor().Connect(&m_NameCallback);
	}
}

bool CProvinceView::OnReload()
{
	if (m_NameBox != nullptr)
		m_NameBox->GetEditor().Disconnect(&m_NameCallback);
	if (m_Window != nullptr)
		m_Window->Release();
	BuildWindow();
	if (m_Open && m_Window != nullptr)
		m_Window->Show();
	// The id has not changed, so without force SetProvince would return early and leave the new
	// name box and terrain picture unfilled.
	if (m_ProvinceId != 0)
		SetProvince(m_ProvinceId, true);
	Refresh();
	return true;
}

CProvince* CProvinceView::GetProvince() const
{
	return m_ProvinceId > 0 ? NCommandFields::FindProvince(m_ProvinceId) : nullptr;
}

bool CProvinceView::IsPlayerOwner(const CProvince& province) const
{
	return province.GetOwner().GetIndex() == m_Context.GetPlayerTag().GetIndex();
}

bool CProvinceView::IsPlayerController(const CProvince& province) const
{
	return province.GetController().GetIndex() == m_Context.GetPlayerTag().GetIndex();
}

void CProvinceView::SetProvince(int provinceId, bool force)
{
	const CProvince* province = NCommandFields::FindProvince(provinceId);
	if (province == nullptr || m_Window == nullptr)
		return;
	const bool owner = IsPlayerOwner(*province);
	const bool controller = IsPlayerController(*province);
	// Nothing is rewritten while the province and the player's hold on it are the same, so a
	// repeated call does not overwrite a name being typed.
	if (!force && provinceId == m_ProvinceId && owner == m_OwnerIsPlayer && controller == m_ControllerIsPlayer)
		return;
	m_ProvinceId = provinceId;
	if (m_NameBox != nullptr)
	{
		m_NameBox->SetLocked(!owner);
		m_NameBox->GetEditor().SetText(province->GetName());
		m_NameBox->RefreshText();
	}
	// An edit begun for the former province must not be committed to this one.
	m_NameEdited = false;
	m_OwnerIsPlayer = owner;
	m_ControllerIsPlayer = controller;
	if (owner)
		m_Window->BringToFront();
	ShowTerrain(*province);
	ShowRallyPoints();
}

// Sorts terrains into five classes: 1 desert, 2 marsh, 3 hills, 4 mountains, and 0 for other
// names, including the empty name of an unknown terrain.
int CProvinceView::GetTerrainClass(const std::string& terrainName)
{
	if (terrainName == "mountain" || terrainName == "impassable_mountains")
		return 4;
	if (terrainName == "desert" || terrainName == "coastal_desert")
		return 1;
	if (terrainName == "marsh")
		return 2;
	if (terrainName == "hills")
		return 3;
	return 0;
}

// Combines two classes into one picture; equal classes mean there is no second terrain. Grass 0
// with desert 1 gives 5 in either order, and with mountains 4 gives 6. Marsh ignores the second
// class. Winter counts for mountains alone, where 2 or more gives the snow picture 8 whatever the
// second class is.
int CProvinceView::GetTerrainPicture(int primary, int secondary, int winter)
{
	switch (primary)
	{
	case 0:
		return secondary == 1 ? 5 : secondary == 4 ? 6 : 0;
	case 1:
		return secondary == 0 ? 5 : secondary == 4 ? 7 : 1;
	case 2:
		return 2;
	case 3:
		return secondary == 1 ? 7 : 3;
	default:
		if (winter >= 2)
			return 8;
		return secondary == 0 ? 6 : secondary == 1 ? 7 : 4;
	}
}

const char* CProvinceView::GetTerrainSpriteName(int picture)
{
	switch (picture)
	{
	case 0:
		return "GFX_province_terrain_grass";
	case 2:
		return "GFX_province_terrain_marsh";
	case 3:
	case 6:
		return "GFX_province_terrain_grass_mountains";
	case 4:
		return "GFX_province_terrain_mountains";
	case 5:
		return "GFX_province_terrain_sand_grass";
	case 7:
		return "GFX_province_terrain_desert_mountains";
	case 8:
		return "GFX_province_terrain_snow_mountains";
	// Picture 1 lands here along with unknown numbers, so ShowTerrain has to stop at -1 before it
	// asks for a name.
	default:
		return "GFX_province_terrain_desert";
	}
}

// The first share is taken as the main terrain, so the order of the list matters. The second
// counts above a raw share of 250, not at it: class 0 followed by class 4 with raw 300 gives
// picture 6, with raw 250 picture 0. An empty list gives -1.
int CProvinceView::ChooseTerrainPicture(const std::vector<std::pair<int, CFixedPoint>>& classedShares, int winter)
{
	if (classedShares.empty())
		return -1;
	const int primary = classedShares[0].first;
	const bool pair = classedShares.size() > 1 && classedShares[1].second > CFixedPoint::FromRaw(250);
	return GetTerrainPicture(primary, pair ? classedShares[1].first : primary, winter);
}

void CProvinceView::ShowTerrain(const CProvince& province)
{
	std::vector<CProvince::STerrainShare> shares;
	province.GetTerrainShares(shares, true);
	std::vector<std::pair<int, CFixedPoint>> classed;
	for (const CProvince::STerrainShare& share : shares)
	{
		const CTerrain* terrain = FindTerrain(share.terrain);
		classed.emplace_back(GetTerrainClass(terrain != nullptr ? terrain->GetName() : std::string()), share.share);
	}
	const int picture = ChooseTerrainPicture(classed, province.GetWinter());
	CGuiObject* icon = FindElement(*m_Window, "provincepanel_terrain");
	if (picture < 0 || icon == nullptr)
		return;
	SetElementPicture(icon, GetTerrainSpriteName(picture));
	icon->Show();
}

void CProvinceView::Open()
{
	if (m_ProvinceId == 0 || m_Window == nullptr)
		return;
	m_Window->EnableSounds(false);
	m_Context.PlaceUnderIcons(*m_Window);
	m_Window->Show();
	// Set before Refresh, which falls back to the information page while the panel counts as
	// closed.
	m_Open = true;
	Refresh();
	m_Window->EnableSounds(true);
}

void CProvinceView::Close()
{
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		ShowChild(*m_Window, "provincepanel_terrain", false);
	}
	m_Open = false;
	if (CProvinceSubView* current = GetSubView(m_Current))
		current->Hide();
}

// Hides the old page but does not show the new one; the caller fills and shows it. An index
// without a page falls back to the information page.
void CProvinceView::SwitchTo(int index)
{
	if (CProvinceSubView* current = GetSubView(m_Current))
		current->Hide();
	m_Current = GetSubView(index) != nullptr ? index : INFO_PAGE;
}

void CProvinceView::Refresh()
{
	if (m_Window == nullptr)
		return;
	m_Window->HideSubWindows();
	const CProvince* province = GetProvince();
	const bool ownsAndControls = province != nullptr && IsPlayerOwner(*province) && IsPlayerController(*province);
	const bool core = province != nullptr && province->IsCoreOf(m_Context.GetPlayerTag());
	// The buildings and unit pages stay open while the player both owns and controls the province;
	// the unit page needs a core as well.
	if (!m_Open || !ownsAndControls || (m_Current == UNIT_PAGE && !core))
		SwitchTo(INFO_PAGE);
	CProvinceSubView* current = GetSubView(m_Current);
	if (current == nullptr)
		return;
	current->SetProvince(m_ProvinceId);
	current->Show();
}

void CProvinceView::Update()
{
	CProvinceSubView* current = GetSubView(m_Current);
	if (current != nullptr && current->IsVisible())
		current->Update();
	// The flag is raised in each frame the box is active, so the first frame after it loses the
	// focus commits the name, once.
	if (m_NameBox != nullptr && m_NameBox->IsActive())
		m_NameEdited = true;
	else if (m_NameEdited)
		CommitProvinceName();
}

void CProvinceView::OnNameAccepted()
{
	m_Context.GetGui().SetFocus(nullptr);
	// The commit itself waits for the next Update that finds the box inactive.
	m_NameEdited = true;
}

void CProvinceView::CommitProvinceName()
{
	m_NameEdited = false;
	const CProvince* province = GetProvince();
	// Checked again because the province may have changed hands while the name was typed.
	if (province == nullptr || m_NameBox == nullptr || !IsPlayerOwner(*province))
		return;
	const std::string name = StringTrim(m_NameBox->GetEditor().GetText());
	if (name != province->GetName() && NCommandFields::IsAcceptableName(name))
	{
		// The province is not renamed here; the command carries the new name. A name that is
		// unchanged or not acceptable skips this, and the box goes back to the province's present
		// name.
		m_Context.PostCommand(std::make_unique<CChangeProvinceNameCommand>(name, *province));
		return;
	}
	m_NameBox->GetEditor().SetText(province->GetName());
	m_NameBox->RefreshText();
}

void CProvinceView::OpenBuildingsView()
{
	if (GetSubView(BUILDINGS_PAGE) == nullptr)
		return;
	SwitchTo(BUILDINGS_PAGE);
	GetSubView(BUILDINGS_PAGE)->SetProvince(m_ProvinceId);
	GetSubView(BUILDINGS_PAGE)->Show();
}

bool CProvinceView::IsBuildingsViewOpen() const
{
	return GetSubView(BUILDINGS_PAGE) != nullptr && GetSubView(BUILDINGS_PAGE)->IsVisible();
}

void CProvinceView::SetUnitPageMaker(UnitPageMaker maker)
{
	m_UnitPageMaker = std::move(maker);
	BuildUnitPage();
}

// Called from BuildWindow and from SetUnitPageMaker, so the page appears once both the window and
// the maker are there, and a reload makes it again with the stored maker.
void CProvinceView::BuildUnitPage()
{
	m_SubViews[UNIT_PAGE].reset();
	CFixedWindow* camp = m_Window != nullptr ? m_Window->GetSubWindow("regimental_camp") : nullptr;
	if (camp == nullptr || !m_UnitPageMaker)
		return;
	m_SubViews[UNIT_PAGE] = m_UnitPageMaker(*this, camp);
	if (m_SubViews[UNIT_PAGE] != nullptr)
		m_SubViews[UNIT_PAGE]->Hide();
}

CBuildUnitPage* CProvinceView::GetUnitPage() const
{
	// The cast is not checked at run time: the maker has to return a CBuildUnitPage. A missing
	// page stays null.
	return static_cast<CBuildUnitPage*>(GetSubView(UNIT_PAGE));
}

void CProvinceView::OpenUnitView(bool land)
{
	CBuildUnitPage* page = GetUnitPage();
	if (page == nullptr)
		return;
	SwitchTo(UNIT_PAGE);
	// Land and naval units share this one page; exactly one of the two modes is switched on before
	// it is shown.
	page->SetModes(land, !land);
	page->Show();
	page->SetProvince(m_ProvinceId);
}

bool CProvinceView::IsLandUnitViewOpen() const
{
	return GetUnitPage() != nullptr && GetUnitPage()->IsVisible() && GetUnitPage()->IsLandMode();
}

bool CProvinceView::IsNavalUnitViewOpen() const
{
	return GetUnitPage() != nullptr && GetUnitPage()->IsVisible() && GetUnitPage()->IsNavalMode();
}

void CProvinceView::ReturnToInfo()
{
	SwitchTo(INFO_PAGE);
	Refresh();
}

std::string CProvinceView::GetTerrainTooltip(const CProvince& province) const
{
	return Localise("PROVINCEVIEW_TERRAIN_TOOLTIP") + "\n" + CTerrainShareText::GetLines(province);
}

CTooltipInfo CProvinceView::GetTooltip(const CGuiObject& element)
{
	const std::string name = element.GetTypeName();
	const CProvince* province = GetProvince();
	// The terrain picture belongs to the panel, not to a page, so it is answered here whichever
	// page is open.
	if (name == "provincepanel_terrain")
	{
		CTooltipInfo info;
		if (province != nullptr)
			info.text = GetTerrainTooltip(*province);
		return info;
	}
	CProvinceSubView* current = GetSubView(m_Current);
	if (name == "build_building_button" || current == nullptr)
		return {};
	return current->GetTooltip(element);
}
