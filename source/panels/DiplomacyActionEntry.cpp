/*
 * Wraps a private clone of a diplomatic action in a window row and turns a click on its button
 * into the view's pending action. The constructor finds the button by name, connects the callback
 * and works out the enabled state once; after that the state is worked out again when UpdateButton
 * is called. Nothing is sent from here, as OnClicked just hands the action to the view.
 */
#include "panels/DiplomacyActionEntry.h"

#include "country/Country.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/DiplomaticAction.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "panels/CountryDiplomacyView.h"
#include "panels/ViewHelpers.h"
#include "script/Keywords.h"

#include <algorithm>

namespace
{
	// Null when the window was not made or has no such control, so callers test the result.
	CGuiControl* ActionEntryButton(const CWindowHandle& entry)
	{
		return entry.GetWindow() != nullptr ? dynamic_cast<CGuiControl*>(FindElement(*entry.GetWindow(), "button"))
											: nullptr;
	}
}

CDiplomacyActionEntry::CDiplomacyActionEntry(CViewContext& context, const CDiplomaticAction& action,
	CCountryDiplomacyView& view)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "diplo_option")
	, m_Context(context)
	, m_Action(action.Clone())
	, m_View(view)
	, m_ClickCallback(this, &CDiplomacyActionEntry::OnClicked)
{
	CGuiControl* button = ActionEntryButton(*this);
	if (button == nullptr)
		return;
	button->SetText(m_Action->GetTitle(), button->GetFont());
	button->Connect(&m_ClickCallback);
	SetScope("country_view");
	UpdateButton();
}

CDiplomacyActionEntry::~CDiplomacyActionEntry()
{
	// The callback is a member of the row, so the button must let go of it before the row is gone.
	if (CGuiControl* button = ActionEntryButton(*this))
		button->Disconnect(&m_ClickCallback);
}

// Just a declaration of war can be blocked. For each call to arms among the actor's diplomatic
// actions, the war leaders it names are compared with the recipient: if a call names a war led by
// B, declaring war on B is blocked, while declaring on C is not.
bool CDiplomacyActionEntry::IsBlockedByCall() const
{
	const CCountry* actor = m_Action->GetActor().GetCountry();
	if (m_Action->GetType() != KEYWORD_DECLAREWAR || actor == nullptr)
		return false;
	const CCountryTag& target = m_Action->GetRecipient();
	for (const std::unique_ptr<CDiplomaticAction>& request : actor->GetDiplomaticActions())
	{
		if (request->GetType() != KEYWORD_CALLACTION)
			continue;
		// The cast is unchecked and relies on the type test above.
		const std::vector<CCountryTag> wars =
			GetCallableWars(request->GetActor(), request->GetRecipient(), static_cast<const CCallAction&>(*request).GetVersus());
		if (std::any_of(wars.begin(), wars.end(), [&target](const CCountryTag& leader) { return leader == target; }))
			return true;
	}
	return false;
}

void CDiplomacyActionEntry::UpdateButton()
{
	const CCountry* actor = m_Action->GetActor().GetCountry();
	const bool enRoute = actor != nullptr && actor->IsDiplomatEnRoute(m_Action->GetRecipient().GetIndex());
	SetButtonEnabled(ActionEntryButton(*this), !IsBlockedByCall() && m_Action->CanSend() && !enRoute);
}

bool CDiplomacyActionEntry::IsButtonEnabled() const
{
	const CGuiControl* button = ActionEntryButton(*this);
	return button != nullptr && !button->IsDisabled();
}

void CDiplomacyActionEntry::OnClicked()
{
	m_Context.PlaySound("click");
	m_View.SetPendingAction(*m_Action);
}

CTooltipInfo CDiplomacyActionEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	info.text = m_Action->GetTooltip() + "\n";
	return info;
}

bool CDiplomacyActionEntry::Matches(const CDiplomaticAction& action) const
{
	// The value counts too, so two actions of one type between the same countries differ when
	// their values do.
	return m_Action->GetType() == action.GetType() && m_Action->GetRecipient() == action.GetRecipient() &&
		m_Action->GetActor() == action.GetActor() && m_Action->GetValue() == action.GetValue();
}
