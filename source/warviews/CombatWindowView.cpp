/*
 * Follows a battle through a unit reference and refills the window when the battle's serial
 * changes, so switching between units of one battle costs no refill.
 */
#include "warviews/CombatWindowView.h"

#include <string>

#include "dialogs/ViewContext.h"
#include "military/Combat.h"
#include "military/Unit.h"
#include "warviews/CombatModifierIcons.h"

CCombatWindowView::CCombatWindowView(CViewContext& context, const char* windowType)
	: CBattleWindowView(context, windowType)
	, m_AttackerIcons(std::make_unique<CCombatModifierIcons>(context.GetGui(), context.GetGuiParent(), true))
	, m_DefenderIcons(std::make_unique<CCombatModifierIcons>(context.GetGui(), context.GetGuiParent(), false))
{
}

CCombatWindowView::~CCombatWindowView()
{
	// Done here because the base destructor can no longer reach this class's OnWindowReleasing
	// override.
	ClearModifierIcons();
}

CCombat* CCombatWindowView::GetCombat() const
{
	const auto* unit = dynamic_cast<const CUnit*>(m_Unit.Resolve());
	return unit != nullptr ? unit->GetCombat() : nullptr;
}

void CCombatWindowView::SetUnit(const CUnit& unit)
{
	m_Unit = CObjectRef(&unit, std::string());
	const CCombat* combat = GetCombat();
	const uint64_t serial = combat != nullptr ? combat->GetSerial() : 0;
	if (serial == m_Shown)
		return;
	// Without a battle this becomes 0 and the window keeps its content; the next battle then
	// differs and fills it.
	m_Shown = serial;
	if (combat != nullptr)
		Refresh(*combat);
}

void CCombatWindowView::Refill()
{
	const CCombat* combat = GetCombat();
	m_Shown = combat != nullptr ? combat->GetSerial() : 0;
	if (combat != nullptr)
		Refresh(*combat);
}

void CCombatWindowView::ClearModifierIcons()
{
	m_AttackerIcons->Clear();
	m_DefenderIcons->Clear();
}
