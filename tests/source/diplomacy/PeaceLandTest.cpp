// The land a peace hands over: only provinces the giving side owns when the terms are made, checked again when they
// are accepted; a province that changed hands in between stays with its owner and the news says so.
#include "DiplomacyTestWorld.h"

#include "diplomacy/PeaceOffer.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/War.h"
#include "script/TextDatabase.h"

namespace
{
class CPeaceLandTest : public CDiplomacyTestWorld
{
protected:
	void SetUp() override
	{
		CDiplomacyTestWorld::SetUp();
		CTextDatabase::Create(Texts() + "SECEDE_PROVINCES;$WHO$ cedes $WHAT$.;\nAND;and ;\n"
										"PEACE_PROVINCES_NOT_CEDED;Not ceded: $WHAT$.;\n",
			1);
		CMessageHandler::GetInstance()->ReadMessageTypes(*ReaderOver("PEACEACCEPT = { log = yes }\n", "messagetypes.txt"));
		// VAL holds its capital and two more cities.
		for (int id : {5, 8})
			Own(VAL, id);
		for (int id : {4, 5, 8})
			Province(id)->SetCity(true, false);
		Define(NDiplomacy::PEACE_COST_REDUCTION, CFixedPoint());
		Define(NDiplomacy::PEACE_DEMAND_PROVINCES_PRESTIGE, CFixedPoint(1));
		CWar* war = State()->AddWar(std::make_unique<CWar>(Tag(FRA), Tag(VAL)));
		war->AddParticipant(Tag(FRA), true, true, false);
		war->AddParticipant(Tag(VAL), false, true, false);
	}

	// FRA's demand of the provinces from VAL, made today.
	static CRequestPeaceAction Demand(const std::vector<int>& provinces)
	{
		CPeaceOffer terms;
		terms.SetDemand(true);
		for (int id : provinces)
			terms.AddProvince(id);
		return CRequestPeaceAction(Tag(FRA), Tag(VAL), terms, State()->GetDate());
	}
	std::string NewsTerms(const char* type) const
	{
		for (std::size_t index = 0; index < m_Idler.news.size(); ++index)
		{
			if (m_Idler.news[index] == type)
				return m_Idler.parameters[index].GetValue("TERMS");
		}
		ADD_FAILURE() << "no " << type << " news";
		return std::string();
	}
};
}

TEST_F(CPeaceLandTest, TermsHoldOnlyTheLandTheGivingSideOwnsWhenMade)
{
	// GBR's capital and an unowned province are nobody's to give in this war.
	const CRequestPeaceAction request = Demand({3, 5, 6, 8});
	EXPECT_EQ(request.GetTerms().GetProvinces(), (std::vector<int>{5, 8}));
}

TEST_F(CPeaceLandTest, LandThatChangedHandsBeforeTheAnswerStaysWithItsOwner)
{
	CRequestPeaceAction request = Demand({5, 8});
	ASSERT_EQ(request.GetTerms().GetProvinces(), (std::vector<int>{5, 8}));
	Send(request);
	ASSERT_EQ(Country(VAL)->GetDiplomaticActions().size(), 1u);
	// Another treaty gives province 5 to OST before VAL answers.
	Province(5)->ChangeOwner(Tag(OST), State()->GetDate(), false);
	const CFixedPoint prestige = Country(FRA)->GetPrestige();
	Answer(*Country(VAL)->GetDiplomaticActions().front(), CDiplomaticAction::ANSWER_ACCEPTED);

	EXPECT_EQ(Province(5)->GetOwner(), Tag(OST));
	EXPECT_EQ(Province(8)->GetOwner(), Tag(FRA));
	EXPECT_EQ(Country(FRA)->GetPrestige(), prestige + CFixedPoint(1)) << "the province won counts, the one kept does not";
	const std::string terms = NewsTerms("PEACEACCEPT");
	EXPECT_EQ(terms.rfind("Valdoria cedes " + Province(8)->GetName() + ". ", 0), 0u) << terms;
	EXPECT_NE(terms.find(" Not ceded: " + Province(5)->GetName() + ". "), std::string::npos) << terms;
}
