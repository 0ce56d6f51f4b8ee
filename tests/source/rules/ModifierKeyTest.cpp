/*
 * Checks the table that ties each modifier index to a keyword, a token, a name and its flags. A
 * script keyword becomes a token through the keyword registry, and FindModifierKeyByToken turns
 * that token into the index under which CModifier keeps the value. The tests walk the table by
 * index, and the last one also rebuilds and destroys it.
 */
#include "RulesTestSupport.h"

#include "rules/Modifier.h"
#include "script/KeywordRegistry.h"

#include <set>

TEST_F(CModifierTest, EveryKeywordLandsInTheValueOfItsIndex)
{
	// Each key gets its own index plus one, in thousandths, so a key read into the wrong place shows.
	std::string block;
	// Adding 1000 and dropping the first digit pads to three places: key 0 gives 1001, then "001",
	// so 0.001 and raw 1. This works for up to 999 keys.
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
		block += std::string(GetModifierKeyword(key)) + " = 0." + std::to_string(key + 1 + 1000).substr(1) + "\n";
	// Read starts inside the block and needs its closing brace.
	block += "}\n";
	CModifier modifier;
	auto reader = ReaderOver(block);
	modifier.Read(*reader);
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
		EXPECT_EQ(modifier.GetValue(key).GetRaw(), key + 1) << GetModifierKeyword(key);

	// The loop above takes keyword and index from the same table, so it would still pass if the
	// table were reordered. These fixed pairs would not.
	const struct
	{
		const char* keyword;
		int index;
	} named[] = {{"diplomats", 8}, {"range", 41}, {"prestige", 34}, {"idea_points", 115}};
	for (const auto& c : named)
		EXPECT_EQ(FindModifierKeyByToken(FindKeyword(c.keyword)), c.index) << c.keyword;
}

TEST_F(CModifierTest, TableRecordsCarryTheirFlagsAndDistinctTokens)
{
	// A set drops duplicates, so its size equals the number of keys only if no two keys share a
	// token.
	std::set<int> tokens;
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
	{
		const CModifierKey* record = GetModifierKey(key);
		ASSERT_NE(record, nullptr) << key;
		EXPECT_EQ(record->GetIndex(), key);
		// Attack keys are 56 to 66 and defense keys 67 to 77, both ends included: eleven each,
		// with no gap between.
		EXPECT_EQ(record->IsAttackKey(), key >= 56 && key <= 66) << key;
		EXPECT_EQ(record->IsDefenseKey(), key >= 67 && key <= 77) << key;
		tokens.insert(record->GetToken());
	}
	EXPECT_EQ(tokens.size(), static_cast<size_t>(NUM_MODIFIER_KEYS));
	EXPECT_TRUE(GetModifierKey(0)->IsPercent());
	EXPECT_FALSE(GetModifierKey(0)->IsPositiveGood());
	EXPECT_FALSE(GetModifierKey(MODIFIER_TAX_INCOME)->IsPercent());
	EXPECT_TRUE(GetModifierKey(MODIFIER_TAX_INCOME)->IsPositiveGood());
	// The count is one past the last index; it and negative indexes give null.
	EXPECT_EQ(GetModifierKey(NUM_MODIFIER_KEYS), nullptr);
	EXPECT_EQ(GetModifierKey(-1), nullptr);
}

TEST_F(CModifierTest, LocalAndGlobalVariantsShareTheirName)
{
	// A name therefore does not identify a key; the index or the token does.
	EXPECT_EQ(GetModifierKey(11)->GetName(), "Manpower");
	EXPECT_EQ(GetModifierKey(12)->GetName(), "Manpower");
	EXPECT_EQ(GetModifierKey(30)->GetName(), GetModifierKey(32)->GetName());
	EXPECT_EQ(GetModifierKey(31)->GetName(), GetModifierKey(33)->GetName());
	EXPECT_EQ(GetModifierKey(30)->GetName(), "SHIP_RECRUIT_SPEED");
}

TEST_F(CModifierTest, RebuildingGivesFreshRecordsWithTheSameContent)
{
	// Holds copies, because a rebuild replaces the records and pointers to the old ones could not
	// be compared afterwards.
	struct SKeyCopy
	{
		std::string name;
		int token;
		bool percent;
		bool good;
	};
	std::vector<SKeyCopy> before;
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
	{
		const CModifierKey* record = GetModifierKey(key);
		before.push_back({record->GetName(), record->GetToken(), record->IsPercent(), record->IsPositiveGood()});
	}
	// Taken before the rebuild: if it does not move, the keywords kept the tokens they already
	// had.
	const int nextFree = GetNextFreeKeywordNumber();
	BuildModifierKeys();
	EXPECT_EQ(GetNextFreeKeywordNumber(), nextFree) << "no keyword registered twice";
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
	{
		const CModifierKey* record = GetModifierKey(key);
		ASSERT_NE(record, nullptr);
		EXPECT_EQ(record->GetName(), before[key].name);
		EXPECT_EQ(record->GetToken(), before[key].token);
		EXPECT_EQ(record->IsPercent(), before[key].percent);
		EXPECT_EQ(record->IsPositiveGood(), before[key].good);
		EXPECT_EQ(FindModifierKeyByToken(record->GetToken()), key);
	}
	// After this, a lookup by index gives null instead of a pointer to a destroyed record.
	DestroyModifierKeys();
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
		EXPECT_EQ(GetModifierKey(key), nullptr);
}
