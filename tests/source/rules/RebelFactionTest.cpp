#include "../military/MovementWorld.h"

#include "core/LogChannels.h"
#include "country/Government.h"
#include "country/GovernmentDatabase.h"
#include "rules/RebelFaction.h"
#include "rules/RebelType.h"
#include "rules/RebelTypeDatabase.h"

#include <string>

namespace
{
// Valdoria's monarchy may become the republic; the theocracy is for no new country.
constexpr const char* kGovernments = "monarchy = { monarchy = yes allowed_conversion = { republic = 1 } }\n"
									 "republic = { republic = yes allowed_conversion = { monarchy = 1 } }\n"
									 "theocracy = { valid_for_new_country = no }\n";

class RebelFactionTest : public CMovementWorld
{
protected:
	void SetUp() override
	{
		CMovementWorld::SetUp();
		CTextDatabase::Create(Texts() + MilitaryTexts() + MovementTexts() + kRebelTexts, 1);
		auto governments = ReaderOver(kGovernments, "common/governments.txt");
		GovernmentDatabase::GetInstance()->Load(*governments);
		Country(VAL)->SetGovernment(GovernmentDatabase::GetInstance()->GetGovernment("monarchy"));
		LoadTypes("loyalists = { area = culture friend = VAL government = any }\n"
				  "republicans = { area = nation friend = VAL government = republic }\n"
				  "anti = { area = nation friend = VAL government = anti }\n"
				  "nationless = { area = nation }\n"
				  "rabble = { area = all siege_won_trigger = { owned_by = GBR } }\n");
	}

	void TearDown() override
	{
		for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
			country->SetGovernment(GovernmentDatabase::GetNoGovernment());
		CRebelTypeDatabase::DestroyInstance();
		GovernmentDatabase::DestroyInstance();
		CMovementWorld::TearDown();
	}

	static void LoadTypes(const std::string& text)
	{
		auto reader = ReaderOver(text, "common/rebel_types.txt");
		CRebelTypeDatabase::GetInstance()->ReadFile(*reader);
	}

	static const CRebelType& Type(const std::string& name)
	{
		return *CRebelTypeDatabase::GetInstance()->GetRebelType(name);
	}

	// A new movement of the type in the province, without armies.
	CRebelFaction& Rise(const std::string& type, int province)
	{
		return *CGameState::GetInstance()->CreateRebelFaction(*Province(province), Type(type), 0);
	}

	static constexpr const char* kRebelTexts = "ST;st;\nND;nd;\nRD;rd;\nTH;th;\n"
											   "REPUBLICANS;Republicans;\nMONARCHISTS;Monarchists;\nTHEOCRATS;Theocrats;\n"
											   "loyalists_name;$GOVERNMENT$;\nloyalists_army;Loyal Band;\n"
											   "rabble_name;Rabble;\nrabble_army;Mob;\n";
};
}

// With a friend the movement is at home exactly in the friend's land; without one, by its area.
TEST_F(RebelFactionTest, HomeGroundIsTheFriendsLandOrTheArea)
{
	const CRebelFaction& loyalists = Rise("loyalists", 4);
	const CRebelFaction& nationless = Rise("nationless", 4);
	const CRebelFaction& rabble = Rise("rabble", 4);
	for (int id : {1, 2, 4, 5, 6, 8})
	{
		EXPECT_EQ(loyalists.IsProvinceInArea(*Province(id)), id == 4) << id;
		// The owner of "---" stands for the missing friend: only land nobody owns.
		EXPECT_EQ(nationless.IsProvinceInArea(*Province(id)), Province(id)->GetOwner().GetIndex() == 0) << id;
		EXPECT_TRUE(rabble.IsProvinceInArea(*Province(id))) << id;
	}
	EXPECT_TRUE(loyalists.IsFriend(VAL));
	EXPECT_FALSE(rabble.IsFriend(VAL));
}

// The friend's government wins when it suits; else the best suited one a new country may have.
TEST_F(RebelFactionTest, ChoosesTheGovernmentTheTypeWants)
{
	const struct
	{
		const char* type;
		const char* government;
		const char* name;
	} cases[] = {
		{"loyalists", "monarchy", "Monarchists"},
		{"republicans", "republic", ""},
		{"anti", "republic", ""},
	};
	for (const auto& c : cases)
	{
		const CRebelFaction& faction = Rise(c.type, 4);
		ASSERT_NE(faction.GetGovernment(), nullptr) << c.type;
		EXPECT_EQ(faction.GetGovernment()->GetScriptName(), c.government) << c.type;
		if (*c.name != '\0')
		{
			EXPECT_EQ(faction.GetName(), c.name) << c.type;
		}
	}
}

// New armies are numbered with the ordinal suffix of their number: 11 to 13 take "th".
TEST_F(RebelFactionTest, ArmiesAreNumberedWithOrdinalSuffixes)
{
	CRebelFaction& faction = Rise("loyalists", 4);
	std::vector<std::string> names;
	for (int n = 1; n <= 22; ++n)
	{
		const CIdPair id = faction.SpawnRebels(*Province(4), 1);
		names.push_back(dynamic_cast<CUnit*>(FindObjectById(id))->GetName());
	}
	const struct
	{
		int n;
		const char* name;
	} cases[] = {{1, "1st Loyal Band"}, {2, "2nd Loyal Band"}, {3, "3rd Loyal Band"}, {4, "4th Loyal Band"},
		{11, "11th Loyal Band"}, {12, "12th Loyal Band"}, {13, "13th Loyal Band"}, {21, "21st Loyal Band"},
		{22, "22nd Loyal Band"}};
	for (const auto& c : cases)
		EXPECT_EQ(names[static_cast<std::size_t>(c.n - 1)], c.name) << c.n;
	EXPECT_TRUE(faction.HasArmyNamed("7th Loyal Band"));
	EXPECT_EQ(faction.SpawnRebels(*Province(4), 0), CIdPair()) << "size 0 raises nothing";
	EXPECT_EQ(faction.GetArmies().size(), 22u);
}

// A won siege makes the province the movement's whether or not the type's conditions hold.
TEST_F(RebelFactionTest, AWonSiegeAddsTheProvinceEvenWhenItsConditionsFail)
{
	CRebelFaction& rabble = Rise("rabble", 4);
	rabble.OnSiegeWon(4);
	rabble.OnSiegeWon(3);
	rabble.OnSiegeWon(4);
	EXPECT_EQ(rabble.GetProvinces(), (std::vector<int>{4, 3}));
	std::vector<int> british;
	rabble.GetProvincesOwnedBy(GBR, british);
	EXPECT_EQ(british, std::vector<int>{3});
	EXPECT_TRUE(rabble.ConcernsCountry(GBR));
	EXPECT_FALSE(rabble.ConcernsCountry(OST));
}

// More supply where the movement holds the land or is at home, some under siege, least elsewhere.
TEST_F(RebelFactionTest, SupplyFollowsHomeGround)
{
	CRebelFaction& republicans = Rise("republicans", 4);
	CRebelFaction& rabble = Rise("rabble", 4);
	republicans.OnSiegeWon(2);
	// 1.000 plus the province's supply limit modifier (none here), times the factor, times 5000.
	EXPECT_EQ(republicans.GetSupplyLimit(*Province(2)), CFixedPoint(25000)) << "held: 5";
	EXPECT_EQ(republicans.GetSupplyLimit(*Province(4)), CFixedPoint(15000)) << "the friend's land: 3";
	EXPECT_EQ(republicans.GetSupplyLimit(*Province(5)), CFixedPoint(5000)) << "elsewhere: 1";
	EXPECT_EQ(rabble.GetSupplyLimit(*Province(5)), CFixedPoint(15000)) << "area all: 3";
}

// A faction's save block reads back to the same faction; an unknown government is chosen anew and logged.
TEST_F(RebelFactionTest, AFactionRoundTripsThroughItsSaveBlock)
{
	CRebelFaction& faction = Rise("loyalists", 4);
	faction.SpawnRebels(*Province(4), 2);
	faction.OnSiegeWon(2);
	const std::string written = WrittenMembers(faction);
	EXPECT_NE(written.find("type=\"loyalists\""), std::string::npos) << written;
	EXPECT_NE(written.find("provinces={ 2 }"), std::string::npos) << written;

	CRebelFaction read;
	auto reader = ReaderOver(written + "}\n", "test.vrn");
	read.Read(*reader);
	EXPECT_EQ(WrittenMembers(read), written);
	EXPECT_EQ(read.GetType(), &Type("loyalists"));
	EXPECT_EQ(read.GetProvince(), Province(4));
	EXPECT_EQ(read.GetArmies(), faction.GetArmies());

	CRebelFaction repaired;
	std::string unknown = written;
	unknown.replace(unknown.find("government=\"monarchy\""), 21, "government=\"tyranny\"");
	auto unknownReader = ReaderOver(unknown + "}\n", "test.vrn");
	repaired.Read(*unknownReader);
	ASSERT_NE(repaired.GetGovernment(), nullptr);
	EXPECT_EQ(repaired.GetGovernment()->GetScriptName(), "monarchy");
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
		return line.find("unknown government 'tyranny'") != std::string::npos;
	}));
}
