// The coalition, peace, call-to-arms and loan dialogs: their texts for the situations that change them, the peace
// map button, and the one answer a due loan gets.

#include <gtest/gtest.h>

#include "DialogWorldFixture.h"
#include "country/CancelLoanCommand.h"
#include "country/Country.h"
#include "country/ExtendLoanCommand.h"
#include "country/Loan.h"
#include "dialogs/AllianceRequestDialog.h"
#include "dialogs/CallToArmsDialog.h"
#include "dialogs/CoalitionPromoteDialog.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/PeaceOfferDialog.h"
#include "dialogs/RepayBankLoanDialog.h"
#include "dialogs/RepayCountryLoanDialog.h"
#include "diplomacy/AllianceAction.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/CoalitionPromoteAction.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/GuaranteeAgreement.h"
#include "diplomacy/Relation.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/VassalAgreement.h"
#include "diplomacy/War.h"
#include "application/ElementScreenPosition.h"
#include "gamestate/GameState.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"
#include "gui/TextBox.h"
#include "rules/Localise.h"
#include "script/IdRegistry.h"
#include "script/TextDatabase.h"
#include "script/ValueText.h"

namespace
{
// Sets up coalitions, wars, agreements and loans in the sample world and checks how the dialogs
// describe and answer them. The helpers change the shared game state directly, and the dialogs or
// their static Describe functions then read it, so a situation must be complete before the text is
// asked for. Tests that care which phrases are chosen call EchoKeys first and compare keys, while
// the others look into the real wording. Dialogs that answer by themselves are driven through
// RunFrame, and their commands are read from m_Context.
class WarAndLoanDialogTest : public CDialogWorldFixture
{
protected:
	void SetUp() override { SetUpDialogs(false); }

	static CDate Today() { return CGameState::GetInstance()->GetDate(); }
	// A loan of 100 falling due next month, owed by the player's country; the lender is the bank for "---".
	static CLoan& OweLoan(const char* lender)
	{
		CIdPair id;
		MakeDynamicId(id);
		CCountry& france = *Tag("FRA").GetCountry();
		// The loan belongs to the country from here on, and the function finds it again as the
		// last in the list. The reference it returns holds only while the country keeps the loan.
		france.AddLoan(std::make_unique<CLoan>(Tag(lender), id, CFixedPoint(4), 100, 1, true));
		return *france.GetLoans().back();
	}
	static CCountry& CountryOf(const char* tag) { return *Tag(tag).GetCountry(); }
	// Every text renders as its key.
	static void EchoKeys() { SetTextDatabase(new CTextDatabase()); }

	// Both countries must be in the war before either war state is updated, as each update should
	// see the two sides complete. The game state owns the war, and the pointer returned is
	// borrowed.
	static CWar* StartWar(const char* attacker, const char* defender)
	{
		CWar* war = CGameState::GetInstance()->AddWar(std::make_unique<CWar>(Tag(attacker), Tag(defender)));
		war->AddParticipant(Tag(attacker), true, true, false);
		war->AddParticipant(Tag(defender), false, true, false);
		for (const char* side : {attacker, defender})
			Tag(side).GetCountry()->UpdateWarState();
		return war;
	}

	// The first country is the overlord or guarantor, the second the vassal or the guaranteed one.
	// The agreement is filled in by Init before it is added and takes effect with Apply; the
	// second country's cached data is then rebuilt, so that questions such as GetGuarantors see it
	// at once.
	template <class TAgreement>
	static void Agree(const char* first, const char* second)
	{
		auto* agreement = new TAgreement();
		agreement->Init(Tag(first), Tag(second), Today());
		CGameState::GetInstance()->GetDiplomacy().AddAgreement(agreement, true);
		agreement->Apply();
		Tag(second).GetCountry()->SetCachedDataDirty();
		Tag(second).GetCountry()->UpdateCachedData();
	}

	static std::size_t Occurrences(const std::string& text, const std::string& part)
	{
		std::size_t count = 0;
		// The search goes on one character after each hit, so overlapping matches count too: "aa"
		// is found twice in "aaa".
		for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
			++count;
		return count;
	}

	// The war between the two at the start date.
	static const CWar* WarBetween(const char* first, const char* second)
	{
		// Countries without a relation give null, just as those with a relation but no war do.
		const CRelation* relation = Tag(first).GetCountry()->GetRelation(Tag(second).GetIndex());
		return relation != nullptr ? relation->GetWar() : nullptr;
	}
};
}

TEST_F(WarAndLoanDialogTest, CoalitionTextsFollowWhoLeadsAndWhetherOneStands)
{
	EchoKeys();
	const CCountryTag france = Player();
	ASSERT_NE(CCoalition::CreateCoalition(Tag("GBR"), france), nullptr);
	const CAllianceAction joining(Tag("NAR"), france, Today());
	EXPECT_EQ(CAllianceRequestDialog::Describe(joining), "COALITIONJOINREQDESC\nCOALITION_SUBSIDY_WE_PAY_THEM")
		<< "a member asking the leader";
	// Neither of these two was put into a coalition here, which is why the text gains the line
	// that one will be created; the request to join above has no such line.
	const CAllianceAction invitation(Tag("KES"), Tag("CAS"), Today());
	EXPECT_EQ(CAllianceRequestDialog::Describe(invitation),
		"COALITIONREQDESC\nCOALITION_SUBSIDY_THEY_PAY_US\nCOALITION_WILL_BE_CREATED")
		<< "an invitation founds the coalition";
	const CCoalitionPromoteAction inside(france, Tag("NAR"), Today());
	// NAR joins after the action was made but before it is described: the text follows the
	// membership at the time of Describe, not at the time of the offer.
	CountryOf("FRA").GetCoalition()->AddMember(Tag("NAR"));
	EXPECT_EQ(CCoalitionPromoteDialog::Describe(inside, Tag("GBR")), "COALITION_PROMOTE_PROPOSAL")
		<< "a promotion inside the own coalition";
}

// An open invitation whose grounds are gone (the two countries are now at war) is refused once, and the message log
// says in words that the request no longer stands.
TEST_F(WarAndLoanDialogTest, AnInvitationWhoseGroundsAreGoneIsRefusedWithAWord)
{
	RecordMessageLog();
	const CAllianceAction invitation(Tag("NAR"), Player(), Today());
	CAllianceRequestDialog dialog(*m_Context, invitation);
	EXPECT_TRUE(RunFrame(dialog));
	EXPECT_TRUE(m_MessageLog.news.empty());
	// Nothing in the invitation itself changes; the war alone takes away its grounds, and the next
	// frame notices. The second frame after it must not refuse again.
	StartWar("NAR", "FRA");
	EXPECT_FALSE(RunFrame(dialog));
	EXPECT_FALSE(RunFrame(dialog));
	EXPECT_EQ(PostedAnswers(), std::vector<int>{CDiplomaticAction::ANSWER_DECLINED});
	ASSERT_EQ(m_MessageLog.news, std::vector<std::string>{"REQUESTVOID"});
	EXPECT_EQ(m_MessageLog.parameters[0].GetValue("ACTOR"), Tag("NAR").GetName());
}

TEST_F(WarAndLoanDialogTest, APromotionWithoutAnEnemyShowsShieldsOnlyAndCanBeAnswered)
{
	const CCoalitionPromoteAction offer(Tag("NAR"), Player(), Today());
	// The sample world has to offer no enemy, or the dialog would show another layout and the test
	// would prove nothing.
	ASSERT_FALSE(CCoalitionPromoteDialog::FindEnemy(offer).IsValid()) << "the sample world has changed";
	CCoalitionPromoteDialog dialog(*m_Context, offer);
	EXPECT_TRUE(dialog.GetWindow()->FindShield("LeftShield")->IsVisible());
	dialog.OnAgree();
	EXPECT_EQ(PostedAnswers(), std::vector<int>{CDiplomaticAction::ANSWER_ACCEPTED});
}

TEST_F(WarAndLoanDialogTest, DisbandingACoalitionOfVassalsCostsNoPrestige)
{
	const CCountryTag france = Player();
	ASSERT_NE(CCoalition::CreateCoalition(Tag("GBR"), france), nullptr);
	MakeVassal(france, Tag("NAR"));
	const CCoalitionPromoteAction offer(Tag("KES"), france, Today());
	const std::string text = CCoalitionPromoteDialog::Describe(offer, Tag("GBR"));
	// The expected zero goes through the game's own formatter, so the search fits the form and
	// colour the text gives to a number.
	const std::string zero = FormatValueColoured(CFixedPoint(), 2, false);
	EXPECT_NE(text.find("lose " + zero + " prestige"), std::string::npos) << text;
}

TEST_F(WarAndLoanDialogTest, APeaceOfferMarksTheLeadersAndAWhitePeaceHasNoMap)
{
	const CWar* war = WarBetween("GBR", "FRA");
	ASSERT_NE(war, nullptr);
	// Both stars and both phrases in brackets depend on the two countries leading their sides, so
	// that is settled before the dialog is looked at.
	ASSERT_TRUE(CCoalition::IsWarSideLeader(Tag("GBR"), *war) && CCoalition::IsWarSideLeader(Player(), *war));
	// A default peace offer has no terms, which makes this a white peace: there is nothing to show
	// on the map, and the map button is disabled.
	const CRequestPeaceAction white(Tag("GBR"), Player(), CPeaceOffer(), Today());
	CPeaceOfferDialog dialog(*m_Context, white);
	CDialogWindow& window = *dialog.GetWindow();
	EXPECT_TRUE(window.IsLeftStarShown());
	EXPECT_TRUE(window.IsRightStarShown());
	const std::string text = CPeaceOfferDialog::Describe(white, *war);
	EXPECT_NE(text.find("(" + Localise("PO_WELEAD") + Localise("PO_THEYLEAD") + ")"), std::string::npos) << text;
	EXPECT_TRUE(dynamic_cast<CGuiControl*>(window.FindButton("MapModeButton"))->IsDisabled());
	EXPECT_TRUE(dialog.HasTooltip(*dialog.GetDeclineButton()));

	const SPoint size = window.GetSize();
	// The same rule as for the other requests, text height less 170, gives 201 - 170 = 31. Only
	// the limit is lower here: a height of 201 would leave an ordinary request window as it is.
	dialog.GrowForText(201, CPeaceOfferDialog::PEACE_GROWTH_LIMIT);
	EXPECT_EQ(window.GetSize().y - size.y, 31);
}

// Terms that name many provinces: the window grows no further than the screen's edge and its description, cut short
// where it must be, ends above the buttons.
TEST_F(WarAndLoanDialogTest, ALongListOfTermsNeverRunsUnderTheButtons)
{
	// Collects the land of every country but the player's, to get more names than a window can
	// hold. The list of countries can have empty places, hence the test for null.
	CPeaceOffer terms;
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
		if (country != nullptr && country->GetTag().GetIndex() != Player().GetIndex())
			for (int province : country->GetOwnedProvinces())
				terms.AddProvince(province);
	terms.SetTreasury(100);
	// A request made here holds only the giver's land; one read from a peer or a save may hold any province.
	CRequestPeaceAction demand(Tag("GBR"), Player(), CPeaceOffer(), Today());
	demand.GetTerms().Assign(terms);
	// Makes sure the text really is too long; with a short one the checks below would pass without
	// any cutting.
	ASSERT_GT(CPeaceOfferDialog::Describe(demand, *WarBetween("GBR", "FRA")).size(), 2000u);
	CPeaceOfferDialog dialog(*m_Context, demand);
	CDialogWindow& window = *dialog.GetWindow();
	const SPoint screen = m_Context->GetGui().GetScreenSize();
	ASSERT_GT(screen.y, 0);
	// The window's position on the screen plus its height gives its lower edge, which may touch
	// the screen's edge but not pass it.
	EXPECT_LE(GetElementScreenPosition(window).y + window.GetSize().y, screen.y);
	const CGuiObject* description = window.Find(GUI_KIND_TEXTBOX, "Description");
	const CGuiObject* agree = window.FindButton("AgreeButton");
	ASSERT_NE(description, nullptr);
	ASSERT_NE(agree, nullptr);
	const auto* box = dynamic_cast<const CTextBox*>(description);
	ASSERT_NE(box, nullptr);
	EXPECT_TRUE(box->GetText().ends_with("...")) << box->GetText().substr(0, 200);
	auto* font = dynamic_cast<CFont*>(m_Context->GetGui().GetGraphics().GetFont(box->GetFontName()));
	ASSERT_NE(font, nullptr);
	std::uint16_t width = 0;
	std::uint16_t height = 0;
	// Measures the shown text again with the box's own font and width. The height allowed is set
	// very large, so that the result is what the text needs and not what the box would cut it to.
	font->MeasureText(box->GetText(), box->GetMaxWidth(), 10000, STextPair{}, width, height);
	// Both positions are counted within the window, so they can be compared directly: the text's
	// top plus its measured height must not pass the top of the button.
	EXPECT_LE(description->GetPosition().y + height, agree->GetPosition().y);
}

TEST_F(WarAndLoanDialogTest, ThePeaceMapModeIsLeftWhenTheDialogGoes)
{
	CPeaceOffer terms;
	// One term is enough for the map button to be usable, unlike in a white peace.
	terms.SetTreasury(100);
	// A request made here holds only the giver's land; one read from a peer or a save may hold any province.
	CRequestPeaceAction demand(Tag("GBR"), Player(), CPeaceOffer(), Today());
	demand.GetTerms().Assign(terms);
	{
		// The inner block ends the dialog's life before the last two checks.
		CPeaceOfferDialog dialog(*m_Context, demand);
		EXPECT_FALSE(dynamic_cast<CGuiControl*>(dialog.GetWindow()->FindButton("MapModeButton"))->IsDisabled());
		dialog.OnMapModeClicked();
		EXPECT_TRUE(m_Context->IsPeaceMapMode());
		// The context points at the offer inside the dialog. When the dialog goes, that pointer
		// has to be cleared as well, or it would be left pointing at freed memory.
		EXPECT_EQ(m_Context->GetDisplayedPeaceOffer(), &dialog.GetOffer());
	}
	EXPECT_FALSE(m_Context->IsPeaceMapMode());
	EXPECT_EQ(m_Context->GetDisplayedPeaceOffer(), nullptr);
}

TEST_F(WarAndLoanDialogTest, AnAttackingOverlordGivesOneReasonPerWar)
{
	EchoKeys();
	StartWar("KES", "CAS");
	StartWar("KES", "TOR");
	Agree<CVassalAgreement>("KES", "NAR");
	// The empty tag names no single enemy, so the call covers both wars, as the count below
	// confirms.
	const CCallAction call(Tag("KES"), Tag("NAR"), CCountryTag(), Today());
	ASSERT_EQ(GetCallableWars(Tag("KES"), Tag("NAR"), CCountryTag()).size(), 2u);
	const std::string text = CCallToArmsDialog::Describe(call);
	// The prefix test shows that the reasons follow the opening directly; the count then includes
	// that first reason, so two means one for each war.
	EXPECT_EQ(text.rfind("CALLREQDESCWCRD_ATT", 0), 0u) << text;
	EXPECT_EQ(Occurrences(text, "WCRD_ATT"), 2u) << text;
}

TEST_F(WarAndLoanDialogTest, ADefenderNamesNoGuarantorsOfItsEnemy)
{
	EchoKeys();
	StartWar("CAS", "KES");
	Agree<CVassalAgreement>("KES", "NAR");
	Agree<CGuaranteeAgreement>("TOR", "CAS");
	// The guarantee must really be in force, or the missing phrase would prove nothing.
	ASSERT_FALSE(Tag("CAS").GetCountry()->GetGuarantors().empty());
	const CCallAction call(Tag("KES"), Tag("NAR"), CCountryTag(), Today());
	ASSERT_EQ(GetCallableWars(Tag("KES"), Tag("NAR"), CCountryTag()), std::vector<CCountryTag>{Tag("CAS")});
	const std::string text = CCallToArmsDialog::Describe(call);
	// The exact comparison below covers this too, but this check tells apart a wrongly named
	// guarantor from other extra words.
	EXPECT_EQ(Occurrences(text, "CW_WARNGUARANTEED2"), 0u) << text;
	EXPECT_EQ(text, "CALLREQDESC") << "a vassal owes its overlord no defence";
}

TEST_F(WarAndLoanDialogTest, TheRecipientsOwnVassalNamesNoAlliesAgainstIt)
{
	EchoKeys();
	ASSERT_NE(CCoalition::CreateCoalition(Tag("CAS"), Tag("KES")), nullptr);
	Tag("KES").GetCountry()->GetCoalition()->AddMember(Tag("NAR"));
	// CAS is the vassal of NAR, the country being called, and is at the same time the enemy KES
	// attacks. The text may then give the attack as its one reason and add nothing about allies.
	Agree<CVassalAgreement>("NAR", "CAS");
	StartWar("KES", "CAS");
	const CCallAction call(Tag("KES"), Tag("NAR"), CCountryTag(), Today());
	ASSERT_EQ(GetCallableWars(Tag("KES"), Tag("NAR"), CCountryTag()), std::vector<CCountryTag>{Tag("CAS")});
	EXPECT_EQ(CCallToArmsDialog::Describe(call), "CALLREQDESCWCRD_ATT");
}

TEST_F(WarAndLoanDialogTest, TheWholeTreasuryMustCoverALoanToRepayIt)
{
	CCountry& france = CountryOf("FRA");
	CRepayBankLoanDialog dialog(*m_Context, OweLoan("---"), Player(), Today());
	struct
	{
		// Raw values count thousandths: 99999 is 99.999, just short of the loan of 100, and 100000
		// is exactly 100, which is enough.
		std::int32_t raw;
		bool enabled;
	} cases[] = {{99999, false}, {100000, true}};
	for (const auto& c : cases)
	{
		france.SetTreasury(CFixedPoint::FromRaw(c.raw));
		// The dialog stays open in both cases and sets its button anew in each frame, so one
		// dialog can serve both cases.
		EXPECT_TRUE(RunFrame(dialog));
		EXPECT_EQ(!dialog.GetAgreeButton()->IsDisabled(), c.enabled) << c.raw;
	}
}

TEST_F(WarAndLoanDialogTest, ALoanPastItsDeadlineIsExtendedOrRefusedOnce)
{
	CRepayBankLoanDialog bank(*m_Context, OweLoan("---"), Player(), Today());
	CRepayCountryLoanDialog lent(*m_Context, OweLoan("GBR"), Player(), Today());
	SetDate("1805.6.1");
	// Two frames, because a dialog that forgot it had answered would post again in the second; the
	// total of two commands below shows that neither does.
	for (int frame = 0; frame < 2; ++frame)
	{
		EXPECT_FALSE(RunFrame(bank));
		EXPECT_FALSE(RunFrame(lent));
	}
	ASSERT_EQ(m_Context->m_Posted.size(), 2u);
	// The bank's dialog runs first, so its command comes first: an overdue bank loan is extended,
	// while one owed to a country is cancelled.
	EXPECT_NE(dynamic_cast<const CExtendLoanCommand*>(m_Context->m_Posted[0].get()), nullptr);
	EXPECT_NE(dynamic_cast<const CCancelLoanCommand*>(m_Context->m_Posted[1].get()), nullptr);
}

TEST_F(WarAndLoanDialogTest, ALoanRepaidElsewhereClosesTheDialogSilently)
{
	CLoan& loan = OweLoan("GBR");
	CRepayCountryLoanDialog dialog(*m_Context, loan, Player(), Today());
	EXPECT_TRUE(RunFrame(dialog));
	// The loan leaves the country without the dialog being told, and the reference must not be
	// used from here on. The next frame finds it gone and closes with no command.
	CountryOf("FRA").TakeLoan(&loan);
	EXPECT_FALSE(RunFrame(dialog));
	// A click that arrives after closing must not answer for a loan that is no longer there.
	dialog.OnDecline();
	EXPECT_TRUE(m_Context->m_Posted.empty());
}
