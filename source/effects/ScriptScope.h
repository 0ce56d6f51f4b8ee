// The context every trigger is evaluated and every effect executed in: the country and province a script
// talks about, where it came from, its own random generator and the scope it started in (THIS).
#pragma once

#include "core/IdPair.h"
#include "core/Random.h"
#include "country/CountryTag.h"
#include "effects/CombatContext.h"
#include "script/Persistent.h"

class CCountry;
class CProvince;

class CScriptScope : public CPersistent
{
public:
	// The generator, its seed and the persistent seed all start from the seed; the scope is its own root.
	explicit CScriptScope(int seed = 0);
	// A copy keeps every member, the root pointer and the generator state included, so THIS stays the
	// scope where the script started.
	CScriptScope(const CScriptScope& other) = default;
	CScriptScope& operator=(const CScriptScope& other) = default;
	void CopyScope(const CScriptScope& other) { *this = other; }

	const CCountryTag& GetCountry() const { return m_Country; }
	void SetCountry(const CCountryTag& country) { m_Country = country; }
	// 0 when the scope has no province.
	int GetProvinceId() const { return m_Province; }
	void SetProvinceId(int id) { m_Province = id; }
	// The game province and the country the scope names; null when they do not exist.
	CProvince* FindProvince() const;
	CCountry* FindCountry() const;

	const CScriptScope& GetRoot() const { return *m_Root; }
	// Makes this scope the one the script starts in, as a scope built anew or read from a file is.
	void MakeRoot() { m_Root = this; }
	// THIS: the root's country when it is valid; the root's country as it stands when the root has no
	// province; otherwise the owner of the root's province.
	CCountryTag GetThisCountry() const;

	// Whose the scope is: its country when that is valid, else the owner of its province ("---" without one).
	CCountryTag GetCountryOrProvinceOwner() const;
	// Whether the other scope names the same countries, provinces and rebel faction with the same seed, as every
	// copy of one firing's scope does.
	bool NamesSameAs(const CScriptScope& other) const;

	// FROM as this scope stores it, with no fallback.
	const CCountryTag& GetFromCountry() const { return m_FromCountry; }
	void SetFromCountry(const CCountryTag& country) { m_FromCountry = country; }
	int GetFromProvince() const { return m_FromProvince; }
	void SetFromProvince(int id) { m_FromProvince = id; }

	const CIdPair& GetRebelFaction() const { return m_RebelFaction; }
	void SetRebelFaction(const CIdPair& id) { m_RebelFaction = id; }

	// Cleared when a scope word finds nothing; scope blocks run their children only in a valid scope.
	bool IsValid() const { return m_Valid; }
	void SetValid(bool valid) { m_Valid = valid; }
	// Set when a block key was resolved that names no scope.
	bool IsUnknownKey() const { return m_UnknownKey; }
	void SetUnknownKey(bool unknown) { m_UnknownKey = unknown; }

	int GetSeed() const { return m_Seed; }
	void SetSeed(int seed) { m_Seed = seed; }
	int GetGeneratorSeed() const { return m_GeneratorSeed; }
	// Restarts the generator from the seed, so that every machine draws the same numbers.
	void ResetRandom();
	// The scope's own generator; random effects and the scope words "ally" and "local_enemy" draw from it.
	CRandom& GetRandom() { return m_Generator; }

	const CCombatContext& GetCombatContext() const { return m_Combat; }
	void SetCombatContext(const CCombatContext& context) { m_Combat = context; }
	// Prepares the scope for the combat commands and events of a flank in battle: no province, no FROM
	// province, no rebel faction, its own root, and the flank as its whole combat context.
	void BindToFlank(CCombatFlank* flank);

	void WriteMembers(CScriptWriter& writer) const override;
	// Reads the keys in any order, ignores others, and makes the scope its own root.
	void Read(CScriptReader& reader) override;
	void ReadMember(CScriptReader& reader, int keyword) override;

private:
	CCountryTag m_Country;
	int m_Province = 0;
	CRandom m_Generator;
	int m_GeneratorSeed;
	bool m_Valid = true;
	bool m_UnknownKey = false;
	int m_Seed;
	const CScriptScope* m_Root;
	CCountryTag m_FromCountry;
	int m_FromProvince = 0;
	CIdPair m_RebelFaction;
	CCombatContext m_Combat;
};
