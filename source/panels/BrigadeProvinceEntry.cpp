/*
 * Works out and shows what raising one brigade in one province involves: the time, the nearest
 * rally point and the recruitment under way. SetProvince stores the pair, computes these values
 * into members and then writes them to the window. The getters and GetTooltip read the stored
 * results, so they are as old as the last SetProvince call. The check box and the goto button
 * report back through two callbacks, which the destructor disconnects.
 */
#include "panels/BrigadeProvinceEntry.h"

#include "application/Idler.h"
#include "core/StringUtils.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "panels/BrigadeTexts.h"
#include "panels/CountryMilitaryView.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/Localise.h"

#include <climits>

namespace
{
	// Besides being shown, this text is the mark for "nothing found": GetTooltip compares the
	// construction name with it to choose between two texts.
	constexpr const char* NO_ENTRY_NAME = "---";

	template <class T>
	T* FindRowElement(const CWindowHandle& row, const char* name)
	{
		// The cast yields null for a missing element and for one of another type, so callers need
		// a single check.
		return row.GetWindow() != nullptr ? dynamic_cast<T*>(FindElement(*row.GetWindow(), name)) : nullptr;
	}
}

CBrigadeProvinceEntry::CBrigadeProvinceEntry(CViewContext& context, CCountryMilitaryView& view)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "brigade_province_window")
	, m_Context(context)
	, m_View(view)
	, m_RallyPointName(NO_ENTRY_NAME)
	, m_CheckCallback(this, nullptr, nullptr, nullptr, nullptr, &CBrigadeProvinceEntry::OnCheckChanged)
	, m_GotoCallback(this, &CBrigadeProvinceEntry::OnGotoProvince)
{
	if (auto* box = FindRowElement<CCheckBox>(*this, "build_brigade_checkbox"))
		box->Connect(&m_CheckCallback);
	if (auto* button = FindRowElement<CGuiControl>(*this, "goto_province"))
		button->Connect(&m_GotoCallback);
	// A new row starts without its highlight; the hold set here lasts until SetHighlighted(true)
	// releases it.
	SetHighlighted(false);
	SetScope("country_view");
}

CBrigadeProvinceEntry::~CBrigadeProvinceEntry()
{
	if (auto* box = FindRowElement<CCheckBox>(*this, "build_brigade_checkbox"))
		box->Disconnect(&m_CheckCallback);
	if (auto* button = FindRowElement<CGuiControl>(*this, "goto_province"))
		button->Disconnect(&m_GotoCallback);
}

void CBrigadeProvinceEntry::SetProvince(const CProvince& province, const CBrigade& brigade)
{
	m_Province = &province;
	m_Brigade = &brigade;
	const CCountry* owner = province.GetOwner().GetCountry();
	// This must come before FindConstruction, which adds the queue's days to m_Time; setting it
	// afterwards would lose them. Without an owner the build time counts as 0.
	m_Time = owner != nullptr ? owner->GetBrigadeBuildTime(brigade, &province, true) : 0;
	FindRallyPoint();
	FindConstruction();
	if (GetWindow() == nullptr)
		return;
	const CFixedWindow& window = *GetWindow();
	SetElementText(FindElement(window, "province_name"), province.GetName());
	// The distance is added in brackets when a rally point was found, so a distance of 12 gives
	// the name followed by " (12)". Without one the plain "---" is shown, which keeps INT_MAX off
	// the screen.
	SetElementText(FindElement(window, "closest_rallypoint"),
		m_RallyPointProvince < 0 ? m_RallyPointName : m_RallyPointName + " (" + IntToString(m_Distance) + ")");
	SetElementText(FindElement(window, "construction"), m_ConstructionName);
	SetElementText(FindElement(window, "time"), IntToString(m_Time));
}

void CBrigadeProvinceEntry::FindRallyPoint()
{
	// The fields are reset first because the row can be filled again, and each early return below
	// must leave "no rally point" rather than the previous province's result. INT_MAX puts such a
	// row behind reachable ones when distances are compared.
	m_RallyPointProvince = -1;
	m_RallyPointName = NO_ENTRY_NAME;
	m_Distance = INT_MAX;
	const CCountry* player = m_Context.GetPlayerTag().GetCountry();
	int cost = INT_MAX;
	// Naval and land brigades are told apart in the search. The result is a position in the
	// player's list of rally points, not a province id, and cost receives the distance.
	const int index = player != nullptr ? player->FindNearestRallyPoint(m_Brigade->IsNaval(), *m_Province, cost) : -1;
	if (index < 0)
		return;
	const int provinceId = player->GetRallyPoints()[static_cast<std::size_t>(index)].GetProvince();
	const CProvince* rallyPoint = NCommandFields::FindProvince(provinceId);
	if (rallyPoint == nullptr)
		return;
	// The three fields change together, after both lookups succeeded, so an id of 0 or more comes
	// with a matching name and distance.
	m_RallyPointProvince = provinceId;
	m_RallyPointName = rallyPoint->GetName();
	m_Distance = cost;
}

void CBrigadeProvinceEntry::FindConstruction()
{
	m_ConstructionName.clear();
	const int today = CGameState::GetInstance()->GetDate().GetHours();
	for (const auto& construction : m_Province->GetConstructions())
	{
		// Constructions of other kinds fail the cast and add neither days nor a name.
		const auto* unit = dynamic_cast<const CMilitaryConstruction*>(construction.get());
		if (unit == nullptr)
			continue;
		// The days left of each military construction are added up: a build time of 30 with two
		// items that have 10 and 25 days left gives 65.
		m_Time += GetDaysLeft(unit->GetEndDate().GetHours(), today);
		// The first item with a brigade supplies the name; later ones still add their days.
		if (m_ConstructionName.empty() && unit->GetBrigade() != nullptr)
			m_ConstructionName = unit->GetBrigade()->GetLocalisedName();
	}
	if (m_ConstructionName.empty())
		m_ConstructionName = NO_ENTRY_NAME;
}

void CBrigadeProvinceEntry::SetChecked(bool checked)
{
	// Set quietly so that a change made by code does not run OnCheckChanged and select the row in
	// the view.
	SetCheckedQuietly(FindRowElement<CCheckBox>(*this, "build_brigade_checkbox"), checked);
}

bool CBrigadeProvinceEntry::IsChecked() const
{
	const auto* box = FindRowElement<CCheckBox>(*this, "build_brigade_checkbox");
	return box != nullptr && box->IsChecked();
}

void CBrigadeProvinceEntry::SetHighlighted(bool highlighted)
{
	// Held hidden, the highlight stays so when the list shows the row again.
	auto* highlight = FindRowElement<CGuiControl>(*this, "cb_highlight");
	if (highlight == nullptr)
		return;
	if (!highlighted)
	{
		highlight->HideAndHold();
		return;
	}
	highlight->ReleaseHold();
	highlight->Show();
}

void CBrigadeProvinceEntry::OnCheckChanged()
{
	// The view is told the row by its index, which is -1 until SetIndex has been called.
	m_View.SelectProvinceEntry(m_Index);
	m_View.UpdateBuildWindow();
}

void CBrigadeProvinceEntry::OnGotoProvince()
{
	if (m_Province != nullptr)
		m_Context.GetState().CenterCameraOn(*m_Province);
}

CTooltipInfo CBrigadeProvinceEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	if (m_Province == nullptr || m_Brigade == nullptr)
		return info;
	const std::string name = element.GetTypeName();
	const std::string& provinceName = m_Province->GetName();
	// The element's type name picks the text. The order matters for the paired tests: the first
	// "closest_rallypoint" branch takes the case without a rally point, and the first
	// "construction" branch the case with a name, leaving the rest to the second. An unknown
	// element gets empty info, as does "time" in a province without an owner.
	if (name == "goto_province")
		info.text = Localise1("CMV_GOTO_PROVINCE_TIP", "PROVINCE", provinceName);
	else if (name == "closest_rallypoint" && m_RallyPointProvince < 0)
		info.text = Localise1("CMV_CLOSEST_RALLY_POINT_NO_CONNECTION_TIP", "PROVINCE", provinceName);
	else if (name == "closest_rallypoint")
		info.text = Localise3Mixed("CMV_CLOSEST_RALLY_POINT_TIP", "PROVINCE", provinceName, "RALLYPOINT", m_RallyPointName,
			"DISTANCE", m_Distance);
	else if (name == "construction" && m_ConstructionName != NO_ENTRY_NAME)
		info.text = Localise1("CMV_CONSTRUCTION_TIP", "VALUE", m_ConstructionName);
	else if (name == "construction")
		info.text = Localise("CMV_NO_CONSTRUCTION_TIP");
	else if (const CCountry* owner = m_Province->GetOwner().GetCountry(); owner != nullptr && name == "time")
	{
		info.text = GetBuildTimeTooltip(*m_Brigade, *m_Province, *owner);
		info.description = GetBuildTimeBreakdown(*m_Brigade, *m_Province, *owner);
	}
	return info;
}
