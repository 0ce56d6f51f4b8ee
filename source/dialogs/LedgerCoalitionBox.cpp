/*
 * Chooses two coalitions and draws them into the left and right panes. Draw passes the game
 * state's coalitions and dominant countries to Pick, which drops those not running and sorts the
 * rest by Score; FillCoalitionPane then writes each pane and adds one list entry per member that
 * has a country. Draw also records the shown coalitions as rows of the current box. The coalitions
 * stay owned by the game state, and only plain pointers are passed on here.
 */
#include "dialogs/LedgerCoalitionBox.h"

#include <algorithm>

#include "application/Idler.h"
#include "core/FixedPoint.h"
#include "country/Country.h"
#include "dialogs/LedgerInterface.h"
#include "dialogs/LedgerRow.h"
#include "dialogs/LedgerRows.h"
#include "diplomacy/Coalition.h"
#include "gamestate/GameState.h"
#include "dialogs/ViewContext.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "gui/TextBox.h"
#include "gui/WindowHandle.h"
#include "rules/Localise.h"

namespace
{
bool IsCoalitionDominant(const CCountryTag& tag, const CCountryTag& landDominant, const CCountryTag& navalDominant)
{
	return tag.GetIndex() == landDominant.GetIndex() || tag.GetIndex() == navalDominant.GetIndex();
}

// The layout may use either of two text box classes, so both are tried; a missing control is
// passed over.
void CoalitionSetText(const CFixedWindow& window, const std::string& name, const std::string& text)
{
	CGuiObject* control = window.FindChild(name);
	if (auto* plain = dynamic_cast<CTextBox*>(control))
		plain->SetText(text);
	else if (auto* instant = dynamic_cast<CInstantTextBox*>(control))
		instant->SetText(text);
}

void CoalitionBindShield(CLedgerInterface& ledger, const CFixedWindow& window, const char* name, const CCountryTag& country)
{
	if (auto* shield = dynamic_cast<CGuiControl*>(window.FindChild(name)))
		ledger.GetContext().GetState().BindCountryShield(*shield, country.GetIndex());
}
}

// The weights let a dominant target outrank the leader's merits: a target with 3 members gives
// 403, while a dominant major-power leader with 5 members gives 200 + 100 + 5 = 305. The member
// count mostly decides between coalitions that are alike in these points.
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
	const CoalitionScore score{landDominant, navalDominant};
	// The stable sort keeps coalitions of equal score in the order of the game's list, so the
	// panes do not swap between draws without cause.
	std::stable_sort(standing.begin(), standing.end(), [&score](const CCoalition* a, const CCoalition* b) { return score(a) > score(b); });
	// Value-initialised to null, so with fewer than two running coalitions the remaining panes get
	// none.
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
	{
		// A pane missing from the layout is not drawn, yet its coalition still becomes a row.
		if (auto* pane = dynamic_cast<CFixedWindow*>(window->FindChild(panes[i])))
			FillCoalitionPane(ledger, *pane, shown[i]);
		// The panes' coalitions are the box's rows: a pane whose coalition ends is drawn again.
		if (shown[i] != nullptr)
			ledger.GetBoxRows(ledger.GetCurrentBox()).push_back(CLedgerRow::Of(*shown[i]));
	}
}

void CLedgerCoalitionBox::FillCoalitionPane(CLedgerInterface& ledger, CFixedWindow& pane, const CCoalition* coalition)
{
	if (coalition == nullptr)
	{
		// Hides every child first, so nothing of a coalition shown earlier remains; the title is
		// then shown again by itself.
		CLedgerControls::ShowFrameOnly(pane);
		if (CGuiObject* title = pane.FindChild("coalition_title"))
			title->Show();
		CoalitionSetText(pane, "coalition_title", Localise("NO_COALITION"));
		return;
	}
	pane.Show();
	CoalitionSetText(pane, "coalition_title", coalition->GetName());
	const CCountryTag& leader = coalition->GetLeader();
	if (!leader.IsValid())
		return;
	CoalitionBindShield(ledger, pane, "leader_shield", leader);
	CoalitionSetText(pane, "leader_name", leader.GetName());
	auto* list = dynamic_cast<CListBox*>(pane.Find(GUI_KIND_LISTBOX, "members_listbox"));
	if (list == nullptr)
		return;
	// Read before the list is emptied. The -1 stands for a list without a scrollbar and keeps the
	// code below from dereferencing null.
	const float scroll = list->GetScrollbar() != nullptr ? list->GetScrollbar()->GetValue() : -1.0f;
	list->DeleteAllItems();
	for (const CCountryTag& member : coalition->GetMembers())
		AddCoalitionMemberEntry(ledger, *list, member);
	list->Refresh();
	// Set only after the new entries are in and the list is refreshed, so the rebuild cannot
	// overwrite the position.
	if (scroll > -1.0f)
		list->GetScrollbar()->SetValue(scroll, false, false);
}

std::string CLedgerCoalitionBox::MemberText(const CCountryTag& member)
{
	const CCountry* country = member.GetCountry();
	if (country == nullptr)
		return std::string();
	// The order matters: a country with an overlord is shown as a satellite even if it also leads
	// a coalition, and only the others get a cost.
	if (country->GetOverlordTag().IsValid())
		return "( " + Localise("CS_SATELLITE") + " )";
	if (country->IsCoalitionLeader())
		return "( " + Localise("LEDGER_LEADER") + " )";
	// The cost has two decimals, and the sign after it is the single byte 0xA4, not a UTF-8
	// sequence.
	return FixedPointToDisplayString(CCoalition::GetCoalitionMemberCost(*country), 2) + "\xA4";
}

void CLedgerCoalitionBox::AddCoalitionMemberEntry(CLedgerInterface& ledger, CListBox& list, const CCountryTag& member)
{
	const CCountry* country = member.GetCountry();
	if (country == nullptr)
		return;
	// This is the same overlord test as in MemberText, so the entry type, the name of its text
	// control and the text always agree.
	const bool satellite = country->GetOverlordTag().IsValid();
	CViewContext& context = ledger.GetContext();
	auto* entry = new CWindowHandle(context.GetGui(), context.GetGuiParent(), satellite ? "coalition_member_entry_satellite" : "coalition_member_entry");
	if (const CFixedWindow* window = entry->GetWindow())
	{
		CoalitionSetText(*window, satellite ? "satellite_text" : "second_text", MemberText(member));
		CoalitionBindShield(ledger, *window, "shield", member);
		CoalitionSetText(*window, "name", member.GetName());
	}
	// An entry whose window is missing is still added, without contents. The pointer is handed to
	// the list and not kept here.
	list.AddItem(entry, false);
}
