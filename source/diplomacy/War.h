// One armed conflict between two sides of countries: who fights on each side (the first of a side leads it),
// who began it, whether it is a revolutionary war and when its last military action happened. Joining and
// leaving a side keeps the war link of every pair of relations it sets against each other, and the
// co-belligerent flags within a side.
#pragma once

#include "core/Date.h"
#include "core/ObjectSerial.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CBattleResult;
class CCountry;
class CHistoryEntry;
class WarHistory;

class CWar : public CPersistent
{
public:
	// What the computer players hear of a country joining (true) or leaving a side, facing an enemy.
	using SideListener = void (*)(bool joined, CCountry& country, CCountry& enemy);

	// A war between the two; it is a war of independence when the defender is the attacker's overlord.
	CWar(const CCountryTag& attacker, const CCountryTag& defender);
	// An empty war, for a war file or a saved war to fill.
	CWar();
	~CWar() override;
	CWar(const CWar&) = delete;
	CWar& operator=(const CWar&) = delete;

	// The war's block of a saved game: "name", "history", "attacker" and "defender" for each member, leader first,
	// "original_attacker", "original_defender", "victor", "independence_war" and "revolutionary_war" when set, and
	// "action".
	void WriteMembers(CScriptWriter& writer) const override;
	// Members join their sides as they are read, which links their relations again.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Joins a side, unless the country is in the war already: it becomes the side's leader when it may lead and the
	// leader may be displaced (a vassal, or on the defending side one the computer runs), else it comes last. Its
	// relations to every enemy link this war; with record the history notes the join.
	void AddAttacker(const CCountryTag& tag, bool record = false, bool mayLead = false);
	void AddDefender(const CCountryTag& tag, bool record = false, bool mayLead = false);
	// Leaves a side; the next member leads when the leader leaves. Only links to this war are cleared, and a pair that
	// another running war still sets against each other is linked to that war.
	void RemoveAttacker(const CCountryTag& tag, bool record = false);
	void RemoveDefender(const CCountryTag& tag, bool record = false);
	// Joins the country and, after it, its vassals and theirs, to the side.
	void AddParticipant(const CCountryTag& tag, bool attacker, bool record, bool mayLead);
	// The member leads its side from now on, the old leader taking its place; false for a non-member or the leader.
	bool PromoteToLeader(const CCountryTag& tag, bool attacker);
	// Names the war after its two leaders, with an ordinal when another war has the name already.
	void GenerateName(bool revolution);
	// Only the two original parties of a war of independence cannot make a white peace.
	bool CanWhitePeace(const CCountryTag& first, const CCountryTag& second) const;

	// Countries asked to join by a call to arms; not saved.
	void SetCalled(const CCountryTag& tag, bool called) { m_Called[tag.GetIndex()] = called; }
	bool WasCalled(const CCountryTag& tag) const;

	// The computer players' hook for side changes; null for none.
	static void SetSideListener(SideListener listener);

	// A country that goes on under another tag keeps its place in the war.
	void ReplaceCountry(const CCountryTag& from, const CCountryTag& to);

	// How the war stands for the first country against the second, in whole percent from -100 to 100: battles between
	// the two leaders, provinces each side holds of the other's, and ports blockaded; only a beaten country gives
	// +-100.
	int GetWarScore(const CCountryTag& first, const CCountryTag& second) const;
	// The battles' part from the attackers' side, in whole percent.
	int GetBattleScore() const;
	// Whether the country stands on the side, and whether it leads it (the side's first country).
	static bool IsOnSide(const std::vector<CCountryTag>& side, const CCountryTag& tag);
	static bool LeadsSide(const std::vector<CCountryTag>& side, const CCountryTag& tag);
	// Whether the first country's relation towards the second holds this war.
	bool IsFoughtBetween(const CCountryTag& first, const CCountryTag& second) const;
	// The share of the enemy's land among the provinces given, less a quarter of each own blockaded city: the enemy is
	// its whole side when it leads it. The totals are the war-score points of the enemy's and of the own side.
	static int GetOccupationScore(const std::vector<int>& controlled, const CCountryTag& enemy,
		const std::vector<CCountryTag>& enemySide, int enemyTotal, int ownTotal);
	// The opponent holds no city and the side (the country alone when it does not lead it) holds every city it owns.
	static bool IsBeaten(const CCountryTag& sideCountry, const std::vector<CCountryTag>& side, const CCountryTag& opponent);
	// The tooltip lines of the score: one per battle (one in all above 15 battles), and one per counted province and
	// blockaded city, with the values as the score counts them times the sign.
	std::string GetBattlesText(int sign) const;
	static std::string GetOccupationText(const std::vector<int>& controlled, const CCountryTag& enemy,
		const std::vector<CCountryTag>& enemySide, int sign, int enemyTotal, int ownTotal);

	const std::vector<CCountryTag>& GetAttackers() const { return m_Attackers; }
	const std::vector<CCountryTag>& GetDefenders() const { return m_Defenders; }
	const CCountryTag& GetOriginalAttacker() const { return m_OriginalAttacker; }
	const CCountryTag& GetOriginalDefender() const { return m_OriginalDefender; }
	const CCountryTag& GetVictor() const { return m_Victor; }
	void SetVictor(const CCountryTag& tag) { m_Victor = tag; }
	bool IsIndependenceWar() const { return m_IndependenceWar; }
	// Both sides have a member.
	bool HasParticipants() const { return !m_Attackers.empty() && !m_Defenders.empty(); }
	bool IsParticipant(const CCountryTag& tag) const;
	bool IsAttacker(const CCountryTag& tag) const;
	// The two countries fight on opposite sides.
	bool AreEnemies(const CCountryTag& first, const CCountryTag& second) const;

	const std::string& GetName() const { return m_Name; }
	// The war's number for the program's run, by which a view finds it again.
	std::uint32_t GetSerial() const { return m_Serial.GetValue(); }
	// The running or ended war of the game state with that number; null once it is gone.
	static CWar* FindBySerial(std::uint32_t serial);
	void SetName(const std::string& name) { m_Name = name; }

	// The war's dated events, which it owns.
	WarHistory& GetHistory() { return *m_History; }
	const WarHistory& GetHistory() const { return *m_History; }
	// Records an event of the war at the date, in a date block of its own.
	void AddHistoryEntry(CHistoryEntry* entry, const CDate& date);
	// The date of the history's first (last) event after year 1; the null date when there is none.
	CDate GetStartDate() const;
	CDate GetEndDate() const;
	// A war of the history joining a game at the date: the events dated after it go, and the battles of the rest
	// make the battle list.
	void PrepareFromHistory(const CDate& date);

	// The battles of the war in the order of its history; the history's "battle" events own them.
	const std::vector<CBattleResult*>& GetBattles() const { return m_Battles; }
	// A battle fought today: a "battle" event of the history takes it, and it joins the battle list.
	void AddBattle(std::unique_ptr<CBattleResult> result);
	// Takes the battle out of the list when it is there.
	void RemoveBattle(const CBattleResult* result);

	// The date of the last siege or occupation that changed hands.
	const CDate& GetActionDate() const { return m_ActionDate; }
	void SetActionDate(const CDate& date) { m_ActionDate = date; }
	// A revolution's war runs its full length even without occupations.
	bool IsRevolutionary() const { return m_Revolutionary; }
	void SetRevolutionary(bool revolutionary) { m_Revolutionary = revolutionary; }

private:
	void Join(bool attacker, const CCountryTag& tag, bool record, bool mayLead);
	void Leave(bool attacker, const CCountryTag& leaving, bool record);
	// Whether a newcomer that may lead takes the side's lead from its present leader.
	bool TakesLead(bool attacker) const;
	// The news of a change of leader to the local player.
	void AnnounceLeader(bool attacker, const CCountryTag& newLeader, const CCountryTag& oldLeader) const;
	void Record(int keyword, const CCountryTag& tag);
	// The running war other than this one that sets the two against each other; null for none.
	CWar* FindOtherWar(const CCountryTag& a, const CCountryTag& b) const;
	bool IsNameTaken(const std::string& name) const;
	// The battle list again from the history's "battle" events.
	void CollectBattles();

	std::vector<CCountryTag> m_Attackers;
	std::vector<CCountryTag> m_Defenders;
	CCountryTag m_OriginalAttacker;
	CCountryTag m_OriginalDefender;
	CCountryTag m_Victor;
	bool m_IndependenceWar = false;
	std::map<int, bool> m_Called;
	CDate m_ActionDate = CDate::InitNull();
	bool m_Revolutionary = false;
	std::string m_Name;
	std::unique_ptr<WarHistory> m_History;
	std::vector<CBattleResult*> m_Battles;
	CObjectSerial m_Serial;
};
