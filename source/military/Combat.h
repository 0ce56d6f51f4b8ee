// One fight in one province between an attacker side and a defender side: a land battle, a naval battle or a
// siege, with the countries fighting on each side (the first being the side's main country), the ground it
// is fought on, and the rounds played so far.
#pragma once

#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBattleResult;
class CCombatSide;
class CMessageParameterList;
class CNamedModifier;
class CProvince;
class CSubUnit;
class CSubUnitTypeCounts;
class CTerrainCategory;
class CUnit;
class CUnitList;

// The next draw of the synchronised stream modulo the count; 0, without a draw, for a count below 1.
int CombatRandom(int count);

class CCombat : public CPersistent
{
public:
	enum EKind
	{
		KIND_LAND = 1,
		KIND_NAVAL = 2,
		KIND_SIEGE = 3,
	};
	// The crossing an attacker made into the province.
	enum ECrossing
	{
		CROSSING_NONE = 0,
		CROSSING_STRAIT = 1,
		CROSSING_RIVER = 2,
		CROSSING_RIVER_PONTONEERS = 3,
	};

	~CCombat() override;
	CCombat(const CCombat&) = delete;
	CCombat& operator=(const CCombat&) = delete;

	// A combat of the kind its save keyword names ("land_combat", "naval_combat", "siege_combat"), its sides
	// built without a draw, ready to read its block; null for any other keyword.
	static std::unique_ptr<CCombat> CreateForLoading(int keyword);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Every unit of both sides takes this combat as its battle or siege again.
	void PostRead() override;

	// Builds the two sides and rolls their dice.
	virtual void CreateSides() = 0;
	// The save keyword.
	virtual int GetType() const = 0;
	int GetKind() const { return m_Kind; }
	// The daily check of a siege; true when the combat is over.
	virtual bool DailyCheck() { return false; }
	// One round; true when the combat is over.
	virtual bool DoRound(bool lastRoundOfHour, int hour);
	// The unit joins the side whose units are all hostile to it, when the other's are not.
	virtual bool TryJoin(CUnit* unit);
	virtual bool CheckEnd() = 0;
	bool IsSiege() const { return m_Kind == KIND_SIEGE; }
	bool IsBattle() const { return m_Kind != KIND_SIEGE; }

	// Set-up.
	void SetAssault(bool assault, bool breach);
	// The crossing of an attacking unit that came by the adjacency type (1 strait, 2 river).
	void SetCrossingForUnit(const CUnit& unit, int adjacencyType);
	// The crossing a save names: 2 river, 1 strait.
	void SetCrossing(int crossing);
	virtual void SetLocation(CProvince* province);
	void AddAttackingUnit(CUnit* unit);
	void AddDefendingUnit(CUnit* unit);
	// Lists a country on a side once: an attacking overlord goes before its vassals.
	void AddAttackerTag(const CCountryTag& tag);
	void AddDefenderTag(const CCountryTag& tag);
	// The unit leaves; the last unit of a side leaving ends the battle with that side the loser.
	void RemoveUnit(CUnit* unit);
	// Shows the losses not yet shown, releases every unit and leaves the province.
	void Close();

	CCombatSide* GetAttacker() const { return m_AttackerSide.get(); }
	CCombatSide* GetDefender() const { return m_DefenderSide.get(); }
	const CUnitList& GetAttackerUnits() const;
	const CUnitList& GetDefenderUnits() const;
	const std::vector<CCountryTag>& GetAttackers() const { return m_Attackers; }
	const std::vector<CCountryTag>& GetDefenders() const { return m_Defenders; }
	CProvince* GetLocation() const { return m_Location; }
	const CTerrainCategory* GetTerrain() const { return m_Terrain; }
	void SetTerrain(const CTerrainCategory* terrain) { m_Terrain = terrain; }
	int GetRound() const { return m_Round; }
	void SetRound(int round) { m_Round = round; }
	int GetEvent() const { return m_Event; }
	void SetEvent(int event) { m_Event = event; }
	bool IsAssault() const { return m_Assault; }
	bool IsBreach() const { return m_Breach; }
	int GetCrossing() const { return m_Crossing; }
	// The crossing's modifier; null without a crossing.
	const CNamedModifier* GetCrossingModifier() const;
	bool IsEnded() const { return m_Ended; }
	// A number no other combat of this run of the program had: the views tell one battle from another by it, since
	// the next combat may take a deleted one's address.
	uint64_t GetSerial() const { return m_Serial; }
	int GetAttackerLosses() const { return m_AttackerLosses; }
	int GetDefenderLosses() const { return m_DefenderLosses; }

	// Measures.
	// The first attacking country; "---" when none. Likewise the main defender.
	CCountryTag GetMainAttacker() const;
	CCountryTag GetMainDefender() const;
	// More rounds than MIN_COMBAT_DAYS were played.
	bool HasLastedMinDays() const;
	// Whether the combat still has a reason to go on.
	virtual bool IsValid() const;
	// The sub-unit the sub-unit aims at; null when none.
	CSubUnit* GetTargetSubUnit(const CSubUnit* subUnit) const;

	// Ends the battle at once when one side is more than factor times stronger.
	bool CheckOverrun(int factor);
	// The consequences of the outcome, once per combat while a game runs: the battle's record for its war, war
	// exhaustion, idea points and prestige for every country that fought, leader experience and the player's
	// battle report.
	virtual void EndBattle(bool attackerWon);

	// A side's losses over what its main country can lose, 2.000 x (cities + 1); at least 0.010.
	static CFixedPoint GetLossRatio(int losses, int cities);
	// Idea points for each country of the list, the value capped at IDEAS_GAIN_MAX; returns the capped value.
	static CFixedPoint AddIdeaPoints(const std::vector<CCountryTag>& countries, CFixedPoint value);
	// War exhaustion from a side's losses (the record's first row) for each country of the list, weighed by its
	// own maximum manpower (10.000 at sea, at least 1.000); returns the first country's share.
	CFixedPoint AddWarExhaustion(const std::vector<CCountryTag>& countries, const CSubUnitTypeCounts& losses) const;
	// Prestige for each country of the attackers' (or defenders') list, softened for a loss by the same modifier that
	// raises a gain; returns the first country's change.
	CFixedPoint AddBattlePrestige(CFixedPoint value, int kind, bool attackers) const;

	// The title of the battle or siege views.
	std::string GetCombatName() const;

	// Start news and the march to the sound of the guns.
	// The province takes the new combat as its battle or siege, and the player hears of it when his country
	// attacks or is attacked. Called once when a new combat has been set up, never for one read from a save.
	void PostStartNews();
	// Whether the army, ordered to march to the guns, is free to go and a friend of one side and an enemy of the
	// other, and would reach the battle in time.
	bool CanMarchToSoundOfGuns(const CUnit& unit) const;
	// The army marches straight into the battle, leaving its siege, and joins the side it is friends with.
	void MarchToSoundOfGuns(CUnit* unit);
	// The odds of an assault on the location's fortress: the attackers' estimated strength over that of the
	// garrison and the armies hiding in the fortress, each weighed by the fort, the defence by the breach;
	// the raw -1 of a quotient by 0 when nothing defends.
	CFixedPoint GetAssaultOdds() const;

protected:
	explicit CCombat(int kind);
	void SetSides(std::unique_ptr<CCombatSide> attacker, std::unique_ptr<CCombatSide> defender);
	// Links the unit to this combat as its battle or siege.
	void LinkUnit(CUnit* unit);
	void ClearUnitLink(CUnit* unit);
	// Shows the losses of a side over the location, as a negative number, in its text slot.
	void ShowLosses(int losses, bool attacker) const;
	void AddLosses(int attackerLosses, int defenderLosses);
	void ResetLosses();
	// Both sides' four flanks: retreat, start of round, collapse, targets, phases, the destroyed.
	void CheckFlankCollapse(CCombatSide& side, CCombatSide& opponent);
	// The close of every round: collapsed flanks, new targets, phases, the dead removed, then the end check; true
	// when the fight is over, otherwise the round count moves on.
	bool FinishRound(CCombatSide& attacker, CCombatSide& defender);
	void AlignPhases(CCombatSide& side);
	void RemoveDestroyedSubUnits();
	void RemoveDestroyedUnits();
	// Only the listed countries stay on the attackers' list, in their order there.
	void KeepAttackerTags(const std::vector<CCountryTag>& present);
	// The outcome has been dealt with; later ends do nothing.
	void SetEnded() { m_Ended = true; }

private:
	// The record of the battle as it ends: losses and starting strength of each side by type.
	std::unique_ptr<CBattleResult> MakeResult() const;
	// Land battles won in the loser's capital count four times, in one of its objectives twice.
	void WeighLandScore(CBattleResult& result, bool attackerWon) const;
	// The player's battle report, when the player's country fought: the gains, the positions (the player's side
	// first), the factors, the event lines and the record of the battle.
	void Report(CMessageParameterList& parameters, const CBattleResult& result) const;
	// The support, supply, frontage and prowess entries of the report's two sides, the attacker's first.
	void AddFactorEntries(CMessageParameterList& parameters, const CCombatSide& attacker, const CCombatSide& defender) const;
	// The combat events of both sides by date, or the line that tells how the battle went without any.
	void AddEventLines(CMessageParameterList& parameters, const CBattleResult& result) const;

	int m_Kind;
	uint64_t m_Serial;
	std::unique_ptr<CCombatSide> m_AttackerSide;
	std::unique_ptr<CCombatSide> m_DefenderSide;
	CProvince* m_Location = nullptr;
	int m_Round = -1;
	const CTerrainCategory* m_Terrain = nullptr;
	bool m_Ended = false;
	std::vector<CCountryTag> m_Attackers;
	std::vector<CCountryTag> m_Defenders;
	int m_Event = 0;
	int m_Crossing = CROSSING_NONE;
	bool m_Assault = false;
	bool m_Breach = false;
	int m_AttackerLosses = 0;
	int m_DefenderLosses = 0;
};
