// A row of the diplomacy tab's action panel: one diplomatic action the player's country may take towards the shown
// country, as a button that makes it the pending action; disabled while it cannot be sent.
#pragma once

#include <memory>

#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CCountryDiplomacyView;
class CDiplomaticAction;
class CViewContext;

class CDiplomacyActionEntry : public CWindowHandle
{
public:
	// Keeps its own copy of the action.
	CDiplomacyActionEntry(CViewContext& context, const CDiplomaticAction& action, CCountryDiplomacyView& view);
	~CDiplomacyActionEntry() override;

	// Disabled while the action cannot be sent, a diplomat of the actor travels to the recipient, or a call to arms
	// waiting for the actor names a war whose leader the declaration would attack.
	void UpdateButton();
	void OnClicked();
	// The action's explanation and a line break.
	CTooltipInfo GetTooltip(const CGuiObject& element) const;
	// The same kind of action between the same countries, asking or cancelling alike.
	bool Matches(const CDiplomaticAction& action) const;
	const CDiplomaticAction& GetAction() const { return *m_Action; }
	bool IsButtonEnabled() const;

private:
	bool IsBlockedByCall() const;

	CViewContext& m_Context;
	std::unique_ptr<CDiplomaticAction> m_Action;
	CCountryDiplomacyView& m_View;
	CGuiMemberCallback<CDiplomacyActionEntry> m_ClickCallback;
};
