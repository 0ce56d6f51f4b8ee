// Relations and agreements: their saved blocks, the links agreements set, their expiry and the monthly payments.
#include "ScriptTestWorld.h"

#include "diplomacy/Diplomacy.h"
#include "diplomacy/GuaranteeAgreement.h"
#include "diplomacy/Relation.h"
#include "diplomacy/SubsidiesAgreement.h"
#include "diplomacy/VassalAgreement.h"
#include "diplomacy/WarSubsidyAction.h"
#include "rules/Defines.h"

namespace
{
// Tests how the relations between two countries and the agreements that link them are saved, ended
// and paid for. A test fixes the game date and sets up agreements by reading a block, by building
// them directly or by executing an action. It then moves the date on or calls EndExpiredAgreements
// or BookSubsidies on a country. Results are often read from both countries' relations, because a
// link has to appear and vanish on both sides together. The limits in NDiplomacy are globals, so
// the fixture sets them before a test and puts them back after it.
class CRelationTest : public CScriptTestWorld
{
protected:
	// Fixed limits keep the figures the tests expect independent of whatever values the defines
	// held before.
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		NDiplomacy::RELATION_MIN = CFixedPoint(-200);
		NDiplomacy::RELATION_MAX = CFixedPoint(200);
		NDiplomacy::TRUST_MIN = 0;
		NDiplomacy::TRUST_MAX = 100;
		NDiplomacy::TRUCE_MONTHS = 60;
	}

	// googletest calls this even after a failed assertion in the test body, so the changed limits
	// do not reach the next test.
	void TearDown() override
	{
		NDiplomacy::RELATION_MIN = m_RelationMin;
		NDiplomacy::RELATION_MAX = m_RelationMax;
		NDiplomacy::TRUST_MIN = m_TrustMin;
		NDiplomacy::TRUST_MAX = m_TrustMax;
		NDiplomacy::TRUCE_MONTHS = m_TruceMonths;
		CScriptTestWorld::TearDown();
	}

	static CDate Day(const char* text) { return CDate::FromString(text); }
	// Counts lines, not occurrences: a line that holds the text twice still adds one.
	size_t Logged(const std::string& text) const
	{
		size_t count = 0;
		for (const SLoggedLine& line : m_Log.Lines())
			count += line.text.find(text) != std::string::npos ? 1 : 0;
		return count;
	}
	static CDiplomacy& Diplomacy() { return CGameState::GetInstance()->GetDiplomacy(); }

	// Builds a running agreement as the game would hold it: Apply sets the links on the relations
	// and AddAgreement files it with the diplomacy. Neither this helper nor its callers delete the
	// object. The payer is the first country and the payee the second.
	CSubsidiesAgreement* StartSubsidies(int payer, int payee, CFixedPoint amount, int months)
	{
		auto* subsidies = new CSubsidiesAgreement();
		subsidies->Init(Tag(payer), Tag(payee), CGameState::GetInstance()->GetDate());
		subsidies->SetAmount(amount);
		subsidies->SetDuration(months);
		subsidies->Apply();
		Diplomacy().AddAgreement(subsidies, true);
		return subsidies;
	}

private:
	// These are initialised when googletest constructs the fixture, which happens before SetUp, so
	// they hold the values from before the override. Filling them in after SetUp's assignments
	// would make TearDown restore the test limits.
	const CFixedPoint m_RelationMin = NDiplomacy::RELATION_MIN;
	const CFixedPoint m_RelationMax = NDiplomacy::RELATION_MAX;
	const int m_TrustMin = NDiplomacy::TRUST_MIN;
	const int m_TrustMax = NDiplomacy::TRUST_MAX;
	const int m_TruceMonths = NDiplomacy::TRUCE_MONTHS;
};
}

TEST_F(CRelationTest, SavedBlockKeepsTheWholeValueWithItsFractionAndReadsTrustUnclamped)
{
	CGameState::GetInstance()->SetDate(Day("1700.1.1"));
	CRelation relation;
	// Raw values count thousandths, so this is -12.7. The block gives the whole part as -12, cut
	// towards zero, and the fraction has to travel separately for the exact value to come back.
	relation.SetValue(CFixedPoint::FromRaw(-12700));
	relation.AddTrust(3);
	relation.SetMilitaryAccess(true);
	relation.SetLastWar(Day("1690.5.1"));
	const std::string written = WrittenMembers(relation);
	EXPECT_NE(written.find("value=-12"), std::string::npos) << written;
	// Members this test never set must be absent from the block.
	EXPECT_EQ(written.find("distrust"), std::string::npos) << written;
	EXPECT_EQ(written.find("last_send_diplomat"), std::string::npos) << written;

	CRelation read;
	// The written members come without the closing brace that ends a block, so it is added here
	// for Read.
	read.Read(*ReaderOver(written + "}"));
	EXPECT_EQ(read.GetValue(), CFixedPoint::FromRaw(-12700));
	EXPECT_EQ(read.GetTrust(), 3);

	// A block with the whole number alone, as other writers give it, reads that number; a fraction of a point
	// or more is refused, and an unset relation stays unset.
	const std::pair<std::string, CFixedPoint> cases[] = {
		{"value = -12 }", CFixedPoint(-12)},
		{"value = 3 value_fraction = 2.500 }", CFixedPoint(3)},
		{"value = -1000 value_fraction = -0.500 }", CRelation::UNSET_VALUE},
	};
	for (const auto& [text, expected] : cases)
	{
		// A fresh relation for each row, so that a refused fraction cannot be hidden by a value
		// left from the row before.
		CRelation other;
		other.Read(*ReaderOver(text));
		EXPECT_EQ(other.GetValue(), expected) << text;
	}
	EXPECT_TRUE(read.HasMilitaryAccess());
	// Comparing the two truce ends checks that the last war's date survived the round trip.
	EXPECT_EQ(read.GetTruceEnd(), relation.GetTruceEnd());

	CRelation high;
	// With the maximum at 100 this reads 150 and keeps it. The limit is applied by AddTrust, so
	// even adding 0 brings the trust down to 100.
	high.Read(*ReaderOver("trust = " + std::to_string(NDiplomacy::TRUST_MAX + 50) + " }"));
	EXPECT_EQ(high.GetTrust(), NDiplomacy::TRUST_MAX + 50);
	high.AddTrust(0);
	EXPECT_EQ(high.GetTrust(), NDiplomacy::TRUST_MAX);
}

TEST_F(CRelationTest, TruceNeedsPeaceAndCountryBlocksSkipCountriesWithoutLand)
{
	CGameState::GetInstance()->SetDate(Day("1700.1.1"));
	CRelation* relation = Country(FRA)->GetRelation(GBR);
	// The last war lies seven months back and TRUCE_MONTHS is 60, so the truce still has years to
	// run. Only the war set below can end it here.
	relation->SetLastWar(Day("1699.6.1"));
	EXPECT_TRUE(relation->HasTruce());
	relation->SetWar(reinterpret_cast<CWar*>(&m_Coalition));
	EXPECT_FALSE(relation->HasTruce());
	relation->SetWar(nullptr);

	// WrittenMembers takes a persistent object and writes its members. This adapter passes the
	// call on to WriteRelations, so the relations can be checked without the rest of the country's
	// block. It keeps only a reference, so the country must outlive it.
	struct CRelationsOf : CPersistent
	{
		explicit CRelationsOf(const CCountry& country) : m_Country(country) {}
		void WriteMembers(CScriptWriter& writer) const override { m_Country.WriteRelations(writer); }
		const CCountry& m_Country;
	};
	const std::string written = WrittenMembers(CRelationsOf(*Country(FRA)));
	EXPECT_NE(written.find("GBR"), std::string::npos);
	EXPECT_EQ(written.find("NAR"), std::string::npos);
}

TEST_F(CRelationTest, ACountrysSavedBlockCarriesItsRelations)
{
	CGameState::GetInstance()->SetDate(Day("1700.1.1"));
	CRelation* relation = Country(FRA)->GetRelation(GBR);
	relation->SetValue(CFixedPoint(-12));
	relation->AddTrust(4);
	relation->SetMilitaryAccess(true);
	// NAR's relation gets a value of its own, so its absence from the block shows that the country
	// was skipped, not that there was nothing to write.
	Country(FRA)->GetRelation(NAR)->SetValue(CFixedPoint(50));
	const std::string written = WrittenMembers(*Country(FRA));
	EXPECT_NE(written.find("GBR"), std::string::npos) << written;
	EXPECT_EQ(written.find("NAR"), std::string::npos) << written;

	// Both relations are cleared first, so whatever they hold after the read can only have come
	// from the block. GBR gets its figures back, while NAR, which was not saved, stays unset.
	Country(FRA)->GetRelation(GBR)->Reset();
	Country(FRA)->GetRelation(NAR)->Reset();
	// Counted before the read and compared after it, so messages logged earlier do not matter:
	// every tag the country writes must be one it can read.
	const size_t unknown = Logged("Unknown tag");
	Country(FRA)->Read(*ReaderOver(written + "}"));
	EXPECT_EQ(Country(FRA)->GetRelation(GBR)->GetValue(), CFixedPoint(-12));
	EXPECT_EQ(Country(FRA)->GetRelation(GBR)->GetTrust(), 4);
	EXPECT_TRUE(Country(FRA)->GetRelation(GBR)->HasMilitaryAccess());
	EXPECT_EQ(Country(FRA)->GetRelation(NAR)->GetValue(), CRelation::UNSET_VALUE);
	EXPECT_EQ(Logged("Unknown tag"), unknown);
}

TEST_F(CRelationTest, AgreementsLinkBothWaysAndNameTheirDirection)
{
	CGameState::GetInstance()->SetDate(Day("1700.1.1"));
	Diplomacy().Read(*ReaderOver("alliance = { first = FRA second = GBR }\n"
								 "relation = { first = FRA second = GBR value = 100 }\n"
								 "guarantee = { first = FRA second = VAL start_date = 1699.1.1 }\n"
								 "vassal = { first = GBR second = OST start_date = 1650.1.1 }\n"
								 "subsidies = { first = VAL second = GBR start_date = 1699.12.1 amount = 2.5 duration = 6 }\n}"));
	// A relation entry does not belong in this block and is reported once, while the alliance
	// entry is accepted without a message.
	EXPECT_EQ(Logged("Unknown tag in diplomacy field in savegame <relation>"), 1U);
	EXPECT_EQ(Logged("<alliance>"), 0U);

	// The queries differ in whose role they name. IsGuaranteeing speaks of the country that owns
	// the relation, but IsVassal and IsOverlord speak of the other one: GBR's relation to OST says
	// that OST is the vassal.
	EXPECT_TRUE(Country(FRA)->GetRelation(VAL)->IsGuaranteeing());
	EXPECT_TRUE(Country(VAL)->GetRelation(FRA)->IsGuaranteedBy());
	EXPECT_FALSE(Country(VAL)->GetRelation(FRA)->IsGuaranteeing());
	EXPECT_TRUE(Country(GBR)->GetRelation(OST)->IsVassal());
	EXPECT_TRUE(Country(OST)->GetRelation(GBR)->IsOverlord());
	EXPECT_TRUE(Country(OST)->GetRelation(GBR)->HasAccess());
	EXPECT_EQ(Country(OST)->GetOverlordTag(), Tag(GBR));
	EXPECT_TRUE(Country(VAL)->GetRelation(GBR)->GivesSubsidies());
	EXPECT_TRUE(Country(GBR)->GetRelation(VAL)->ReceivesSubsidies());
	// The relation hands out a more general type, and the amount is found only on the subsidies
	// class.
	const auto* subsidies = dynamic_cast<const CSubsidiesAgreement*>(Country(GBR)->GetRelation(VAL)->GetSubsidiesAgreement());
	ASSERT_NE(subsidies, nullptr);
	EXPECT_EQ(subsidies->GetAmount(), CFixedPoint::FromRaw(2500));

	// A cancelled agreement is not saved; the rest are, in bucket order.
	Diplomacy().GetAgreements(FRA).front()->SetCancel(true);
	const std::string written = WrittenMembers(Diplomacy());
	EXPECT_EQ(written.find("guarantee"), std::string::npos) << written;
	EXPECT_LT(written.find("vassal"), written.find("subsidies")) << written;
	EXPECT_NE(written.find("duration=6"), std::string::npos) << written;

	// Agreements are filed under their first country. The vassal agreement, with GBR first, moves
	// to NAR's list; the subsidies stay in VAL's list and only their second tag changes. That is
	// why NAR's list has one entry, not two.
	Diplomacy().MoveAgreements(GBR, Tag(NAR));
	EXPECT_TRUE(Diplomacy().GetAgreements(GBR).empty());
	ASSERT_EQ(Diplomacy().GetAgreements(NAR).size(), 1U);
	EXPECT_EQ(Diplomacy().GetAgreements(VAL).front()->GetSecond(), Tag(NAR));
}

TEST_F(CRelationTest, GuaranteeEndsAtTheFirstMonthlyCheckAfterTwoYears)
{
	CGameState::GetInstance()->SetDate(Day("1700.1.1"));
	auto* guarantee = new CGuaranteeAgreement();
	guarantee->Init(Tag(FRA), Tag(VAL), Day("1700.1.1"));
	guarantee->Apply();
	Diplomacy().AddAgreement(guarantee, true);

	// One day short of two years, so neither side's check may end it.
	CGameState::GetInstance()->SetDate(Day("1701.12.31"));
	Country(FRA)->EndExpiredAgreements();
	Country(VAL)->EndExpiredAgreements();
	EXPECT_NE(Country(VAL)->GetRelation(FRA)->GetGuaranteeAgreement(), nullptr);

	CGameState::GetInstance()->SetDate(Day("1702.1.2"));
	// The guarantor's own relation leaves it; the guaranteed country's ends it, once.
	Country(FRA)->EndExpiredAgreements();
	// The guarantor has to be checked first: once VAL's check has run, the link is gone from both
	// sides and this would show nothing.
	EXPECT_NE(Country(FRA)->GetRelation(VAL)->GetGuaranteeAgreement(), nullptr);
	Country(VAL)->EndExpiredAgreements();
	EXPECT_EQ(Country(FRA)->GetRelation(VAL)->GetGuaranteeAgreement(), nullptr);
	EXPECT_EQ(Country(VAL)->GetRelation(FRA)->GetGuaranteeAgreement(), nullptr);
	EXPECT_TRUE(Diplomacy().GetAgreements(FRA).empty());
}

TEST_F(CRelationTest, SubsidiesArePaidMonthlyAndEndWithTheirMonthsOrThePayeesPeace)
{
	CGameState::GetInstance()->SetDate(Day("1700.1.1"));
	// The payee must be at war, since its peace ends subsidies before their months are up.
	Country(GBR)->SetAtWar(true);
	StartSubsidies(FRA, GBR, CFixedPoint(3), 2);
	// Each country books its own half, the payer an expense and the payee an income, so both calls
	// are needed.
	Country(FRA)->BookSubsidies();
	Country(GBR)->BookSubsidies();
	EXPECT_EQ(Country(FRA)->GetLedger().GetThisMonthExpense()[EXPENSE_WAR_SUBSIDIES], CFixedPoint(3));
	EXPECT_EQ(Country(GBR)->GetLedger().GetThisMonthIncome()[INCOME_SUBSIDIES], CFixedPoint(3));

	// Two months from 1700.1.1 lead to 1700.3.1. The agreement still stands on that day and is
	// over on the next. The payer's check alone removes the link from both sides.
	CGameState::GetInstance()->SetDate(Day("1700.3.1"));
	Country(FRA)->EndExpiredAgreements();
	EXPECT_TRUE(Country(FRA)->GetRelation(GBR)->HasSubsidiesAgreement());
	CGameState::GetInstance()->SetDate(Day("1700.3.2"));
	Country(FRA)->EndExpiredAgreements();
	EXPECT_FALSE(Country(GBR)->GetRelation(FRA)->HasSubsidiesAgreement());

	// No months at all: over as soon as the day has passed.
	StartSubsidies(FRA, GBR, CFixedPoint(1), 0);
	// Started on 1700.3.2 with 0 months, it lasts out that day and ends on 1700.3.3. This time the
	// payee's check ends it, so either side can.
	Country(GBR)->EndExpiredAgreements();
	EXPECT_TRUE(Country(GBR)->GetRelation(FRA)->HasSubsidiesAgreement());
	CGameState::GetInstance()->SetDate(Day("1700.3.3"));
	Country(GBR)->EndExpiredAgreements();
	EXPECT_FALSE(Country(GBR)->GetRelation(FRA)->HasSubsidiesAgreement());

	// Twelve months are far from over, so only the payee's peace can be what ends this one.
	StartSubsidies(FRA, GBR, CFixedPoint(1), 12);
	Country(GBR)->SetAtWar(false);
	Country(FRA)->EndExpiredAgreements();
	EXPECT_FALSE(Country(FRA)->GetRelation(GBR)->HasSubsidiesAgreement());
	EXPECT_TRUE(Diplomacy().GetAgreements(FRA).empty());
}

TEST_F(CRelationTest, WarSubsidiesStartBookAndEndWithTheRelationMovedByTheMoney)
{
	// The fixture restores only its own limits, so this test keeps the two factors and puts them
	// back at its end.
	const CFixedPoint factor = NDiplomacy::WARSUBSIDY_RELATION_FACTOR;
	const CFixedPoint cancelFactor = NDiplomacy::CANCEL_WARSUBSIDY_RELATION_FACTOR;
	NDiplomacy::WARSUBSIDY_RELATION_FACTOR = CFixedPoint::FromRaw(250);
	NDiplomacy::CANCEL_WARSUBSIDY_RELATION_FACTOR = CFixedPoint::FromRaw(100);
	CGameState::GetInstance()->SetDate(Day("1700.1.1"));
	Country(GBR)->SetAtWar(true);
	Country(FRA)->SetRelation(Tag(GBR), CFixedPoint(10));

	// 2.5 a month for 3 months at a factor of 0.25: 1.875, rounded to 2.
	CWarSubsidyAction start(Tag(FRA), Tag(GBR), Day("1700.1.1"), true, 3, CFixedPoint::FromRaw(2500));
	ASSERT_TRUE(start.CheckRules());
	start.Execute();
	// 10 + 2 = 12, and the pair has to agree in both directions.
	EXPECT_EQ(Country(FRA)->GetRelation(GBR)->GetValue(), CFixedPoint(12));
	EXPECT_EQ(Country(GBR)->GetRelation(FRA)->GetValue(), CFixedPoint(12));
	EXPECT_TRUE(Country(FRA)->GetRelation(GBR)->GivesSubsidies());
	Country(FRA)->BookSubsidies();
	EXPECT_EQ(Country(FRA)->GetLedger().GetThisMonthExpense()[EXPENSE_WAR_SUBSIDIES], CFixedPoint::FromRaw(2500));

	// Any link blocks a start, whichever way it pays; a negative sum is refused outright.
	EXPECT_FALSE(start.CheckRules());
	EXPECT_FALSE(CWarSubsidyAction(Tag(GBR), Tag(FRA), Day("1700.1.1"), true, 3, CFixedPoint(1)).CheckRules());
	EXPECT_FALSE(CWarSubsidyAction(Tag(VAL), Tag(GBR), Day("1700.1.1"), true, 3, CFixedPoint(-1)).CheckRules());
	// The false flag asks for a cancel, and VAL has no subsidies with GBR that could be cancelled.
	EXPECT_FALSE(CWarSubsidyAction(Tag(VAL), Tag(GBR), Day("1700.1.1"), false, 3, CFixedPoint(1)).CheckRules());

	// The payee may cancel too; the loss comes from the agreement's figures: 2.5 x 3 x 0.1 = 0.75, rounded to 1.
	CWarSubsidyAction cancel(Tag(GBR), Tag(FRA), Day("1700.2.1"), false, 0, CFixedPoint());
	ASSERT_TRUE(cancel.CheckRules());
	cancel.Execute();
	// 12 - 1 = 11. The action itself carried 0 months and no money, so a loss worked out from its
	// own figures would have left 12.
	EXPECT_EQ(Country(FRA)->GetRelation(GBR)->GetValue(), CFixedPoint(11));
	EXPECT_FALSE(Country(FRA)->GetRelation(GBR)->HasSubsidiesAgreement());
	EXPECT_FALSE(Country(GBR)->GetRelation(FRA)->HasSubsidiesAgreement());
	EXPECT_TRUE(Diplomacy().GetAgreements(FRA).empty());
	// The same action object passes again, because CheckRules looks at the present links and GBR
	// is still at war.
	EXPECT_TRUE(start.CheckRules());

	NDiplomacy::WARSUBSIDY_RELATION_FACTOR = factor;
	NDiplomacy::CANCEL_WARSUBSIDY_RELATION_FACTOR = cancelFactor;
}
