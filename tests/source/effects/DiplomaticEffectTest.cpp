// The effects between countries: war, relations, alliances, vassals, inheritance, releases and military access.
#include "StateEffectTestSupport.h"

#include "country/CountryDatabase.h"
#include "country/Monarch.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/MessageHandler.h"
#include "rules/CultureDatabase.h"
#include "rules/Defines.h"

namespace
{
class DiplomaticEffectTest : public CStateEffectWorld
{
protected:
	void SetUp() override
	{
		CStateEffectWorld::SetUp();
		CTextDatabase::Create(Texts() + ProvinceTexts() + EffectTexts() + StateTexts() + DiplomaticTexts(), 1);
		auto types = ReaderOver("WEDECLWAR = { log = yes }\nDECLWAR = { log = yes }\nDECLWAROTHER = { log = yes }\n",
			"messagetypes.txt");
		CMessageHandler::GetInstance()->ReadMessageTypes(*types);
		for (int first : {FRA, GBR, VAL, OST, NAR})
		{
			for (int second : {FRA, GBR, VAL, OST, NAR})
				Country(first)->GetRelation(second)->SetValue(CFixedPoint());
		}
	}

	static std::string DiplomaticTexts()
	{
		return "WAR_EFFECT;War on $WHO$;\nALLIANCE_EFFECT;Ally with $WHO$;\nRELATION_CHANGE;$PASSIVE$ to $ACTIVE$: $MUCH$;\n"
			   "RELEASE_OUR_VASSAL;$THEM$ goes free;\nINHERIT;Inherit $WHO$;\nVASSALIZE;Vassalize $WHO$;\n"
			   "RELEASE;Release $WHO$;\nRELEASE_VASSAL_EFFECT;Release $TARGET$ as vassal;\n"
			   "MILITARY_ACCESS;Access for $THEM$;\nPEACE_EFFECT;Peace with $THEM$;\n";
	}

	static CCountryTag Overlord(int country) { return Country(country)->GetOverlordTag(); }
	static CFixedPoint Relation(int from, int to) { return Country(from)->GetRelation(to)->GetValue(); }

	CDefineOverride<CFixedPoint> m_Min{NDiplomacy::RELATION_MIN, CFixedPoint(-200)};
	CDefineOverride<CFixedPoint> m_Max{NDiplomacy::RELATION_MAX, CFixedPoint(200)};
};

// A declaration of war shows until the two fight; it is never made against oneself or twice.
TEST_F(DiplomaticEffectTest, WarIsDeclaredOnceAndItsTextFollowsTheWar)
{
	EXPECT_EQ(Describe("war = VAL"), "War on \xA7YValdoria\xA7W\n");
	EXPECT_EQ(Describe("war = REB"), "");
	Run("war = VAL");
	const CWar* war = Country(FRA)->GetWarWith(Tag(VAL));
	ASSERT_NE(war, nullptr);
	EXPECT_EQ(Describe("war = VAL"), "") << "already at war";
	Run("war = VAL");
	EXPECT_EQ(Country(FRA)->GetWarWith(Tag(VAL)), war) << "no second war";
	EXPECT_EQ(Describe("war = FRA"), "War on \xA7YFrankmark\xA7W\n") << "shown against the country itself";
	Run("war = FRA");
	EXPECT_EQ(Country(FRA)->GetWarWith(Tag(FRA)), nullptr);
}

// The relation moves alike both ways and stays within its limits; the text shows the whole amount coloured.
TEST_F(DiplomaticEffectTest, RelationChangesBothWaysWithinItsLimits)
{
	EXPECT_EQ(Describe("relation = { who = VAL value = -50 }"), "Valdoria to Frankmark: \xA7R-50\xA7W\n");
	EXPECT_EQ(Describe("relation = { who = VAL value = 25.5 }"), "Valdoria to Frankmark: \xA7G" "25\xA7W\n");
	Run("relation = { who = VAL value = -50 }");
	EXPECT_EQ(Relation(FRA, VAL), CFixedPoint(-50));
	EXPECT_EQ(Relation(VAL, FRA), CFixedPoint(-50));
	Run("relation = { who = VAL value = -500 }");
	EXPECT_EQ(Relation(FRA, VAL), CFixedPoint(-200));
	EXPECT_EQ(Relation(VAL, FRA), CFixedPoint(-200));
	// Inside a block of another country "this" names the country the script started with.
	CScriptScope child = m_Scope;
	Place(child, GBR, 0);
	ReadEffects("relation = { who = this value = 30 }")->Execute(child, 0);
	EXPECT_EQ(Relation(GBR, FRA), CFixedPoint(30));
	Run("relation = { who = league_leader value = 30 }");
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

TEST_F(DiplomaticEffectTest, AnAllianceShowsOnlyOutsideTheCoalition)
{
	EXPECT_EQ(Describe("create_alliance = GBR"), "") << "FRA and GBR share a coalition";
	EXPECT_EQ(Describe("create_alliance = VAL"), "Ally with \xA7YValdoria\xA7W\n");
}

// Vassalizing moves a vassal from its overlord; only one's own vassal is freed, also through "this".
TEST_F(DiplomaticEffectTest, VassalsAreTakenMovedAndFreed)
{
	EXPECT_EQ(Describe("vassalize = FRA"), "");
	Run("vassalize = FRA");
	EXPECT_FALSE(Overlord(FRA).IsValid());
	EXPECT_EQ(Describe("vassalize = VAL"), "Vassalize Valdoria\n");
	Run("vassalize = VAL");
	EXPECT_EQ(Overlord(VAL), Tag(FRA));
	EXPECT_TRUE(Country(FRA)->GetRelation(VAL)->IsVassal());
	CScriptScope ost = m_Scope;
	Place(ost, OST, 0);
	ReadEffects("vassalize = VAL")->Execute(ost, 0);
	EXPECT_EQ(Overlord(VAL), Tag(OST));
	EXPECT_FALSE(Country(FRA)->GetRelation(VAL)->HasVassalAgreement()) << "the old bond is gone";
	Run("free_vassal = VAL");
	EXPECT_EQ(Overlord(VAL), Tag(OST)) << "not FRA's vassal";
	EXPECT_EQ(Describe("free_vassal = VAL"), "Valdoria goes free\n");
	// In a block of VAL, "this" pairs the THIS country OST with VAL.
	ost.MakeRoot();
	CScriptScope child = ost;
	Place(child, VAL, 0);
	ReadEffects("free_vassal = this")->Execute(child, 0);
	EXPECT_FALSE(Overlord(VAL).IsValid());
	// An overlord that vassalizes its own overlord ends its own bond first.
	Run("vassalize = GBR");
	CScriptScope gbr = m_Scope;
	Place(gbr, GBR, 0);
	ReadEffects("vassalize = FRA")->Execute(gbr, 0);
	EXPECT_EQ(Overlord(FRA), Tag(GBR));
	EXPECT_FALSE(Overlord(GBR).IsValid());
}

// A white peace ends the war of the pair, also through "this" and "from"; a pair at peace, or one country alone,
// changes nothing.
TEST_F(DiplomaticEffectTest, WhitePeaceEndsTheWarOfThePair)
{
	EXPECT_EQ(Describe("white_peace = VAL"), "Peace with Valdoria\n");
	Run("white_peace = VAL");
	EXPECT_FALSE(Country(FRA)->IsAtWarWith(Tag(VAL)));
	const CFixedPoint prestige = Country(FRA)->GetPrestige();
	Run("war = VAL");
	CWar* war = Country(FRA)->GetWarWith(Tag(VAL));
	ASSERT_NE(war, nullptr);
	Run("white_peace = this");
	EXPECT_TRUE(Country(FRA)->IsAtWarWith(Tag(VAL))) << "at the top of the script \"this\" is the scope's own country";
	CScriptScope val = m_Scope;
	Place(val, VAL, 0);
	EXPECT_EQ(ReadEffects("white_peace = this")->Describe(val, 0, "", 0), "Peace with Valdoria\n");
	ReadEffects("white_peace = this")->Execute(val, 0);
	EXPECT_FALSE(Country(FRA)->IsAtWarWith(Tag(VAL)));
	EXPECT_FALSE(war->HasParticipants());
	EXPECT_FALSE(war->GetVictor().IsValid());
	EXPECT_EQ(Country(FRA)->GetPrestige(), prestige);

	Run("war = OST");
	ASSERT_TRUE(Country(FRA)->IsAtWarWith(Tag(OST)));
	CScriptScope ost = m_Scope;
	Place(ost, OST, 0);
	ReadEffects("white_peace = from")->Execute(ost, 0);
	EXPECT_TRUE(Country(FRA)->IsAtWarWith(Tag(OST))) << "no FROM country";
	ost.SetFromCountry(Tag(FRA));
	ReadEffects("white_peace = from")->Execute(ost, 0);
	EXPECT_FALSE(Country(FRA)->IsAtWarWith(Tag(OST)));
}

TEST_F(DiplomaticEffectTest, InheritingAnnexesButNeverTheCountryItself)
{
	EXPECT_EQ(Describe("inherit = OST"), "Inherit OST\n");
	Run("inherit = FRA");
	EXPECT_EQ(Province(1)->GetOwner(), Tag(FRA));
	Run("inherit = OST");
	EXPECT_EQ(Province(5)->GetOwner(), Tag(FRA));
	EXPECT_EQ(Country(OST)->GetNumOwnedProvinces(), 0);
}

// A release hands over the cores even to a country that exists (with no text), and gives a new country a ruler.
TEST_F(DiplomaticEffectTest, ReleaseHandsOverCoresAndCrownsANewCountry)
{
	EXPECT_EQ(Describe("release = VAL"), "") << "Valdoria owns land";
	Run("release = VAL");
	EXPECT_EQ(Province(2)->GetOwner(), Tag(VAL));
	Core(NAR, 2);
	CScriptScope val = m_Scope;
	Place(val, VAL, 0);
	EXPECT_EQ(ReadEffects("release = NAR")->Describe(val, 0, "", 0), "Release NAR\n");
	EXPECT_FALSE(Country(NAR)->GetMonarch().IsRealMonarch());
	ReadEffects("release = NAR")->Execute(val, 0);
	EXPECT_EQ(Province(2)->GetOwner(), Tag(NAR));
	EXPECT_TRUE(Country(NAR)->GetMonarch().IsRealMonarch());
}

// Only a releasable country is released as a vassal, never with the capital, at the best relation.
TEST_F(DiplomaticEffectTest, ReleaseVassalKeepsTheCapitalAndNeedsAReleasableCountry)
{
	const CCulture* frankish = CultureDatabase::GetInstance()->GetCulture("frankish");
	for (int id : {1, 2})
	{
		Province(id)->SetCulture(frankish, false);
		Core(NAR, id);
	}
	EXPECT_EQ(Describe("release_vassal = random"), "");
	Run("release_vassal = VAL");
	EXPECT_EQ(Province(2)->GetOwner(), Tag(FRA)) << "Valdoria owns land: not releasable";
	Country(NAR)->SetPrimaryCulture(frankish);
	EXPECT_EQ(Describe("release_vassal = NAR"), "Release NAR as vassal\n");
	Run("release_vassal = NAR");
	EXPECT_EQ(Province(1)->GetOwner(), Tag(FRA)) << "never the capital";
	EXPECT_EQ(Province(2)->GetOwner(), Tag(NAR));
	EXPECT_EQ(Overlord(NAR), Tag(FRA));
	EXPECT_EQ(Relation(FRA, NAR), CFixedPoint(200));
	EXPECT_EQ(Relation(NAR, FRA), CFixedPoint(200));
	EXPECT_TRUE(Country(FRA)->IsCachedDataDirty());
	EXPECT_EQ(Describe("release_vassal = random"), "") << "nothing left to release";
}

TEST_F(DiplomaticEffectTest, MilitaryAccessIsGrantedTowardsTheTarget)
{
	EXPECT_EQ(Describe("military_access = VAL"), "Access for Frankmark\n");
	Run("military_access = VAL");
	EXPECT_TRUE(Country(FRA)->GetRelation(VAL)->HasMilitaryAccess());
	EXPECT_FALSE(Country(VAL)->GetRelation(FRA)->HasMilitaryAccess());
}

// A value that names no country ("---": an unknown tag, league_leader, the controller of unowned land) never acts
// on the placeholder country, and shows no line.
TEST_F(DiplomaticEffectTest, NamingNoCountryDoesNothing)
{
	CCountry* placeholder = CountryDatabase::GetInstance()->GetCountries()[0];
	Country(FRA)->GetRelation(0)->SetValue(CFixedPoint());
	const char* const effects[] = {"war = XYZ", "relation = { who = league_leader value = -50 }",
		"relation = { who = XYZ value = -50 }", "inherit = XYZ", "vassalize = XYZ", "release = XYZ"};
	for (const char* effect : effects)
	{
		EXPECT_EQ(Describe(effect), "") << effect;
		Run(effect);
		EXPECT_EQ(Country(FRA)->GetRelation(0)->GetWar(), nullptr) << effect;
		EXPECT_EQ(Relation(FRA, 0), CFixedPoint()) << effect;
		EXPECT_FALSE(placeholder->GetAnnexedBy().IsValid()) << effect;
		EXPECT_FALSE(placeholder->GetOverlordTag().IsValid()) << effect;
		EXPECT_EQ(Province(1)->GetOwner(), Tag(FRA)) << effect;
	}
}
}
