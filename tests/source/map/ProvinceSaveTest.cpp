#include "ProvinceWorld.h"

#include "core/ChecksumFile.h"
#include "core/LogChannels.h"
#include "diplomacy/War.h"
#include "gamestate/ProvinceHistory.h"
#include "gamestate/ProvinceHistoryEntry.h"
#include "script/Keywords.h"
#include "script/ScriptWriter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace
{
class ProvinceSave : public CProvinceWorld
{
protected:
	// A fresh province 1 of the world, read from the text.
	std::unique_ptr<CProvince> Loaded(const std::string& text)
	{
		auto province = std::make_unique<CProvince>(1, Province(1)->GetTemplate());
		ReadInto(*province, text);
		return province;
	}

	std::vector<std::string> Errors() const { return m_Log.On(LOG_ERROR); }
};
}

// Every key the block holds comes back, and the block written again is the same text; owner comes before
// controller, and only the highest building of a chain is written.
TEST_F(ProvinceSave, ABlockRoundTripsWithItsOwnerFirstAndItsChainsByTheHighestBuilding)
{
	const std::string text = "flags = { harbour_blessed = { status = yes date = \"1699.5.1\" } }\n"
							 "variables = { levy = 2.500 }\n"
							 "name = \"Westreach\"\n"
							 "owner = \"FRA\"\n"
							 "controller = \"GBR\"\n"
							 "core = \"FRA\"\n"
							 "core = \"VAL\"\n"
							 "culture = frankish\n"
							 "capital = \"Port Aubel\"\n"
							 "city = yes\n"
							 "garrison = 1500.000\n"
							 "breach = 1\n"
							 "siege_result = 2\n"
							 "base_tax = 5.000\n"
							 "manpower = 2.500\n"
							 "revolt_risk = 1.250\n"
							 "fort3 = yes\n"
							 "track = yes\n"
							 "scorched = \"1700.6.1\"\n"
							 "nationalism = 3\n"
							 "winter = 2\n"
							 "modifier = { modifier = \"good_harvest\" date = \"1701.1.1\" }\n"
							 "defection = yes\n"
							 "supply = 7\n";
	// At war, GBR keeps what it holds of FRA's.
	CWar war(Tag(GBR), Tag(FRA));
	war.AddAttacker(Tag(GBR));
	war.AddDefender(Tag(FRA));
	auto province = Loaded(text);
	province->DailyUpdate();
	EXPECT_EQ(province->GetOwner().GetText(), "FRA");
	EXPECT_EQ(province->GetController().GetText(), "GBR");
	EXPECT_TRUE(province->HasBuilding(*Building("fort1")));
	EXPECT_EQ(province->GetBuildingInSlot(Building("fort1")->GetSlot()), Building("fort3"));
	EXPECT_EQ(Country(FRA)->GetNumProvincesWithBuilding(*Building("fort2")), 1);
	EXPECT_EQ(province->GetCulture()->GetName(), "frankish");
	EXPECT_EQ(province->GetDisplayedWinter(), 2);
	EXPECT_TRUE(province->IsScorched());

	const std::string written = WrittenMembers(*province);
	EXPECT_LT(written.find("owner"), written.find("controller")) << written;
	EXPECT_NE(written.find("fort3=yes"), std::string::npos) << written;
	EXPECT_NE(written.find("harbour_blessed"), std::string::npos) << written;
	EXPECT_EQ(written.find("fort1"), std::string::npos) << written;
	auto again = Loaded(written);
	again->DailyUpdate();
	EXPECT_EQ(WrittenMembers(*again), written);
	EXPECT_TRUE(Errors().empty());
	war.RemoveAttacker(Tag(GBR));
}

// A block with an owner and no controller leaves the owner in control; "---" and unknown tags are refused and
// write nothing; a winter of 0 is not written, the supply always is.
TEST_F(ProvinceSave, AnOwnerWithoutAControllerControlsAndEmptyValuesAreLeftOut)
{
	auto owned = Loaded("owner = \"VAL\"\n");
	EXPECT_EQ(owned->GetController().GetText(), "VAL");
	EXPECT_EQ(Country(VAL)->GetOwnedProvinces(), (std::vector<int>{4, 1}));

	auto refused = Loaded("owner = \"---\"\ncontroller = \"ZZZ\"\nwinter = 0\n");
	EXPECT_FALSE(refused->GetOwner().IsValid());
	EXPECT_FALSE(refused->GetController().IsValid());
	EXPECT_EQ(Errors().size(), 2u);
	const std::string written = WrittenMembers(*refused);
	for (const char* key : {"owner", "controller", "winter", "culture", "scorched"})
		EXPECT_EQ(written.find(key), std::string::npos) << key << "\n" << written;
	EXPECT_NE(written.find("supply=0"), std::string::npos) << written;
}

// Rebels never own a province: their "owner" changes nothing; as controller they stand.
TEST_F(ProvinceSave, RebelsControlButNeverOwn)
{
	auto province = Loaded("owner = \"REB\"\ncontroller = \"REB\"\n");
	EXPECT_FALSE(province->GetOwner().IsValid());
	EXPECT_TRUE(province->GetController().IsRebel());
}

// "no" takes a building away and leaves the one below; a word that names no building and a block where yes or no
// belongs are passed over; so is a modifier the database no longer holds, which is missing from the next save.
TEST_F(ProvinceSave, UnknownWordsAndModifiersArePassedOver)
{
	auto province = Loaded("fort3 = yes\nfort3 = no\nmystery_tower = yes\nfort1 = { yes }\n"
						   "modifier = { modifier = \"lost_modifier\" date = \"1701.1.1\" }\n"
						   "modifier = { modifier = \"good_harvest\" date = \"1701.1.1\" }\nculture = nobody\n");
	EXPECT_EQ(province->GetBuildingInSlot(Building("fort1")->GetSlot()), Building("fort2"));
	ASSERT_EQ(province->GetTimedModifiers().size(), 1u);
	EXPECT_EQ(province->GetTimedModifiers()[0].GetModifier(), Modifier("good_harvest"));
	EXPECT_EQ(province->GetCulture(), CultureDatabase::GetNoCulture());
	EXPECT_EQ(WrittenMembers(*province).find("lost_modifier"), std::string::npos);
}

// A core read twice is refused with its line; the old keys for order of battle are named on the error channel.
TEST_F(ProvinceSave, RepeatedCoresAndOldKeysAreReported)
{
	auto province = Loaded("core = \"FRA\"\ncore = \"FRA\"\nomb_move_speed_coeff = 1.5\nhistory = { 1700.1.1 = { owner = FRA } }\n"
						   "last_control_change = \"1650.1.1\"\n");
	EXPECT_EQ(province->GetCores().GetCount(), 1);
	EXPECT_EQ(Errors(), (std::vector<std::string>{"Failed to set prov 1 as core for FRA, it is already core!\n",
							"omb command in province files Westreach\n"}));
}

// "scorched" is written while the province is scorched, and no longer after its end.
TEST_F(ProvinceSave, ScorchedEarthIsWrittenOnlyWhileItLasts)
{
	auto province = Loaded("scorched = \"1700.3.1\"\n");
	province->DailyUpdate();
	EXPECT_NE(WrittenMembers(*province).find("scorched=\"1700.3.1.0\""), std::string::npos) << WrittenMembers(*province);
	SetDate("1700.3.2");
	province->DailyUpdate();
	EXPECT_EQ(WrittenMembers(*province).find("scorched"), std::string::npos);
}

// The binary token form carries the same block, building names and cultures as the keywords they were
// registered as.
TEST_F(ProvinceSave, TheBinaryFormReadsBackTheSameProvince)
{
	auto province = Loaded("owner = \"FRA\"\ncore = \"FRA\"\nculture = valdorian\nfort2 = yes\nbase_tax = 4.000\n");
	CMemoryWriter binary(true);
	province->WriteMembers(binary.Writer());
	auto copy = std::make_unique<CProvince>(1, Province(1)->GetTemplate());
	auto reader = ReaderOver(binary.Bytes(), "save.bin", true);
	copy->Read(*reader);
	EXPECT_EQ(WrittenMembers(*copy), WrittenMembers(*province));
}

// The owner's cultures that the province sums read travel in the country's block as keywords; a culture the
// database does not hold is passed over, a group it does not hold falls back to the default group.
TEST_F(ProvinceSave, TheOwnersCulturesTravelInItsBlock)
{
	ReadInto(*Country(FRA), "accepted_culture = brennish\naccepted_culture = nobody\nculture_group_union = western\n");
	const std::string written = WrittenMembers(*Country(FRA));
	EXPECT_NE(written.find("primary_culture=frankish\naccepted_culture=brennish\nculture_group_union=western\n"),
		std::string::npos) << written;
	Country(VAL)->Reset();
	ReadInto(*Country(VAL), written);
	EXPECT_EQ(Country(VAL)->GetPrimaryCulture()->GetName(), "frankish");
	EXPECT_EQ(Country(VAL)->GetAcceptedCultures().size(), 1u);
	EXPECT_EQ(Country(VAL)->GetCultureGroupUnion()->GetName(), "western");
	ReadInto(*Country(VAL), "culture_group_union = eastern\n");
	EXPECT_EQ(Country(VAL)->GetCultureGroupUnion(), CultureDatabase::GetDefaultGroup());
}

namespace
{
// The province's members as the state's checksum sums them.
uint32_t ProvinceSaveChecksum(const CProvince& province)
{
	CChecksumFile file;
	{
		CScriptWriter writer(&file, false);
		writer.SetForChecksum(true);
		province.WriteMembers(writer);
	}
	return file.GetSum().Value();
}
}

// The checksum keeps a province's history sum only while its list stays the same: a new entry, or the history
// cleared, is summed again, as a fresh province with the same history sums it.
TEST_F(ProvinceSave, TheChecksumFollowsEveryChangeOfTheHistory)
{
	auto province = Loaded("owner = \"FRA\"\ncontroller = \"FRA\"\nhistory = { 1650.1.1 = { owner = \"GBR\" } }\n");
	const uint32_t first = ProvinceSaveChecksum(*province);
	EXPECT_EQ(ProvinceSaveChecksum(*province), first);

	auto* entry = new CProvinceHistoryEntry(province.get(), KEYWORD_OWNER);
	entry->SetValue("FRA");
	province->AddHistoryEntry(entry, CDate::FromString("1700.3.1"));
	const uint32_t recorded = ProvinceSaveChecksum(*province);
	EXPECT_NE(recorded, first);
	EXPECT_EQ(recorded, ProvinceSaveChecksum(*Loaded(WrittenMembers(*province))));

	province->GetHistory().ClearChildren();
	EXPECT_EQ(ProvinceSaveChecksum(*province), ProvinceSaveChecksum(*Loaded("owner = \"FRA\"\ncontroller = \"FRA\"\n")));
}
