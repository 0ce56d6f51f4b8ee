/*
 * Fills and refreshes the information page of a province. SetProvince stores the id, writes the
 * value texts and the first state of the build buttons, then calls Update, which redraws the
 * shields, the modifier badges and the progress of constructions. The texts are written in
 * SetProvince alone, so a changed value shows after the next SetProvince. Core shields and badges
 * come and go at run time; the lists of tags and modifiers beside them tell Update when to
 * rebuild, and GetTooltip which core a shield means.
 */
#include "panels/ProvinceInfoView.h"

#include "core/FixedPoint.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "gui/Icon.h"
#include "gui/PositionType.h"
#include "map/BuildingConstruction.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/SubUnit.h"
#include "military/UnitList.h"
#include "panels/ProvinceView.h"
#include "panels/ViewHelpers.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/Culture.h"
#include "rules/CultureGroup.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "rules/Modifier.h"
#include "rules/ModifierKey.h"
#include "rules/NamedModifier.h"
#include "script/TextColour.h"
#include "script/ValueText.h"

#include <algorithm>

namespace
{
	// The endings ShowProgress joins to "progress_" and "progress_frame_"; a name listed here is
	// hidden when the player does not control the province.
	constexpr const char* PROGRESS_NAMES[] = {"building", "army", "navy"};

	SPoint PositionOf(CGuiManager& manager, const char* typeName)
	{
		const auto* type = dynamic_cast<const CPositionType*>(manager.FindType(typeName));
		return type != nullptr ? type->GetPosition() : SPoint();
	}

	// The first construction of the asked kind, in the province's own order; null when there is
	// none. The province keeps ownership, so the pointer is good no longer than the construction
	// itself.
	const CConstruction* FirstConstruction(const CProvince& province, bool building)
	{
		for (const auto& item : province.GetConstructions())
			if (building ? item->IsBuilding() : item->IsMilitary())
				return item.get();
		return nullptr;
	}

	// The level stands between a colour code and the caller's closing code. The escape \xA7 ends
	// before the Y because Y is no hexadecimal digit; a letter from A to F there would be read as
	// part of the number.
	std::string LevelLine(const char* key, int level, const char* close)
	{
		return Localise(key) + ": \xA7Y" + IntToString(level) + close + "\n";
	}

	bool Names(const std::string& name, const char* a, const char* b)
	{
		return name == a || name == b;
	}

	// The modifier's values with two decimals; empty without one.
	std::string Describe(const CModifier* modifier)
	{
		return modifier != nullptr ? modifier->GetDescription(2) : std::string();
	}
}

// The window must not be null here, although the base class allows it, because the methods below
// use it directly.
CProvinceInfoView::CProvinceInfoView(CProvinceView& panel, CFixedWindow* window)
	: CProvinceSubView(panel, window)
{
}

CProvinceInfoView::~CProvinceInfoView() = default;

// A city with fort level 3 shows 2, and one with level 0 gives -1, which is raised to 0. The value
// text and the fort tooltip both come through here, so they agree.
int CProvinceInfoView::GetShownFortLevel(const CProvince& province)
{
	return std::max(0, province.GetFortLevel() - (province.IsCity() ? 1 : 0));
}

void CProvinceInfoView::Show()
{
	// The window comes first because Update asks IsVisible before it shows the controller's shield
	// or the progress in the player's own province.
	CProvinceSubView::Show();
	for (CGuiObject* shield : m_CoreShields)
		shield->Show();
	Update();
	GetContext().PlaySound("click");
}

void CProvinceInfoView::Hide()
{
	for (CGuiObject* shield : m_CoreShields)
		shield->Hide();
	CProvinceSubView::Hide();
}

CGuiObject* CProvinceInfoView::FindButton(const std::string& name) const
{
	return GetWindow()->FindButton(name);
}

void CProvinceInfoView::SetValue(const std::string& name, const std::string& text)
{
	SetElementText(FindElement(*GetWindow(), name), text);
}

// Clearing m_CoreTags with the shields makes a province with cores count as changed at the next
// Update. m_Modifiers is left alone here: SetProvince and RebuildModifierIcons clear it
// themselves.
void CProvinceInfoView::ForgetDynamicElements()
{
	for (auto* list : {&m_CoreShields, &m_ModifierIcons})
	{
		for (CGuiObject* element : *list)
		{
			GetWindow()->RemoveChild(element);
			element->Hide();
			element->Release();
		}
	}
	m_CoreShields.clear();
	m_CoreTags.clear();
	m_ModifierIcons.clear();
}

// Reads m_HasRealOwner, so SetProvince sets that flag first.
void CProvinceInfoView::FillValues(const CProvince& province)
{
	const CCountryTag& player = GetContext().GetPlayerTag();
	SetValue("provincetext_city_value", Localise(province.IsCity() ? "Yes" : "No"));
	if (m_HasRealOwner)
	{
		SetValue("provincetext_supplylimit_value", FormatFixedPointAbbreviated(province.GetSupplyLimit(player, false), 2));
		SetValue("provincetext_supplyGenerated_value", FixedPointToDisplayString(province.GetSupplyProduction(), 0));
	}
	SetValue("provincetext_maxattrition_value", IntToString(province.GetMaxAttrition()) + "%");
	SetValue("provincetext_revoltrisk_value", FixedPointToDisplayString(province.GetRevoltRisk(), 1) + "%");
	const CCulture* culture = province.GetCulture();
	SetValue("provincetext_culture_value", culture != nullptr ? culture->GetLocalisedName() : std::string());
	SetValue("provincetext_manpower_value", FormatStrength(province.GetTotalManpower()));
	SetValue("provincetext_tax_value", FixedPointToDisplayString(m_HasRealOwner ? province.GetTaxIncome() : province.GetBaseTax(), 2));
	SetValue("provincetext_roadLevel_value", province.GetTransportLevelText());
	SetValue("provincetext_developmentLevel_value", province.GetDevelopmentLevelText());
	SetValue("province_fort_value", IntToString(GetShownFortLevel(province)));
	SetValue("province_depot_value", IntToString(province.GetDepotLevel()));
	SetValue("province_port_value", IntToString(province.GetHarborLevel()));
}

// The three flags mean blocked: true switches the button off. For a player who neither owns nor
// controls the province they stay false, and it is the Update that follows in SetProvince that
// disables the buttons, so it has to come after this call.
void CProvinceInfoView::SetBuildButtons(const CProvince& province)
{
	const CCountryTag& player = GetContext().GetPlayerTag();
	bool depot = false;
	bool land = false;
	bool naval = false;
	if (province.GetOwner() == player || province.GetController() == player)
	{
		const CCountry* owner = province.GetOwner().GetCountry();
		depot = true;
		for (const CBuilding* building : BuildingDatabase::GetInstance()->GetBuildings())
		{
			// One building the owner can build is enough to free the depot button, hence the
			// break. Without an owner country it stays blocked.
			if (building != BuildingDatabase::GetNoBuilding() && owner != nullptr && owner->CanBuildBuilding(*building, province))
			{
				depot = false;
				break;
			}
		}
		// A core with harbour level 0 offers land units but no ships; a province that is no core
		// of the player offers neither.
		const bool core = province.IsCoreOf(player);
		land = !core;
		naval = !core || province.GetHarborLevel() <= 0;
	}
	SetButtonEnabled(FindButton("build_navy_button"), !naval);
	SetButtonEnabled(FindButton("build_landunit_button"), !land);
	SetButtonEnabled(FindButton("build_depot_button"), !depot);
}

void CProvinceInfoView::SetProvince(int provinceId)
{
	StoreProvince(provinceId);
	const CProvince* province = GetProvince();
	ForgetDynamicElements();
	// Emptied so that the Update below sees a different count as soon as the new province has a
	// timed modifier.
	m_Modifiers.clear();
	if (province == nullptr)
		return;
	m_HasRealOwner = province->GetOwner().IsValid();
	FillValues(*province);
	SetBuildButtons(*province);
	Update();
}

// The tags are compared in order, so the same cores in another order count as a change. The second
// test catches a city whose tags are noted but which has no shield in the list.
bool CProvinceInfoView::HaveCoresChanged(const CProvince& province) const
{
	const std::vector<CCountryTag> cores = province.GetCores().ToVector();
	return cores != m_CoreTags || (m_CoreShields.empty() && province.IsCity() && !cores.empty());
}

bool CProvinceInfoView::HaveModifiersChanged(const CProvince& province) const
{
	const auto& timed = province.GetTimedModifiers();
	// The size test comes first and keeps the index below within both lists.
	if (timed.size() != m_Modifiers.size())
		return true;
	for (std::size_t i = 0; i < timed.size(); ++i)
		if (timed[i].GetModifier() != m_Modifiers[i])
			return true;
	return false;
}

// Appends to m_CoreShields, so the old shields must be gone already. With five cores the last
// shield stands 4 * 28 = 112 to the right of the first; with six the narrow step gives 5 * 15 =
// 75.
void CProvinceInfoView::RebuildCoreShields(const std::vector<CCountryTag>& cores)
{
	CGuiManager& gui = GetContext().GetGui();
	const int step = cores.size() <= 5 ? WIDE_CORE_STEP : NARROW_CORE_STEP;
	SPoint position = PositionOf(gui, "core_pos");
	CGuiType* type = gui.FindType("CoreShield");
	for (const CCountryTag& core : cores)
	{
		auto* shield = type != nullptr ? dynamic_cast<CGuiControl*>(type->CreateControl(GUI_KIND_BUTTON, nullptr, GetWindow()->GetSize())) : nullptr;
		if (shield == nullptr)
			break;
		gui.Register(shield);
		GetWindow()->AddChild(std::string("core_") + core.GetLetters(), shield);
		shield->SetPosition(position);
		CViewContext::SetFlagElement(shield, core.GetIndex());
		shield->Show();
		m_CoreShields.push_back(shield);
		position.x += step;
	}
	// The whole list is noted even when the row ended early, so shield i still belongs to tag i.
	m_CoreTags = cores;
}

void CProvinceInfoView::RebuildModifierIcons(const CProvince& province)
{
	CGuiManager& gui = GetContext().GetGui();
	// Filled before the layout, because its size is the number of badges asked for.
	m_Modifiers.clear();
	for (const auto& timed : province.GetTimedModifiers())
		m_Modifiers.push_back(timed.GetModifier());
	const SPoint start = PositionOf(gui, "province_modifier_start");
	const int step = PositionOf(gui, "province_modifier_offset").x;
	const int count = static_cast<int>(m_Modifiers.size());
	for (CIcon* icon : LayoutModifierIcons(*GetWindow(), "province_modifier", "modifier_icon", count, start, step))
	{
		// The number of badges stored so far is the index of this one, which needs m_ModifierIcons
		// empty at the start; Update sees to that through ForgetDynamicElements.
		const CNamedModifier* modifier = m_Modifiers[m_ModifierIcons.size()];
		icon->SetScope(modifier != nullptr ? modifier->GetScriptName() : std::string());
		m_ModifierIcons.push_back(icon);
	}
}

void CProvinceInfoView::ShowProgress(const std::string& name, int frame)
{
	for (const std::string& element : {"progress_" + name, "progress_frame_" + name})
	{
		auto* control = dynamic_cast<CGuiControl*>(FindElement(*GetWindow(), element));
		if (control == nullptr)
			continue;
		if (frame == 0)
		{
			control->HideAndHold();
			continue;
		}
		// An earlier frame 0 may have put the element on hold, so the hold is lifted before Show.
		// The frame number then goes to the "progress_" element alone.
		control->ReleaseHold();
		control->Show();
		if (element == "progress_" + name)
			if (auto* icon = dynamic_cast<CIcon*>(control))
				icon->SetFrame(frame);
	}
}

// Without control of the province the buttons go off and the progress is hidden. With control but
// another owner, or while the page is hidden, what was set before stays. Otherwise the
// constructions decide.
void CProvinceInfoView::UpdateConstructionButtons(const CProvince& province)
{
	const CCountryTag& player = GetContext().GetPlayerTag();
	if (province.GetController() != player)
	{
		for (const char* button : {"build_landunit_button", "build_depot_button", "build_navy_button"})
			SetButtonEnabled(FindButton(button), false);
		for (const char* name : PROGRESS_NAMES)
			ShowProgress(name, 0);
		return;
	}
	if (!IsVisible() || province.GetOwner() != player)
		return;
	const CConstruction* building = FirstConstruction(province, true);
	SetButtonEnabled(FindButton("build_depot_button"), building == nullptr);
	// The frame is the percentage plus one, so work at 0 percent shows frame 1 and frame 0 stays
	// free to mean that nothing is under way; 50 percent gives frame 51.
	ShowProgress("building", building != nullptr ? building->GetPercent() + 1 : 0);
	const CConstruction* unit = FirstConstruction(province, false);
	const int frame = unit != nullptr ? unit->GetPercent() + 1 : 0;
	// One military construction, the first found, feeds both displays: a naval one hides the
	// army's progress, a land one the navy's, and without one both get frame 0.
	const bool naval = unit != nullptr && unit->IsNaval();
	ShowProgress("navy", naval ? frame : 0);
	ShowProgress("army", naval ? 0 : frame);
}

void CProvinceInfoView::Update()
{
	const CProvince* province = GetProvince();
	if (province == nullptr)
		return;
	CGuiObject* owner = FindButton("owner_shield");
	CViewContext::SetFlagElement(owner, province->GetOwner().GetIndex());
	if (auto* controller = dynamic_cast<CGuiControl*>(FindButton("controller_shield")))
	{
		// The second shield appears when the controller is not the owner. The hold is lifted even
		// while the page is hidden; the Update inside Show then makes the shield visible.
		if (province->GetController() == province->GetOwner())
			controller->HideAndHold();
		else
		{
			CViewContext::SetFlagElement(controller, province->GetController().GetIndex());
			controller->ReleaseHold();
			if (IsVisible())
				controller->Show();
		}
	}
	// A change in either list rebuilds both, because ForgetDynamicElements drops shields and
	// badges together.
	if (HaveCoresChanged(*province) || HaveModifiersChanged(*province))
	{
		ForgetDynamicElements();
		RebuildCoreShields(province->GetCores().ToVector());
		GetWindow()->SetScope("province_view");
		RebuildModifierIcons(*province);
	}
	UpdateConstructionButtons(*province);
}

// Core shields share one type name, so the element is found by its address, and its index gives
// the tag. A core of the province's owner gets the control text. A country that owns no provinces
// is called a revolter, with a further note when this is its historical capital. Other countries
// get the plain line.
std::string CProvinceInfoView::GetCoreTooltip(const CGuiObject& element, const CProvince& province) const
{
	for (std::size_t i = 0; i < m_CoreShields.size(); ++i)
	{
		if (m_CoreShields[i] != &element)
			continue;
		const CCountryTag& core = m_CoreTags[i];
		std::string text = Localise1("COREINFO", "COUNTRY", core.GetName());
		const CCountry* country = core.GetCountry();
		if (core == province.GetOwner())
			text += Localise("CORE_HAS_CONTROL");
		else if (country != nullptr && country->GetNumOwnedProvinces() <= 0)
		{
			text += Localise("CORE_IS_REVOLTER");
			if (country->GetHistoricalCapital() == province.GetId())
				text += " " + Localise("CORE_IS_REVOLTER_CAPITAL");
		}
		return text;
	}
	return {};
}

std::string CProvinceInfoView::GetFortTooltip(const CProvince& province) const
{
	std::string text = LevelLine("FORT_LEVEL", GetShownFortLevel(province), "\xA7!");
	// Under fog of war the text stops at the fort level, so breach and garrison stay unknown to
	// the player.
	if (province.IsUnderFogOfWar())
		return text;
	if (province.GetBreach() > 0)
		text += Localise("SV_BREACH") + "\n";
	// The division drops the remainder: a raw garrison of 2500 counts as 2. The strength of hidden
	// armies in the province is added, and a total of 0 gives no line.
	int garrison = province.GetGarrison().GetRaw() / 1000;
	for (const CUnit* unit : province.GetUnits().ToVector())
		if (const auto* army = dynamic_cast<const CArmy*>(unit); army != nullptr && army->IsHidden())
			garrison += army->GetTotalStrengthInt();
	if (garrison > 0)
		text += Localise("GARRISONS") + ": \xA7Y" + FormatAbbreviatedNumber(garrison, 2) + "\xA7!\n";
	return text;
}

std::string CProvinceInfoView::GetCultureGroupText(const CProvince& province)
{
	const CCulture* culture = province.GetCulture();
	const CCultureGroup* group = culture != nullptr ? culture->GetGroup() : nullptr;
	if (group == nullptr)
		return {};
	std::string text;
	for (const CCulture* other : group->GetCultures().ToVector())
		if (other != culture)
			text += "\n  " + other->GetLocalisedName();
	// The heading is added last, so a group with no other culture gives an empty text instead of a
	// bare heading.
	return text.empty() ? text : Localise("same_culture_group") + text;
}

std::string CProvinceInfoView::GetManpowerBreakdown(const CProvince& province)
{
	const CFixedPoint base = province.GetManpower() * CProvince::GetManpowerFactor();
	std::string text = Localise("BASE") + " " + COLOUR_YELLOW + FormatFixedPointAbbreviated(base, 2) + COLOUR_WHITE + "\n";
	const CModifier& modifier = province.GetModifier();
	for (const int key : {MODIFIER_LOCAL_MANPOWER, MODIFIER_LOCAL_MANPOWER_MODIFIER})
		text += modifier.GetKeyBreakdownText(key, CFixedPoint(1), 2, -1, true);
	// Without an owner country the breakdown ends with the province's own modifiers.
	if (const CCountry* owner = province.GetOwner().GetCountry())
		text += owner->GetModifier().GetKeyBreakdownText(MODIFIER_GLOBAL_MANPOWER_MODIFIER, CFixedPoint(1), 2, -1, true);
	return text;
}

// A label and its value, or an icon and its value, share one tooltip: the text first, the
// description second. A name that matches no branch leaves both empty, which sends GetTooltip on
// to the buttons; the culture of a province without one ends the same way.
CTooltipInfo CProvinceInfoView::GetValueTooltip(const std::string& name, const CProvince& province) const
{
	const CCountryTag& player = GetContext().GetPlayerTag();
	CTooltipInfo info;
	if (Names(name, "provincetext_City_label", "provincetext_City_value"))
		info = {Localise("CITYSIZE_INSTANT"), Localise("CITYSIZE_DELAYED")};
	else if (Names(name, "provincetext_supplylimit_value", "provincetext_supplylimit_label"))
		info = {province.GetSupplyLimitTooltip(player), Localise("SUPPLYLIMIT_INSTANT")};
	else if (Names(name, "provincetext_maxattrition_value", "provincetext_maxattrition_label"))
		info = {province.GetMaxAttritionText(), Localise("PROV_MAX_ATTR")};
	else if (Names(name, "provincetext_supplyGenerated_label", "provincetext_supplyGenerated_value"))
		info.text = province.GetSupplyProductionTooltip();
	else if (Names(name, "provincetext_revoltrisk_value", "provincetext_revoltrisk_label"))
		info = {province.GetRevoltTooltip(), Localise("PROV_REVOLT_INSTANT")};
	else if (Names(name, "provincetext_culture_value", "provincetext_culture_label") && province.GetCulture() != nullptr)
		info = {Localise1("PROV_CULTURE", "CULTURE", province.GetCulture()->GetLocalisedName()), GetCultureGroupText(province)};
	else if (Names(name, "provincetext_manpower_value", "provincetext_manpower_label"))
		info = {Localise("PROV_MANPOWER_AMOUNT"), GetManpowerBreakdown(province)};
	else if (Names(name, "provincetext_tax_value", "provincetext_tax_label"))
		info = {province.HasOwner() ? province.GetTaxTooltip() : Localise("PROV_BASETAX_DESCR"), Localise("PROV_TAX_DESCR")};
	else if (Names(name, "provincetext_roadLevel_label", "provincetext_roadLevel_value"))
		info = {Describe(province.GetTransportModifier()), Localise("PW_TIP_TRANSPORT")};
	else if (Names(name, "provincetext_developmentLevel_label", "provincetext_developmentLevel_value"))
		info = {Describe(province.GetDevelopmentModifier()), Localise("PW_TIP_DEVELOPMENT")};
	else if (Names(name, "province_port_value", "province_icon_port"))
		info = {LevelLine("PORT_LEVEL", province.GetHarborLevel(), "\xA7W"), Describe(&province.GetScaledModifier(CProvince::SCALED_HARBOR_LEVEL))};
	else if (Names(name, "province_depot_value", "province_icon_depot"))
		info = {LevelLine("DEPOT_LEVEL", province.GetDepotLevel(), "\xA7W"), Describe(&province.GetScaledModifier(CProvince::SCALED_DEPOT_LEVEL))};
	else if (Names(name, "province_fort_value", "province_icon_fort"))
		info = {GetFortTooltip(province), Describe(&province.GetScaledModifier(CProvince::SCALED_FORT_LEVEL))};
	else if (name == "owner_shield")
		info.text = Localise1("PV_OWNER", "COUNTRY", province.GetOwner().GetName());
	else if (name == "controller_shield")
		info.text = Localise1("PV_CONTROLLER", "COUNTRY", province.GetController().GetName());
	return info;
}

CTooltipInfo CProvinceInfoView::GetButtonTooltip(const std::string& name, const CProvince& province) const
{
	const CCountryTag& player = GetContext().GetPlayerTag();
	const bool ownsAndControls = province.GetOwner() == player && province.GetController() == player;
	const auto* button = dynamic_cast<const CGuiControl*>(FindButton(name));
	// Read from the button itself, so the reason given below follows whichever method set its
	// state last.
	const bool disabled = button != nullptr && button->IsDisabled();
	CTooltipInfo info;
	if (name == "build_landunit_button")
		info = {Localise("TIP_CONSTR_UNIT"), disabled ? Localise("ARMY_CORE_ONLY") : std::string()};
	else if (name == "build_navy_button")
		info = {Localise("TIP_CONSTR_NAVY"), disabled ? Localise(ownsAndControls ? "NAVY_PORT_ONLY" : "NAVY_CORE_ONLY") : std::string()};
	else if (name == "build_depot_button")
	{
		info.text = Localise("TIP_CONSTR_BUILD");
		// The cast gives null both for no construction and for one of another class; the button
		// then keeps its general text.
		const auto* building = dynamic_cast<const CBuildingConstruction*>(FirstConstruction(province, true));
		if (disabled && ownsAndControls && building != nullptr && building->GetBuilding() != nullptr)
			info.text = Localise2("PW_TIP_BUILDING", "NAME", building->GetBuilding()->GetLocalisedName(), "DATE",
				DateToShortText(building->GetEndDate()));
		if (disabled && !ownsAndControls)
			info.description = Localise("ONLY_IN_OWN_CONTROLLED_PROVINCE");
	}
	return info;
}

CTooltipInfo CProvinceInfoView::GetTooltip(const CGuiObject& element)
{
	const CProvince* province = GetProvince();
	if (province == nullptr)
		return {};
	const std::string name = element.GetTypeName();
	CTooltipInfo info = name == "CoreShield" ? CTooltipInfo{GetCoreTooltip(element, *province)} : GetValueTooltip(name, *province);
	// The buttons come last, asked when the element is neither a core shield nor a value with
	// something to say.
	if (info.text.empty() && info.description.empty())
		info = GetButtonTooltip(name, *province);
	return Trimmed(info);
}
