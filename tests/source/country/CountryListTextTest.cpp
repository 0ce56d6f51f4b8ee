#include "ScriptTestWorld.h"

#include "country/CountryListText.h"
#include "diplomacy/Relation.h"
#include "rules/DateTexts.h"

#include <string>
#include <vector>

namespace
{
class CountryListText : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		CTextDatabase::Create(Texts() + "AND;and ;\nEXPIRES_ON;expires on$DATE$;\n", 1);
	}

	static std::vector<CCountryTag> Tags(std::initializer_list<int> countries)
	{
		std::vector<CCountryTag> tags;
		for (int country : countries)
			tags.push_back(Tag(country));
		return tags;
	}

	static CList<CCountryTag> TagList(std::initializer_list<int> countries)
	{
		CList<CCountryTag> tags;
		for (int country : countries)
			tags.PushBack(Tag(country));
		return tags;
	}
};

// A record of a list of names.
struct SNamed
{
	std::string name;
	const std::string& GetName() const { return name; }
};
}

// The "AND" text stands between single blanks, whatever blanks its own text carries.
TEST_F(CountryListText, TheAndTextStandsBetweenSingleBlanks)
{
	for (const char* localised : {"and", "and ", " and  "})
	{
		CTextDatabase::Create(Texts() + "AND;" + localised + ";\n", 1);
		EXPECT_EQ(JoinListText({"Grande Armee", "Army of the West", "Army of the Marches"}), "Grande Armee, Army of the West and Army of the Marches")
			<< '"' << localised << '"';
		EXPECT_EQ(AndBetweenBlanks(), " and ") << '"' << localised << '"';
	}
}

// One name stands alone, two are joined by the "AND" text, three by a comma and then "AND".
TEST_F(CountryListText, OneTwoAndThreeCountriesJoinWithAndBeforeTheLast)
{
	struct
	{
		std::vector<int> countries;
		const char* text;
	} cases[] = {{{}, ""}, {{FRA}, "Frankmark"}, {{FRA, GBR}, "Frankmark and Brennish Crown"},
		{{FRA, GBR, VAL}, "Frankmark, Brennish Crown and Valdoria"},
		{{VAL, FRA, GBR, OST}, "Valdoria, Frankmark, Brennish Crown and OST"}};
	for (const auto& c : cases)
	{
		std::vector<CCountryTag> tags;
		CList<CCountryTag> list;
		for (int country : c.countries)
		{
			tags.push_back(Tag(country));
			list.PushBack(Tag(country));
		}
		EXPECT_EQ(FormatCountryList(tags), c.text);
		EXPECT_EQ(FormatTagList(list), c.text);
	}
}

// Marked countries carry "*" after the name; the flagged lists name the tag and leave one country out, the vector
// from its last element.
TEST_F(CountryListText, MarksFlagsAndTheLeftOutCountry)
{
	EXPECT_EQ(FormatTagList(TagList({FRA, GBR, VAL}), TagList({GBR, FRA})), "Frankmark*, Brennish Crown* and Valdoria");
	EXPECT_EQ(FormatFlaggedCountryList(Tags({FRA, GBR, VAL}), GBR), "Valdoria (@VAL) and Frankmark (@FRA)");
	EXPECT_EQ(FormatFlaggedTagList(TagList({FRA, GBR, VAL}), FRA), "Brennish Crown (@GBR) and Valdoria (@VAL)");
	EXPECT_EQ(FormatFlaggedTagList(TagList({FRA}), FRA), "");
}

// One line per truce with the end of the local player's truce; no line break after the last.
TEST_F(CountryListText, TruceLinesNameTheEndOfThePlayersTruce)
{
	CGameState::GetInstance()->SetPlayerTag(Tag(FRA));
	const CDate gbrEnd = CDate::FromString("1702.5.3");
	const CDate valEnd = CDate::FromString("1705.1.1");
	Country(FRA)->GetRelation(GBR)->SetTruceEnd(gbrEnd);
	Country(FRA)->GetRelation(VAL)->SetTruceEnd(valEnd);
	EXPECT_EQ(FormatTruceList(Tags({GBR, VAL})), "Brennish Crown (@GBR) -  expires on" + DateToLongText(gbrEnd) +
			"\nValdoria (@VAL) -  expires on" + DateToLongText(valEnd));
	EXPECT_EQ(FormatTruceList({}), "");
}

// Named objects and records are listed once each.
TEST_F(CountryListText, NamedObjectsAndRecordsAreListedOnce)
{
	const SNamed a{"Westreach"};
	const SNamed b{"Lowfield"};
	CList<const SNamed*> objects;
	for (const SNamed* object : {&a, &b, &a})
		objects.PushBack(object);
	EXPECT_EQ(FormatNamedList(objects), "Westreach and Lowfield");
	EXPECT_EQ(FormatNamedRecordList(std::vector<SNamed>{a, b, a, SNamed{"Vale"}}), "Westreach, Lowfield and Vale");
}
