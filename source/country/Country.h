// A country of the game: its tag and everything it owns, knows and decides. Read from its country file at
// start-up and from its block of a saved game, and written as that block.
#pragma once

#include "ai/CountryAI.h"
#include "core/Date.h"
#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "country/EnvoyPool.h"
#include "country/Ledger.h"
#include "country/Monarch.h"
#include "country/UnitGraphics.h"
#include "diplomacy/Relation.h"
#include "gamestate/MessageParameterList.h"
#include "graphics/Color.h"
#include "military/UnitList.h"
#include "rules/Flags.h"
#include "rules/KeyValueRecords.h"
#include "rules/Modifier.h"
#include "rules/TimedModifier.h"
#include "rules/Variables.h"
#include "script/Persistent.h"
#include "triggers/AndTrigger.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CCoalition;
class CGovernment;
class CIdea;
class CIdeaGroup;
class CLeader;
class CLoan;
class CMessageValue;
class CProvince;
class CUnit;

class CCountry : public CPersistent
{
public:
	static constexpr int DEFAULT_LOAN_SIZE = 6;
	static constexpr int MAX_LOAN_SIZE = 100;
	static constexpr int COLOR_SLOT_COUNT = 3;

	// A country of no government and no ruler, with one envoy pool of diplomats and an empty ledger.
	explicit CCountry(const CCountryTag& tag);
	~CCountry() override;
	CCountry(const CCountry&) = delete;
	CCountry& operator=(const CCountry&) = delete;

	// The country's block of a saved game.
	void WriteMembers(CScriptWriter& writer) const override;
	// One statement of a country file or of a saved block.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// A country whose file named no graphical culture draws its units with "latingfx".
	void PostRead() override;

	// Returns every value a game changes to its empty state; what the country file gave (colours, names,
	// graphics, revolt conditions, historical ideas and friends) stays.
	void Reset();

	const CCountryTag& GetTag() const { return m_Tag; }
	// The localised name of the country's tag.
	const std::string& GetName() const { return m_Tag.GetName(); }

	// Money: income adds to the treasury, an expense takes from it (a negative one refunds); both are booked.
	void AddIncome(int category, CFixedPoint amount);
	void AddExpense(int category, CFixedPoint amount);
	CFixedPoint GetTreasury() const { return m_Treasury; }
	void SetTreasury(CFixedPoint treasury) { m_Treasury = treasury; }
	CFixedPoint GetEstimatedMonthlyIncome() const { return m_EstimatedMonthlyIncome; }
	CLedger& GetLedger() { return m_Ledger; }
	const CLedger& GetLedger() const { return m_Ledger; }

	int GetLoanSize() const { return m_LoanSize; }
	const std::vector<std::unique_ptr<CLoan>>& GetLoans() const { return m_Loans; }
	void AddLoan(std::unique_ptr<CLoan> loan);
	int GetCancelledLoans() const { return m_CancelledLoans; }
	const CDate& GetLastBankrupt() const { return m_LastBankrupt; }

	CFixedPoint GetPrestige() const { return m_Prestige; }
	CFixedPoint GetPrecisePrestige() const { return m_PrecisePrestige; }
	CFixedPoint GetWarExhaustion() const { return m_WarExhaustion; }
	CFixedPoint GetIdeaPoints() const { return m_IdeaPoints; }
	bool HasConvertFlag() const { return m_Convert; }
	const CDate& GetLastElection() const { return m_LastElection; }
	const CDate& GetLastRebelAcceptance() const { return m_LastRebelAcceptance; }
	const std::vector<CEnvoyPool>& GetEnvoyPools() const { return m_EnvoyPools; }
	const std::vector<CTimedModifier>& GetTimedModifiers() const { return m_TimedModifiers; }

	CFixedPoint GetManpower() const { return m_Manpower; }
	// Books the change in the ledger's manpower figures.
	void SetManpower(CFixedPoint manpower);

	CFlags& GetFlags() { return m_Flags; }
	CFlags& GetHiddenFlags() { return m_HiddenFlags; }
	CVariables& GetVariables() { return m_Variables; }

	int GetCapital() const { return m_Capital; }
	void SetCapital(int province) { m_Capital = province; }
	// The provinces the country owns, kept by the provinces as their owner changes.
	const std::vector<int>& GetOwnedProvinces() const { return m_OwnedProvinces; }
	int GetNumOwnedProvinces() const { return static_cast<int>(m_OwnedProvinces.size()); }
	void AddOwnedProvince(int province);
	void RemoveOwnedProvince(int province);
	// The provinces on which the country has a core, kept by the provinces as cores come and go.
	const std::vector<int>& GetCoreProvinces() const { return m_CoreProvinces; }
	void AddCoreProvince(int province);
	// The countries that own a province next to one of this country's.
	const std::vector<CCountryTag>& GetNeighbours() const { return m_Neighbours; }
	void AddNeighbour(const CCountryTag& tag);
	const std::vector<int>& GetTemporaryClaims() const { return m_TemporaryClaims; }
	const std::vector<int>& GetLandDominanceObjectives() const { return m_LandDominanceObjectives; }
	const std::vector<int>& GetNavalDominanceObjectives() const { return m_NavalDominanceObjectives; }

	const CGovernment* GetGovernment() const { return m_Government; }
	void SetGovernment(const CGovernment* government);
	// The real ruler, or the "No Ruler" placeholder.
	const CMonarch& GetMonarch() const;
	// Installs the ruler; null puts the placeholder back.
	void SetMonarch(std::unique_ptr<CMonarch> monarch);
	const std::vector<std::unique_ptr<CMonarch>>& GetPreviousMonarchs() const { return m_PreviousMonarchs; }
	// The government's title for the ruler, by the ruler's sex.
	std::string GetRulerTitle() const;

	// The adopted idea groups with their levels.
	const std::vector<std::pair<const CIdeaGroup*, int>>& GetIdeaGroups() const { return m_IdeaGroups; }
	// The sum of the levels of the adopted groups.
	int GetIdeaCount() const;
	const std::vector<const CIdea*>& GetHistoricalIdeas() const { return m_HistoricalIdeas; }
	// Looks up the idea names the country file gave; a name that is no idea is logged with its file.
	void ResolveHistoricalIdeas();

	const std::vector<CCountryTag>& GetHistoricalFriends() const { return m_HistoricalFriends; }
	// Looks the historical friends up again by the names read, once every country of the database is there.
	void ResolveHistoricalFriends();
	const std::vector<CTagDate>& GetFogRemovals() const { return m_FogRemovals; }

	const CColor& GetColor() const { return m_Color; }
	bool HasColor() const { return m_HasColor; }
	const CColor& GetColorSlot(int slot) const { return m_ColorSlots[static_cast<std::size_t>(slot)]; }
	void SetColorSlot(int slot, const CColor& color) { m_ColorSlots[static_cast<std::size_t>(slot)] = color; }
	// Reads a colour block (three or four numbers; numbers above 1 are taken as parts of 255); a colour that
	// is not a block or not well formed leaves the one there was.
	static bool ReadColor(CScriptReader& reader, CColor& out);

	const std::string& GetGraphicalCulture() const { return m_GraphicalCulture; }
	const std::vector<std::string>& GetArmyNames() const { return m_ArmyNames; }
	const std::vector<std::string>& GetFleetNames() const { return m_FleetNames; }
	const std::vector<std::string>& GetShipNames() const { return m_ShipNames; }

	// Fills the unit graphics table from the entity types the lookup knows.
	void BuildUnitGraphics(const CUnitGraphics::EntityTypeLookup& entityTypes);
	const CUnitGraphics& GetUnitGraphics() const { return m_UnitGraphics; }

	// The conditions under which the country's provinces revolt; empty, they hold always.
	const CAndTrigger& GetRevoltTrigger() const { return m_RevoltTrigger; }
	CAndTrigger& GetRevoltTrigger() { return m_RevoltTrigger; }

	// "---" when the country is nobody's vassal.
	const CCountryTag& GetOverlordTag() const { return m_Overlord; }
	// The coalition the country belongs to, or null.
	CCoalition* GetCoalition() const { return m_Coalition; }
	void SetCoalition(CCoalition* coalition) { m_Coalition = coalition; }
	// Whether the country is at war with any other, as the war-state update keeps it.
	bool IsAtWar() const { return m_AtWar; }
	void SetAtWar(bool atWar) { m_AtWar = atWar; }
	// Until the define BANKRUPCY_YEARS have passed since the last bankruptcy.
	bool IsBankrupt() const;

	// The computer player's live memory of the country; every country has one, whoever leads it.
	CCountryAI& GetCountryAI() { return m_AI; }
	const CCountryAI& GetCountryAI() const { return m_AI; }

	// The country's armies and navies, which it owns.
	CUnitList& GetUnits() { return m_Units; }
	const CUnitList& GetUnits() const { return m_Units; }
	// Takes the unit in and gives it the country (its regiments and ships too).
	void AddUnit(CUnit* unit);
	// Takes the unit in as it stands, as the reader of a saved block does.
	void AppendUnit(CUnit* unit);
	// Gives the unit up; it is not deleted.
	void RemoveUnit(CUnit* unit);

	// The generals and admirals in the country's service; the leader database owns them.
	const std::vector<CLeader*>& GetLeaders() const { return m_Leaders; }
	// Takes the leader into service, once, as a leader of this country. Recording the arrival in the history and
	// announcing it to the player are not done here yet.
	void AddLeader(CLeader* leader, bool record, bool announce);
	void RemoveLeader(const CLeader* leader);

	// The country's summed modifier.
	const CModifier& GetModifier() const { return m_Modifier; }
	// The highest morale of its regiments and of its ships: the modifier's value, at least 0.500.
	CFixedPoint GetLandMorale() const;
	CFixedPoint GetNavalMorale() const;

	// One relation towards every country of the database, by index; made once all countries are read.
	void InitRelations(int count);
	// Null for an index outside the database.
	CRelation* GetRelation(int index);
	const CRelation* GetRelation(int index) const;
	// At war with the other country; every country is with the rebels, none with itself.
	bool IsAtWarWith(const CCountryTag& tag) const;
	// Whether the country may treat the other's land as its friend's; with access links, military access counts.
	bool HasAccessTo(const CCountryTag& tag, bool allowAccessLinks) const;
	// Whether the country's units may enter the province.
	bool CanEnterProvince(const CProvince& province) const;

	// Refills and returns the parameters every message about the country names: the ruler, the country and
	// the ruler's title.
	const CMessageParameterList& GetMessageParameters();
	// The go-to of news about the country: centres the map on its capital, when it has one. Keeps a popup open.
	bool GotoMessageCountryCapital(const CMessageValue& message) const;

private:
	// Each returns false when the keyword is not one of its keys.
	bool ReadEconomyMember(CScriptReader& reader, int keyword);
	bool ReadRulerMember(CScriptReader& reader, int keyword);
	bool ReadMapMember(CScriptReader& reader, int keyword);
	bool ReadListMember(CScriptReader& reader, int keyword);
	// A key that names no member: an idea group's level, a country's relation, or an error.
	void ReadOtherMember(CScriptReader& reader);
	void ReadIdeaGroupLevel(CScriptReader& reader, const CIdeaGroup& group);
	void ReadHistoricalIdeas(CScriptReader& reader);
	void ReadHistoricalFriends(CScriptReader& reader);
	// The relation towards the country of that index records a war.
	bool HasWarWith(int index) const;
	// "army", "navy", "garrison_unit" and "leader" blocks; false for any other key.
	bool ReadMilitaryMember(CScriptReader& reader, int keyword);
	void ReadUnit(CScriptReader& reader, int keyword);
	void WriteEconomy(CScriptWriter& writer) const;
	// Armies first (garrisons as such), then navies, which may carry them.
	void WriteUnits(CScriptWriter& writer) const;

	CCountryTag m_Tag;
	CLedger m_Ledger;
	CFlags m_Flags;
	CFlags m_HiddenFlags;
	CVariables m_Variables;
	CAndTrigger m_RevoltTrigger;
	CCountryAI m_AI;
	CMessageParameterList m_MessageParameters;

	CFixedPoint m_Treasury;
	CFixedPoint m_EstimatedMonthlyIncome;
	int m_LoanSize = DEFAULT_LOAN_SIZE;
	std::vector<std::unique_ptr<CLoan>> m_Loans;
	int m_CancelledLoans = 0;
	CDate m_LastBankrupt = CDate::InitNull();
	CFixedPoint m_PrecisePrestige;
	CFixedPoint m_Prestige;
	CFixedPoint m_WarExhaustion;
	CFixedPoint m_IdeaPoints;
	bool m_Convert = false;
	CDate m_LastElection = CDate::InitNull();
	CDate m_LastRebelAcceptance = CDate::InitNull();
	std::vector<CEnvoyPool> m_EnvoyPools;
	std::vector<CTimedModifier> m_TimedModifiers;
	CFixedPoint m_Manpower;

	const CGovernment* m_Government;
	std::unique_ptr<CMonarch> m_Monarch;
	std::vector<std::unique_ptr<CMonarch>> m_PreviousMonarchs;
	std::vector<std::pair<const CIdeaGroup*, int>> m_IdeaGroups;
	std::vector<const CIdea*> m_HistoricalIdeas;
	// Names of "historical_ideas" read before the ideas were loaded, with the file that gave them.
	std::vector<std::pair<std::string, std::string>> m_PendingHistoricalIdeas;

	std::vector<CCountryTag> m_HistoricalFriends;
	std::vector<std::string> m_HistoricalFriendNames;
	std::vector<CTagDate> m_FogRemovals;
	std::vector<int> m_TemporaryClaims;

	int m_Capital = 0;
	std::vector<int> m_OwnedProvinces;
	std::vector<int> m_CoreProvinces;
	std::vector<CCountryTag> m_Neighbours;
	CCountryTag m_Overlord;
	CCoalition* m_Coalition = nullptr;
	bool m_AtWar = false;
	std::vector<int> m_LandDominanceObjectives;
	std::vector<int> m_NavalDominanceObjectives;
	CColor m_Color;
	bool m_HasColor = false;
	// White until the colour file gives them.
	std::array<CColor, COLOR_SLOT_COUNT> m_ColorSlots;

	std::string m_GraphicalCulture;
	std::vector<std::string> m_ArmyNames;
	std::vector<std::string> m_FleetNames;
	std::vector<std::string> m_ShipNames;
	CUnitGraphics m_UnitGraphics;

	CUnitList m_Units;
	std::vector<CLeader*> m_Leaders;
	CModifier m_Modifier;
	std::vector<CRelation> m_Relations;
};
