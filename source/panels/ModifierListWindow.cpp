/*
 * Keeps a list box in step with the triggered modifiers that concern the player's country, reusing
 * its rows from one refresh to the next. Open shows the window; Update compares the game day with
 * m_LastDay and calls Refresh when they differ. Refresh first matches the number of rows to the
 * definitions, then fills them by index.
 */
#include "panels/ModifierListWindow.h"

#include "core/Date.h"
#include "country/CountryTag.h"
#include "dialogs/ViewContext.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/ListBox.h"
#include "panels/ModifierListEntry.h"
#include "rules/TriggeredModifier.h"
#include "rules/TriggeredModifierDatabase.h"

#include <vector>

CModifierListWindow::CModifierListWindow(CViewContext& context, const std::string& windowType)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), windowType)
	, m_Context(context)
	, m_CloseHandler(SGuiHandlers{.onActivate = [this] { Close(); }})
{
	if (const CFixedWindow* window = GetWindow())
	{
		// Stays null when the window has no such list; Refresh and GetTooltip then do nothing.
		m_List = dynamic_cast<CListBox*>(FindElement(*window, "modifier_list"));
		if (auto* close = dynamic_cast<CGuiControl*>(FindElement(*window, "close_button")))
			close->Connect(&m_CloseHandler);
	}
	Hide();
}

CModifierListWindow::~CModifierListWindow()
{
	// The handler is a member of this object, so the button has to let go of it before it is
	// destroyed.
	if (const CFixedWindow* window = GetWindow())
		if (auto* close = dynamic_cast<CGuiControl*>(FindElement(*window, "close_button")))
			close->Disconnect(&m_CloseHandler);
}

void CModifierListWindow::Open()
{
	if (CFixedWindow* window = GetWindow())
		m_Context.PlaceUnderIcons(*window);
	Show();
	BringToFront();
	// Has to follow Show, because Update returns at once for a hidden window.
	Update();
	// Forgetting the day makes the next Update refill. On a reopening within the day already
	// listed, the call above returns early and the refill comes from this reset.
	m_LastDay = -1;
}

void CModifierListWindow::Update()
{
	if (!IsShown() || !CGameState::GetInstance()->GetPlayerTag().IsValid())
		return;
	const int day = CGameState::GetInstance()->GetDate().GetHours() / CDate::HOURS_PER_DAY;
	if (day == m_LastDay)
		return;
	Refresh();
	m_LastDay = day;
}

void CModifierListWindow::Refresh()
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	if (m_List == nullptr || !player.IsValid())
		return;
	std::vector<const CTriggeredModifier*> shown;
	for (const CTriggeredModifier* definition : CTriggeredModifierDatabase::GetInstance()->GetModifiers())
		if (definition->IsPotential(player))
			shown.push_back(definition);
	const int count = static_cast<int>(shown.size());
	while (m_List->GetItemCount() < count)
		m_List->AddItem(new CModifierListEntry(m_Context), false);
	// With 5 rows and 3 definitions, row 3 is the first surplus one. With equal counts that index
	// would be past the end, hence the check.
	if (m_List->GetItemCount() > count)
		m_List->DeleteItemsFrom(m_List->GetRows()[count]);
	m_List->Refresh();
	CScriptScope scope(0);
	scope.SetCountry(player);
	// The cast relies on the list holding only the entries added above.
	for (int index = 0; index < count; ++index)
		static_cast<CModifierListEntry*>(m_List->GetRows()[index])->Update(scope, *shown[index]);
}

bool CModifierListWindow::GetTooltip(const CGuiObject& element, CTooltipInfo& info) const
{
	if (m_List == nullptr)
		return false;
	for (const CWindowHandle* row : m_List->GetRows())
		if (row->Contains(&element))
		{
			static_cast<const CModifierListEntry*>(row)->GetTooltip(element, info);
			return true;
		}
	return false;
}
