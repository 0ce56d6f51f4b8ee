/*
 * Presents a peace request and lets the player see its terms on the map. The constructor goes on
 * only for an open request between countries joined by a war with participants; it then copies the
 * terms into m_Offer and fills in the shields and the text. The map button gives the view context
 * a pointer to m_Offer, so the destructor has to withdraw that pointer before the member is gone.
 */
#include "dialogs/PeaceOfferDialog.h"

#include "core/Log.h"
#include "country/Country.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/ViewContext.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Relation.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/War.h"
#include "gui/GuiControl.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

namespace
{
// Looks the war up through the actor's relation with the recipient; null when the actor's country,
// the relation or the war is missing.
const CWar* PeaceWarOf(const CDiplomaticAction& action)
{
	const CCountry* actor = action.GetActor().GetCountry();
	const CRelation* relation = actor != nullptr ? actor->GetRelation(action.GetRecipient().GetIndex()) : nullptr;
	return relation != nullptr ? relation->GetWar() : nullptr;
}
}

CPeaceOfferDialog::CPeaceOfferDialog(CViewContext& context, const CRequestPeaceAction& action)
	: CDiplomaticRequestDialog(context, action, "PeaceDialog", RULE_WAR)
	, m_MapModeCallback(this, &CPeaceOfferDialog::OnMapModeClicked)
{
	if (CGuiControl* mapMode = GetMapModeButton())
		mapMode->Connect(&m_MapModeCallback);
	const CWar* war = PeaceWarOf(action);
	if (!IsOpenRequest(nullptr) || war == nullptr || !war->HasParticipants())
	{
		CLog("diplomacydialogs", __LINE__, LOG_ERROR) << "Atempted to open peace offer screen when not actually a proposal"
			<< std::endl;
		return;
	}
	// The copy must come first, as the white peace check below reads m_Offer.
	TakeOffer();
	if (CGuiControl* mapMode = GetMapModeButton(); mapMode != nullptr && m_Offer.IsWhitePeace(true))
		mapMode->Disable();
	SetRequestShields(CCoalition::IsWarSideLeader(action.GetActor(), *war),
		CCoalition::IsWarSideLeader(action.GetRecipient(), *war));
	SetRequestTexts(Describe(action, *war));
	// Has to follow the texts, since it works from their height.
	GrowForText(GetTextHeight(), PEACE_GROWTH_LIMIT);
}

CPeaceOfferDialog::~CPeaceOfferDialog()
{
	if (CGuiControl* mapMode = GetMapModeButton())
		mapMode->Disconnect(&m_MapModeCallback);
	// The context may be showing another dialog's offer by now, and that one must stay.
	if (GetContext().GetDisplayedPeaceOffer() != &m_Offer)
		return;
	GetContext().SetPeaceMapMode(false);
	GetContext().SetDisplayedPeaceOffer(nullptr);
}

CGuiControl* CPeaceOfferDialog::GetMapModeButton() const
{
	return GetWindow() != nullptr ? dynamic_cast<CGuiControl*>(GetWindow()->FindButton("MapModeButton")) : nullptr;
}

void CPeaceOfferDialog::TakeOffer()
{
	// The cast holds because the constructor accepts nothing but a CRequestPeaceAction.
	const auto& action = static_cast<const CRequestPeaceAction&>(GetAction());
	m_Offer.Clear();
	m_Offer.Assign(action.GetTerms());
	m_Offer.SetParticipants(action.GetActor(), action.GetRecipient());
}

std::string CPeaceOfferDialog::Describe(const CRequestPeaceAction& action, const CWar& war)
{
	const CCountryTag& actor = action.GetActor();
	const CCountryTag& recipient = action.GetRecipient();
	const CPeaceOffer& terms = action.GetTerms();
	std::string text = Localise1Text("PEACEOFFERDESC", "COUNTRY", CTextObject(actor.GetName())) + "\n";
	// "We" is the recipient and "they" the actor: a leading recipient facing an actor who doesn't
	// lead gets PO_WELEAD followed by PO_THEYNOTLEAD.
	text += "(" + Localise(CCoalition::IsWarSideLeader(recipient, war) ? "PO_WELEAD" : "PO_WENOTLEAD") +
		Localise(CCoalition::IsWarSideLeader(actor, war) ? "PO_THEYLEAD" : "PO_THEYNOTLEAD") + ")\n\n";
	return text + (terms.IsDemand() ? terms.GetDescription(actor, recipient, false) : terms.GetDescription(recipient, actor, false));
}

bool CPeaceOfferDialog::HasTooltip(const CGuiObject& element) const
{
	return &element == GetDeclineButton();
}

void CPeaceOfferDialog::OnMapModeClicked()
{
	TakeOffer();
	GetContext().SetPeaceMapMode(!m_MapModeShown);
	// The offer stays set when the mode is left too, so the destructor still finds it and clears
	// it.
	GetContext().SetDisplayedPeaceOffer(&m_Offer);
	m_MapModeShown = !m_MapModeShown;
}
