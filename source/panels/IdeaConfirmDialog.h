// The question before an idea is adopted: its name, its cost and the points the country has; agreeing posts the
// change while the points pay for it.
#pragma once

#include "dialogs/Dialog.h"

class CIdea;

class CIdeaConfirmDialog : public CDialog
{
public:
	// The points every idea costs.
	static constexpr int IDEA_COST = 200;

	CIdeaConfirmDialog(CViewContext& context, const CIdea& idea);

	// Posts "changeidea" for the player's country, plays "idea" and finishes; refused while the points fall short.
	void OnAgree() override;
	// While the player's country has more than 199.999 idea points.
	bool IsValid() const override;
	// Whether the player's country has the points for an idea.
	static bool CanAffordIdea(const CViewContext& context);

private:
	const CIdea& m_Idea;
};
