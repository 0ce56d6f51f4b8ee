/*
 * Fills a row with the brigade's name and picture when it is made, and leaves only the time text
 * to be renewed through UpdateTime. A click on the row's band leads to OnCancel, which compares
 * the remembered position with the province's present constructions before it posts a command. The
 * row itself changes nothing in the province.
 */
#include "warviews/BuildQueueEntry.h"

#include "country/CancelUnitCommand.h"
#include "country/CommandFields.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "panels/BrigadeTexts.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/Localise.h"

#include <memory>

namespace
{
	CGuiControl* FindQueueBand(const CWindowHandle& entry)
	{
		// Null stands for a missing window, a missing element and an element that is not a
		// control, so callers need one check.
		return entry.GetWindow() != nullptr ? dynamic_cast<CGuiControl*>(FindElement(*entry.GetWindow(), "qband_regiment"))
											: nullptr;
	}
}

CBuildQueueEntry::CBuildQueueEntry(CViewContext& context, const CBrigade& brigade, int finishHours, int position,
	int provinceId)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "queue_entry")
	, m_Context(context)
	, m_CancelCallback(this, &CBuildQueueEntry::OnCancel)
	, m_Brigade(brigade)
	, m_FinishHours(finishHours)
	, m_Position(position)
	, m_ProvinceId(provinceId)
{
	if (GetWindow() == nullptr)
		return;
	if (CGuiControl* band = FindQueueBand(*this))
		band->Connect(&m_CancelCallback);
	SetElementText(FindElement(*GetWindow(), "unit_name"), brigade.GetLocalisedName());
	SetBrigadePicture(FindElement(*GetWindow(), "icon_type"), brigade, context.GetGui().GetGraphics());
	UpdateTime();
}

CBuildQueueEntry::~CBuildQueueEntry()
{
	// The callback is a member and is destroyed before the base class that handles the window, so
	// the band must forget it first.
	if (CGuiControl* band = FindQueueBand(*this))
		band->Disconnect(&m_CancelCallback);
}

void CBuildQueueEntry::UpdateTime()
{
	if (GetWindow() == nullptr)
		return;
	// Both the finishing time and the present date are counted in hours; GetDaysLeft turns the
	// pair into days.
	const int today = CGameState::GetInstance()->GetDate().GetHours();
	SetElementText(FindElement(*GetWindow(), "subunit_date"),
		m_Position != 0 ? Localise("UNIT_QUEUED")
						: Localise1Text("BUILD_TIME_TO_FINISH", "DAYS", GetDaysLeft(m_FinishHours, today)));
}

void CBuildQueueEntry::OnCancel()
{
	const CProvince* province = NCommandFields::FindProvince(m_ProvinceId);
	if (province == nullptr)
		return;
	int count = 0;
	// The queue may have moved on since the row was made, so the position is looked up afresh.
	for (const auto& construction : province->GetConstructions())
	{
		const auto* unit = dynamic_cast<const CMilitaryConstruction*>(construction.get());
		if (unit == nullptr)
			continue;
		// Only unit constructions are counted: in a list of a building, a regiment and a ship, the
		// ship has position 1. If another brigade now stands at the position, the loop runs out
		// and nothing is cancelled.
		if (count == m_Position && unit->GetBrigade() == &m_Brigade)
		{
			m_Context.PostCommand(std::make_unique<CCancelUnitCommand>(m_Context.GetPlayerTag(), &m_Brigade, m_ProvinceId,
				m_Position));
			return;
		}
		++count;
	}
}
