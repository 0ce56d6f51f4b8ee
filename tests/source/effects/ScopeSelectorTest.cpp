/*
 * Checks how a script key becomes a selector and which scope the selector yields when applied to
 * another scope. Selector sends the key through the script reader, so the key token is the one the
 * tokenizer makes, and Resolve fills the fixture's m_Scope before applying the selector to it.
 * Resolved scopes refer back to m_Scope as their root by address, so it has to outlive them.
 */
#include "ScriptTestWorld.h"

#include "effects/ScopeSelector.h"
#include "military/Army.h"
#include <set>

namespace
{
class ScopeSelectorTest : public CScriptTestWorld
{
protected:
	// The selector of a key as the tokenizer reads it.
	static CScopeSelector Selector(const std::string& key)
	{
		// The empty block makes the key a whole statement for ReadStatement: "123" is read as "123
		// = { }", and only the key is used.
		auto reader = ReaderOver(key + " = { }");
		reader->ReadStatement();
		return CScopeSelector(reader->GetKey());
	}

	CScriptScope Resolve(const std::string& key, int country, int province)
	{
		// Place leaves the FROM values alone, so a test can set them once before many calls.
		Place(m_Scope, country, province);
		return Selector(key).Resolve(m_Scope);
	}

	// Units in province 4 of VAL: a GBR army in battle, VAL's own army in battle, an OST army at rest.
	void StationArmies()
	{
		const int countries[] = {GBR, VAL, OST};
		for (int country : countries)
		{
			// m_Armies owns the armies while the province gets raw pointers; the heap objects stay
			// put when the vector grows.
			m_Armies.push_back(std::make_unique<CArmy>());
			m_Armies.back()->SetCountry(Tag(country));
			Province(4)->GetUnits().PushBack(m_Armies.back().get());
		}
		// Indices follow the order of countries: 0 is GBR and 1 is VAL, while OST at 2 stays out
		// of the battle.
		m_Armies[0]->SetCombat(m_Battle);
		m_Armies[1]->SetCombat(m_Battle);
	}

	CScriptScope m_Scope;
	std::vector<std::unique_ptr<CArmy>> m_Armies;
	// Only the battle's address matters to the units.
	CCombat* m_Battle = reinterpret_cast<CCombat*>(&m_Scope);
};
}

TEST_F(ScopeSelectorTest, KeysNameAProvinceOrACountry)
{
	struct
	{
		const char* key;
		int province;
		const char* country;
	} cases[] = {
		{"0", 0, "---"},
		{"123", 123, "---"},
		{"GBR", 0, "GBR"},
		{"VALDORIA", 0, "VAL"},
		{"ZZZ", 0, "---"},
		{"owner", 0, "---"},
	};
	for (const auto& c : cases)
	{
		const CScopeSelector selector = Selector(c.key);
		EXPECT_EQ(selector.GetProvinceId(), c.province) << c.key;
		EXPECT_EQ(selector.GetCountry().GetText(), c.country) << c.key;
	}
}

TEST_F(ScopeSelectorTest, KeysResolveToTheScopeTheyName)
{
	m_Scope.SetFromCountry(Tag(OST));
	m_Scope.SetFromProvince(5);
	struct
	{
		const char* key;
		int country;
		int province;
		// A 0 means that part is empty: the key GBR drops province 4, and 123 drops VAL.
		int resolvedCountry;
		int resolvedProvince;
	} cases[] = {
		{"GBR", VAL, 4, GBR, 0},
		{"NAR", VAL, 4, NAR, 0},
		{"123", VAL, 4, 0, 123},
		{"this", GBR, 3, GBR, 3},
		{"from", VAL, 4, OST, 5},
		{"owner", 0, 2, FRA, 0},
		{"owner", 0, 8, 0, 0},
		{"controller", 0, 6, REB, 0},
		{"overlord", VAL, 0, 0, 0},
		{"capital_scope", GBR, 1, 0, 3},
		{"capital_scope", 0, 2, 0, 1},
		{"capital_scope", 0, 8, 0, 0},
		{"sea_zone", 0, 1, 0, 7},
		{"sea_zone", 0, 2, 0, 0},
	};
	for (const auto& c : cases)
	{
		const CScriptScope resolved = Resolve(c.key, c.country, c.province);
		EXPECT_EQ(resolved.GetCountry().GetIndex(), c.resolvedCountry) << c.key << " " << c.province;
		EXPECT_EQ(resolved.GetProvinceId(), c.resolvedProvince) << c.key << " " << c.province;
		EXPECT_TRUE(resolved.IsValid()) << c.key;
		EXPECT_FALSE(resolved.IsUnknownKey()) << c.key;
		EXPECT_EQ(&resolved.GetRoot(), &m_Scope) << c.key;
		EXPECT_EQ(resolved.GetFromCountry().GetIndex(), OST) << c.key;
	}
}

TEST_F(ScopeSelectorTest, OtherKeysLeaveTheScopeAndAreMarked)
{
	for (const char* key : {"ZZZ", "limit", "0"})
	{
		const CScriptScope resolved = Resolve(key, VAL, 4);
		EXPECT_TRUE(resolved.IsUnknownKey()) << key;
		// An unknown key does not make the scope invalid; the two states are asked for separately.
		EXPECT_TRUE(resolved.IsValid()) << key;
		EXPECT_EQ(resolved.GetCountry().GetIndex(), VAL) << key;
		EXPECT_EQ(resolved.GetProvinceId(), 4) << key;
	}
}

TEST_F(ScopeSelectorTest, AnAllyIsDrawnFromTheCoalitionByTheScopesGenerator)
{
	EXPECT_FALSE(Resolve("ally", VAL, 4).IsValid());

	Place(m_Scope, FRA, 1);
	// The copy is made before the first draw, so both generators start in the same state.
	CScriptScope twin(m_Scope);
	const CScopeSelector ally = Selector("ally");
	std::set<int> drawn;
	for (int draw = 0; draw < 20; ++draw)
	{
		// An even number picks FRA and an odd one GBR; the twin stays in step only if Resolve
		// takes exactly one number.
		const int expected = twin.GetRandom().GetNext() % 2 == 0 ? FRA : GBR;
		const CScriptScope resolved = ally.Resolve(m_Scope);
		ASSERT_TRUE(resolved.IsValid());
		EXPECT_EQ(resolved.GetCountry().GetIndex(), expected);
		EXPECT_EQ(resolved.GetProvinceId(), 1);
		drawn.insert(expected);
	}
	EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(ScopeSelectorTest, ALocalEnemyIsAForeignUnitInBattle)
{
	EXPECT_FALSE(Resolve("local_enemy", VAL, 4).IsValid());
	StationArmies();
	// VAL's army fights but is at home, and OST's is foreign but at rest, so each draw must give
	// GBR.
	for (int draw = 0; draw < 5; ++draw)
	{
		const CScriptScope resolved = Resolve("local_enemy", 0, 4);
		ASSERT_TRUE(resolved.IsValid());
		EXPECT_EQ(resolved.GetCountry().GetIndex(), GBR);
		EXPECT_EQ(resolved.GetProvinceId(), 4);
	}
	m_Armies[0]->ClearCombat();
	EXPECT_FALSE(Resolve("local_enemy", 0, 4).IsValid());
}
