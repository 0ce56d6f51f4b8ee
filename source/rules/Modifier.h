// A modifier: one fixed-point adjustment for each of the 123 modifier keys, summed and scaled by the rules,
// with the list of parts added into it so that a value can be broken down by source.
#pragma once

#include "core/FixedPoint.h"
#include "rules/ModifierContributors.h"
#include "rules/ModifierKey.h"
#include "script/Persistent.h"

#include <string>

class CWrittenSumCache;

class CModifier : public CPersistent
{
public:
	CModifier() = default;
	// Copies the contributor entries, the values, the icon and the empty flag.
	CModifier(const CModifier& other);
	CModifier& operator=(const CModifier& other);
	~CModifier() override = default;

	// Modifiers are built from their sources, and their own blocks are empty.
	void WriteMembers(CScriptWriter& writer) const override;
	// "icon", a key keyword, "attack" or "defense"; other keys are logged and skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	// The display name; empty for a plain modifier.
	virtual std::string GetName() const;
	// Every non-zero key on its own line, with the per-type attack and defense keys summarised by their
	// common value. A null line suffix means the white colour code, a null separator a line break.
	virtual std::string GetDescription(int decimals, const char* lineSuffix = nullptr, const char* separator = nullptr) const;
	// The label and the value of one key scaled by scale / 1000, then the suffix (white when null).
	virtual std::string GetKeyValueText(int key, CFixedPoint scale, int decimals, const char* suffix, bool useKeyName) const;
	// True for the summed modifier of a province, whose breakdown lines carry the province's name.
	virtual bool IsOwnerBound() const;

	// Where a key's value comes from, depth levels of contributors deep (-1 for all).
	std::string GetKeyBreakdownText(int key, CFixedPoint scale, int decimals, int depth, bool useKeyName) const;

	// Sets every value to 0 and forgets the contributors; the icon and the empty flag stay.
	void Clear();
	// Adds the values of a modifier that is not empty and records it as a contributor; always marks this one not empty.
	void Add(const CModifier& other);
	// Takes the values away and removes the first contributor entry of the modifier (only marked while the list is walked).
	void Subtract(const CModifier& other);
	// Each value times factor / 1000, truncated toward zero.
	void Scale(CFixedPoint factor);
	// The values and the empty flag of another modifier; the contributors and the icon stay.
	void CopyValues(const CModifier& other);

	// The summed modifier of a province or a country as a saved game keeps it: "summed_modifier" with every value
	// other than 0 under its key's keyword. A running game keeps the sums of its last rebuild, which a loaded game
	// must go on with; the sources are not saved, and come back with the next rebuild. The state's checksum takes
	// the cache's sum while the values stand.
	void WriteSummed(CScriptWriter& writer, CWrittenSumCache& cache) const;
	// Whether the statement is a "summed_modifier"; its values then replace this modifier's.
	bool ReadSummed(CScriptReader& reader, int keyword);
	// Makes "summed_modifier" a keyword (CGameState::RegisterSavedKeywords): the state's writers run on worker
	// threads and must find every keyword they write already there.
	static void RegisterSavedKeywords();

	CFixedPoint GetValue(int key) const { return m_Values[key]; }
	void SetValue(int key, CFixedPoint value) { m_Values[key] = value; }
	const CFixedPoint* GetValues() const { return m_Values; }
	int GetIcon() const { return m_Icon; }
	bool IsEmpty() const { return m_Empty; }
	// Lets a modifier whose values were set one by one count when it is added.
	void MarkNotEmpty() { m_Empty = false; }
	CModifierContributors& GetContributors() { return m_Contributors; }
	const CModifierContributors& GetContributors() const { return m_Contributors; }

private:
	// Adds one value read from the reader to the keys first to last.
	void ReadIntoKeys(CScriptReader& reader, int first, int last);
	// The label of a contributor's breakdown piece: the province's name for an owner-bound one.
	static std::string GetOwnerLabel(const CModifier& contributor);

	CModifierContributors m_Contributors;
	CFixedPoint m_Values[NUM_MODIFIER_KEYS];
	int m_Icon = 0;
	bool m_Empty = true;
};
