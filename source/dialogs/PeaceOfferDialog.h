// A country at war with the player offers or demands peace: who leads which side, the terms, and a button that
// shows the terms on the map in the peace map mode.
#pragma once

#include <string>

#include "dialogs/DiplomaticRequestDialog.h"
#include "diplomacy/PeaceOffer.h"
#include "gui/GuiMemberCallback.h"

class CRequestPeaceAction;
class CWar;

class CPeaceOfferDialog : public CDiplomaticRequestDialog
{
public:
	// The window grows once the title and description are taller together than this.
	static constexpr int PEACE_GROWTH_LIMIT = 200;

	CPeaceOfferDialog(CViewContext& context, const CRequestPeaceAction& action);
	// Leaves the peace map mode when it shows this dialog's terms.
	~CPeaceOfferDialog() override;

	// The decline button's tooltip is the dialog's own, an empty one.
	bool HasTooltip(const CGuiObject& element) const override;
	// Shows the terms in the peace map mode, or leaves it again.
	void OnMapModeClicked();

	const CPeaceOffer& GetOffer() const { return m_Offer; }
	bool IsMapModeShown() const { return m_MapModeShown; }
	// The description as the player reads it, for the war between the two.
	static std::string Describe(const CRequestPeaceAction& action, const CWar& war);

private:
	CGuiControl* GetMapModeButton() const;
	// The offer copied from the request, with the sides of the war.
	void TakeOffer();

	CGuiMemberCallback<CPeaceOfferDialog> m_MapModeCallback;
	bool m_MapModeShown = false;
	CPeaceOffer m_Offer;
};
