/*
 * Fills one list row with a brigade's name, count, cost and picture, and passes a click on its
 * background to the military view. The constructor connects the click callback and the destructor
 * disconnects it. Until SetBrigade has run, a click is ignored and the tooltip stays empty. The
 * row keeps a pointer to the brigade, not a copy, so the brigade must outlive its use here.
 */
#include "panels/BrigadeEntry.h"

#include "core/StringUtils.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "panels/BrigadeTexts.h"
#include "panels/CountryMilitaryView.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/SubUnitDefinition.h"

namespace
{
	CGuiControl* FindEntryBackground(const CWindowHandle& entry)
	{
		return entry.GetWindow() != nullptr
			? dynamic_cast<CGuiControl*>(FindElement(*entry.GetWindow(), "brigade_entry_background"))
			: nullptr;
	}
}

CBrigadeEntry::CBrigadeEntry(CViewContext& context, CCountryMilitaryView& view)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "brigade_unit_window")
	, m_Context(context)
	, m_View(view)
	, m_ClickCallback(this, &CBrigadeEntry::OnClicked)
{
	if (CGuiControl* background = FindEntryBackground(*this))
		background->Connect(&m_ClickCallback);
	SetScope("country_view");
}

CBrigadeEntry::~CBrigadeEntry()
{
	// The callback is a member of this row, so the background must let go of it before the row's
	// members are destroyed.
	if (CGuiControl* background = FindEntryBackground(*this))
		background->Disconnect(&m_ClickCallback);
}

void CBrigadeEntry::SetBrigade(const CBrigade& brigade)
{
	m_Brigade = &brigade;
	const CCountry* player = m_Context.GetPlayerTag().GetCountry();
	// Set ahead of the window check, so GetCost has an answer even for a row without a window.
	m_Cost = player != nullptr ? player->GetBrigadeCost(brigade, nullptr, true) : CFixedPoint();
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	SetElementText(FindElement(*window, "brigade_name_01"), brigade.GetLocalisedName());
	SetElementText(FindElement(*window, "manpower"), IntToString(brigade.GetCount()));
	SetElementText(FindElement(*window, "cost"), FixedPointToDisplayString(m_Cost, 2));
	SetBrigadePicture(FindElement(*window, "brigade_type"), brigade, m_Context.GetGui().GetGraphics());
}

void CBrigadeEntry::OnClicked()
{
	if (m_Brigade != nullptr)
		m_View.ChooseBrigade(*m_Brigade);
}

CTooltipInfo CBrigadeEntry::GetTooltip() const
{
	CTooltipInfo info;
	const CCountry* player = m_Context.GetPlayerTag().GetCountry();
	if (m_Brigade == nullptr || player == nullptr)
		return info;
	info.text = m_Brigade->GetLocalisedName();
	info.description = m_Brigade->GetDefinition().GetStatsText(player->GetModifier(), false, false);
	return info;
}
