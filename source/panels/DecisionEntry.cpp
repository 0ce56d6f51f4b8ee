/*
 * Ties one decision to a row of controls: its title, a button that takes it and tooltips that
 * describe it. SetDecision has to come first, because without both a decision and a scope clicks
 * do nothing and tooltips stay empty. Taking the decision reloads the owning tab and then selects
 * its decisions page.
 */
#include "panels/DecisionEntry.h"

#include "core/StringUtils.h"
#include "dialogs/ViewContext.h"
#include "effects/Decision.h"
#include "effects/DecisionDatabase.h"
#include "effects/ScriptScope.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "panels/View.h"
#include "panels/ViewHelpers.h"

#include <array>

namespace
{
	constexpr int DECISIONS_PAGE = 1;
	const std::array<const char*, 3> DECISION_ENTRY_ELEMENTS = {"decision_name", "decision_info", "decision_execute"};
}

CDecisionEntry::CDecisionEntry(CViewContext& context, CView& tab)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "decision_entry_window")
	, m_Tab(tab)
	, m_ExecuteCallback(this, &CDecisionEntry::OnExecute)
{
	if (GetWindow() == nullptr)
		return;
	if (auto* button = dynamic_cast<CGuiControl*>(FindElement(*GetWindow(), "decision_execute")))
		button->Connect(&m_ExecuteCallback);
	SetScope("country_view");
}

CDecisionEntry::~CDecisionEntry() = default;

void CDecisionEntry::SetDecision(CDecision* decision, CScriptScope* scope)
{
	m_Decision = decision;
	m_Scope = scope;
	if (decision == nullptr || scope == nullptr || GetWindow() == nullptr)
		return;
	SetElementText(FindElement(*GetWindow(), "decision_name"), decision->GetTitle(*scope));
	if (!decision->IsAllowed(*scope))
		SetButtonEnabled(FindElement(*GetWindow(), "decision_execute"), false);
}

// Compares addresses because the rows share their element names, so a name alone couldn't tell one
// row from another.
bool CDecisionEntry::HasElement(const CGuiObject& element) const
{
	if (GetWindow() == nullptr)
		return false;
	for (const char* name : DECISION_ENTRY_ELEMENTS)
		if (FindElement(*GetWindow(), name) == &element)
			return true;
	return false;
}

void CDecisionEntry::OnExecute()
{
	if (m_Decision == nullptr || m_Scope == nullptr)
		return;
	CDecisionDatabase::GetInstance()->TakeDecision(m_Decision, *m_Scope);
	// Taken into a local so that SelectPage needs no member of this entry after OnReload, even if
	// the reload destroys the entry.
	CView& tab = m_Tab;
	tab.OnReload();
	tab.SelectPage(DECISIONS_PAGE);
}

CTooltipInfo CDecisionEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	if (m_Decision == nullptr || m_Scope == nullptr)
		return info;
	// Done ahead of the branches, as each of the three texts is built from this same scope.
	m_Scope->ResetRandom();
	const std::string name = element.GetTypeName();
	if (name == "decision_name")
		info.text = m_Decision->GetDescription(*m_Scope);
	else if (name == "decision_execute")
		info.text = m_Decision->DescribeEffects(*m_Scope);
	else if (name == "decision_info")
		info.text = StringTrim(m_Decision->GetAllow().GetBlockTooltip(*m_Scope, false, 0));
	return info;
}
