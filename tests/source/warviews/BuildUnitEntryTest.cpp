// A template's row on the build-unit page: how many regiments or ships it counts, its initiative, its tooltips and
// its picture's click.

#include "../panels/PanelWorldFixture.h"

#include "country/BuildUnitCommand.h"
#include "country/Country.h"
#include "gui/FixedWindow.h"
#include "map/Province.h"
#include "panels/BrigadeTexts.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/SubUnitType.h"
#include "warviews/BuildUnitEntry.h"

namespace
{
class BuildUnitEntryTest : public CPanelWorldFixture
{
protected:
	void SetUp() override { SetUpWorld(false); }

	// Builds a fresh row from a template's name for the sample province. The lookup's result is
	// dereferenced unchecked, so the name must exist in the brigade database.
	std::unique_ptr<CBuildUnitEntry> Entry(const char* name)
	{
		return std::make_unique<CBuildUnitEntry>(*m_Context, *CBrigadeDatabase::GetInstance()->GetBrigade(name),
			Province(PROVINCE));
	}
};
}

TEST_F(BuildUnitEntryTest, ALandTemplateCountsWholeThousandsAndANavalOneItsShips)
{
	struct
	{
		const char* name;
		// For the two land templates this is whole thousands, so 3 stands for three thousand men;
		// for the squadron it is the number of ships.
		int count;
	} cases[] = {{"FRA_Line_Infantry_Brigade_1805", 3}, {"FRA_Imperial_Guard_1805", 2}, {"FRA_Transport_Squadron", 4}};
	for (const auto& c : cases)
		EXPECT_EQ(Entry(c.name)->GetSubUnitCount(), c.count) << c.name;
}

TEST_F(BuildUnitEntryTest, APhaseWhoseInitiativeFallsBelowOneCountsNothing)
{
	const CBrigade& line = *CBrigadeDatabase::GetInstance()->GetBrigade("FRA_Line_Infantry_Brigade_1805");
	const int key = GetInitiativeModifierKey(line.GetType());
	// The key is used as an index into the country's modifier below, so a negative one must stop
	// the test here.
	ASSERT_GE(key, 0);
	const int before = Entry("FRA_Line_Infantry_Brigade_1805")->GetInitiative();
	// Without a positive starting value, the 0 expected below would prove nothing about the
	// modifier.
	ASSERT_GT(before, 0);
	CModifier& modifier = Player().GetCountry()->GetModifier();
	const CFixedPoint old = modifier.GetValue(key);
	// A penalty this large pushes the initiative far below one, where the phase must count 0 and
	// not a negative number.
	modifier.SetValue(key, CFixedPoint(-50));
	// A new entry is built so that the changed modifier is read afresh. The check is non-fatal, so
	// the line that restores the old value still runs if it fails.
	EXPECT_EQ(Entry("FRA_Line_Infantry_Brigade_1805")->GetInitiative(), 0);
	modifier.SetValue(key, old);
}

TEST_F(BuildUnitEntryTest, TheNameShowsTheYellowNameAloneAndAStatisticExplainsItself)
{
	auto entry = Entry("FRA_Line_Infantry_Brigade_1805");
	// The byte A7 followed by Y starts yellow text and A7 followed by an exclamation mark ends it;
	// the tooltip carries these marks in its text.
	const std::string heading = "\xA7Y" + entry->GetBrigade().GetLocalisedName() + "\xA7!\n";
	CGuiObject* name = FindElement(*entry->GetWindow(), "unit_name");
	ASSERT_NE(name, nullptr);
	const CTooltipInfo nameTip = entry->GetTooltip(*name);
	EXPECT_EQ(nameTip.text, heading);
	EXPECT_EQ(nameTip.description, "");
	const CTooltipInfo timeTip = entry->GetTooltip(*FindElement(*entry->GetWindow(), "unit_stat4"));
	// A position of 0 means the text begins with the heading and the phrase; the number of days
	// after it is left open.
	EXPECT_EQ(timeTip.text.find(heading + "Ready in "), 0U) << timeTip.text;
	const CTooltipInfo attackTip = entry->GetTooltip(*FindElement(*entry->GetWindow(), "unit_stat6"));
	EXPECT_NE(attackTip.description.find("Bombard: "), std::string::npos) << attackTip.description;
	EXPECT_NE(attackTip.description.find("Pursuit: "), std::string::npos) << attackTip.description;
}

TEST_F(BuildUnitEntryTest, ThePictureRaisesTheTemplateAsTheBannerDoes)
{
	auto entry = Entry("FRA_Cuirassiers_1805");
	// The click handler is called once with the picture and once with the banner, and both must
	// post the same order.
	entry->OnRecruit(FindElement(*entry->GetWindow(), "icon_type"));
	entry->OnRecruit(entry->GetBanner());
	ASSERT_EQ(m_Context->m_Posted.size(), 2U);
	for (const auto& posted : m_Context->m_Posted)
	{
		// Casting to a reference throws if the posted command is of another type, so a wrong
		// command fails the test at once.
		const auto& command = dynamic_cast<const CBuildUnitCommand&>(*posted);
		EXPECT_EQ(command.GetBrigade(), &entry->GetBrigade());
		EXPECT_EQ(command.GetProvince(), PROVINCE);
	}
}

// Needs no world, so it runs without the fixture. A plain name may hold letters and underscores;
// an empty name, two dots in a row, a slash, a backslash or a colon rules it out, which keeps a
// picture name from leading to another folder.
TEST(BrigadePictureName, OnlyAPlainFileNameIsAPicture)
{
	struct
	{
		const char* name;
		bool plain;
	} cases[] = {{"infantry", true}, {"line_infantry", true}, {"", false}, {"..", false}, {"../../etc/passwd", false},
		{"sub/infantry", false}, {"sub\\infantry", false}, {"/abs", false}, {"C:infantry", false}, {"a..b", false}};
	for (const auto& c : cases)
		EXPECT_EQ(IsPlainPictureName(c.name), c.plain) << c.name;
}
