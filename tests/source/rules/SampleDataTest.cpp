#include "MountedFolder.h"

#include "country/CountryDatabase.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "rules/BrigadeDatabase.h"
#include "rules/BuildingDatabase.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/CombatEvent.h"
#include "rules/CultureDatabase.h"
#include "rules/Localise.h"
#include "rules/SubUnitDatabase.h"
#include "rules/SubUnitType.h"
#include "rules/TraitDatabase.h"
#include "rules/TriggeredModifierDatabase.h"
#include "script/ScriptReader.h"
#include "script/TextDatabase.h"
#include "script/TextLexer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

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

// Each key a file localises by a literal, with the file that names it: the whole first argument of a call that
// localises a key (Localise1, LocaliseKey, ChatLocalise...) or builds a text object, the two keys of the trigger
// tooltips' keyed lines, and the key-shaped texts of the interface data (the interface localises every text it
// shows; a text of its own words, such as an editor's "Save", is no key).
using KeyUses = std::map<std::string, std::string>;

std::string ReadWhole(const std::filesystem::path& path)
{
	std::ifstream file(path, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Keys in tables' rows are taken where tables hold texts: the game's, not the engine's, whose tables name its values.
void CollectCodeKeys(const std::filesystem::path& root, KeyUses& uses, bool tables)
{
	const std::regex single(R"re(\b(\w*Localise\w*|CTextObject\s*\w*)\s*[({]\s*"([^"]+)"\s*[,)}])re");
	const std::regex pair(R"re(\b(?:GetKeyedLine|GetStateLine|GetStateKey|GetCountLine)\s*\(\s*"([^"]+)"\s*,\s*"([^"]+)")re");
	// A key chosen by a condition: Localise(won ? "VICTORY" : "DEFEAT").
	const std::regex chosen(R"re(\b(\w*Localise\w*|CTextObject\s*\w*)\s*[({]\s*[^;{}"()]*(?:\([^;{}"()]*\)[^;{}"()]*)*\?\s*"([^"]+)"\s*:\s*"([^"]+)")re");
	// A key held in a table's row and localised through it: {relation.HasMilitaryAccess(), ACCESS_DRIFT, "DIPRELCH_HASACCESS"}.
	const std::regex tabled(R"re(\{[^{};"]*,\s*"([A-Z][A-Z0-9]*_[A-Z0-9_]+)"(?:\s*,[^{};"]*)?\}\s*[,}])re");
	for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
	{
		const std::string extension = entry.path().extension().string();
		if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
			continue;
		const std::string text = ReadWhole(entry.path());
		const std::string where = entry.path().lexically_relative(TALVORA_SOURCE_DIR).string();
		for (std::sregex_iterator it(text.begin(), text.end(), single), end; it != end; ++it)
		{
			// Members named after a localised text (m_LocalisedName) are no calls; texts looked up only when
			// present need no row.
			const std::string call = (*it)[1].str();
			if (call.rfind("m_", 0) != 0 && call.find("IfPresent") == std::string::npos)
				uses.emplace((*it)[2].str(), where);
		}
		for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it)
		{
			uses.emplace((*it)[1].str(), where);
			uses.emplace((*it)[2].str(), where);
		}
		for (std::sregex_iterator it(text.begin(), text.end(), tabled), end; tables && it != end; ++it)
			uses.emplace((*it)[1].str(), where);
		for (std::sregex_iterator it(text.begin(), text.end(), chosen), end; it != end; ++it)
		{
			if ((*it)[1].str().rfind("m_", 0) == 0 || (*it)[1].str().find("IfPresent") != std::string::npos)
				continue;
			uses.emplace((*it)[2].str(), where);
			uses.emplace((*it)[3].str(), where);
		}
	}
}

// The suffixes the code joins to a message type's name to make the key of a text (type.GetName() + "_SETUP",
// typeName + "_BTN1", and the tables of suffixes such as the popup's lines "_HEADER", "_1" to "_6"), with the file
// that joins them.
void CollectMessageTypeSuffixes(const std::filesystem::path& root, KeyUses& suffixes)
{
	const std::regex joined(R"re(\b(?:typeName|(?:type|m_Type|GetType\(\))\s*(?:\.|->)\s*GetName\(\))\s*\+\s*"(_\w+)")re");
	const std::regex table(R"re(\b\w*SUFFIXES\[\]\s*=\s*\{([^}]*)\})re");
	const std::regex suffix(R"re("(_\w+)")re");
	for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
	{
		const std::string extension = entry.path().extension().string();
		if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
			continue;
		const std::string text = ReadWhole(entry.path());
		if (text.find("GetName() +") == std::string::npos && text.find("typeName +") == std::string::npos)
			continue;
		const std::string where = entry.path().lexically_relative(TALVORA_SOURCE_DIR).string();
		for (std::sregex_iterator it(text.begin(), text.end(), joined), end; it != end; ++it)
			suffixes.emplace((*it)[1].str(), where);
		for (std::sregex_iterator it(text.begin(), text.end(), table), end; it != end; ++it)
		{
			const std::string cells = (*it)[1].str();
			for (std::sregex_iterator cell(cells.begin(), cells.end(), suffix); cell != end; ++cell)
				suffixes.emplace((*cell)[1].str(), where);
		}
	}
}

void CollectInterfaceKeys(const std::filesystem::path& root, KeyUses& uses)
{
	const std::regex texts(R"re(\b(?:text|buttonText|tooltipText|delayedTooltipText)\s*=\s*"(\w+)")re");
	const std::regex keyShaped(R"re(\w*_\w*|[A-Z][A-Z0-9]+)re");
	for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
	{
		if (!entry.is_regular_file() || entry.path().extension() != ".gui")
			continue;
		const std::string text = ReadWhole(entry.path());
		for (std::sregex_iterator it(text.begin(), text.end(), texts), end; it != end; ++it)
		{
			const std::string key = (*it)[1].str();
			if (std::regex_match(key, keyShaped) && key != "NOTOOLTIP")
				uses.emplace(key, entry.path().filename().string());
		}
	}
}

// The keys the map's places are named by, with the file that names them: every continent and region (the name of
// each group the file opens at its first column) and every province of the map's definition, whose name also names
// the supply area it centres ("PROV" and its id).
void CollectMapKeys(const std::filesystem::path& map, KeyUses& uses)
{
	const std::regex group(R"re(^(\w+)\s*=\s*\{)re");
	for (const char* file : {"continent.txt", "region.txt"})
	{
		std::istringstream lines(ReadWhole(map / file));
		std::smatch match;
		for (std::string line; std::getline(lines, line);)
			if (std::regex_search(line, match, group))
				uses.emplace(match[1].str(), file);
	}
	std::istringstream definition(ReadWhole(map / "definition.csv"));
	const std::regex province(R"re(^([1-9][0-9]*);)re");
	std::smatch match;
	for (std::string line; std::getline(definition, line);)
		if (std::regex_search(line, match, province))
			uses.emplace("PROV" + match[1].str(), "definition.csv");
}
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

// A key the program localises that the texts lack shows on screen as the raw key: every key the code and the
// interface files localise (a literal, or either literal a condition chooses), the names of the map's continents,
// regions and provinces (a province's name names its supply area too), every key the code makes of a message type's
// name, and a text for every combat event the battle report may name.
TEST_F(SampleDataTest, EveryKeyTheCodeAndTheInterfaceLocaliseHasAText)
{
	KeyUses uses;
	CollectCodeKeys(std::filesystem::path(TALVORA_SOURCE_DIR) / "source", uses, true);
	CollectCodeKeys(std::filesystem::path(TALVORA_SOURCE_DIR) / "vantorlib", uses, false);
	CollectInterfaceKeys(std::filesystem::path(TALVORA_DATA_DIR) / "interface", uses);
	CollectMapKeys(std::filesystem::path(TALVORA_DATA_DIR) / "map", uses);
	for (const char* key : {"OVERRUN_EVENT_TEXT", "TRIG_NOT_LIKELY_REBELS", "COMBATEND_OK", "DEFEAT", "DOM_TYPE_NAVAL",
			 "southern_shore", "meridian_sea", "PROV68", "DIPRELCH_NBOR_PEACE", "DIPRELCH_HASACCESS"})
		ASSERT_EQ(uses.count(key), 1u) << "the scan missed " << key;
	for (const auto& [key, where] : uses)
		EXPECT_TRUE(IsLocalised(key)) << where << " localises \"" << key << "\", which the texts lack";

	// The keys made of a message type's name and a suffix or a line number: every type's popup, log line, map
	// text and settings name, those of the type that stands in for an unknown one too.
	KeyUses suffixes;
	CollectMessageTypeSuffixes(std::filesystem::path(TALVORA_SOURCE_DIR) / "source", suffixes);
	for (const char* suffix : {"_HEADER", "_1", "_6", "_BTN1", "_BTN3", "_LOG", "_MAP", "_SETUP"})
		ASSERT_EQ(suffixes.count(suffix), 1u) << "the scan missed the message suffix " << suffix;
	CMessageHandler* messages = CMessageHandler::GetInstance();
	messages->LoadMessageTypes();
	const std::vector<CMessageType*> loaded = messages->GetTypes();
	std::vector<const CMessageType*> types(loaded.begin(), loaded.end());
	ASSERT_GT(types.size(), 100u);
	types.push_back(messages->GetNullMessageType());
	for (const CMessageType* type : types)
		for (const auto& [suffix, where] : suffixes)
			EXPECT_TRUE(IsLocalised(type->GetName() + suffix))
				<< where << " localises \"" << type->GetName() + suffix << "\", which the texts lack";
	CMessageHandler::DestroyInstance();

	CCombatCommandDatabase* combat = CCombatCommandDatabase::GetInstance();
	CScriptReader events(new CTextLexer("common/combat_events.txt"), "UNNAMED_SESSION", true);
	combat->ReadEvents(events);
	ASSERT_GT(combat->GetNumEvents(), 1);
	for (int index = 1; index < combat->GetNumEvents(); ++index)
		EXPECT_GT(combat->GetEvent(index)->GetMessageCount(), 0) << combat->GetEvent(index)->GetName();
	CCombatCommandDatabase::DestroyInstance();
}
