/*
 * Checks the conditions on war, war exhaustion, prestige and bankruptcy against a France whose
 * state is set in the fixture, with the Brennish Crown as FROM. Holds evaluates the whole parsed
 * block, while Line asks its single leaf for the tooltip in either sense. The tests move the date
 * or the war state in between to see the answers change.
 */
#include "TriggerTestSupport.h"

#include "core/LogChannels.h"
#include "rules/Defines.h"

namespace
{
// France: prestige 0.5, war exhaustion 9.999, at peace, bankrupt on 1700.1.1 with five years to suffer it;
// Brennish Crown: prestige 0.6. The game's date is 1705.1.1.
class CountryStateTriggerTest : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		// The define is shared by the whole program, so its value is kept here and put back in
		// TearDown; otherwise later tests would run with five years.
		m_BankruptcyYears = NBase::BANKRUPCY_YEARS;
		NBase::BANKRUPCY_YEARS = 5;
		// Exactly five years after the bankruptcy of 1700.1.1, which puts the game on the last
		// hour that still counts as bankrupt.
		CGameState::GetInstance()->SetDate(CDate::FromString("1705.1.1"));
		Country(FRA)->Read(*ReaderOver("prestige = 0.5 war_exhaustion = 9.999 last_bankrupt = \"1700.1.1\""));
		Country(GBR)->Read(*ReaderOver("prestige = 0.6"));
	}

	void TearDown() override
	{
		NBase::BANKRUPCY_YEARS = m_BankruptcyYears;
		CScriptTestWorld::TearDown();
	}

	// The scope of France with the Brennish Crown as FROM.
	static CScriptScope FranceScope()
	{
		CScriptScope scope;
		Place(scope, FRA, 1);
		scope.SetFromCountry(Tag(GBR));
		return scope;
	}

	static bool Holds(const char* condition, CScriptScope scope) { return ReadCondition(condition)->Evaluate(scope); }

	static std::string Line(const char* condition, bool negated)
	{
		CScriptScope scope = FranceScope();
		return ReadCondition(condition)->GetChildren().GetHead()->m_Value->GetTooltip(scope, negated, 0);
	}

private:
	DefineInt m_BankruptcyYears = 0;
};
}

TEST_F(CountryStateTriggerTest, ConditionsCompareTheScopesCountryWithTheirValue)
{
	// Compared with itself, France's prestige holds by equality; against FROM it fails, as 0.5 is
	// below 0.6.
	struct
	{
		const char* condition;
		bool holds;
	} cases[] = {
		{"war = yes", false},
		{"war = no", true},
		{"war_exhaustion = 9.999", true},
		{"war_exhaustion = 10", false},
		{"prestige = 0.5", true},
		{"prestige = 0.501", false},
		{"prestige = this", true},
		{"prestige = from", false},
		{"is_bankrupt = yes", true},
		{"is_bankrupt = no", false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Holds(c.condition, FranceScope()), c.holds) << c.condition;
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());

	Country(FRA)->SetAtWar(true);
	EXPECT_TRUE(Holds("war = yes", FranceScope()));
	// A country that knows no country in the database fulfils none of them, whatever the value.
	CScriptScope nowhere;
	// Prestige and war exhaustion of -1 would hold for France, so their failure here comes from
	// the missing country and not from the number.
	nowhere.SetCountry(CCountryTag("XXX", -1));
	for (const char* condition : {"war = no", "war_exhaustion = -1", "prestige = -1", "is_bankrupt = no"})
		EXPECT_FALSE(Holds(condition, nowhere)) << condition;
}

TEST_F(CountryStateTriggerTest, ABankruptcyLastsToTheHourItsYearsRunOut)
{
	EXPECT_TRUE(Holds("is_bankrupt = yes", FranceScope()));
	// The end is inclusive: at hour 0 the bankruptcy still holds, and one hour later it is over.
	CGameState::GetInstance()->SetDate(CDate::FromString("1705.1.1.1"));
	EXPECT_TRUE(Holds("is_bankrupt = no", FranceScope()));
	EXPECT_FALSE(Holds("is_bankrupt = yes", FranceScope()));
}

TEST_F(CountryStateTriggerTest, TooltipsNameTheStateOfTheSenseAsked)
{
	// Negating a yes/no condition gives the text of the opposite value, so "war = no" negated
	// reads like "war = yes". A country given as the value appears by name in place of the number.
	struct
	{
		const char* condition;
		std::string fulfilled;
		std::string negated;
	} cases[] = {
		{"war = yes", "At war\n", "At peace\n"},
		{"war = no", "At peace\n", "At war\n"},
		{"is_bankrupt = yes", "Bankrupt\n", "Solvent\n"},
		{"is_bankrupt = no", "Solvent\n", "Bankrupt\n"},
		// Prestige shows a hundred times its value, exhaustion with one decimal cut off.
		{"prestige = 0.5", "Prestige at least \xA7Y" "50.0\xA7W\n", "Prestige below \xA7Y" "50.0\xA7W\n"},
		{"prestige = this", "Prestige at least \xA7YFrankmark\xA7W\n", "Prestige below \xA7YFrankmark\xA7W\n"},
		{"prestige = from", "Prestige at least \xA7YBrennish Crown\xA7W\n", "Prestige below \xA7YBrennish Crown\xA7W\n"},
		{"war_exhaustion = 10.96", "Weariness at least \xA7Y" "10.9\xA7W\n", "Weariness below \xA7Y" "10.9\xA7W\n"},
	};
	for (const auto& c : cases)
	{
		// The line depends on the condition and the sense asked, not on whether it holds: "At war"
		// is expected although France is at peace.
		EXPECT_EQ(Line(c.condition, false), c.fulfilled) << c.condition;
		EXPECT_EQ(Line(c.condition, true), c.negated) << c.condition;
	}
}
