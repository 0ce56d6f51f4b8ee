// The action panel of the diplomacy tab: the rows of the actions the player may send, the pending action with its
// chance, sending it, and the army of an expeditionary force.
#include "panels/CountryDiplomacyView.h"

#include "application/Idler.h"
#include "application/InGameIdler.h"
#include "country/Country.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/ExpeditionaryForceAction.h"
#include "diplomacy/WarSubsidyAction.h"
#include "dialogs/Dialog.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "military/Unit.h"
#include "military/UnitCommand.h"
#include "panels/DiplomacyActionEntry.h"
#include "panels/DiplomacyUnitEntry.h"
#include "panels/ViewHelpers.h"
#include "rules/DateTexts.h"
#include "rules/ExpeditionaryForce.h"
#include "rules/Localise.h"
#include "script/Keywords.h"

#include <algorithm>

namespace
{
	// One rung of the chance ladder: the key applies to acceptances smaller than the limit that no
	// earlier rung has caught.
	struct SChanceStep
	{
		int below;
		const char* key;
	};
	// Must stay in rising order, as GetChanceKey takes the first limit that lies above the
	// acceptance.
	constexpr SChanceStep CHANCE_STEPS[] = {{1, "DIPCHANCE_IMPOSSIBLE"}, {20, "DIPCHANCE_VUNLIKELY"},
		{40, "DIPCHANCE_UNLIKELY"}, {60, "DIPCHANCE_MAYBE"}, {80, "DIPCHANCE_LIKELY"}};

	bool IsExpeditionaryType(int type)
	{
		return type == KEYWORD_SEND_EXPEDITIONARY_FORCE || type == KEYWORD_REQUEST_EXPEDITIONARY_FORCE ||
			type == KEYWORD_RETURN_EXPEDITIONARY_FORCE;
	}

	// The scroll position of a list, -1 without a scroll bar; given back after a rebuild.
	float ListScroll(const CListBox& list)
	{
		return list.GetScrollbar() != nullptr ? list.GetScrollbar()->GetValue() : -1.0f;
	}

	// The refresh comes before the scroll value is set, so that the bar is given its old position
	// with the new rows in place. A scroll of -1, from a list that had no bar, leaves the position
	// alone.
	void RestoreListScroll(CListBox& list, float scroll)
	{
		list.SetScope("country_view");
		list.Refresh();
		if (scroll > -1.0f && list.GetScrollbar() != nullptr)
			list.GetScrollbar()->SetValue(scroll, true, true);
	}
}

// Walks the steps upwards. An acceptance of 0 or less is impossible, 1 to 19 very unlikely, 59
// still maybe, and 80 or more falls through to the last key.
const char* CCountryDiplomacyView::GetChanceKey(int acceptance)
{
	for (const SChanceStep& step : CHANCE_STEPS)
		if (acceptance < step.below)
			return step.key;
	return "DIPCHANCE_VLIKELY";
}

// Collects the rows that are action entries, in list order; a missing list gives an empty result.
// UpdateActionList compares them by position, so the order matters.
std::vector<CDiplomacyActionEntry*> CCountryDiplomacyView::GetActionEntries() const
{
	std::vector<CDiplomacyActionEntry*> entries;
	if (const CListBox* list = dynamic_cast<CListBox*>(FindActionElement("diplomacy_actions")))
		for (CWindowHandle* row : list->GetRows())
			if (auto* entry = dynamic_cast<CDiplomacyActionEntry*>(row))
				entries.push_back(entry);
	return entries;
}

// Looks the army up anew on each call instead of keeping a pointer, so callers must allow for
// null.
const CUnit* CCountryDiplomacyView::GetPendingUnit() const
{
	return CUnitCommand::ResolveUnit(m_PendingUnit);
}

// Builds the offered actions afresh and compares them with the rows shown. When number, order and
// content agree, only the buttons are updated; otherwise the list is rebuilt and its scroll
// position put back. The list is emptied when no country is chosen, there is no player, or the
// player's own country is shown.
void CCountryDiplomacyView::UpdateActionList()
{
	auto* list = dynamic_cast<CListBox*>(FindActionElement("diplomacy_actions"));
	const CCountry* player = GetPlayer();
	if (list == nullptr)
		return;
	if (m_Selected == nullptr || player == nullptr || m_Selected == player)
	{
		list->DeleteAllItems();
		return;
	}
	// These objects die at the end of this call, so a row that needs its action later must hold
	// its own copy.
	std::vector<std::unique_ptr<CDiplomaticAction>> actions;
	player->BuildOfferedActions(m_Selected->GetTag(), actions);
	const std::vector<CDiplomacyActionEntry*> entries = GetActionEntries();
	// The sizes are compared first because std::equal with three iterators reads as many actions
	// as there are entries and would run past a shorter list.
	const bool same = entries.size() == actions.size() &&
		std::equal(entries.begin(), entries.end(), actions.begin(),
			[](const CDiplomacyActionEntry* entry, const std::unique_ptr<CDiplomaticAction>& action) {
				return entry->Matches(*action);
			});
	if (same)
	{
		for (CDiplomacyActionEntry* entry : entries)
			entry->UpdateButton();
		return;
	}
	const float scroll = ListScroll(*list);
	list->DeleteAllItems();
	for (const std::unique_ptr<CDiplomaticAction>& action : actions)
		list->AddItem(new CDiplomacyActionEntry(GetContext(), *action, *this), false);
	RestoreListScroll(*list, scroll);
}

// Keeps a clone, so the pending action does not depend on the row it came from. The army is
// cleared before the panel is updated, since a choice made for an earlier action does not belong
// to this one.
void CCountryDiplomacyView::SetPendingAction(const CDiplomaticAction& action)
{
	m_PendingAction = action.Clone();
	m_PendingUnit = CObjectRef();
	UpdateActionPanel();
}

// Handles the actions that are completed in another window. True means the panel must not describe
// the action, and UpdateActionPanel then stops; this holds even if no dialog could be made. The
// caller must make sure that an action is pending, as it is read without a test.
bool CCountryDiplomacyView::HandOffPendingAction()
{
	const int type = m_PendingAction->GetType();
	if (type == KEYWORD_REQUESTPEACE)
	{
		if (auto* state = dynamic_cast<CInGameIdler*>(&GetContext().GetState()))
			state->OpenPeaceViewFromDiplomacy(m_PendingAction->GetRecipient());
		return true;
	}
	// A war subsidy goes to the dialog only while its value is set; with the value unset it is
	// shown and sent like the other actions.
	if (type != KEYWORD_WARSUBSIDY || !m_PendingAction->GetValue())
		return false;
	// The cast is unchecked and relies on the type tested just above. The maker may be unset,
	// which counts as having no dialog.
	std::unique_ptr<CDialog> dialog = m_SubsidyDialogMaker
		? m_SubsidyDialogMaker(GetContext(), static_cast<const CWarSubsidyAction&>(*m_PendingAction), *this)
		: nullptr;
	if (dialog == nullptr)
		return true;
	dialog->SetPosition(GetActionsPosition());
	dialog->Show();
	dialog->BringToFront();
	GetContext().AddPopup(std::move(dialog));
	return true;
}

// Adds up the positions of the nested windows, each being relative to its parent. Offsets of 10,
// 20 and 5 place the dialog at 35; a missing window adds nothing.
SPoint CCountryDiplomacyView::GetActionsPosition() const
{
	SPoint position{0, 0};
	for (const CFixedWindow* window : std::initializer_list<const CFixedWindow*>{GetWindow(), FindWindow("diplomacy"), GetActionsWindow()})
	{
		if (window == nullptr)
			continue;
		position.x += window->GetPosition().x;
		position.y += window->GetPosition().y;
	}
	return position;
}

// Needs a pending action. An action without an answer is automatic; otherwise an AI recipient gets
// a step of the chance ladder, and a human one a text of its own, as no acceptance can be worked
// out for a person.
void CCountryDiplomacyView::UpdateChance()
{
	const CDiplomaticAction& action = *m_PendingAction;
	const char* key = "DIPCHANCE_AUTOMATIC";
	if (action.NeedsAnswer())
		key = CGameState::GetInstance()->IsAIControlled(action.GetRecipient().GetIndex())
			? GetChanceKey(action.GetAcceptance())
			: "DIPCHANCE_PLAYER";
	SetElementText(FindActionElement("chance"), Localise(key));
}

// Brings the texts and the send button in line with the pending action. Without one the texts are
// emptied and both buttons hidden. It is called after each change of m_PendingAction or its army.
void CCountryDiplomacyView::UpdateActionPanel()
{
	CGuiObject* send = FindActionElement("send");
	if (m_PendingAction == nullptr)
	{
		SetElementText(FindActionElement("chance"), std::string());
		SetElementText(FindActionElement("description"), std::string());
		ShowOrHoldHidden(send, false);
		ShowOrHoldHidden(FindActionElement("cancel_expeditionary_force_action"), false);
		return;
	}
	if (HandOffPendingAction())
		return;
	SetElementText(FindActionElement("description"), m_PendingAction->GetDescription());
	UpdateChance();
	ShowOrHoldHidden(send, true);
}

// Sends the pending action and leaves the panel empty but for a confirmation. The order matters
// throughout, as the action is gone halfway through.
void CCountryDiplomacyView::OnSend()
{
	if (m_PendingAction == nullptr)
		return;
	GetContext().PlaySound("click");
	const CDate& today = CGameState::GetInstance()->GetDate();
	const CCountry* recipient = m_PendingAction->GetRecipient().GetCountry();
	// Built while the action still exists, because title and recipient are read from it. A
	// recipient without a country leaves the name empty.
	const std::string message = Localise3("CD_SENT_ACTION", "ACTION", m_PendingAction->GetTitle(), "WHO",
		recipient != nullptr ? recipient->GetName() : std::string(), "WHEN", DateToShortText(today));
	// The date has to be set before MakeCommand, so that the command is made from an action
	// bearing today's date.
	m_PendingAction->SetDate(today);
	GetContext().PostCommand(m_PendingAction->MakeCommand());
	m_PendingAction.reset();
	m_PendingUnit = CObjectRef();
	UpdateActionPanel();
	UpdateActionList();
	// Comes last because UpdateActionPanel, finding nothing pending, has just emptied the
	// description.
	SetElementText(FindActionElement("description"), message);
}

void CCountryDiplomacyView::OnCancelAction()
{
	GetContext().PlaySound("click");
	m_PendingAction.reset();
	m_PendingUnit = CObjectRef();
	UpdateActionPanel();
}

bool CCountryDiplomacyView::IsExpeditionary() const
{
	return m_PendingAction != nullptr && IsExpeditionaryType(m_PendingAction->GetType());
}

// The army list and the action list take turns: exactly one is asked to show. Cancel belongs to
// the army choice and is enabled and shown with it. The heading is reset only on the way back, as
// UpdateUnitChoice sets the other one.
void CCountryDiplomacyView::ShowUnitChoice(bool shown)
{
	ShowOrHideElement(FindActionElement("list"), shown);
	ShowOrHideElement(FindActionElement("diplomacy_actions"), !shown);
	CGuiObject* cancel = FindActionElement("cancel_expeditionary_force_action");
	SetButtonEnabled(cancel, shown);
	ShowOrHoldHidden(cancel, shown);
	if (!shown)
		SetElementText(FindActionElement("text"), Localise("CD_CHOOSE_ACTION"));
}

// Brings the whole action area up to date. For the player's own country the window is hidden, yet
// the list is still updated, which empties it, and so is the name.
void CCountryDiplomacyView::UpdateActionFrame()
{
	CFixedWindow* actions = GetActionsWindow();
	const CCountry* player = GetPlayer();
	if (actions == nullptr || player == nullptr || m_Selected == nullptr)
		return;
	if (m_Selected == player)
		actions->Hide();
	else if (!actions->IsVisible())
		actions->Show();
	UpdateActionList();
	UpdateCountryName();
	if (m_Selected == player)
		return;
	if (m_PendingAction == nullptr)
	{
		ShowUnitChoice(false);
		return;
	}
	// A forbidden action stays pending with its send button disabled and its chance hidden;
	// GetActionTooltip then gives the reason.
	const bool allowed = m_PendingAction->CheckRules();
	SetButtonEnabled(FindActionElement("send"), allowed);
	ShowOrHideElement(FindActionElement("chance"), allowed);
	const int type = m_PendingAction->GetType();
	if (!IsExpeditionaryType(type))
	{
		ShowUnitChoice(false);
		return;
	}
	// A request asks for armies of the selected country, while sending and returning use the
	// player's own. Owner and target swap accordingly: for a request the owner is m_Selected and
	// the target the player.
	const bool fromPlayer = type != KEYWORD_REQUEST_EXPEDITIONARY_FORCE;
	UpdateUnitChoice(fromPlayer ? *player : *m_Selected, fromPlayer ? *m_Selected : *player,
		type == KEYWORD_RETURN_EXPEDITIONARY_FORCE);
	ShowUnitChoice(true);
}

// Lists the owner's armies that are valid for the target. Rows are rebuilt only if the armies or
// their order changed, which keeps the scroll position steady while nothing happens.
void CCountryDiplomacyView::UpdateUnitChoice(const CCountry& owner, const CCountry& target, bool returning)
{
	SetElementText(FindActionElement("text"), Localise("CD_CHOOSE_UNIT"));
	auto* list = dynamic_cast<CListBox*>(FindActionElement("list"));
	if (list == nullptr)
		return;
	std::vector<const CUnit*> armies;
	for (const CUnit* unit : owner.GetUnits())
		if (unit != nullptr && IsValidExpeditionaryArmy(*unit, target.GetTag(), returning))
			armies.push_back(unit);
	const CUnit* chosen = GetPendingUnit();
	const std::vector<CWindowHandle*>& rows = list->GetRows();
	const bool same = rows.size() == armies.size() &&
		std::equal(rows.begin(), rows.end(), armies.begin(), [](const CWindowHandle* row, const CUnit* army) {
			const auto* entry = dynamic_cast<const CDiplomacyUnitEntry*>(row);
			return entry != nullptr && entry->GetUnit() == army;
		});
	if (!same)
	{
		const float scroll = ListScroll(*list);
		list->DeleteAllItems();
		for (const CUnit* army : armies)
			list->AddItem(new CDiplomacyUnitEntry(GetContext(), *army, target.GetTag(), m_UnitCallback), false);
		RestoreListScroll(*list, scroll);
	}
	// Runs after a rebuild as well as without one, since new rows need their mark and the choice
	// can change while the armies stay the same. Without a chosen army no row is marked.
	for (CWindowHandle* row : list->GetRows())
		if (auto* entry = dynamic_cast<CDiplomacyUnitEntry*>(row))
			entry->SetChosen(chosen != nullptr && entry->GetUnit() == chosen);
}

// Finds the row that holds the clicked element and makes its army the choice. Clicks outside an
// army row, or with nothing pending, have no effect.
void CCountryDiplomacyView::OnUnitClicked(CGuiObject* element)
{
	const auto* list = dynamic_cast<CListBox*>(FindActionElement("list"));
	if (element == nullptr || list == nullptr || m_PendingAction == nullptr)
		return;
	for (CWindowHandle* row : list->GetRows())
	{
		const auto* entry = dynamic_cast<CDiplomacyUnitEntry*>(row);
		const CUnit* army = entry != nullptr && entry->HasElement(*element) ? entry->GetUnit() : nullptr;
		if (army == nullptr)
			continue;
		GetContext().PlaySound("click");
		m_PendingUnit = entry->GetReference();
		// The type check makes the unchecked cast below valid, so a new expeditionary type added
		// to IsExpeditionaryType must also use this action class. The army is set before the panel
		// update, which reads the description from the action.
		if (IsExpeditionary())
			static_cast<CExpeditionaryForceAction&>(*m_PendingAction).SetUnit(army);
		UpdateActionPanel();
		return;
	}
}
