/*
 * Keeps a player's machine id instead of a pointer and looks the record up again for each update,
 * tooltip and click. A player who left is then simply not found: the row keeps its last text, the
 * tooltip is empty and a click does nothing.
 */
#include "panels/OutlinerPlayerEntry.h"

#include "application/Idler.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "map/Province.h"

COutlinerPlayerEntry::COutlinerPlayerEntry(CViewContext& context, const CPlayerInfo& player)
	: COutlinerEntry(context, "outliner_mp_playerlist_entry", true)
	, m_MachineId(player.GetMachineId())
{
	SetChildText("info_text", MakePlayerText(player));
	SetChildText("entry_text", player.GetName());
}

std::string COutlinerPlayerEntry::MakePlayerText(const CPlayerInfo& player)
{
	return std::string("@") + player.GetTag().GetLetters() + " " + player.GetTag().GetName();
}

const CPlayerInfo* COutlinerPlayerEntry::FindPlayer() const
{
	for (const CPlayerInfo& player : CGameState::GetInstance()->GetPlayers())
		if (player.GetMachineId() == m_MachineId)
			return &player;
	return nullptr;
}

// Only the country text is rewritten; the name in entry_text stays as the constructor set it.
void COutlinerPlayerEntry::Update()
{
	if (const CPlayerInfo* player = FindPlayer())
		SetChildText("info_text", MakePlayerText(*player));
}

CTooltipInfo COutlinerPlayerEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	if (const CPlayerInfo* player = FindPlayer())
		info.text = player->GetName();
	return info;
}

void COutlinerPlayerEntry::OnClick()
{
	const CPlayerInfo* player = FindPlayer();
	const CCountry* country = player != nullptr ? player->GetTag().GetCountry() : nullptr;
	// A country without provinces has nothing to look at, so the click ends before the capital is
	// looked up.
	if (country == nullptr || country->GetOwnedProvinces().empty())
		return;
	CProvince* capital = FindProvince(country->GetCapital());
	if (capital == nullptr)
		return;
	CenterOnProvince(*capital);
	// Cleared first, or the old selection would stay beside the capital.
	GetState().ClearSelection();
	GetState().AddToSelection(capital);
}
