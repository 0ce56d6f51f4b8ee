// A standing league of countries against one great power: its members in order, the leader first.
#pragma once

#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <vector>

class CCoalition : public CPersistent
{
public:
	CCoalition() = default;

	// Lists the tag unless its country is a member already; a registered coalition also points the
	// member's country at itself.
	void AddMember(const CCountryTag& tag);
	// Takes the member out; its country no longer points at this coalition.
	void RemoveMember(const CCountryTag& tag);
	// The member countries point at this coalition.
	void Register();
	// The member countries that point at this coalition no longer do.
	void Unregister();
	bool IsRegistered() const { return m_Registered; }

	const std::vector<CCountryTag>& GetMembers() const { return m_Members; }
	int GetNumMembers() const { return static_cast<int>(m_Members.size()); }
	// A member holds a tag of that country index.
	bool IsMember(const CCountryTag& tag) const;
	// A coalition without members has come to its end.
	bool IsOver() const { return m_Members.empty(); }

private:
	void PointCountryHere(const CCountryTag& tag);
	// The member's country leaves this coalition, when it points here.
	void DetachCountry(const CCountryTag& tag);

	std::vector<CCountryTag> m_Members;
	bool m_Registered = false;
};
