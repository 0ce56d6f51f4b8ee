// The dialogs drawn on headless OpenGL over the sample world at 1805.3.4: a request for military access, a peace
// demand with its terms, a call to arms, and an event window.

#include <gtest/gtest.h>

#include "DialogWorldFixture.h"
#include "country/Country.h"
#include "dialogs/CallToArmsDialog.h"
#include "dialogs/EventDialog.h"
#include "dialogs/RepayCountryLoanDialog.h"
#include "dialogs/MilAccessRequestDialog.h"
#include "dialogs/PeaceOfferDialog.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/RequestPeaceAction.h"
#include "effects/EventManager.h"
#include "effects/EventWindow.h"
#include "country/Loan.h"
#include "script/IdRegistry.h"

namespace
{
// Builds each dialog over the sample world and compares the drawn frame with a stored picture. A
// test puts the world into the state the dialog shows, constructs the dialog on the shared GUI and
// calls Drawn while it is still in scope, since it has to exist when the frame is made.
class DialogPixelTest : public CDialogWorldFixture
{
protected:
	void SetUp() override { SetUpDialogs(true); }

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }
	static CDate Today() { return CGameState::GetInstance()->GetDate(); }

	::testing::AssertionResult Drawn(const char* reference)
	{
		// The first frame is discarded, so that whatever is laid out or updated in it is in place
		// for the one compared.
		DrawFrame();
		return MatchesReference(DrawFrame(), Reference(reference));
	}
};
}

TEST_F(DialogPixelTest, AMilitaryAccessRequest)
{
	const CMilAccessAction request(Tag("GBR"), Player(), Today(), true);
	CMilAccessRequestDialog dialog(*m_Context, request);
	EXPECT_TRUE(Drawn("request_military_access.png"));
}

TEST_F(DialogPixelTest, APeaceDemandWithItsTerms)
{
	CPeaceOffer terms;
	terms.SetDemand(true);
	terms.SetTreasury(150);
	terms.AddProvince(PROVINCE);
	const CRequestPeaceAction demand(Tag("GBR"), Player(), terms, Today());
	CPeaceOfferDialog dialog(*m_Context, demand);
	EXPECT_TRUE(Drawn("request_peace_terms.png"));
}

TEST_F(DialogPixelTest, ACallToArms)
{
	// The vassalage has to exist before the call, which goes from the player to this vassal.
	MakeVassal(Player(), Tag("NAR"));
	const CCallAction call(Player(), Tag("NAR"), CCountryTag(), Today());
	CCallToArmsDialog dialog(*m_Context, call);
	EXPECT_TRUE(Drawn("request_call_to_arms.png"));
}

TEST_F(DialogPixelTest, AnEventWindowWithItsOptions)
{
	CEventManager& events = *CEventManager::GetInstance();
	// The event manager is global and may hold the events already, so they are loaded just once.
	if (events.GetCountryEvents().empty())
		events.LoadEvents();
	ASSERT_FALSE(events.GetCountryEvents().empty());
	CScriptScope scope(7);
	scope.SetCountry(Player());
	// The country is set first, so the root scope is the player's.
	scope.MakeRoot();
	CEventDialog dialog(std::make_unique<CEventWindow>(*events.GetCountryEvents().front(), scope, 0.0f), m_Idler, *m_Manager);
	ASSERT_EQ(dialog.GetOptionButtons().size(), 2u);
	EXPECT_TRUE(Drawn("event_window.png"));
}

TEST_F(DialogPixelTest, ACountryLoanFallingDue)
{
	CIdPair id;
	MakeDynamicId(id);
	CCountry& france = *Player().GetCountry();
	france.AddLoan(std::make_unique<CLoan>(Tag("SAR"), id, CFixedPoint(5), 250, 1, true));
	// A fixed treasury keeps the sample's own sum out of the test.
	france.SetTreasury(CFixedPoint(100));
	// Refers to the loan just added, which the country owns.
	CRepayCountryLoanDialog dialog(*m_Context, *france.GetLoans().back(), Player(), Today());
	EXPECT_TRUE(RunFrame(dialog));
	EXPECT_TRUE(Drawn("loan_country_due.png"));
}
