// A row of the overview's decisions page: the decision's title and a button that takes it, disabled while the
// country may not.
#pragma once

#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CDecision;
class CScriptScope;
class CView;
class CViewContext;

class CDecisionEntry : public CWindowHandle
{
public:
	// The tab is reloaded after a decision is taken.
	CDecisionEntry(CViewContext& context, CView& tab);
	~CDecisionEntry() override;

	// The title in the scope; the button is disabled when the decision is not allowed there.
	void SetDecision(CDecision* decision, CScriptScope* scope);
	const CDecision* GetDecision() const { return m_Decision; }
	// The title, the information icon or the button of this row.
	bool HasElement(const CGuiObject& element) const;
	// Takes the decision and rebuilds the tab, which stays on its decisions page. The row itself goes with the old
	// window, so nothing of it is used after the rebuild.
	void OnExecute();
	// The description, the effects or the conditions, each with the scope's random numbers from its seed.
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

private:
	CView& m_Tab;
	CDecision* m_Decision = nullptr;
	CScriptScope* m_Scope = nullptr;
	CGuiMemberCallback<CDecisionEntry> m_ExecuteCallback;
};
