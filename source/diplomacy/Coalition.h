// A standing league of countries against one great power: its target, its leader and its members in order, the
// leader first, and the dates between which it stands.
#pragma once

#include "core/Date.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <memory>
#include <vector>

class CCountry;

class CCoalition : public CPersistent
{
public:
	// Why a coalition ended; NOT_ENDED while it stands.
	static constexpr int NOT_ENDED = 5;

	CCoalition() = default;
	// A registered coalition clears the pointers of the countries that point at it.
	~CCoalition() override;
	CCoalition(const CCoalition&) = delete;
	CCoalition& operator=(const CCoalition&) = delete;

	// Lists the tag unless its country is a member already; a registered coalition also points the
	// member's country at itself.
	void AddMember(const CCountryTag& tag);
	// Takes the member out; its country no longer points at this coalition.
	void RemoveMember(const CCountryTag& tag);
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
	// A coalition without members has come to its end.
	bool IsOver() const { return m_Members.empty(); }
	// An unregistered coalition with the same target, leader, members, dates and end reason.
	std::unique_ptr<CCoalition> CreateCopy() const;
	// The two stand for the same coalition of the history: the same target and start date.
	bool IsSameRecord(const CCoalition& other) const;

	// The great power the country may lead a coalition against: a dominant country it fights as the leader of a
	// side, else the other dominant power when it is one itself; none ("---") when it is in a coalition, when a
	// coalition already stands against that power, or while a truce with it runs.
	static CCountryTag FindCoalitionTarget(const CCountry& country);
	// Every coalition whose leader fights its target makes the leader the war leader of its side, when that side's
	// leader is a member of the coalition.
	static void UpdateCoalitionWarLeaders();

	const CCountryTag& GetTarget() const { return m_Target; }
	void SetTarget(const CCountryTag& target) { m_Target = target; }
	const CCountryTag& GetLeader() const { return m_Leader; }
	const CDate& GetStartDate() const { return m_StartDate; }
	const CDate& GetEndDate() const { return m_EndDate; }
	int GetEndReason() const { return m_EndReason; }

	// "target", "leader", "member" for each member, "start_date", "end_date" after the start, "end_reason" once ended.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

private:
	void PointCountryHere(const CCountryTag& tag);
	// The member's country leaves this coalition, when it points here.
	void DetachCountry(const CCountryTag& tag);

	CCountryTag m_Target;
	CCountryTag m_Leader;
	std::vector<CCountryTag> m_Members;
	bool m_Registered = false;
	CDate m_StartDate = CDate::InitNull();
	CDate m_EndDate = CDate::InitNull();
	int m_EndReason = NOT_ENDED;
};
