// The computer player's memory of one country: whom it rivals, fears, wants to befriend, antagonise or make its
// vassal, which provinces it wants, what it wants to build, and the money, regiments and ships it wishes for.
#pragma once

#include "country/CountryTag.h"

#include <string>
#include <vector>

class CCountryAI
{
public:
	// One wish about another country; the lists keep them largest value first.
	struct SCountryWish
	{
		CCountryTag country;
		int value = 0;
	};
	// A province the computer wants to take.
	struct SProvinceWish
	{
		int province = 0;
		int value = 0;
	};
	// A building the computer wants, in a province or (province 0) anywhere.
	struct SBuildingWish
	{
		std::string building;
		int province = 0;
		int value = 0;
	};

	// How the computer leads the country; 0 and 4 both mean balanced.
	enum EPersonality : int
	{
		PERSONALITY_BALANCED = 0,
		PERSONALITY_MILITARY = 1,
		PERSONALITY_CAPITAL = 2,
		PERSONALITY_DIPLOMACY = 3,
	};

	// At most this many rivals, countries to antagonise and to befriend (more with the diplomacy personality),
	// and provinces to conquer (more with the military personality) are kept.
	static constexpr int MAX_RIVALS = 4;
	static constexpr int MAX_ANTAGONIZE = 7;
	static constexpr int MAX_BEFRIEND = 7;
	static constexpr int MAX_BEFRIEND_DIPLOMATIC = 14;
	static constexpr int MAX_CONQUER = 40;
	static constexpr int MAX_CONQUER_MILITARY = 60;

	explicit CCountryAI(const CCountryTag& country = CCountryTag()) : m_Country(country) {}

	const CCountryTag& GetCountry() const { return m_Country; }
	int GetPersonality() const { return m_Personality; }
	void SetPersonality(int personality) { m_Personality = personality; }
	bool IsDiplomatic() const { return m_Personality == PERSONALITY_DIPLOMACY; }

	// Adds the value to the country's entry: a new entry only for a positive value, the entry moved to its
	// sorted place or removed at 0 or below, then the list's limit. The memory's own country and a value of 0
	// change nothing.
	void AddRival(const CCountryTag& country, int value);
	void AddThreat(const CCountryTag& country, int value);
	void AddAntagonize(const CCountryTag& country, int value);
	void AddBefriend(const CCountryTag& country, int value);
	// The entry's value, 0 when the country has none.
	int GetRival(const CCountryTag& country) const;
	int GetThreat(const CCountryTag& country) const;
	int GetAntagonize(const CCountryTag& country) const;
	int GetBefriend(const CCountryTag& country) const;

	const std::vector<SCountryWish>& GetRivals() const { return m_Rivals; }
	const std::vector<SCountryWish>& GetThreatCountries() const { return m_Threats; }

	// Adds the value to the country's vassal entry, appending one when there is none.
	void AddVassalWish(const CCountryTag& country, int value);
	int GetVassalWish(const CCountryTag& country) const;
	// Nothing for a province of the memory's own country; otherwise as the country wishes, in a sorted list.
	void AddConquerWish(int province, int value);
	int GetConquerWish(int province) const;
	// Adds the value to the entry of the building and province, and the building's cost for the country to
	// the treasury wish.
	void AddBuildingWish(const std::string& building, int province, int value);
	int GetBuildingWish(const std::string& building, int province) const;

	// Money kept in reserve, regiments and ships wished for, in whole numbers.
	int GetTreasuryWish() const { return m_Treasury; }
	void AddTreasuryWish(int value) { m_Treasury += value; }
	int GetArmyWish() const { return m_Army; }
	void AddArmyWish(int value) { m_Army += value; }
	int GetNavyWish() const { return m_Navy; }
	void AddNavyWish(int value) { m_Navy += value; }

private:
	void AddWish(std::vector<SCountryWish>& list, const CCountryTag& country, int value, size_t limit) const;

	CCountryTag m_Country;
	int m_Personality = PERSONALITY_BALANCED;
	std::vector<SCountryWish> m_Threats;
	std::vector<SCountryWish> m_Antagonize;
	std::vector<SCountryWish> m_Befriend;
	std::vector<SCountryWish> m_Rivals;
	std::vector<SCountryWish> m_Vassals;
	std::vector<SProvinceWish> m_Conquer;
	std::vector<SBuildingWish> m_Buildings;
	int m_Treasury = 0;
	int m_Army = 0;
	int m_Navy = 0;
};
