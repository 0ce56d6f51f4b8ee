/*
 * Asks before an idea is adopted and posts the change as a command instead of altering the country
 * itself. The texts are written once on construction, while the points are tested anew on
 * agreeing, since they may have changed meanwhile.
 */
#include "panels/IdeaConfirmDialog.h"

#include "core/FixedPoint.h"
#include "country/ChangeIdeaCommand.h"
#include "country/Country.h"
#include "country/Idea.h"
#include "dialogs/ViewContext.h"
#include "rules/Localise.h"

#include <memory>

CIdeaConfirmDialog::CIdeaConfirmDialog(CViewContext& context, const CIdea& idea)
	: CDialog(context, "DefaultConfirm")
	, m_Idea(idea)
{
	const CCountry* country = context.GetPlayerTag().GetCountry();
	SetTitle(Localise("CONFIRM_IDEA_TITLE"));
	SetDescription(Localise3("CONFIRM_IDEA", "IDEA", idea.GetLocalisedName(), "COST", std::to_string(IDEA_COST), "POINTS",
		FixedPointToDisplayString(country != nullptr ? country->GetIdeaPoints() : CFixedPoint(), 1)));
}

bool CIdeaConfirmDialog::CanAffordIdea(const CViewContext& context)
{
	const CCountry* country = context.GetPlayerTag().GetCountry();
	// Exactly 200 points are enough; without a country the answer is no.
	return country != nullptr && country->GetIdeaPoints() >= CFixedPoint(IDEA_COST);
}

bool CIdeaConfirmDialog::IsValid() const
{
	return CanAffordIdea(GetContext());
}

void CIdeaConfirmDialog::OnAgree()
{
	// Nothing is posted and the dialog is not finished.
	if (!IsValid())
		return;
	GetContext().PostCommand(std::make_unique<CChangeIdeaCommand>(GetContext().GetPlayerTag(), &m_Idea));
	GetContext().PlaySound("idea");
	Finish();
}
