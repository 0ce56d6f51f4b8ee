/*
 * Checks records that are read from and written as key and value pairs: script variables, lists of
 * signed numbers and small records of an id or a tag with a value. The helpers write the members
 * alone, without a surrounding block, and add the closing brace when they read such text back.
 */
#include "RulesTestSupport.h"
#include "TestValues.h"

#include "rules/KeyValueRecords.h"
#include "rules/SignedNameList.h"
#include "rules/Variables.h"

namespace
{
std::string WrittenVariables(const CPersistent& object, bool binary = false)
{
	CMemoryWriter memory(binary);
	object.WriteMembers(memory.Writer());
	return memory.Bytes();
}

void ReadMembersInto(CPersistent& object, const std::string& text)
{
	// Read expects to be inside a block already opened and stops at its closing brace, which the
	// written members lack.
	auto reader = ReaderOver(text + " }");
	object.Read(*reader);
}

template<class T>
T ReadBack(const std::string& text)
{
	T object;
	ReadMembersInto(object, text);
	return object;
}
}

TEST(Variables, NamesIgnoreCaseAndAbsentNamesReadZero)
{
	CVariables variables;
	variables.SetVariable("X", Raw(2500));
	EXPECT_EQ(variables.GetVariable("x"), Raw(2500));
	variables.SetVariable("x", Raw(-750));
	EXPECT_EQ(variables.GetVariable("X"), Raw(-750));
	// Taken before the lookup of an absent name, to show that asking does not add an entry.
	const int count = variables.GetCount();
	EXPECT_EQ(variables.GetVariable("unknown"), CFixedPoint());
	EXPECT_EQ(variables.GetCount(), count);
}

TEST(Variables, ZeroIsNotWrittenAndValuesRoundTripWithThreeDecimals)
{
	CVariables variables;
	// Setting a variable back to zero is enough to keep it out of the text.
	variables.SetVariable("gone", Raw(4000));
	variables.SetVariable("gone", CFixedPoint());
	variables.SetVariable("Zeal", Raw(2500));
	// Raw counts thousandths, so this is -0.001, the smallest step; a writer that drops the third
	// decimal would lose it.
	variables.SetVariable("army", Raw(-1));
	const std::string text = WrittenVariables(variables);
	EXPECT_EQ(text.find("gone"), std::string::npos) << text;
	EXPECT_NE(text.find("Zeal=2.500"), std::string::npos) << text;
	// Names are sorted without regard to case: by plain character codes Z would come before a, and
	// in order of setting Zeal would be first too.
	EXPECT_LT(text.find("army"), text.find("Zeal"));

	CVariables read;
	ReadMembersInto(read, text);
	EXPECT_EQ(read.GetVariable("zeal").GetRaw(), 2500);
	EXPECT_EQ(read.GetVariable("ARMY").GetRaw(), -1);
	EXPECT_EQ(read.GetVariable("gone"), CFixedPoint());
}

// The binary form, as a saved game or a command carries it, reads back the value it wrote.
TEST(Variables, ValuesRoundTripThroughTheBinaryForm)
{
	CVariables variables;
	variables.SetVariable("harvests", Raw(3250));
	variables.SetVariable("debt", Raw(-1));
	// Nothing closes the block here, since just the members were written, so Read meets the end of
	// the data instead of a brace.
	auto reader = ReaderOver(WrittenVariables(variables, true), "save.bin", true);
	CVariables read;
	read.Read(*reader);
	EXPECT_EQ(read.GetVariable("harvests"), Raw(3250));
	EXPECT_EQ(read.GetVariable("debt"), Raw(-1));
}

TEST(Variables, LaterValueOfANameWinsAndClearEmpties)
{
	CVariables variables;
	// The second spelling overwrites the first, and a block in place of a number is skipped; c
	// shows that reading goes on behind it.
	ReadMembersInto(variables, "a = 1 A = 3.25 b = { 1 } c = 2");
	EXPECT_EQ(variables.GetVariable("a"), Raw(3250));
	EXPECT_EQ(variables.GetVariable("b"), CFixedPoint());
	EXPECT_EQ(variables.GetVariable("c"), Raw(2000));
	variables.Clear();
	EXPECT_EQ(variables.GetVariable("c"), CFixedPoint());
	EXPECT_EQ(WrittenVariables(variables), "");
}

TEST(SignedNameList, SumsMagnitudesAndPositiveNumbers)
{
	// A zero keeps its entry here, unlike a variable in the written text. The total adds sizes
	// without signs, 5 + 3 + 0 = 8, while the positive total leaves out -3.
	const CSignedNameList list = ReadBack<CSignedNameList>("a = 5 b = -3 c = 0");
	ASSERT_EQ(list.GetEntries().size(), 3u);
	EXPECT_EQ(list.GetEntries()[0].m_Magnitude, 5);
	EXPECT_FALSE(list.GetEntries()[0].m_Negative);
	EXPECT_EQ(list.GetEntries()[1].m_Magnitude, 3);
	EXPECT_TRUE(list.GetEntries()[1].m_Negative);
	EXPECT_FALSE(list.GetEntries()[2].m_Negative);
	EXPECT_EQ(list.GetTotal(), 8);
	EXPECT_EQ(list.GetPositiveTotal(), 5);
	// The list writes no members, so it is tested from literal text and not by a round trip.
	EXPECT_EQ(WrittenVariables(list), "");
}

TEST(KeyValueRecords, RoundTripThroughTheirText)
{
	CKeyedIdValue keyed;
	keyed.m_Key = "threat";
	keyed.m_Id = 17;
	keyed.m_Value = -4;
	const CKeyedIdValue keyedRead = ReadBack<CKeyedIdValue>(WrittenVariables(keyed));
	EXPECT_EQ(keyedRead.m_Key, "threat");
	EXPECT_EQ(keyedRead.m_Id, 17);
	EXPECT_EQ(keyedRead.m_Value, -4);

	// Members may come in either order, unknown ones are skipped, and numbers may be hexadecimal:
	// 0x10 is 16.
	const CIdValue idRead = ReadBack<CIdValue>("value = 0x10 other = { 1 } id = 3");
	EXPECT_EQ(idRead.m_Id, 3);
	EXPECT_EQ(idRead.m_Value, 16);

	CTagFloatValue tagFloat;
	tagFloat.m_Tag = "FRA";
	tagFloat.m_Value = 0.25f;
	const std::string floatText = WrittenVariables(tagFloat);
	// The tag is stored under the key id, ahead of its value.
	EXPECT_LT(floatText.find("id"), floatText.find("value"));
	EXPECT_FLOAT_EQ(ReadBack<CTagFloatValue>(floatText).m_Value, 0.25f);

	CTagDate tagDate;
	tagDate.m_Tag = "GBR";
	tagDate.m_Date = CDate::FromString("1805.10.21.12");
	const CTagDate dateRead = ReadBack<CTagDate>(WrittenVariables(tagDate));
	EXPECT_EQ(dateRead.m_Tag, "GBR");
	EXPECT_EQ(dateRead.m_Date, tagDate.m_Date);
}

TEST(KeyValueRecords, TagsThatAreNoTagReadAsNoCountry)
{
	// A tag is put in capitals. A longer word is refused rather than cut to its first three
	// letters, and three characters do not suffice if one is a semicolon.
	struct { const char* text; const char* tag; } cases[] = {
		{"\"fra\"", "FRA"}, {"\"FRANCE\"", "---"}, {"\"\"", "---"}, {"\"A;B\"", "---"}, {"\"REB\"", "REB"},
	};
	for (auto c : cases)
		EXPECT_EQ(ReadBack<CTagValue>(std::string("id = ") + c.text + " value = 2").m_Tag, c.tag) << c.text;
}
