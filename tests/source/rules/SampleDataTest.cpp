#include "MountedFolder.h"

#include "country/CountryDatabase.h"
#include "rules/BrigadeDatabase.h"
#include "rules/BuildingDatabase.h"
#include "rules/CultureDatabase.h"
#include "rules/Localise.h"
#include "rules/SubUnitDatabase.h"
#include "rules/SubUnitType.h"
#include "rules/TraitDatabase.h"
#include "rules/TriggeredModifierDatabase.h"
#include "script/ScriptReader.h"
#include "script/TextDatabase.h"
#include "script/TextLexer.h"

#include <set>

namespace
{
class SampleDataTest : public CMountedFolderTest
{
protected:
	void SetUp() override
	{
		CMountedFolderTest::SetUp();
		ASSERT_NO_FATAL_FAILURE(MountGameData());
		BuildModifierKeys();
	}
	void TearDown() override
	{
		CBrigadeDatabase::DestroyInstance();
		CSubUnitDatabase::DestroyInstance();
		CTraitDatabase::DestroyInstance();
		BuildingDatabase::DestroyInstance();
		CultureDatabase::DestroyInstance();
		CTriggeredModifierDatabase::DestroyInstance();
		CountryDatabase::DestroyInstance();
		DestroyModifierKeys();
		SetTextDatabase(nullptr);
		CMountedFolderTest::TearDown();
	}

	// True when the key has a text of its own in the localisation.
	static bool IsLocalised(const std::string& key) { return GetTextDatabase()->Find(key) != nullptr; }
};
}

TEST_F(SampleDataTest, UnitsOfEveryTypeAndTheTemplatesOfEveryCountryLoad)
{
	CSubUnitDatabase* units = CSubUnitDatabase::GetInstance();
	units->Load();
	int perType[NUM_SUBUNIT_TYPES] = {};
	for (const auto& unit : units->GetDefinitions())
	{
		++perType[unit->GetType()];
		EXPECT_TRUE(IsLocalised(unit->GetName())) << unit->GetName();
	}
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		EXPECT_GE(perType[type], 2) << GetSubUnitTypeName(type);

	// Brigade files name their countries by the tags of the country database.
	CScriptReader countryList(new CTextLexer("common/countries.txt"), "UNNAMED_SESSION", true);
	CountryDatabase::GetInstance()->Load(countryList);
	CBrigadeDatabase* brigades = CBrigadeDatabase::GetInstance();
	brigades->Load();
	const CBrigade* line = brigades->GetBrigade("FRA_Line_Infantry_Brigade_1805");
	EXPECT_EQ(line->GetCountry(), "FRA");
	EXPECT_EQ(line->GetType(), SUBUNIT_INFANTRY);
	const CBrigade* rifles = brigades->GetBrigade("GBR_Rifles_Brigade_1805");
	EXPECT_EQ(rifles->GetCountry(), "GBR");
	EXPECT_EQ(rifles->GetType(), SUBUNIT_LIGHT_INFANTRY);
	EXPECT_EQ(brigades->GetGarrisonBrigade()->GetName(), "Garrison");
	EXPECT_TRUE(brigades->GetGarrisonBrigade()->GetDefinition().IsGarrison());
	std::set<std::string> countries;
	for (const auto& brigade : brigades->GetBrigades())
	{
		EXPECT_TRUE(brigade->GetDefinition().IsValid()) << brigade->GetName();
		EXPECT_FALSE(brigade->IsBroken()) << brigade->GetName();
		EXPECT_TRUE(IsLocalised(brigade->GetName())) << brigade->GetName();
		countries.insert(brigade->GetCountry());
	}
	EXPECT_EQ(countries.size(), 13u);

	// A country's own templates carry its adjective, as the country list names it.
	for (const std::string& country : countries)
	{
		const std::string adjective = LocaliseKey(country + "_ADJ") + " ";
		for (const char* kind : {"_Fortress_Battalion", "_Transport_Squadron", "_Line_Squadron"})
		{
			if (!IsLocalised(country + kind))
				continue;
			const std::string name = LocaliseKey(country + kind);
			EXPECT_EQ(name.rfind(adjective, 0), 0U) << country << kind << ": " << name;
		}
	}
	EXPECT_TRUE(Logged("Brigade with").empty());
	EXPECT_TRUE(Logged("Squadron with").empty());
}

TEST_F(SampleDataTest, TraitsOfBothListsLoad)
{
	CTraitDatabase* traits = CTraitDatabase::GetInstance();
	CScriptReader reader(new CTextLexer("common/traits.txt"), "UNNAMED_SESSION", true);
	traits->ReadFile(reader);
	EXPECT_FALSE(traits->GetTraitList(false).empty());
	EXPECT_FALSE(traits->GetTraitList(true).empty());
	for (const CTrait* trait : traits->GetAllTraits())
	{
		if (!trait->IsReal())
			continue;
		bool any = false;
		for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
			any = any || trait->GetValue(key) != CFixedPoint();
		EXPECT_TRUE(any) << trait->GetScriptName();
		EXPECT_TRUE(IsLocalised(trait->GetScriptName())) << trait->GetScriptName();
	}
	EXPECT_TRUE(Logged("unknown modifier").empty());
}

// Every building, culture, culture group and triggered modifier of the sample world has its texts; the chains
// rise by one level at a time, every real culture group has a colour, and nothing is reported.
TEST_F(SampleDataTest, BuildingsCulturesAndTriggeredModifiersLoadWithTheirTexts)
{
	CScriptReader buildingFile(new CTextLexer("common/buildings.txt"), "UNNAMED_SESSION", true);
	BuildingDatabase::GetInstance()->Load(buildingFile);
	for (const CBuilding* building : BuildingDatabase::GetInstance()->GetBuildings())
	{
		EXPECT_TRUE(IsLocalised("building_" + building->GetName())) << building->GetName();
		EXPECT_TRUE(IsLocalised("building_" + building->GetName() + "_desc")) << building->GetName();
		if (!building->IsValid())
			continue;
		EXPECT_EQ(building->GetLevel(), building->GetPrevious()->GetLevel() + 1) << building->GetName();
		EXPECT_TRUE(IsLocalised("BUILDING_CATEGORY_" + std::to_string(building->GetCategory()))) << building->GetName();
	}

	CultureDatabase* cultures = CultureDatabase::GetInstance();
	CScriptReader cultureFile(new CTextLexer("common/cultures.txt"), "UNNAMED_SESSION", true);
	cultures->Load(cultureFile);
	CScriptReader colorFile(new CTextLexer("common/cot_colors.txt"), "UNNAMED_SESSION", true);
	cultures->ApplyGroupColors(colorFile);
	EXPECT_GE(cultures->GetGroups().size(), 5u);
	for (const CCultureGroup* group : cultures->GetGroups())
	{
		if (!group->IsValid())
			continue;
		EXPECT_TRUE(IsLocalised(group->GetName())) << group->GetName();
		EXPECT_FALSE(group->GetColor().IsWhite()) << group->GetName();
		for (const CCulture* culture : group->GetCultures())
			EXPECT_TRUE(IsLocalised(culture->GetName())) << culture->GetName();
	}

	CScriptReader modifierFile(new CTextLexer("common/triggered_modifiers.txt"), "UNNAMED_SESSION", true);
	CTriggeredModifierDatabase::GetInstance()->ReadFile(modifierFile);
	EXPECT_FALSE(CTriggeredModifierDatabase::GetInstance()->GetModifiers().empty());
	for (const CTriggeredModifier* modifier : CTriggeredModifierDatabase::GetInstance()->GetModifiers())
	{
		EXPECT_TRUE(IsLocalised(modifier->GetScriptName())) << modifier->GetScriptName();
		EXPECT_TRUE(IsLocalised("desc_" + modifier->GetScriptName())) << modifier->GetScriptName();
	}
	EXPECT_TRUE(Logged("nknown").empty());
	EXPECT_TRUE(Logged("comes back").empty());
}
