// A siege: an army laying siege to the fortress of a province. It plays no rounds: every day its check counts the
// days to the next check day, whose roll makes the fortress surrender, breaches its walls, starves it or does
// nothing; the siege ends when the fortress falls or the besiegers are gone or beaten.
#pragma once

#include "military/Combat.h"

#include <memory>

class CSiege : public CCombat
{
public:
	// The outcomes of a check day, kept as the siege's last result.
	enum EResult
	{
		RESULT_TOO_WEAK = -1,
		RESULT_NOTHING = 0,
		RESULT_LACK_OF_SUPPLIES = 1,
		RESULT_BREACH = 2,
		RESULT_SURRENDER = 3,
	};

	// What keeps a country from storming the fortress, as bits; none set when it may.
	enum EAssaultBlocker
	{
		BLOCKED_FORCES = 1,
		BLOCKED_DEFENDING = 2,
		BLOCKED_NOT_LEADING = 4,
		BLOCKED_MORALE = 8,
		BLOCKED_ISLAND_FORT = 16,
	};

	CSiege() : CCombat(KIND_SIEGE) {}
	// Leaves the province when it is still its siege.
	~CSiege() override;

	// The combat manager's door to a new siege: the besieger lays siege to the province's fortress; the siege is
	// the province's siege from now on. Other units of the province join it through TryJoin.
	static std::unique_ptr<CSiege> Begin(CProvince& province, CUnit& besieger);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// A land side against the garrison side; the province's controller defends.
	void CreateSides() override;
	int GetType() const override;
	void SetLocation(CProvince* province) override;
	// The day's check: true when the siege is over (the manager then ends it).
	bool DailyCheck() override;
	// True when the besiegers are beaten (the siege is abandoned, with news) or the fortress is taken.
	bool CheckEnd() override;
	// An enemy of the controller joins the besiegers unless it fights one of them; the controller's army hidden
	// in the fortress joins the defenders (and the answer is still false).
	bool TryJoin(CUnit* unit) override;
	bool IsValid() const override;
	// The settlement of a won siege: the province changes hands, prestige is exchanged, "on_siege_won" fires and
	// the player hears of it. A lost siege only ends.
	void EndBattle(bool attackerWon) override;

	// The controller of the province only defends; the others need 100 foot soldiers among the besiegers, the lead
	// of the siege, a morale of 0.5 and, at an island fortress, a blockade.
	int GetAssaultBlockers(const CCountryTag& country) const;

	// The sides alone, for loading.
	void CreateSidesForLoading();

	int GetLastResult() const { return m_LastResult; }
	int GetTotal() const { return m_Total; }
	CFixedPoint GetMorale() const { return m_Morale; }
	// Days still missing to the next check day.
	int GetDaysToEvent() const { return GetEvent(); }

	// The ratio steps of the besiegers' strength over the defence: 0 below twice the defence, then one step
	// for every doubling, at most 6.
	static int GetRatioSteps(CFixedPoint besiegers, CFixedPoint defence);
	// One step for every thousand men of artillery per fort level, 0 to fort level + 1.
	static int GetArtilleryBonus(int artilleryMen, int fortLevel);

private:
	// The defence: the garrison and the sheltering defenders, who are held at the morale floor while the walls
	// stand; at most the fort's limit.
	CFixedPoint SumDefence();
	// Days from one check day to the next; the island fort's bonus is set when it applies.
	int GetCheckInterval(int& bonus);
	// The check day's roll and its outcome; true when the siege is over.
	bool Roll(CFixedPoint besiegers, CFixedPoint defence, int bonus);
	// A breach or a lack of supplies costs the garrison and the defenders their share and some men.
	void ApplyLosses(CFixedPoint fraction, CFixedPoint men);
	void PostAbandonNews(const CCountryTag& attacker);
	void PostSettlementNews();
	// The rebel faction whose army takes the province holds it from now on.
	void TellRebelFaction();

	int m_LastResult = RESULT_NOTHING;
	int m_Total = 0;
	CFixedPoint m_Morale = CFixedPoint(1);
};
