// The computer player's memory of one country: whom it fears, rivals, wants to befriend, antagonise, make its
// vassal, attack or ask for access, which provinces it wants, what it wants to build, its personality, and the
// money, regiments and ships it wishes for. Saved with the country as "ai" and, for the scripted part that every
// evaluation starts from, "ai_hard_strategy".
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class CArea;
class CCountry;

class CCountryAI : public CPersistent
{
public:
	// One wish about another country; the sorted lists keep them largest value first.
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
	// The military strength of every country by index from before the month's updates. An evaluation put off past
	// its country's turn of the month reads from it the countries whose turn came later, as it would have seen them.
	using StrengthsBeforeMonth = std::vector<CFixedPoint>;
	// A building the computer wants, in a province or (province 0) anywhere.
	struct SBuildingWish
	{
		std::string building;
		int province = 0;
		int value = 0;
	};
	// The day and value of the last request of one kind from each other country.
	using RecentRequests = std::vector<std::pair<int, int>>;

	// How the computer leads the country; 0 (a new block) and 4 both mean balanced.
	enum EPersonality : int
	{
		PERSONALITY_NONE = 0,
		PERSONALITY_MILITARY = 1,
		PERSONALITY_CAPITAL = 2,
		PERSONALITY_DIPLOMACY = 3,
		PERSONALITY_BALANCED = 4,
	};

	// At most this many rivals, countries to antagonise, to befriend (more with the diplomacy personality) and to
	// ask for access, and provinces to conquer (more with the military personality) are kept.
	static constexpr std::size_t MAX_RIVALS = 4;
	static constexpr std::size_t MAX_ANTAGONIZE = 7;
	static constexpr std::size_t MAX_BEFRIEND = 7;
	static constexpr std::size_t MAX_BEFRIEND_DIPLOMATIC = 14;
	static constexpr std::size_t MAX_MILITARY_ACCESS = 10;
	static constexpr std::size_t MAX_CONQUER = 40;
	static constexpr std::size_t MAX_CONQUER_MILITARY = 60;
	static constexpr int NUM_UNIT_TYPES = 11;
	// The four kinds of recent request, in the order of their arrays.
	enum ERecentRequest : int
	{
		RECENT_PEACE = 0,
		RECENT_ALLIANCE = 1,
		RECENT_ACCESS = 2,
		RECENT_PROMOTION = 3,
		NUM_RECENT_REQUESTS = 4,
	};

	explicit CCountryAI(const CCountryTag& country = CCountryTag()) : m_Country(country) {}

	const CCountryTag& GetCountry() const { return m_Country; }
	void SetCountry(const CCountryTag& country) { m_Country = country; }
	int GetPersonality() const { return m_Personality; }
	void SetPersonality(int personality) { m_Personality = personality; }
	bool IsDiplomatic() const { return m_Personality == PERSONALITY_DIPLOMACY; }
	bool IsMilitary() const { return m_Personality == PERSONALITY_MILITARY; }
	bool IsInitialized() const { return m_Initialized; }
	bool IsStatic() const { return m_Static; }
	void SetStatic(bool value) { m_Static = value; }
	bool IsConsolidating() const { return m_Consolidate; }
	const CDate& GetLastEvaluation() const { return m_LastEvaluation; }

	// Adds the value to the country's entry: a new entry only for a positive value, the entry moved to its
	// sorted place or removed at 0 or below, then the list's limit. The memory's own country and a value of 0
	// change nothing.
	void AddRival(const CCountryTag& country, int value);
	void AddThreat(const CCountryTag& country, int value);
	void AddAntagonize(const CCountryTag& country, int value);
	void AddBefriend(const CCountryTag& country, int value);
	void AddMilitaryAccess(const CCountryTag& country, int value);
	// The entry's value, 0 when the country has none.
	int GetRival(const CCountryTag& country) const;
	int GetThreat(const CCountryTag& country) const;
	int GetAntagonize(const CCountryTag& country) const;
	int GetBefriend(const CCountryTag& country) const;
	int GetMilitaryAccessWish(const CCountryTag& country) const;

	const std::vector<SCountryWish>& GetRivals() const { return m_Rivals; }
	const std::vector<SCountryWish>& GetThreatCountries() const { return m_Threats; }
	const std::vector<SCountryWish>& GetAntagonizeCountries() const { return m_Antagonize; }
	const std::vector<SCountryWish>& GetBefriendCountries() const { return m_Befriend; }
	const std::vector<SCountryWish>& GetMilitaryAccessCountries() const { return m_MilitaryAccess; }
	const std::vector<SCountryWish>& GetWarTargets() const { return m_WarTargets; }
	const std::vector<SProvinceWish>& GetConquerWishes() const { return m_Conquer; }
	const std::vector<SBuildingWish>& GetBuildingWishes() const { return m_Buildings; }

	// Adds the value to the country's vassal entry, appending one when there is none.
	void AddVassalWish(const CCountryTag& country, int value);
	int GetVassalWish(const CCountryTag& country) const;
	int GetWarTargetWish(const CCountryTag& country) const;
	// Nothing for a province of the memory's own country; otherwise as the country wishes, in a sorted list.
	void AddConquerWish(int province, int value);
	int GetConquerWish(int province) const;
	// The wishes for the provinces the owner owns that it or this memory's country controls; with heldOnly only those
	// this country controls or the owner holds on this country's cores. Without countCapital the owner's capital counts
	// only when it may be demanded, the owner could be annexed whole or the two fight a revolutionary war.
	int SumConquerWishes(const CCountryTag& owner, bool heldOnly, bool countCapital) const;
	// Adds the value to the entry of the building and province, and the building's cost for the country to
	// the treasury wish.
	void AddBuildingWish(const std::string& building, int province, int value);
	int GetBuildingWish(const std::string& building, int province) const;
	// Scales every value of the list by limit / largest when the largest exceeds the limit.
	static void Normalize(std::vector<SCountryWish>& list, int limit);

	// Money kept in reserve, regiments and ships wished for, in whole numbers.
	int GetTreasuryWish() const { return m_Treasury; }
	void AddTreasuryWish(int value) { m_Treasury += value; }
	int GetArmyWish() const { return m_Army; }
	void AddArmyWish(int value) { m_Army += value; }
	int GetNavyWish() const { return m_Navy; }
	void AddNavyWish(int value) { m_Navy += value; }
	// The weight of a sub-unit type, in the order guard, infantry, militia, light_infantry, cavalry, artillery,
	// service, big_ship, light_ship, galley, transport.
	int GetUnitTypeWeight(int type) const;
	void SetUnitTypeWeight(int type, int weight);

	int GetBuildableCount() const { return m_BuildableCount; }
	bool HasManyBuildings() const { return m_ManyBuildings; }
	bool HasSpecialBuilding() const { return m_SpecialBuilding; }

	// The array of the request keyword ("requestpeace", "allianceaction", "milaccess", "promote_leader"); null
	// for any other keyword.
	RecentRequests* GetRecentRequests(const std::string& keyword);
	const RecentRequests& GetRecentRequests(ERecentRequest kind) const { return m_Recent[kind]; }
	// One entry per country, all {0, 0}.
	void InitRecentRequests(int count);

	// Empties every wish and the recent requests; the memory is no longer initialised.
	void Clear();
	// Adds every wish of the other memory to this one.
	void MergeFrom(const CCountryAI& other);
	// Rebuilds the live memory of the country: cleared, the personality chosen, the wishes evaluated again.
	void Initialize();
	// Initialize in two steps: the first does all but the evaluation of the wishes and says whether it is due; the
	// second, which may run on a worker thread, evaluates them and marks the memory initialised.
	bool BeginInitialize();
	void FinishInitialize(const StrengthsBeforeMonth* before);
	// Fills the wishes (the hard strategy first); the memory is expected cleared.
	void Evaluate(const StrengthsBeforeMonth* before = nullptr);

	// Personality, building flags and the daily consolidate flag.
	void ChoosePersonality();
	void UpdateBuildingFlags();
	void UpdateConsolidate();
	int CountBuildableBuildings() const;
	int CountBorderProvinces() const;

	// Whether the country wants more army or navy, or buildings before them.
	int GetWantedArmySize() const;
	int GetWantedNavySize() const;
	// Fewer regiments than the share of the heartland lost asks for, or than three quarters of the wanted army
	// (five quarters at war with an enemy holding an area next to the capital's).
	bool NeedsArmy() const;
	static bool IsEnemyNextToCapitalArea(const CCountry& country);
	bool NeedsNavy() const;
	bool NeedsMilitary() const { return NeedsArmy() || NeedsNavy(); }
	bool WantsBuildingsNotArmy() const;
	bool WantsBuildingsNotNavy() const;
	// Half the transport places that all the country's units need, at least 1.
	int GetHalfArmyCount() const;
	// A building flag is set and the transports reach half of the half army count.
	bool HasEnoughTransports() const;
	// The first country to antagonise that borders the country (and, when asked, is at war with it); "---" when none.
	CCountryTag FirstAntagonizeNeighbour(bool atWarOnly) const;
	bool HasBuildingWork() const { return m_ManyBuildings || m_SpecialBuilding; }

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override;

	// The parts of the evaluation, in the order Evaluate runs them.
	void EvaluateDecisions();
	void EvaluateMilitaryAccess();
	void EvaluateWarTargets();
	void EvaluateConquest();
	void EvaluateThreats(const StrengthsBeforeMonth* before = nullptr);
	void EvaluateAntagonism();
	void EvaluateFriends();

private:
	void AddWish(std::vector<SCountryWish>& list, const CCountryTag& country, int value, std::size_t limit) const;
	void ReadCountryWish(CScriptReader& reader, int keyword);
	void ReadProvinceWish(CScriptReader& reader, int keyword);
	void ReadRecent(CScriptReader& reader, ERecentRequest kind);
	CCountry* GetOwnCountry() const;
	// The access wish for the controller of an area on a path from the capital.
	void AddAccessWish(const CCountry& country, const CArea& area, int bonus);
	// The navy of the feared and hated beyond the sea, and of the largest great power outside the coalition.
	int GetRivalNavySize(const CCountry& country) const;
	// The objective weights of the war-target and conquest steps: land, naval.
	std::pair<int, int> GetObjectiveWeights() const;

	CCountryTag m_Country;
	CDate m_LastEvaluation = CDate::InitNull();
	bool m_Initialized = false;
	bool m_Static = false;
	bool m_Consolidate = true;
	int m_Personality = PERSONALITY_NONE;
	std::vector<SProvinceWish> m_Conquer;
	std::vector<SCountryWish> m_WarTargets;
	std::vector<SCountryWish> m_Vassals;
	std::vector<SCountryWish> m_Threats;
	std::vector<SCountryWish> m_Antagonize;
	std::vector<SCountryWish> m_Befriend;
	std::vector<SCountryWish> m_MilitaryAccess;
	int m_Treasury = 0;
	int m_Army = 0;
	int m_Navy = 0;
	std::vector<SBuildingWish> m_Buildings;
	std::vector<SCountryWish> m_Rivals;
	std::array<int, NUM_UNIT_TYPES> m_UnitWeights{};
	int m_BuildableCount = 0;
	bool m_ManyBuildings = false;
	bool m_SpecialBuilding = false;
	std::array<RecentRequests, NUM_RECENT_REQUESTS> m_Recent;
};
