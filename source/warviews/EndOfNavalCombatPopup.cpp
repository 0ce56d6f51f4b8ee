/*
 * Adds the naval part to the common battle report: the rows for four ship classes, and each side's
 * position with its cap. ApplyOwnParameter takes the position and cap from the message, writes the
 * position into the window and keeps the cap, which GetOwnTooltip later shows.
 */
#include "warviews/EndOfNavalCombatPopup.h"

#include "gamestate/MessageParameter.h"
#include "gui/FixedWindow.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"
#include "warviews/BattleViewElements.h"

namespace
{
	// Big ships, light ships, galleys, transports.
	const std::vector<int> NAVAL_ROWS = {SUBUNIT_BIG_SHIP, SUBUNIT_LIGHT_SHIP, SUBUNIT_GALLEY, SUBUNIT_TRANSPORT};

	// A fraction as a whole percentage, the further digits cut off.
	std::string NavalPercent(CFixedPoint fraction)
	{
		return FixedPointToDisplayString(fraction * CFixedPoint(100), 0) + "%";
	}
}

CEndOfNavalCombatPopup::CEndOfNavalCombatPopup(CViewContext& context, const CMessageValue& message)
	: CEndOfCombatPopup(context, message, "EndOfNavalCombatPopup", "EndOfNavalCombatDialog", NAVAL_ROWS)
{
	// Called here and not left to the base constructor, where a virtual call would not yet reach
	// the overrides of this class.
	Fill();
}

void CEndOfNavalCombatPopup::ApplyOwnParameter(const std::vector<const CMessageParameter*>& parameters, size_t& position)
{
	const std::string& key = parameters[position]->GetKey();
	if (key != "A_POS" && key != "D_POS")
		return;
	// A position without its cap ends the list's use for it.
	if (position + 1 >= parameters.size())
	{
		position = parameters.size();
		return;
	}
	const bool left = key == "A_POS";
	(left ? m_LeftCap : m_RightCap) = CFixedPoint::FromRaw(parameters[position + 1]->m_FirstWord);
	if (CFixedWindow* window = GetFixedWindow())
		SetBattleText(*window, left ? "position_info_left" : "position_info_right",
			NavalPercent(CFixedPoint::FromRaw(parameters[position]->m_FirstWord)));
	// Steps onto the cap so that the pair counts as read: with the key at index 4 and its cap at
	// 5, position leaves as 5.
	++position;
}

bool CEndOfNavalCombatPopup::GetOwnTooltip(const std::string& name, CTooltipInfo& info) const
{
	if (name != "position_info_left" && name != "position_info_right")
		return false;
	info.text = Localise("NC_END_POSITION");
	info.description = Localise1("POSITION_INFO", "CAP", NavalPercent(name == "position_info_left" ? m_LeftCap : m_RightCap));
	return true;
}
