/*
 * Fills a list row from a triggered modifier and the scope its conditions are counted in, and
 * answers tooltips from that same modifier. Update has to run first: it stores the pointer that
 * GetTooltip reads, and until then GetTooltip leaves the info untouched. The row does not own the
 * definition, which must outlive it.
 */
#include "panels/ModifierListEntry.h"

#include "core/StringUtils.h"
#include "country/CountryTag.h"
#include "dialogs/ViewContext.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/Icon.h"
#include "rules/TriggeredModifier.h"

#include <cstdio>

CModifierListEntry::CModifierListEntry(CViewContext& context)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "modifier_entry")
{
}

void CModifierListEntry::Update(CScriptScope& scope, const CTriggeredModifier& definition)
{
	const CFixedWindow* window = GetWindow();
	// Compared by address: a reused row rewrites its texts only for another definition, while the
	// count below is redone on each call.
	if (m_Definition != &definition)
	{
		m_Definition = &definition;
		if (window != nullptr)
		{
			SetElementText(FindElement(*window, "modifier_name"), definition.GetName());
			SetElementText(FindElement(*window, "modifier_effect"), definition.GetDescription(3));
		}
	}
	int fulfilled = 0;
	int total = 0;
	definition.GetTrigger().CountFulfilled(scope, fulfilled, total);
	char status[32];
	std::snprintf(status, sizeof(status), "%d / %d", fulfilled, total);
	m_Status = status;
	// Guards the division when there are no conditions; 2 of 3 gives 200 / 3 = 66.
	m_Progress = total < 1 ? 0 : fulfilled * 100 / total;
	if (window == nullptr)
		return;
	SetElementText(FindElement(*window, "modifier_status"), m_Status);
	// 66 per cent gives 1 + 462 / 100 = frame 5; 99 still gives 7, so the full frame 8 needs 100.
	if (auto* bar = dynamic_cast<CIcon*>(FindElement(*window, "modifier_progress")))
		bar->SetFrame(1 + m_Progress * (BAR_FRAMES - 1) / 100);
}

void CModifierListEntry::GetTooltip(const CGuiObject& element, CTooltipInfo& info) const
{
	if (m_Definition == nullptr)
		return;
	const std::string type = element.GetTypeName();
	if (type == "modifier_status" || type == "modifier_progress")
	{
		const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
		if (!player.IsValid())
			return;
		CScriptScope scope(0);
		scope.SetCountry(player);
		info.text = m_Definition->GetTrigger().GetBlockTooltip(scope, false, 0);
		return;
	}
	info.text = "\xA7Y" + m_Definition->GetName() + "\xA7W\n" + m_Definition->GetDescription(2);
	info.description = m_Definition->GetDescriptionText();
}
