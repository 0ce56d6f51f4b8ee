#include "dialogs/LedgerCoalitionBox.h"

#include <algorithm>

#include "country/Country.h"
#include "dialogs/LedgerInterface.h"
#include "dialogs/LedgerRows.h"
#include "diplomacy/Coalition.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/TextBox.h"
#include "rules/Localise.h"

namespace
{
bool IsCoalitionDominant(const CCountryTag& tag, const CCountryTag& landDominant, const CCountryTag& navalDominant)
{
	return tag.GetIndex() == landDominant.GetIndex() || tag.GetIndex() == navalDominant.GetIndex();
}
}

int CLedgerCoalitionBox::Score(const CCoalition* coalition, const CCountryTag& landDominant, const CCountryTag& navalDominant)
{
	if (coalition == nullptr)
		return 0;
	int score = coalition->GetNumMembers();
	if (IsCoalitionDominant(coalition->GetTarget(), landDominant, navalDominant))
		score += 400;
	if (IsCoalitionDominant(coalition->GetLeader(), landDominant, navalDominant))
		score += 200;
	const CCountry* leader = coalition->GetLeader().GetCountry();
	if (leader != nullptr && leader->GetStatus() == CCountry::STATUS_MAJOR_POWER)
		score += 100;
	return score;
}

std::array<const CCoalition*, 2> CLedgerCoalitionBox::Pick(const std::vector<std::unique_ptr<CCoalition>>& coalitions,
	const CCountryTag& landDominant, const CCountryTag& navalDominant)
{
	std::vector<const CCoalition*> standing;
	for (const auto& coalition : coalitions)
		if (coalition != nullptr && CLedgerRows::IsRunning(*coalition))
			standing.push_back(coalition.get());
	std::stable_sort(standing.begin(), standing.end(), [&](const CCoalition* a, const CCoalition* b) {
		return Score(a, landDominant, navalDominant) > Score(b, landDominant, navalDominant);
	});
	std::array<const CCoalition*, 2> shown{};
	for (std::size_t i = 0; i < shown.size() && i < standing.size(); ++i)
		shown[i] = standing[i];
	return shown;
}

void CLedgerCoalitionBox::Draw(CLedgerInterface& ledger)
{
	CFixedWindow* window = ledger.GetBoxWindow(-1, -1);
	if (window == nullptr)
		return;
	const CGameState& state = *CGameState::GetInstance();
	const std::array<const CCoalition*, 2> shown = Pick(state.GetCoalitions(), state.GetLandDominantTag(), state.GetNavalDominantTag());
	const char* const panes[] = {"content_left", "content_right"};
	for (std::size_t i = 0; i < shown.size(); ++i)
		if (auto* pane = dynamic_cast<CFixedWindow*>(window->FindChild(panes[i])))
			FillPane(*pane, shown[i]);
}

void CLedgerCoalitionBox::FillPane(CFixedWindow& pane, const CCoalition* coalition)
{
	pane.Show();
	if (auto* title = dynamic_cast<CTextBox*>(pane.FindChild("coalition_title")))
		title->SetText(coalition != nullptr ? coalition->GetName() : Localise("NO_COALITION"));
}
