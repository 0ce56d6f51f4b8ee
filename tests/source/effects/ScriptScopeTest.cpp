/*
 * Checks the state a script scope carries: where its THIS country comes from, what is saved and
 * read back, how its seed drives the generator, and what survives binding to a combat flank.
 * WrittenMembers turns a scope into text and ReadScope turns text into a scope, so the two
 * together test the round trip. A scope knows its root by address, which is why several tests
 * compare pointers.
 */
#include "ScriptTestWorld.h"

#include "core/LogChannels.h"
#include "effects/ScopeSelector.h"
#include "military/Leader.h"

namespace
{
using ScriptScopeTest = CScriptTestWorld;

CScriptScope ReadScope(const std::string& text)
{
	// Seed 99 marks a scope whose seed was not read: a text that sets no seed of its own leaves 99
	// in place.
	CScriptScope scope(99);
	scope.Read(*ReaderOver(text));
	return scope;
}
}

TEST_F(ScriptScopeTest, ThisIsTheCountryOfTheScopeTheScriptStartedIn)
{
	CScriptScope provinceOnly;
	// With no country set, THIS falls back to the owner of the province, and FRA owns province 2.
	Place(provinceOnly, 0, 2);
	EXPECT_EQ(provinceOnly.GetThisCountry().GetIndex(), FRA);

	CScriptScope nowhere;
	EXPECT_EQ(nowhere.GetThisCountry().GetText(), "---");

	CScriptScope invalid;
	// A country that was set is handed back as it is, even with the index -1.
	invalid.SetCountry(CCountryTag("XXX", -1));
	EXPECT_EQ(invalid.GetThisCountry().GetText(), "XXX");

	// A province the game state does not hold has no owner.
	CScriptScope unknown;
	Place(unknown, 0, 40);
	EXPECT_EQ(unknown.GetThisCountry().GetText(), "---");

	// Inside another country's block, THIS still names the outer scope's country.
	CScriptScope root;
	Place(root, VAL, 4);
	CScriptScope inner = CScopeSelector(CToken(TOKEN_STRING, "GBR")).Resolve(root);
	EXPECT_EQ(inner.GetCountry().GetIndex(), GBR);
	EXPECT_EQ(inner.GetThisCountry().GetIndex(), VAL);
	EXPECT_EQ(&inner.GetRoot(), &root);
}

TEST_F(ScriptScopeTest, TheSavedFormHoldsWhatIsSetAndAlwaysTheSeed)
{
	// Unset members are left out, but the seed is written even when it is 0.
	EXPECT_EQ(WrittenMembers(CScriptScope()), "seed=0\n");

	CScriptScope scope(1234);
	Place(scope, GBR, 3);
	scope.SetFromCountry(Tag(VAL));
	scope.SetFromProvince(4);
	scope.SetRebelFaction(CIdPair(55, 7));
	const std::string text = WrittenMembers(scope);
	CScriptScope read = ReadScope(text);
	EXPECT_EQ(read.GetCountry().GetIndex(), GBR);
	EXPECT_EQ(read.GetProvinceId(), 3);
	EXPECT_EQ(read.GetFromCountry().GetIndex(), VAL);
	EXPECT_EQ(read.GetFromProvince(), 4);
	EXPECT_EQ(read.GetRebelFaction(), CIdPair(55, 7));
	EXPECT_EQ(read.GetSeed(), 1234);
	// The root is not restored from the text; a scope that was read is its own root.
	EXPECT_EQ(&read.GetRoot(), &read);
	EXPECT_EQ(WrittenMembers(read), text);

	// Reading the seed does not restart the generator.
	EXPECT_EQ(read.GetGeneratorSeed(), 99);
}

TEST_F(ScriptScopeTest, ReadingTakesKnownTagsAndPassesOverOtherKeys)
{
	CScriptScope seedOnly = ReadScope("seed = 0");
	EXPECT_EQ(seedOnly.GetCountry().GetText(), "---");
	EXPECT_EQ(seedOnly.GetProvinceId(), 0);
	EXPECT_EQ(seedOnly.GetSeed(), 0);

	// The FRA inside the extra block must not reach the scope, and the seed after the block must
	// still be read.
	CScriptScope unknown = ReadScope("country = \"ZZZ\" extra = { country = \"FRA\" } seed = 5");
	EXPECT_EQ(unknown.GetCountry().GetText(), "---");
	EXPECT_EQ(unknown.GetSeed(), 5);
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
	for (const std::string& line : m_Log.On(LOG_VANTOR_ERROR))
		EXPECT_EQ(line.find("Error:"), std::string::npos) << line;

	// A block where a value belongs is reported and goes whole.
	CScriptScope broken = ReadScope("province = { seed = 3 country = \"FRA\" } from_province = 4");
	EXPECT_EQ(broken.GetProvinceId(), 0);
	EXPECT_EQ(broken.GetCountry().GetText(), "---");
	// The seed of 3 stood inside the rejected block, so the starting 99 remains, while
	// from_province after the block is taken.
	EXPECT_EQ(broken.GetSeed(), 99);
	EXPECT_EQ(broken.GetFromProvince(), 4);
	EXPECT_NE(m_Log.On(LOG_VANTOR_ERROR).back().find("Malformed"), std::string::npos);
}

TEST_F(ScriptScopeTest, ScopesOfOneSeedDrawTheSameNumbers)
{
	CScriptScope first(77);
	CScriptScope second(12);
	second.SetSeed(77);
	// The stored seed and the generator are separate, so the generator is restarted here to leave
	// the sequence of 12 for that of 77.
	second.ResetRandom();
	std::vector<int> drawn;
	for (int draw = 0; draw < 5; ++draw)
	{
		drawn.push_back(first.GetRandom().GetNext());
		EXPECT_EQ(second.GetRandom().GetNext(), drawn.back());
	}
	// A reset goes back to the start of the sequence, so the next number is the first one drawn.
	first.ResetRandom();
	EXPECT_EQ(first.GetRandom().GetNext(), drawn.front());
	EXPECT_EQ(second.GetGeneratorSeed(), 77);
}

TEST_F(ScriptScopeTest, BindingToAFlankLeavesOnlyTheFlankAsContext)
{
	CScriptScope outer;
	CScriptScope scope(outer);
	Place(scope, GBR, 3);
	scope.SetFromCountry(Tag(VAL));
	scope.SetFromProvince(4);
	scope.SetRebelFaction(CIdPair(55, 7));
	scope.SetUnknownKey(true);
	CCombatContext context;
	// A null leader differs from the no-leader object expected below, so the check proves that
	// binding replaced the whole context.
	context.leader = nullptr;
	scope.SetCombatContext(context);

	// Only the flank's address matters to the scope.
	CCombatFlank* flank = reinterpret_cast<CCombatFlank*>(&outer);
	scope.BindToFlank(flank);
	EXPECT_EQ(scope.GetCountry().GetIndex(), GBR);
	EXPECT_EQ(scope.GetFromCountry().GetIndex(), VAL);
	// Binding keeps both countries but clears both provinces, the rebel faction and the
	// unknown-key mark.
	EXPECT_EQ(scope.GetProvinceId(), 0);
	EXPECT_EQ(scope.GetFromProvince(), 0);
	EXPECT_TRUE(scope.GetRebelFaction().IsNull());
	EXPECT_FALSE(scope.IsUnknownKey());
	EXPECT_EQ(&scope.GetRoot(), &scope);
	EXPECT_EQ(scope.GetCombatContext().flank, flank);
	EXPECT_EQ(scope.GetCombatContext().leader, CLeader::GetNoLeader());
	EXPECT_FALSE(CLeader::GetNoLeader()->IsReal());
}
