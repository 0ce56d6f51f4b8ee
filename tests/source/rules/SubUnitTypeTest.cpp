/*
 * Checks the lookups that turn a sub-unit type into its token, name, modifier keys, icon frame and
 * sprite, and the record that holds a current and a maximum count per type. The fixture fills the
 * type tables before each test body, so the lookups need no set-up of their own. Save and Load
 * carry a record through the text or the binary script form, which lets a test compare what comes
 * back with what went in.
 */
#include "RulesTestSupport.h"

#include "rules/SubUnitTypeCounts.h"
#include "script/KeywordRegistry.h"

namespace
{
class CSubUnitTypeTest : public CModifierTest
{
protected:
	void SetUp() override
	{
		CModifierTest::SetUp();
		InitSubUnitTypeTables();
	}
};

// A record inside an owner's block, as a unit saves it.
std::string Save(const CSubUnitTypeCounts& counts, bool binary)
{
	CMemoryWriter out(binary);
	// The name given here becomes the opening statement that Load has to step over before it hands
	// the block to the record.
	out.Writer().WriteNamedObject("counts", counts);
	return out.Bytes();
}

CSubUnitTypeCounts Load(const std::string& bytes, bool binary)
{
	auto reader = ReaderOver(bytes, "test.txt", binary);
	// Consumes the name and the opening of the block, since Read starts at the members inside it.
	EXPECT_TRUE(reader->ReadStatement());
	CSubUnitTypeCounts counts;
	counts.Read(*reader);
	// A fatal ASSERT returns without a value, so a helper that returns the record has to use
	// EXPECT.
	EXPECT_TRUE(reader->IsOk()) << reader->GetErrorText();
	return counts;
}
}

TEST_F(CSubUnitTypeTest, TypesByKeywordToken)
{
	EXPECT_EQ(GetSubUnitTypeFromToken(FindKeyword("light_infantry")), SUBUNIT_LIGHT_INFANTRY);
	EXPECT_EQ(GetSubUnitTypeFromToken(FindKeyword("defense")), SUBUNIT_TYPE_UNKNOWN);
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		EXPECT_EQ(GetSubUnitTypeFromToken(GetSubUnitTypeToken(type)), type);
		EXPECT_EQ(GetSubUnitTypeToken(type), FindKeyword(GetSubUnitTypeName(type))) << type;
		// Land types are numbered 0 to 6 and ships from 7 on, so a new land type would shift the
		// ships and this bound.
		EXPECT_EQ(IsNavalSubUnitType(type), type >= 7) << type;
	}
	EXPECT_EQ(GetSubUnitTypeName(SUBUNIT_MILITIA), "militia");
	EXPECT_EQ(GetSubUnitTypeKey(SUBUNIT_BIG_SHIP), "TYPE_BIG_SHIP");
	// With eleven types 11 is one past the last, and -1 lies before the first; both give the
	// placeholder instead of reading outside the tables.
	EXPECT_EQ(GetSubUnitTypeName(11), "TYPE_UNKNOWN");
	EXPECT_EQ(GetSubUnitTypeKey(-1), "TYPE_UNKNOWN");
	EXPECT_EQ(GetSubUnitTypeText(SUBUNIT_GUARD), "TYPE_GUARD") << "rendered from the localisation, which lacks it here";
	// Comparing addresses shows that numbers out of range share one string object, which the
	// function returns by reference.
	EXPECT_EQ(&GetSubUnitTypeText(40), &GetSubUnitTypeText(11));
}

TEST_F(CSubUnitTypeTest, EachTypeHasItsOwnModifierKeys)
{
	// Five families have a key for each type, in blocks of eleven that start at 56, 67, 78, 89 and
	// 100, and a type has the same offset in each. Cavalry has offset 4, hence 60, 71, 82, 93 and
	// 104. Morale and speed do not vary within the land cases (9 and 52) or within the ships (10
	// and 53). Adding a type or an earlier modifier key moves these numbers.
	const struct
	{
		int type;
		int attack, defense, initiative, buildCost, buildTime, morale, speed;
	} cases[] = {
		{SUBUNIT_GUARD, 56, 67, 78, 89, 100, 9, 52},
		{SUBUNIT_INFANTRY, 58, 69, 80, 91, 102, 9, 52},
		{SUBUNIT_MILITIA, 57, 68, 79, 90, 101, 9, 52},
		{SUBUNIT_CAVALRY, 60, 71, 82, 93, 104, 9, 52},
		{SUBUNIT_LIGHT_SHIP, 64, 75, 86, 97, 108, 10, 53},
		{SUBUNIT_TRANSPORT, 66, 77, 88, 99, 110, 10, 53},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(GetAttackModifierKey(c.type), c.attack) << c.type;
		EXPECT_EQ(GetDefenseModifierKey(c.type), c.defense) << c.type;
		EXPECT_EQ(GetInitiativeModifierKey(c.type), c.initiative) << c.type;
		EXPECT_EQ(GetBuildCostModifierKey(c.type), c.buildCost) << c.type;
		EXPECT_EQ(GetBuildTimeModifierKey(c.type), c.buildTime) << c.type;
		EXPECT_EQ(GetMoraleModifierKey(c.type), c.morale) << c.type;
		EXPECT_EQ(GetSpeedModifierKey(c.type), c.speed) << c.type;
	}
	// Numbers that name no type have no keys.
	for (int type : {-1, static_cast<int>(SUBUNIT_TYPE_UNKNOWN), NUM_SUBUNIT_TYPES + 1})
	{
		// Adding the type to the start of a family without a range check would give another
		// family's key: 56 + 12 is 68, the defense key of the militia.
		for (int key : {GetAttackModifierKey(type), GetDefenseModifierKey(type), GetInitiativeModifierKey(type),
				 GetBuildCostModifierKey(type), GetBuildTimeModifierKey(type), GetMoraleModifierKey(type),
				 GetSpeedModifierKey(type)})
			EXPECT_EQ(key, NO_MODIFIER_KEY) << type;
	}
	// The keyword of each type's attack key names the type.
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		EXPECT_EQ(GetModifierKeyword(GetAttackModifierKey(type)), GetSubUnitTypeName(type) + "_attack");
}

TEST_F(CSubUnitTypeTest, SpritesAndIconFrames)
{
	EXPECT_EQ(GetSubUnitTypeIconFrame(SUBUNIT_GALLEY, true), 14);
	// The flag changes the frame of one and the same type, here from 0 to 8. Frames have an order
	// of their own: cavalry has frame 0 though its modifier keys lie at offset 4.
	EXPECT_EQ(GetSubUnitTypeIconFrame(SUBUNIT_CAVALRY, false), 0);
	EXPECT_EQ(GetSubUnitTypeIconFrame(SUBUNIT_CAVALRY, true), 8);
	EXPECT_EQ(GetSubUnitTypeIconFrame(SUBUNIT_TRANSPORT, false), 9);
	EXPECT_EQ(GetSubUnitTypeSprite(SUBUNIT_ARTILLERY), "GFX_unitpanel_TEMP_brigade");
	EXPECT_EQ(GetSubUnitTypeSprite(SUBUNIT_BIG_SHIP), "GFX_BigShip_def");
}

TEST_F(CSubUnitTypeTest, CountsSumByGroup)
{
	CSubUnitTypeCounts counts;
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		// Each type gets a different count, so a type left out or put in the wrong group changes a
		// sum. Types 0 to 6 give 1 + ... + 7 = 28, types 7 to 10 give 8 + 9 + 10 + 11 = 38,
		// together 66.
		counts.SetCurrent(type, type + 1);
		counts.SetMaximum(type, 10 * (type + 1));
	}
	EXPECT_EQ(counts.GetTotal(), 66);
	EXPECT_EQ(counts.GetMaximumTotal(), 660);
	EXPECT_EQ(counts.GetLandTotal(), 28);
	EXPECT_EQ(counts.GetNavalTotal(), 38);
	EXPECT_EQ(counts.GetInfantryTotal(), 10);

	CSubUnitTypeCounts sum;
	// AddCurrent leaves the maxima at 0, while Add below sums both halves: 66 + 66 = 132 and 0 +
	// 660.
	sum.AddCurrent(counts);
	EXPECT_EQ(sum.GetTotal(), 66);
	EXPECT_EQ(sum.GetMaximumTotal(), 0);
	sum.Add(counts);
	EXPECT_EQ(sum.GetTotal(), 132);
	EXPECT_EQ(sum.GetMaximumTotal(), 660);
	sum.ResetToMaximum();
	EXPECT_EQ(sum.GetTotal(), sum.GetMaximumTotal());
}

TEST_F(CSubUnitTypeTest, CountsSaveTypesWithAMaximumAndReadBack)
{
	CSubUnitTypeCounts counts;
	// A current count without a maximum is dropped on saving, so these 500 read back as 0.
	counts.SetCurrent(SUBUNIT_CAVALRY, 500);
	counts.SetCurrent(SUBUNIT_INFANTRY, 2500);
	counts.SetMaximum(SUBUNIT_INFANTRY, 3000);
	counts.SetCurrent(SUBUNIT_GALLEY, -4);
	counts.SetMaximum(SUBUNIT_GALLEY, 2);

	std::string text = Save(counts, false);
	// Without the tabs the expected blocks do not depend on how deep the writer indents.
	std::erase(text, '\t');
	EXPECT_EQ(text.find("cavalry"), std::string::npos) << "a type without maximum is not written:\n" << text;
	EXPECT_NE(text.find("infantry=\n{\n2500 3000 \n}\n"), std::string::npos) << text;
	EXPECT_NE(text.find("galley=\n{\n-4 2 \n}\n"), std::string::npos) << text;

	// In binary the block holds the two integer tokens only.
	CSubUnitTypeCounts galleys;
	// A single type keeps the expected bytes free of the order in which types are written.
	galleys.SetCurrent(SUBUNIT_GALLEY, -4);
	galleys.SetMaximum(SUBUNIT_GALLEY, 2);
	const int galley = FindKeyword("galley");
	// The token of the keyword goes out low byte first and is looked up, so the test holds when
	// keywords are renumbered.
	const char expected[] = {0x0F, 0, 6, 0, 'c', 'o', 'u', 'n', 't', 's', 1, 0, 3, 0,
		static_cast<char>(galley & 0xFF), static_cast<char>(galley >> 8), 1, 0, 3, 0,
		0x0C, 0, -4, -1, -1, -1, 0x0C, 0, 2, 0, 0, 0, 4, 0, 4, 0};
	// The length is passed because the bytes contain zeros, which would end a plain C string
	// early.
	EXPECT_EQ(Save(galleys, true), std::string(expected, sizeof expected));

	for (bool binary : {false, true})
	{
		const CSubUnitTypeCounts back = Load(Save(counts, binary), binary);
		for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		{
			const bool written = counts.GetMaximum(type) != 0;
			EXPECT_EQ(back.GetCurrent(type), written ? counts.GetCurrent(type) : 0) << type << (binary ? " binary" : " text");
			EXPECT_EQ(back.GetMaximum(type), counts.GetMaximum(type)) << type;
		}
	}
}

TEST_F(CSubUnitTypeTest, CountsPassOverKeysThatNameNoType)
{
	// One foreign key holds a block and the other a plain value. Both are skipped without a reader
	// error, and the total of 30 shows that the 1 of the skipped block was not counted.
	const CSubUnitTypeCounts back = Load("counts = { defense = { 1 2 } size = 4 artillery = { 30 40 } }", false);
	EXPECT_EQ(back.GetCurrent(SUBUNIT_ARTILLERY), 30);
	EXPECT_EQ(back.GetMaximum(SUBUNIT_ARTILLERY), 40);
	EXPECT_EQ(back.GetTotal(), 30);
}
