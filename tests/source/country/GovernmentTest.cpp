/*
 * Loads governments from script text and checks what the database, the conversion tables, the
 * titles and the tooltip make of them. The tests share the GovernmentDatabase singleton, so a load
 * has to come before a lookup by name. Titles and names also depend on the text database and, in
 * one test, on the cultures. Efficiency is checked both from bare numbers and through a country's
 * owned provinces.
 */
#include "CountryTestSupport.h"

#include "core/LogChannels.h"
#include "country/Government.h"
#include "rules/CultureDatabase.h"

namespace
{
class GovernmentTest : public CCountryTest
{
protected:
	// Dereferences the lookup unchecked, and an unknown name yields a null pointer, so ask only
	// for governments already loaded, in their exact case.
	static const CGovernment& Government(const char* name) { return *GovernmentDatabase::GetInstance()->GetGovernment(name); }
};
}

TEST_F(GovernmentTest, GovernmentsFollowThePlaceholderAndConvertByTheirTable)
{
	// Capturing has to start before the load, because the errors and setup lines checked below are
	// written while the script is read.
	CCapturedLog log;
	// The added theocracy converts only to papacy, which no script defines. The entry is dropped
	// with an error, which leaves its conversion count at 0.
	LoadGovernments(std::string(kGovernments) + "theocracy = { allowed_conversion = { papacy = 1 } }\n");
	GovernmentDatabase* database = GovernmentDatabase::GetInstance();
	// Three real governments plus the placeholder, which takes index 0 and pushes the first real
	// one to 1.
	ASSERT_EQ(database->GetCount(), 4);
	EXPECT_EQ(database->GetGovernment(0), GovernmentDatabase::GetNoGovernment());
	EXPECT_FALSE(GovernmentDatabase::GetNoGovernment()->IsReal());
	EXPECT_EQ(database->GetGovernment("nogovernment"), GovernmentDatabase::GetNoGovernment());
	EXPECT_EQ(database->GetGovernment("Absolute_Monarchy"), nullptr);

	const CGovernment& monarchy = Government("absolute_monarchy");
	const CGovernment& republic = Government("merchant_republic");
	const CGovernment& theocracy = Government("theocracy");
	EXPECT_EQ(monarchy.GetIndex(), 1);
	EXPECT_EQ(monarchy.GetConversionValue(republic), CFixedPoint(1));
	// Raw values count thousandths, so 500 is 0.5. A government may have a conversion value to
	// itself.
	EXPECT_EQ(monarchy.GetConversionValue(monarchy), CFixedPoint::FromRaw(500));
	EXPECT_EQ(republic.GetConversionValue(theocracy), CFixedPoint());
	EXPECT_EQ(theocracy.GetLegalConversionCount(), 0);
	EXPECT_TRUE(monarchy.IsValidForNewCountry());
	EXPECT_FALSE(republic.IsValidForNewCountry());
	EXPECT_TRUE(republic.HasRepublicanName());
	EXPECT_EQ(republic.GetDuration(), 4);
	EXPECT_EQ(monarchy.GetValue(MODIFIER_GLOBAL_TAX_MODIFIER), CFixedPoint::FromRaw(100));

	EXPECT_EQ(log.On(LOG_ERROR),
		(std::vector<std::string>{"Unknown government ==>'papacy'<==  as allowed conversion for.theocracy\n"}));
	const std::vector<std::string> setup = log.On(LOG_SETUP);
	// One setup line per government, the placeholder included, so a line's position equals the
	// government's index.
	ASSERT_EQ(setup.size(), 4u);
	EXPECT_EQ(setup[1], "Government #1 tag = absolute_monarchy name = Absolute Monarchy num_of_legal_conversions = 2\n");
}

// (96 + the owned provinces, those beyond ten counting half) x the administrative efficiency / 12.
TEST_F(GovernmentTest, AdministrativeEfficiencyGrowsWithTheProvinces)
{
	// For 14 provinces at 0.5: 96 + 10 + 4 / 2 = 108, times 0.5 is 54, and a twelfth of that is
	// 4.5. For 13 at 1.0 the odd half counts: 107.5 / 12 = 8.9583, kept as 8.958. Ten provinces
	// are the last row before halving starts, and zero efficiency gives zero whatever the size.
	struct
	{
		int provinces;
		int efficiency;
		int effect;
	} cases[] = {{14, 500, 4500}, {13, 1000, 8958}, {0, 500, 4000}, {10, 600, 5300}, {11, 1200, 10650}, {5, 0, 0}};
	for (const auto& c : cases)
	{
		EXPECT_EQ(CGovernment::GetAdmEfficiencyEffect(CFixedPoint::FromRaw(c.efficiency), c.provinces),
			CFixedPoint::FromRaw(c.effect))
			<< c.provinces << " " << c.efficiency;
	}
	// The same sum by way of a country: the province count now comes from what the tag owns, and
	// the efficiency from the government.
	LoadGovernments();
	LoadCountries("FRA = { graphical_culture = latingfx }\n");
	CCountry& france = Country("FRA");
	for (int province = 1; province <= 14; ++province)
		france.AddOwnedProvince(province);
	EXPECT_EQ(Government("absolute_monarchy").GetAdmEfficiencyEffect(france.GetTag()), CFixedPoint::FromRaw(4500));
	// A tag that names no country counts as owning nothing: 96 x 0.5 / 12 = 4.
	EXPECT_EQ(Government("absolute_monarchy").GetAdmEfficiencyEffect(CountryDatabase::GetInstance()->FindTag("XXX")),
		CFixedPoint(4));
}

TEST_F(GovernmentTest, TitlesTakeTheirVariantsWhereTheLocalisationHasThem)
{
	LoadGovernments();
	const CGovernment& monarchy = Government("absolute_monarchy");
	const CGovernment& republic = Government("merchant_republic");
	// The first argument asks for the female title, the second for the vassal's.
	EXPECT_EQ(monarchy.GetRulerTitle(false, false), "King");
	EXPECT_EQ(monarchy.GetRulerTitle(true, false), "Queen");
	EXPECT_EQ(monarchy.GetRulerTitle(false, true), "Duke");
	// no female vassal text: the female title
	EXPECT_EQ(monarchy.GetRulerTitle(true, true), "Queen");
	EXPECT_EQ(republic.GetName(true), "Free City");
	EXPECT_EQ(republic.GetName(false), "Merchant Republic");
	// Without a vassal text of its own the monarchy keeps its plain name, unlike the republic
	// above.
	EXPECT_EQ(monarchy.GetName(true), "Absolute Monarchy");
	EXPECT_EQ(monarchy.GetDescriptionText(), "absolute_monarchy_desc");
}

// A culture's own text comes first, then its group's, then everyone's; a vassal's text, of the culture or not,
// comes before them all.
TEST_F(GovernmentTest, TitlesTakeTheTextsOfTheCultureOrItsGroup)
{
	// The keys are built by appending: first "_ruler" for a title, then "_vassal", then the
	// culture or its group. A vassal's title in the western group is therefore
	// absolute_monarchy_ruler_vassal_western.
	CTextDatabase::Create("absolute_monarchy;Absolute Monarchy;\nabsolute_monarchy_ruler;King;\n"
						  "absolute_monarchy_ruler_frankish;Roi;\nabsolute_monarchy_ruler_western;Rex;\n"
						  "absolute_monarchy_ruler_vassal;Duke;\nabsolute_monarchy_ruler_vassal_western;Dux;\n"
						  "absolute_monarchy_western;Western Crown;\n",
		1);
	auto cultures = ReaderOver("western = { frankish valdorian }\ninsular = { brennish }\n", "cultures.txt");
	CultureDatabase::GetInstance()->Load(*cultures);
	LoadGovernments();
	const CGovernment& monarchy = Government("absolute_monarchy");
	auto culture = [](const char* name) { return CultureDatabase::GetInstance()->GetCulture(name); };
	// Valdorian has no text of its own and takes the western one. Brennish has none in its group
	// either and ends at the general text. There are no vassal names here, so a valdorian vassal
	// still gets "Western Crown".
	struct
	{
		const char* culture;
		bool vassal;
		const char* title;
		const char* name;
	} cases[] = {{"frankish", false, "Roi", "Western Crown"}, {"valdorian", false, "Rex", "Western Crown"},
		{"brennish", false, "King", "Absolute Monarchy"}, {"valdorian", true, "Dux", "Western Crown"},
		{"brennish", true, "Duke", "Absolute Monarchy"}};
	for (const auto& c : cases)
	{
		EXPECT_EQ(monarchy.GetRulerTitle(false, culture(c.culture), c.vassal), c.title) << c.culture << c.vassal;
		EXPECT_EQ(monarchy.GetName(culture(c.culture), c.vassal), c.name) << c.culture << c.vassal;
	}
	// No culture at all is allowed and leads straight to the general text.
	EXPECT_EQ(monarchy.GetRulerTitle(false, nullptr, false), "King");
	// The culture singleton was filled by this test alone and outlives its body, so it is dropped
	// here.
	CultureDatabase::DestroyInstance();
}

TEST_F(GovernmentTest, TheTooltipNamesTheTermAndTheEfficiency)
{
	LoadGovernments();
	LoadCountries("FRA = { graphical_culture = latingfx }\n");
	const std::string monarchy = Government("absolute_monarchy").GetTooltip(Country("FRA").GetTag());
	// rfind from position 0 returns 0 only if the tooltip starts with this text; what follows is
	// left open. France owns no province, hence 96 x 0.5 / 12 = 4.000.
	EXPECT_EQ(monarchy.rfind("For life\nEfficiency: \xA7Y" "4.000\xA7W\n", 0), 0u) << monarchy;
	const std::string republic = Government("merchant_republic").GetTooltip(Country("FRA").GetTag());
	EXPECT_EQ(republic.rfind("Term of 4 years\nMercantile\nEfficiency: \xA7Y" "0.000\xA7W\n", 0), 0u) << republic;
}
