// A standing league of countries against one great power: its target, its leader and its members in order, the
// leader first, and the dates between which it stands.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "core/ObjectSerial.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <memory>
#include <string>
#include <vector>

class CCountry;
class CWar;

class CCoalition : public CPersistent
{
public:
	// Why a coalition ended: a white peace of leader and target, a peace the leader offered, a peace the target
	// offered, too few independent members, a member reset; NOT_ENDED while it stands.
	static constexpr int END_WHITE_PEACE = 0;
	static constexpr int END_LEADER_PEACE = 1;
	static constexpr int END_TARGET_PEACE = 2;
	static constexpr int END_TOO_FEW_MEMBERS = 3;
	static constexpr int END_RESET = 4;
	static constexpr int NOT_ENDED = 5;

	CCoalition() = default;
	// A registered coalition against the target, its leader the first member (with the leader's vassals). A leader
	// that belongs to a coalition already is refused: the coalition is over from the start, without members.
	CCoalition(const CCountryTag& target, const CCountryTag& leader);
	// A registered coalition clears the pointers of the countries that point at it.
	~CCoalition() override;
	CCoalition(const CCoalition&) = delete;
	CCoalition& operator=(const CCoalition&) = delete;

	// Unregistered (a coalition being read), the tag is only listed. Registered, a country that belongs to a
	// coalition already is left alone; else it joins (a vassal right after its overlord), brings its vassals along,
	// and the coalition leader takes the lead of its side in the war against the target.
	void AddMember(const CCountryTag& tag);
	// Takes the member and its vassals out; with fewer than two members that are nobody's vassal left, the
	// coalition ends (reason 3).
	void RemoveMember(const CCountryTag& tag, bool vassalPass = false);
	// A new leader, moved to the front of the members, who takes the lead of its side in the war against the target.
	void SetLeader(const CCountryTag& tag);
	// Announces the end and lets every country go; the members stay listed until the next day deletes it.
	void End(int reason);
	// The member countries point at this coalition.
	void Register();
	// A country that goes on under another tag: the leader and the first member entry of the old index take it.
	void ReplaceCountry(int oldIndex, const CCountryTag& tag);
	// The member countries that point at this coalition no longer do.
	void Unregister();
	bool IsRegistered() const { return m_Registered; }

	const std::vector<CCountryTag>& GetMembers() const { return m_Members; }
	int GetNumMembers() const { return static_cast<int>(m_Members.size()); }
	// A member holds a tag of that country index.
	bool IsMember(const CCountryTag& tag) const;
	// No real target or leader, no member, or ended: the next daily pass deletes it.
	bool IsOver() const;
	// Standing, with a member, and its target is the land-dominant or the naval-dominant country now.
	bool IsActive() const;
	// The localised "COALITION_NAME" after the target's adjective.
	std::string GetName() const;
	// Whether the country may join: in no other coalition, not a member, at war with no member, and no truce with
	// the other side of the leader's war against the target (with the target outside such a war). A refusal
	// appends its reason to the text, in the first person or naming the country.
	bool CanJoin(const CCountry& country, std::string* text, bool firstPerson) const;
	// An unregistered coalition with the same target, leader, members, dates and end reason.
	std::unique_ptr<CCoalition> CreateCopy() const;
	// The two stand for the same coalition of the history: the same target and start date.
	bool IsSameRecord(const CCoalition& other) const;

	// The great power the country may lead a coalition against: a dominant country it fights as the leader of a
	// side, else the other dominant power when it is one itself; none ("---") when it is in a coalition, when a
	// coalition already stands against that power, or while a truce with it runs.
	static CCountryTag FindCoalitionTarget(const CCountry& country);
	// Whether the founder may start a coalition against the target with the invitee: neither is in a coalition,
	// none stands against the target, and the invitee has no truce with it.
	static bool CanCreateCoalition(const CCountry& founder, const CCountry& invitee, const CCountryTag& target,
		std::string* text);
	// Founds and announces a coalition of the leader against the target, when none stands against the target and
	// the leader is in none; null otherwise.
	static CCoalition* CreateCoalition(const CCountryTag& target, const CCountryTag& leader);
	// The standing coalition against the country; null for none.
	static CCoalition* FindCoalitionAgainst(const CCountryTag& target);
	// Every coalition whose leader fights its target makes the leader the war leader of its side, when that side's
	// leader is a member of the coalition.
	static void UpdateCoalitionWarLeaders();
	// A peace between the two: a coalition of one against the other ends when its leader made it (reason 0 for a
	// white peace, else 1 or 2 by who the target was); a member that made it leaves.
	static void CoalitionsOnPeace(const CCountryTag& a, const CCountryTag& b, bool white);
	// An attacker that declares war on the leader of its own coalition leaves it.
	static void LeaveCoalitionOnWar(const CCountryTag& attacker, const CCountryTag& defender);
	// The country leads one of the two sides of the war.
	static bool IsWarSideLeader(const CCountryTag& tag, const CWar& war);
	// The monthly subsidy the leader pays a member: nothing for a vassal, else its estimated monthly income times
	// COALITION_MEMBER_COST_FACTOR.
	static CFixedPoint GetCoalitionMemberCost(const CCountry& country);
	// The month's coalition subsidies of the country: a member books its subsidy as income, the leader the sum of
	// its members' as expense.
	static void BookSubsidies(CCountry& country);

	const CCountryTag& GetTarget() const { return m_Target; }
	void SetTarget(const CCountryTag& target) { m_Target = target; }
	const CCountryTag& GetLeader() const { return m_Leader; }
	const CDate& GetStartDate() const { return m_StartDate; }
	const CDate& GetEndDate() const { return m_EndDate; }
	int GetEndReason() const { return m_EndReason; }
	// The coalition's number for the program's run, by which a view finds it again.
	std::uint32_t GetSerial() const { return m_Serial.GetValue(); }
	// The coalition of the game state with that number; null once it is gone.
	static CCoalition* FindBySerial(std::uint32_t serial);

	// "target", "leader", "member" for each member, "start_date", "end_date" after the start, "end_reason" once ended.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

private:
	void PointCountryHere(const CCountryTag& tag);
	// The member's country leaves this coalition, when it points here.
	void DetachCountry(const CCountryTag& tag);
	// The members that are nobody's vassal.
	int CountIndependentMembers() const;
	// The news of the coalition's creation (true) or end to the local player.
	void Announce(bool created) const;

	CCountryTag m_Target;
	CCountryTag m_Leader;
	std::vector<CCountryTag> m_Members;
	bool m_Registered = false;
	CDate m_StartDate = CDate::InitNull();
	CDate m_EndDate = CDate::InitNull();
	int m_EndReason = NOT_ENDED;
	CObjectSerial m_Serial;
};
