/*
 * Lets a harbour stand in for the ships that lie in it. Each click takes the port out of the
 * selection again, moves the next ship to the front and selects that one, so repeated clicks step
 * through the ships. Validity and tooltip come from the front ship too.
 */
#include "map/Port.h"

#include "gamestate/GameState.h"
#include "map/MapSelection.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"

#include <vector>

bool CPort::IsSourceValid() const
{
	return !m_Ships.IsEmpty() && m_Ships.GetHead()->m_Value->IsSourceValid();
}

CTooltipInfo CPort::GetTooltip(int value) const
{
	if (!m_Ships.IsEmpty())
		return m_Ships.GetHead()->m_Value->GetTooltip(value);
	CTooltipInfo info;
	info.text = Localise("PORT");
	return info;
}

void CPort::OnMapClick(CMapSelection& selection)
{
	// The port unlinks itself and clears its flag by hand; the selection's own Remove would also
	// tell it that it was deselected.
	selection.RemoveValue(this);
	SetRegistered(false);
	if (m_Ships.IsEmpty())
		return;
	if (m_Ships.GetCount() > 1)
		Rotate();
	selection.Select(m_Ships.GetHead()->m_Value);
}

void CPort::Rotate()
{
	const int player = CGameState::GetInstance()->GetPlayerTag().GetIndex();
	std::vector<CUnit*> ships;
	for (CUnit* ship : m_Ships)
		ships.push_back(ship);
	std::vector<CUnit*> order;
	order.reserve(ships.size());
	// After the first ship has gone to the end, the player's ships keep their order in front of the others.
	for (std::size_t pass = 0; pass < 2; ++pass)
	{
		// Starting at 1 and wrapping round visits ships 0, 1, 2 as 1, 2, 0.
		for (std::size_t i = 1; i <= ships.size(); ++i)
		{
			CUnit* ship = ships[i % ships.size()];
			if ((ship->GetCountry().GetIndex() == player) == (pass == 0))
				order.push_back(ship);
		}
	}
	m_Ships.ListClear();
	for (CUnit* ship : order)
		m_Ships.PushBack(ship);
}

const std::string& CPort::GetName() const
{
	static const std::string none;
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const CProvince* province = state != nullptr ? state->FindProvince(m_ProvinceId) : nullptr;
	return province != nullptr ? province->GetName() : none;
}
